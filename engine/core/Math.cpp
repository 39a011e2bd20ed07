/*
 * Holds the longer colour, rectangle and transform operations. Bad input gives a plain value
 * instead of an exception: no colour, a zero-size rectangle or the identity.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // from_chars stops at the first non-hex character without an error, so the end check is what
    // rejects "#12345g".
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 7) return Hex(value);
    // With eight digits alpha is the low byte: "#ff000080" gives red 1 and alpha 128/255, about
    // 0.5.
    return Color{((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f,
                 ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f};
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::TRS(Vec2 t, float rotDeg, Vec2 s) {
    float r = rotDeg * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then translates.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The result applies `o` first and this transform second.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone through the already inverted linear part, so r.a to r.d must be
    // set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
