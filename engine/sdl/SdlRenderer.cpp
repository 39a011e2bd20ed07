#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void PrepareTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int w, int h, std::weak_ptr<void> rendererAlive)
    : Texture(w, h), m_Handle(handle), m_RendererAlive(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
    if (!m_RendererAlive.expired()) SDL_DestroyTexture(m_Handle);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool drawOffscreen, FontSettings fonts)
    : m_Renderer(renderer), m_Alive(std::make_shared<int>(0)), m_DrawOffscreen(drawOffscreen) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    RefreshOutputSize();
    m_Fonts = std::make_unique<SdlFonts>(*this, std::move(fonts));
}

SdlRenderer::~SdlRenderer() {
    m_Fonts.reset();
    m_Textures.clear();
    m_Target.reset();
    m_Alive.reset();
    SDL_DestroyRenderer(m_Renderer);
}

void SdlRenderer::RefreshOutputSize() {
    SDL_SetRenderTarget(m_Renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    m_Size = {w, h};
    if (!m_DrawOffscreen) return;
    if (!m_Target || m_Target->Width() != w || m_Target->Height() != h) {
        m_Target.reset();
        SDL_Texture* target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                std::max(w, 1), std::max(h, 1));
        if (!target) {
            Log::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
            m_DrawOffscreen = false;
            return;
        }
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
    if (auto it = m_Textures.find(resourcePath); it != m_Textures.end()) return it->second;
    std::shared_ptr<SdlTexture>& slot = m_Textures[resourcePath];
    const Resources* resources = Resources::Current();
    const auto file = resources ? resources->Resolve(resourcePath, {".png"}) : std::nullopt;
    if (!file) {
        Log::Warn("missing picture: " + resourcePath);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file->c_str());
    if (!surface) {
        Log::Error("cannot read picture " + *file + ": " + IMG_GetError());
        return nullptr;
    }
    slot = TextureFromSurface(*surface);
    SDL_FreeSurface(surface);
    return slot;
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
        m_Scratch[i] = {{v.pos.x, height - v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* handle = texture ? static_cast<const SdlTexture*>(texture)->Handle() : nullptr;
    SDL_RenderGeometry(m_Renderer, handle, m_Scratch.data(), static_cast<int>(m_Scratch.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::SetClip(const std::optional<Rect>& screenRect) {
    if (!screenRect) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Edges are rounded, not the size, so neighbouring clips share their edge.
    const int left = static_cast<int>(std::lround(screenRect->x));
    const int right = static_cast<int>(std::lround(screenRect->xMax()));
    const int top = static_cast<int>(std::lround(m_Size.y - screenRect->yMax()));
    const int bottom = static_cast<int>(std::lround(m_Size.y - screenRect->y));
    const SDL_Rect rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, Vec2i& size) {
    size = m_Size;
    rgba.resize(static_cast<size_t>(m_Size.x) * m_Size.y * 4);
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
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size.x, size.y, 32, size.x * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Log::Error("cannot write screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderer::Present() {
    if (m_Target) {
        SDL_SetRenderTarget(m_Renderer, nullptr);
        SDL_RenderCopy(m_Renderer, m_Target->Handle(), nullptr, nullptr);
    }
    SDL_RenderPresent(m_Renderer);
    BindTarget();
}

}  // namespace engine
