// Small 2D vector maths shared by the shape, noise and picture code.
#pragma once

#include <algorithm>
#include <cmath>

namespace artgen {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise from a on screen, where y points down: cross of (1, 0) and (0, 1)
// is 1. Zero means the two are parallel or one is zero.
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// A zero vector comes back as zero, which avoids a division by zero and the NaNs it would spread.
inline Vec2 normalize(Vec2 a) {
    const float len = length(a);
    return len > 0.0f ? a / len : Vec2{0.0f, 0.0f};
}
/// Rotates a by angle radians (clockwise on screen, where y points down).
inline Vec2 rotate(Vec2 a, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline float square(float v) { return v * v; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped, so values outside 0..1 extrapolate past a or b.
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// The edges must differ, as their distance is the divisor. They may be given in reverse for a
// falling ramp: edges 1 and 0 with x = 0.25 give t = 0.75 and a result of 0.84375.
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace artgen
