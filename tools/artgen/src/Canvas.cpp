/*
 * Paints shapes and masks into a grid of premultiplied float pixels and turns the result into
 * bytes. A fill visits pixel centres, converts them to design units, gets a coverage from the
 * shape's distance or the mask's sample, asks the paint for a colour and hands both to blendPixel.
 * Each blend goes over what is already there, so the order of the calls decides what ends up on
 * top. fade changes only what was drawn before it, and toRgba8 divides the alpha back out.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

Paint solid(Rgba colour) {
    return [=](Vec2) { return colour; };
}

Paint linear(Vec2 a, Vec2 b, Rgba c0, Rgba c1) {
    const Vec2 axis = b - a;
    // The floor keeps the division below defined when a and b coincide; the dot product is then 0
    // and the paint is c0 everywhere. From (0,0) to (10,0), the point (5,3) gives 50 / 100, an
    // even mix.
    const float lengthSquared = std::max(dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return mix(c0, c1, clamp01(dot(p - a, axis) / lengthSquared)); };
}

Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    // radius is a divisor and must be above zero. Points beyond it keep the outer colour.
    return [=](Vec2 p) { return mix(inner, outer, clamp01(length(p - centre) / radius)); };
}

float Mask::at(int x, int y) const {
    // Outside counts as uncovered, so sample can read past the border and glyph edges fade out
    // there.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

float Mask::sample(float x, float y) const {
    // Shifts so that whole numbers fall on pixel centres: x = 2.5 reads pixel 2 alone, x = 3.0
    // mixes pixels 2 and 3 evenly. floor, unlike a plain cast, also rounds down below zero.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const int ix = static_cast<int>(x0);
    const int iy = static_cast<int>(y0);
    const float tx = fx - x0;
    const float ty = fy - y0;
    const float top = mix(at(ix, iy), at(ix + 1, iy), tx);
    const float bottom = mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

PixelBox inkBounds(const Mask& mask, float threshold) {
    // Starts inside out, so the first inked pixel sets all four sides. With no ink it stays that
    // way and empty() is true.
    PixelBox box{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) <= threshold) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

Canvas::Canvas(int width, int height, float pixelsPerUnit)
    : m_width(width), m_height(height), m_scale(pixelsPerUnit) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void Canvas::blendPixel(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float a = clamp01(colour.a) * clamp01(coverage);
    if (a <= 0.0f) return;
    auto& dst = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
    const float keep = 1.0f - a;
    // colour is straight and is multiplied by a here, while dst already is premultiplied. White at
    // a = 0.5 on a clear pixel gives 0.5 in each channel; a second coat gives 0.75.
    dst.r = colour.r * a + dst.r * keep;
    dst.g = colour.g * a + dst.g * keep;
    dst.b = colour.b * a + dst.b * keep;
    dst.a = a + dst.a * keep;
}

void Canvas::fill(const Sdf& shape, const Paint& paint, float blur) {
    fillArea(PixelBox{0, 0, m_width, m_height}, shape, paint, blur);
}

void Canvas::fillArea(PixelBox area, const Sdf& shape, const Paint& paint, float blur) {
    // The distance in pixels turns into coverage over one pixel of edge, or
    // over the blur width for soft shapes such as shadows.
    const float softness = std::max(blur * m_scale, 0.0f);
    for (int y = std::max(0, area.top); y < std::min(m_height, area.bottom); ++y) {
        for (int x = std::max(0, area.left); x < std::min(m_width, area.right); ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) / m_scale, (static_cast<float>(y) + 0.5f) / m_scale};
            const float d = shape(p) * m_scale;
            // Distance is negative inside the shape. Without blur, d = -0.5 gives 1, d = 0 gives
            // 0.5 and d = 0.5 gives 0.
            const float coverage =
                softness > 0.0f ? 1.0f - smoothstep(-softness - 0.5f, softness + 0.5f, d) : clamp01(0.5f - d);
            if (coverage <= 0.0f) continue;
            blendPixel(x, y, paint(p), coverage);
        }
    }
}

void Canvas::fillMask(const Mask& mask, float left, float top, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    // The extra column makes room for a fractional left. With left = 2.5 and width 4 the loop runs
    // from 2 to 7; pixels 2 and 6 get half of the mask's edge pixels, and 7 samples to 0 and is
    // skipped.
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(left)) + mask.width + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(top)) + mask.height + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float coverage = mask.sample(px - left, py - top);
            if (coverage <= 0.0f) continue;
            blendPixel(x, y, paint(Vec2{px / m_scale, py / m_scale}), coverage);
        }
    }
}

void Canvas::fade(float opacity) {
    const float keep = clamp01(opacity);
    // All four channels shrink together, which keeps the pixels premultiplied and their colour
    // unchanged.
    for (auto& px : m_pixels) px = Premultiplied{px.r * keep, px.g * keep, px.b * keep, px.a * keep};
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> bytes(m_pixels.size() * 4);
    const auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const auto& px = m_pixels[i];
        const float a = clamp01(px.a);
        // A clear pixel has no colour to recover and becomes four zeros. For r = 0.25 and a = 0.5
        // the red is 0.5, stored as 128.
        const float inverse = a > 0.0f ? 1.0f / a : 0.0f;
        bytes[i * 4 + 0] = a > 0.0f ? toByte(px.r * inverse) : 0;
        bytes[i * 4 + 1] = a > 0.0f ? toByte(px.g * inverse) : 0;
        bytes[i * 4 + 2] = a > 0.0f ? toByte(px.b * inverse) : 0;
        bytes[i * 4 + 3] = toByte(a);
    }
    return bytes;
}

}  // namespace artgen
