/*
 * Draws textured triangles, pictures and glyph pages through one SDL_Renderer. DrawGeometry
 * converts vertices into a reused scratch buffer and hands them to SDL in one call, reordering
 * quads first on the software renderer. With offscreen drawing on, everything lands in a target
 * texture, which Present copies to the output and then binds again for the next frame. Textures
 * hold a weak reference to a token of the renderer, and that tells them whether their SDL handle
 * is still theirs to destroy.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

Uint8 ToByte(float channel) {
    // Clamping first keeps the cast in range: 1.7 becomes 255 and -0.2 becomes 0, while 0.5 gives
    // 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// True when the four corners' positions, texture coordinates and colours all
// vary linearly over the quad: then either diagonal splits it the same way.
bool IsParallelogram(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    auto same = [](float x, float y, float eps) { return std::fabs(x - y) <= eps; };
    // The diagonals of a parallelogram share their midpoint, so a + c equals b + d: corners (0,0),
    // (0,10), (20,10), (20,0) give (20,10) both ways. Positions are in pixels and so get a wider
    // tolerance than texture coordinates.
    return same(a.pos.x + c.pos.x, b.pos.x + d.pos.x, 1e-3f) && same(a.pos.y + c.pos.y, b.pos.y + d.pos.y, 1e-3f) &&
           same(a.uv.x + c.uv.x, b.uv.x + d.uv.x, 1e-6f) && same(a.uv.y + c.uv.y, b.uv.y + d.uv.y, 1e-6f) &&
           same(a.color.r + c.color.r, b.color.r + d.color.r, 1e-4f) &&
           same(a.color.g + c.color.g, b.color.g + d.color.g, 1e-4f) &&
           same(a.color.b + c.color.b, b.color.b + d.color.b, 1e-4f) &&
           same(a.color.a + c.color.a, b.color.a + d.color.a, 1e-4f);
}

void PrepareTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int w, int h, std::weak_ptr<void> rendererAlive)
    : Texture(w, h), m_Handle(handle), m_RendererAlive(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
    // After the token has expired the handle is dangling, so it must not be touched.
    if (!m_RendererAlive.expired()) SDL_DestroyTexture(m_Handle);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool drawOffscreen, FontSettings fonts)
    : m_Renderer(renderer), m_Alive(std::make_shared<int>(0)), m_DrawOffscreen(drawOffscreen) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // This may create the target texture, which takes m_Alive, so the token has to exist by now.
    RefreshOutputSize();
    m_Fonts = std::make_unique<SdlFonts>(*this, std::move(fonts));
}

SdlRenderer::~SdlRenderer() {
    // The order matters: what the renderer holds goes first, while the token is alive and handles
    // can be destroyed. The token goes next, so textures still shared elsewhere skip their handle,
    // and the SDL renderer goes last.
    m_Fonts.reset();
    m_Textures.Clear();
    m_Target.reset();
    m_Alive.reset();
    SDL_DestroyRenderer(m_Renderer);
}

void SdlRenderer::RefreshOutputSize() {
    // With a target bound, SDL would report the size of that texture, and a resized window would
    // go unnoticed.
    SDL_SetRenderTarget(m_Renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    m_Size = {w, h};
    if (!m_DrawOffscreen) return;
    if (!m_Target || m_Target->Width() != w || m_Target->Height() != h) {
        m_Target.reset();
        // SDL refuses a zero size, so an output of 0 x 0 gets a 1 x 1 texture. The SdlTexture
        // below is still given 0 x 0, matching the size test on the next call.
        SDL_Texture* target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                std::max(w, 1), std::max(h, 1));
        if (!target) {
            Log::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
            // From here on drawing goes straight to the output: m_Target is null, so BindTarget
            // and Present skip it, and later refreshes return early.
            m_DrawOffscreen = false;
            return;
        }
        // Without blending, the copy in Present replaces the output instead of mixing with it by
        // alpha.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        m_Target = std::make_unique<SdlTexture>(target, w, h, m_Alive);
    }
    BindTarget();
}

void SdlRenderer::BindTarget() {
    if (m_Target) SDL_SetRenderTarget(m_Renderer, m_Target->Handle());
}

void SdlRenderer::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& resourcePath) {
    return m_Textures.Load(resourcePath, {".png"}, "picture", [&](const std::string& file) {
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface) {
            Log::Error("cannot read picture " + file + ": " + IMG_GetError());
            return std::shared_ptr<SdlTexture>();
        }
        std::shared_ptr<SdlTexture> texture = TextureFromSurface(*surface);
        // The texture has its own copy of the pixels, so the surface can go at once, even when the
        // conversion returned null.
        SDL_FreeSurface(surface);
        return texture;
    });
}

std::shared_ptr<SdlTexture> SdlRenderer::TextureFromSurface(SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, &surface);
    if (!texture) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    PrepareTexture(texture);
    return std::make_shared<SdlTexture>(texture, surface.w, surface.h, m_Alive);
}

std::shared_ptr<SdlTexture> SdlRenderer::CreateTexture(int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    PrepareTexture(texture);
    return std::make_shared<SdlTexture>(texture, w, h, m_Alive);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty()) return;
    const float height = static_cast<float>(m_Size.y);
    m_Scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // Only the position is flipped, not the texture coordinates: at height 1920, y = 1900
        // becomes 20.
        m_Scratch[i] = {{v.pos.x, height - v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // The result may view m_ScratchIndices, which stays unchanged until the next call and so
    // outlasts the draw below.
    if (m_Software) indices = SplitQuadsForSoftware(vertices, indices);
    SDL_Texture* handle = texture ? static_cast<const SdlTexture*>(texture)->Handle() : nullptr;
    // Without indices SDL takes the vertices in order, three to a triangle; without a texture it
    // fills with the vertex colours.
    SDL_RenderGeometry(m_Renderer, handle, m_Scratch.data(), static_cast<int>(m_Scratch.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// SDL's software renderer blits a quad as a rectangle copy (exact, and much
// faster than its triangle filler, which repeats a texel column along the
// diagonal) only when the second triangle follows the first as (b, c, d).
// Quads written as (a, b, c)(a, c, d) are re-split that way when the split
// cannot change what is drawn.
std::span<const int> SdlRenderer::SplitQuadsForSoftware(std::span<const Vertex> vertices,
                                                        std::span<const int> indices) {
    // Lists that are not made of whole groups of six cannot be read as quads and pass through
    // unchanged.
    if (indices.size() % 6 != 0) return indices;
    m_ScratchIndices.assign(indices.begin(), indices.end());
    const auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); };
    for (size_t q = 0; q < m_ScratchIndices.size(); q += 6) {
        int* t = &m_ScratchIndices[q];
        const int a = t[0], b = t[1], c = t[2], d = t[5];
        // The index range is checked before IsParallelogram reads the vertices; a group that fails
        // either test keeps its order.
        if (t[3] != a || t[4] != c || !valid(a) || !valid(b) || !valid(c) || !valid(d)) continue;
        if (!IsParallelogram(vertices[a], vertices[b], vertices[c], vertices[d])) continue;
        // For example (0, 1, 2)(0, 2, 3) becomes (0, 1, 3)(1, 2, 3): the same four corners, cut
        // along the other diagonal.
        const int split[6] = {a, b, d, b, c, d};
        std::copy(std::begin(split), std::end(split), t);
    }
    return m_ScratchIndices;
}

void SdlRenderer::SetClip(const std::optional<Rect>& screenRect) {
    if (!screenRect) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Edges are rounded, not the size, so neighbouring clips share their edge.
    const int left = static_cast<int>(std::lround(screenRect->x));
    const int right = static_cast<int>(std::lround(screenRect->xMax()));
    // Flipping y swaps the edges, so the top comes from yMax: at height 1920, y from 100 to 300
    // gives top 1620 and bottom 1820.
    const int top = static_cast<int>(std::lround(m_Size.y - screenRect->yMax()));
    const int bottom = static_cast<int>(std::lround(m_Size.y - screenRect->y));
    const SDL_Rect rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, Vec2i& size) {
    size = m_Size;
    rgba.resize(static_cast<size_t>(m_Size.x) * m_Size.y * 4);
    // Pixels come from the bound target. Present binds the offscreen texture again, so a read
    // after it still finds the finished frame.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_Size.x * 4) != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    Vec2i size;
    if (!ReadPixels(rgba, size)) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(file).parent_path();
    // Passing `ec` keeps a failure here from throwing; it then shows up as a failed save below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the memory of `rgba`, which must outlive it; freeing the surface leaves
    // those pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size.x, size.y, 32, size.x * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Log::Error("cannot write screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderer::Present() {
    if (m_Target) {
        // The target has to be unbound before it can be copied to the output.
        SDL_SetRenderTarget(m_Renderer, nullptr);
        SDL_RenderCopy(m_Renderer, m_Target->Handle(), nullptr, nullptr);
    }
    SDL_RenderPresent(m_Renderer);
    // Otherwise the next frame would be drawn to the output and then covered by the old texture.
    BindTarget();
}

}  // namespace engine
