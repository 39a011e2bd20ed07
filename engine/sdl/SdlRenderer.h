#pragma once
// Renderer2D on SDL_Renderer: the GPU renderer of the window, or the software
// renderer on an offscreen surface for the headless backend. Engine screen
// pixels (origin bottom-left, y up) are flipped to SDL's y-down here.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ResourceCache.h"
#include "engine/render/Renderer2D.h"
#include "engine/sdl/SdlFonts.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// A texture of one SdlRenderer. Textures that outlive their renderer are
/// left to it (SDL frees them with the renderer).
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* handle, int w, int h, std::weak_ptr<void> rendererAlive);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    SDL_Texture* Handle() const { return m_Handle; }

private:
    SDL_Texture* m_Handle;
    std::weak_ptr<void> m_RendererAlive;
};

class SdlRenderer : public Renderer2D {
public:
    /// Takes ownership of `renderer`. With `drawOffscreen` every frame is drawn
    /// into a target texture first, so the last frame stays readable after
    /// Present (the window's back buffer does not keep it).
    SdlRenderer(SDL_Renderer* renderer, bool drawOffscreen, FontSettings fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Size of the drawing surface in pixels.
    Vec2i OutputSize() const override { return m_Size; }
    /// Fills the whole surface (ignoring the clip) with `color`.
    void Clear(Color color) override;
    /// The PNG at a resource path, cached by path (missing ones too, logged once).
    std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) override;
    /// Draws indexed triangles in screen pixels (y up); `texture` must come from this renderer.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    /// Limits drawing to a screen rectangle (pixels, y up); none = whole surface.
    void SetClip(const std::optional<Rect>& screenRect) override;
    FontSource& Fonts() override { return *m_Fonts; }
    /// Writes the last drawn frame as a PNG file (parent folders are created).
    bool SaveScreenshot(const std::string& file) override;
    /// Reads the last drawn frame as RGBA bytes, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, Vec2i& size) override;
    /// Shows the frame (window renderers) or keeps it on the surface.
    void Present() override;

    /// Re-reads the output size after the window changed size.
    void RefreshOutputSize();
    /// A blank texture of `w` x `h` pixels that `UpdateTexture` can fill.
    std::shared_ptr<SdlTexture> CreateTexture(int w, int h);
    /// Converts a picture into a texture, with alpha blending and linear filtering.
    std::shared_ptr<SdlTexture> TextureFromSurface(SDL_Surface& surface);
    /// Keeps handles valid while the renderer lives; textures watch it.
    std::weak_ptr<void> AliveToken() const { return m_Alive; }

private:
    void BindTarget();
    std::span<const int> SplitQuadsForSoftware(std::span<const Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* m_Renderer;
    std::shared_ptr<void> m_Alive;
    bool m_DrawOffscreen;
    std::unique_ptr<SdlTexture> m_Target;
    Vec2i m_Size;
    ResourceCache<SdlTexture> m_Textures;
    bool m_Software = false;
    std::vector<SDL_Vertex> m_Scratch;
    std::vector<int> m_ScratchIndices;
    std::unique_ptr<SdlFonts> m_Fonts;
};

}  // namespace engine
