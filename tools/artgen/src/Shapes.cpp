/*
 * Builds drawings out of functions that map a point to a signed distance. The primitives capture
 * their measurements by value, and the combinators capture the shapes they are given, so a
 * finished Sdf owns all it needs and can outlive its inputs. Evaluating a combined shape calls
 * down through its parts for each point. Unions take the smallest distance, cuts and intersections
 * the largest, and moves change the point instead of the shape.
 */
#include "Shapes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace artgen {

Sdf circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return length(p - centre) - radius; };
}

// Divides the scaled radius error by its gradient to estimate the distance. With radii (2, 1) and
// a point 4 to the right of the centre, k0 is 2 and k1 is 1, giving 2. Both radii must be above
// zero.
Sdf ellipse(Vec2 centre, Vec2 radii) {
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        const float k0 = length(Vec2{q.x / radii.x, q.y / radii.y});
        const float k1 = length(Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        // At the centre the gradient vanishes, so the division is replaced by the depth to the
        // nearer edge.
        if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // A corner cannot be rounder than the box allows: half size (10, 5) with corner radius 8 uses
    // 5.
    const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    return [=](Vec2 p) {
        // Folds the point into one quadrant and measures from the centre of that corner's rounding
        // circle.
        const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + r, std::abs(p.y - centre.y) - halfSize.y + r};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        const float denominator = dot(ba, ba);
        // Clamping keeps the nearest point on the segment; a zero-length segment becomes a circle
        // around a.
        const float h = denominator > 0.0f ? clamp01(dot(pa, ba) / denominator) : 0.0f;
        return length(pa - ba * h) - radius;
    };
}

Sdf taperedCapsule(Vec2 a, Vec2 b, float ra, float rb) {
    // Distance to the hull of two circles, following the tangent lines.
    return [=](Vec2 p) {
        const Vec2 axis = b - a;
        const float len = length(axis);
        // With both ends in one place there is no axis to divide by, so the larger circle is the
        // whole shape.
        if (len <= 0.0f) return length(p - a) - std::max(ra, rb);
        const Vec2 dir = axis / len;
        const Vec2 local{cross(dir, p - a), dot(dir, p - a)};
        const Vec2 q{std::abs(local.x), local.y};
        const float sinA = (ra - rb) / len;
        // When one circle lies inside the other, sinA goes past 1 in size; the max keeps the root
        // from turning into NaN.
        const float cosA = std::sqrt(std::max(0.0f, 1.0f - sinA * sinA));
        // k is the position along the slanted side: before its start the circle at a is nearest,
        // past its end the circle at b, and between them the straight side.
        const float k = dot(q, Vec2{-sinA, cosA});
        if (k < 0.0f) return length(q) - ra;
        if (k > cosA * len) return length(q - Vec2{0.0f, len}) - rb;
        return dot(q, Vec2{cosA, sinA}) - ra;
    };
}

Sdf polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is covered without
        // repeating the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 e = pts[j] - pts[i];
            const Vec2 w = p - pts[i];
            const float denominator = dot(e, e);
            const float h = denominator > 0.0f ? clamp01(dot(w, e) / denominator) : 0.0f;
            // Squared distances are compared so that one square root after the loop is enough.
            best = std::min(best, dot(w - e * h, w - e * h));
            // Counts edges crossed by a ray to the right; an odd count means inside. The test
            // skips horizontal edges, which also keeps the division below from having a zero
            // divisor.
            const bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
            if (crosses && p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Sdf vesica(Vec2 a, Vec2 b, float width) {
    const Vec2 mid = (a + b) * 0.5f;
    const float halfLength = length(b - a) * 0.5f;
    const float halfWidth = width * 0.5f;
    // The leaf is the overlap of two equal circles through both tips. Half length 4 and half width
    // 2 give radius (16 + 4) / 4 = 5 and offset 3, and 3, 4, 5 form the right triangle to a tip.
    // The width must be above zero.
    const float radius = (halfLength * halfLength + halfWidth * halfWidth) / (2.0f * halfWidth);
    const float offset = radius - halfWidth;
    const Vec2 dir = normalize(b - a);
    return [=](Vec2 p) {
        const Vec2 q = p - mid;
        const Vec2 local{std::abs(cross(dir, q)), std::abs(dot(dir, q))};
        // Beyond the tips the nearest point is the tip itself.
        if ((local.y - halfLength) * offset > local.x * halfLength)
            return length(local - Vec2{0.0f, halfLength});
        return length(local + Vec2{offset, 0.0f}) - radius;
    };
}

Sdf arc(Vec2 centre, float radius, float startAngle, float endAngle, float halfThickness) {
    const Vec2 a = centre + Vec2{std::cos(startAngle), std::sin(startAngle)} * radius;
    const Vec2 b = centre + Vec2{std::cos(endAngle), std::sin(endAngle)} * radius;
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        // atan2 gives -pi..pi, so whole turns are added until the angle reaches startAngle. For an
        // arc from 3 to 4, a point at -2.78 becomes about 3.5 and counts as inside. endAngle must
        // therefore not be below startAngle.
        float angle = std::atan2(q.y, q.x);
        while (angle < startAngle) angle += 2.0f * kPi;
        if (angle <= endAngle) return std::abs(length(q) - radius) - halfThickness;
        // Outside the sweep the nearer end point counts, which gives the arc round ends.
        return std::min(length(p - a), length(p - b)) - halfThickness;
    };
}

Sdf above(float limit) {
    return [=](Vec2 p) { return p.y - limit; };
}

Sdf leftOf(float limit) {
    return [=](Vec2 p) { return p.x - limit; };
}

// Two crossed diamonds, one tall and one wide, each reaching radius along its long axis and
// thickness across it.
Sdf sparkle(Vec2 centre, float radius, float thickness) {
    return unite({polygon({centre + Vec2{0.0f, -radius}, centre + Vec2{thickness, 0.0f},
                           centre + Vec2{0.0f, radius}, centre + Vec2{-thickness, 0.0f}}),
                  polygon({centre + Vec2{-radius, 0.0f}, centre + Vec2{0.0f, thickness},
                           centre + Vec2{radius, 0.0f}, centre + Vec2{0.0f, -thickness}})});
}

Sdf unite(std::initializer_list<Sdf> parts) { return unite(std::vector<Sdf>(parts)); }

Sdf unite(std::vector<Sdf> parts) {
    return [ps = std::move(parts)](Vec2 p) {
        // An empty list keeps this value, so it acts as a shape that is far away everywhere.
        float d = std::numeric_limits<float>::max();
        for (const auto& part : ps) d = std::min(d, part(p));
        return d;
    };
}

// Negating the hole swaps its inside and outside. The sign is exact, but near the cut corners the
// size can be less than the true distance.
Sdf subtract(Sdf shape, Sdf hole) {
    return [=](Vec2 p) { return std::max(shape(p), -hole(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf smoothUnite(Sdf a, Sdf b, float k) {
    return [=](Vec2 p) {
        const float da = a(p);
        const float db = b(p);
        // Once the distances differ by k or more, h is 0 or 1 and this is a plain union. Where
        // both are 1 and k is 2, h is 0.5 and the result is 1 - 0.5 = 0.5, which fills the joint.
        // k must not be zero.
        const float h = clamp01(0.5f + 0.5f * (db - da) / k);
        return mix(db, da, h) - k * h * (1.0f - h);
    };
}

Sdf grow(Sdf shape, float amount) {
    return [=](Vec2 p) { return shape(p) - amount; };
}

Sdf outline(Sdf shape, float halfWidth) {
    return [=](Vec2 p) { return std::abs(shape(p)) - halfWidth; };
}

Sdf translate(Sdf shape, Vec2 offset) {
    // The point is moved back by the offset, which moves the shape forward.
    return [=](Vec2 p) { return shape(p - offset); };
}

Sdf rotateAround(Sdf shape, Vec2 pivot, float angle) {
    // Likewise the point is turned by the opposite angle before the shape is asked.
    return [=](Vec2 p) { return shape(pivot + rotate(p - pivot, -angle)); };
}

}  // namespace artgen
