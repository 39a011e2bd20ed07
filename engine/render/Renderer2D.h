#pragma once
// What the engine draws with: textured triangles in screen pixels, clip
// rectangles and a glyph source. Screen pixels have their origin at the
// bottom-left corner with y up, like every screen position in the engine;
// the backend flips for the device.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

protected:
    Texture(int w, int h) : m_Width(w), m_Height(h) {}

private:
    int m_Width, m_Height;
};

/// One corner of a triangle: screen position (pixels, y up), colour, and
/// texture coordinates in [0, 1] (v = 0 is the picture's top row).
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

/// One glyph of a font at one pixel size, packed in a texture page.
struct Glyph {
    const Texture* texture = nullptr;  // null for blanks
    Rect uv;                            // in texture pixels, top-left origin
    float width = 0, height = 0;        // pixels
    float bearingX = 0;                 // pen to the glyph's left edge
    float bearingY = 0;                 // baseline up to the glyph's top edge
    float advance = 0;                  // pen movement
};

struct FontMetrics {
    float ascent = 0;      // pixels above the baseline
    float descent = 0;     // pixels below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

class FontSource {
public:
    virtual ~FontSource() = default;
    /// The glyph of `codepoint` at `pixelSize`; a fallback box glyph for
    /// characters the font lacks, never null.
    virtual const Glyph& GetGlyph(char32_t codepoint, int pixelSize) = 0;
    virtual FontMetrics Metrics(int pixelSize) = 0;
};

class Renderer2D {
public:
    virtual ~Renderer2D() = default;
    /// Size of the drawing surface in pixels.
    virtual Vec2i OutputSize() const = 0;
    virtual void Clear(Color color) = 0;
    /// The picture at a resource path ("UI/Icon/10010001"), cached; null when missing.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) = 0;
    /// Draws indexed triangles; `texture` may be null for flat colour.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    /// Limits drawing to a screen rectangle (pixels, y up); none = whole surface.
    virtual void SetClip(const std::optional<Rect>& screenRect) = 0;
    virtual FontSource& Fonts() = 0;
    /// Writes the last drawn frame as a PNG file.
    virtual bool SaveScreenshot(const std::string& file) = 0;
    /// Reads the last drawn frame as RGBA bytes, top row first.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, Vec2i& size) = 0;
    virtual void Present() = 0;

    /// The renderer of the running app, or null when none runs.
    static Renderer2D* Current();
    /// Makes `renderer` the one Current returns (the app loop sets its backend's).
    static void SetCurrent(Renderer2D* renderer);
    /// Size of the running app's drawing surface in pixels; the 1080 × 1920
    /// reference canvas when no app runs.
    static Vec2i CurrentOutputSize();
};

}  // namespace engine
