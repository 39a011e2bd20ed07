// A picture being drawn: premultiplied float RGBA pixels and a drawing scale,
// so one drawing written in design units renders crisply at any pixel size.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Color.h"
#include "Geometry.h"
#include "Shapes.h"

namespace artgen {

/// Colour of a point in design units.
using Paint = std::function<Rgba(Vec2)>;

Paint solid(Rgba colour);
/// Colour blends from c0 at point a to c1 at point b, constant across.
Paint linear(Vec2 a, Vec2 b, Rgba c0, Rgba c1);
/// Colour blends from inner at centre to outer at the radius.
Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

/// A one-channel coverage picture (text glyphs), 0..1 per pixel.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;

    float at(int x, int y) const;
    /// Bilinear sample at a pixel position (pixel centres at +0.5).
    float sample(float x, float y) const;
};

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;  // exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

/// The smallest box holding every pixel of the mask above the threshold.
PixelBox inkBounds(const Mask& mask, float threshold = 0.02f);

class Canvas {
public:
    /// A transparent canvas; pixelsPerUnit > 1 draws design units larger.
    Canvas(int width, int height, float pixelsPerUnit = 1.0f);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Pixels per design unit.
    float scale() const { return m_scale; }

    /// Composites paint where the shape covers; blur (design units) softens the edge.
    void fill(const Sdf& shape, const Paint& paint, float blur = 0.0f);
    /// As fill, but only visits the pixels of area: for small shapes on big pictures.
    void fillArea(PixelBox area, const Sdf& shape, const Paint& paint, float blur = 0.0f);
    /// Composites paint through a mask whose top-left pixel lands at (left, top) in pixels.
    void fillMask(const Mask& mask, float left, float top, const Paint& paint);
    /// Scales the opacity of everything drawn so far by opacity (0..1).
    void fade(float opacity);
    /// Composites a colour (straight alpha) over one pixel with the given coverage.
    void blendPixel(int x, int y, Rgba colour, float coverage);
    /// 8-bit straight-alpha RGBA rows, top to bottom.
    std::vector<uint8_t> toRgba8() const;

private:
    struct Premultiplied {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };
    int m_width;
    int m_height;
    float m_scale;
    std::vector<Premultiplied> m_pixels;
};

}  // namespace artgen
