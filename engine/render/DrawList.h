#pragma once
// What one frame draws, gathered from the components and sorted: world items
// by sorting layer, order and hierarchy position, then screen canvases by
// their order on top.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Renderer2D;

enum class DrawSpace { World, Screen };

struct DrawItem {
    DrawSpace space;
    int sortingLayer;
    int order;
    uint32_t sequence;  // hierarchy (depth-first) position
    const Component* component;
};

class DrawList {
public:
    void Add(const Component& c, DrawSpace space, int sortingLayer, int order) {
        m_Items.push_back({space, sortingLayer, order, static_cast<uint32_t>(m_Items.size()), &c});
    }
    void Sort();
    void Clear() { m_Items.clear(); }
    const std::vector<DrawItem>& Items() const { return m_Items; }

private:
    std::vector<DrawItem> m_Items;
};

/// Everything a component needs to draw itself.
class RenderContext {
public:
    RenderContext(Renderer2D& renderer, Affine worldToScreen, Vec2i screen)
        : m_Renderer(renderer), m_WorldToScreen(worldToScreen), m_Screen(screen) {}

    Renderer2D& Renderer() const { return m_Renderer; }
    /// World units to screen pixels (y up) through the main camera.
    const Affine& WorldToScreen() const { return m_WorldToScreen; }
    Vec2i ScreenSize() const { return m_Screen; }

    /// Draws `texture` (or flat colour when null) over `localRect`, placed by
    /// `toScreen`; `uv` is the part of the texture in [0, 1] (v down).
    void DrawRect(const class Texture* texture, const Rect& localRect, const Affine& toScreen, Color color,
                  Rect uv = {0, 0, 1, 1}, bool flipX = false, bool flipY = false) const;

private:
    Renderer2D& m_Renderer;
    Affine m_WorldToScreen;
    Vec2i m_Screen;
};

}  // namespace engine
