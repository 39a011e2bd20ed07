/*
 * Orders the items gathered for a frame and turns textured rectangles into two triangles each for
 * the renderer.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Renderer2D.h"

namespace engine {

void DrawList::Sort() {
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space == DrawSpace::World;
        // Screen items skip this test, so their sorting layer has no effect. Equal orders fall
        // back to sequence, the position at which Add received the item.
        if (a.space == DrawSpace::World && a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

void RenderContext::DrawRect(const Texture* texture, const Rect& r, const Affine& toScreen, Color color, Rect uv,
                             bool flipX, bool flipY) const {
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    // Flipping swaps texture coordinates only; the corners stay put, so a caller mirroring about a
    // pivot must move the rectangle itself.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners bottom-left, bottom-right, top-right, top-left; v runs down the picture.
    Vertex v[4] = {
        {toScreen.Apply({r.x, r.y}), color, {u0, v1}},
        {toScreen.Apply({r.xMax(), r.y}), color, {u1, v1}},
        {toScreen.Apply({r.xMax(), r.yMax()}), color, {u1, v0}},
        {toScreen.Apply({r.x, r.yMax()}), color, {u0, v0}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    m_Renderer.DrawGeometry(texture, v, kQuad);
}

}  // namespace engine
