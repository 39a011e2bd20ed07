/*
 * Turns a picture path and frame into a texture, a texture rectangle and a pixel size, then offers
 * the sprite for drawing. LoadSprite fills that state, from Awake or from an animation clip; the
 * size and rectangle methods derive the geometry from it on demand. CollectDraw decides whether
 * the sprite is drawn and in what order, and Draw then uses the same geometry. Layer names map to
 * indices in a list shared by all sprites.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effects", "UI"};
    return names;
}

}  // namespace

// Names are only ever appended, so an index already stored in a sprite stays valid.
int SortingLayers::Index(std::string_view name) {
    std::vector<std::string>& names = LayerNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    Log::Info("sorting layer '" + std::string(name) + "' added as number " + std::to_string(names.size() - 1));
    return static_cast<int>(names.size() - 1);
}

std::string SortingLayers::Name(int index) {
    const std::vector<std::string>& names = LayerNames();
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

void SpriteRenderer::Awake() {
    // A sprite loaded by code before Awake keeps its picture.
    if (!SpritePath.empty() && !m_Texture) LoadSprite(SpritePath, Frame);
}

bool SpriteRenderer::LoadSprite(const std::string& path, int frame) {
    SpritePath = path;
    Frame = frame;
    // Recorded before anything can fail, so a clip asking for a missing picture every frame tries
    // it once, not every frame.
    m_LoadedPath = path;
    m_LoadedFrame = frame;
    // The old picture goes first, so each failure below leaves a null texture, which CollectDraw
    // skips.
    m_Texture.reset();
    m_Sheet.reset();
    m_Uv = {0, 0, 1, 1};
    m_PixelSize = {};
    if (path.empty()) return true;
    Renderer2D* renderer = Renderer2D::Current();
    if (!renderer) {
        Log::Error("sprite " + path + ": no app to load pictures with");
        return false;
    }
    std::shared_ptr<Texture> texture = renderer->LoadTexture(path);
    if (!texture) return false;  // the renderer has said why
    const Vec2i size{texture->Width(), texture->Height()};
    if (frame < 0) {
        m_Texture = std::move(texture);
        m_PixelSize = {static_cast<float>(size.x), static_cast<float>(size.y)};
        return true;
    }
    std::shared_ptr<const SpriteSheet> sheet = SpriteSheet::Load(path, size);
    if (!sheet) return false;
    if (static_cast<size_t>(frame) >= sheet->FrameCount()) {
        Log::Error("sprite " + path + ": no frame " + std::to_string(frame) + " (the sheet has " +
                   std::to_string(sheet->FrameCount()) + ")");
        return false;
    }
    const Rect& pixels = sheet->FramePixels(static_cast<size_t>(frame));
    m_Uv = sheet->FrameUv(static_cast<size_t>(frame));
    m_PixelSize = {pixels.w, pixels.h};
    // Stored only once the frame is known to exist; a bad frame number must not leave the whole
    // picture showing.
    m_Texture = std::move(texture);
    m_Sheet = std::move(sheet);
    return true;
}

void SpriteRenderer::SetAnimatedSprite(const std::string& path, int frame) {
    // Clips set their sprite every frame; only a change loads anything.
    if (path == m_LoadedPath && frame == m_LoadedFrame) return;
    LoadSprite(path, frame);
}

void SpriteRenderer::SetSortingLayer(std::string_view name) {
    m_SortingLayerName = std::string(name);
    m_SortingLayer = SortingLayers::Index(name);
}

int SpriteRenderer::DrawOrder() const {
    if (!YSort) return SortingOrder;
    // Clamped so far-away nodes cannot overflow the order.
    const double steps = std::round(-static_cast<double>(node().WorldPosition().y) * kYSortStepsPerUnit);
    return static_cast<int>(std::clamp(static_cast<double>(SortingOrder) + steps, -2.0e9, 2.0e9));
}

Vec2 SpriteRenderer::SpriteSize() const {
    // One non-zero component is enough for Size to be used as it stands; otherwise 200 pixels at
    // 100 per unit make 2 units.
    if (Size.x != 0 || Size.y != 0) return Size;
    const float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 100.0f;
    return m_PixelSize / ppu;
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 size = SpriteSize();
    Rect r{-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
    // Mirroring is about the pivot, as a negative scale would be.
    if (FlipX) r.x = -r.xMax();
    // For example, width 4 with pivot 0.25 spans -1 to 3, and mirrored it spans -3 to 1. This only
    // moves the rectangle; Draw passes the flips on for the picture itself.
    if (FlipY) r.y = -r.yMax();
    return r;
}

// All four corners are needed, because under rotation any of them can be the outermost.
Rect SpriteRenderer::Bounds() const {
    const Rect r = LocalRect();
    const Affine world = node().WorldMatrix();
    const Vec2 corners[4] = {world.Apply({r.x, r.y}), world.Apply({r.xMax(), r.y}), world.Apply({r.xMax(), r.yMax()}),
                             world.Apply({r.x, r.yMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool SpriteRenderer::CollectDraw(DrawList& list) {
    // The texture check matters because DrawRect would fill the rectangle with flat colour for a
    // null texture.
    if (m_Texture && Color.a > 0) list.Add(*this, DrawSpace::World, m_SortingLayer, DrawOrder());
    return false;
}

void SpriteRenderer::Draw(RenderContext& context) const {
    // The matrices apply right to left: local to world, then world to screen.
    context.DrawRect(m_Texture.get(), LocalRect(), context.WorldToScreen() * node().WorldMatrix(), Color, m_Uv, FlipX,
                     FlipY);
}

}  // namespace engine
