#pragma once
// The root of a UI tree. A screen canvas covers the screen: its reference
// resolution (1080 x 1920) is scaled to the screen by matching the height
// (scale = screen height / 1920, so the width in canvas units follows the
// aspect ratio). A world canvas sits in the scene like a sprite: the node's
// world transform maps canvas units to world units (scale 0.01 = 100 canvas
// units per world unit), it is seen through the main camera and sorted with
// the world by sorting layer and order.
//
// The canvas lays out and draws its whole subtree itself, in hierarchy
// order (later siblings on top), clipped by masks and scroll viewports.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class Renderer2D;

enum class RenderMode { Screen, World };

class Canvas : public Component {
public:
    RenderMode Mode = RenderMode::Screen;
    /// Screen canvases: higher draws on top. World canvases: order within the sorting layer.
    int SortingOrder = 0;
    /// World canvases: sorting layer index (higher draws on top).
    int SortingLayer = 0;
    /// Canvas units the design is made for, reference pixels.
    Vec2 ReferenceResolution{1080, 1920};
    /// 0 = scale by the width, 1 = by the height; between blends logarithmically.
    float MatchWidthOrHeight = 1;

    /// Size of the canvas in canvas units: the screen divided by the scale for
    /// a screen canvas, the RectTransform size for a world canvas.
    Vec2 Size() const;
    /// Screen pixels per canvas unit of a screen canvas.
    float ScaleFactor() const;
    /// True when no ancestor is a canvas (a nested canvas is part of its parent's tree).
    bool IsRoot() const;
    /// The top-most canvas above or at `node`, or null.
    static Canvas* RootOf(const Node& node);

    /// The canvas's own rectangle (origin at its centre for a screen canvas) and identity.
    UiPlacement RootPlacement() const;
    /// Canvas space to screen pixels; none for a world canvas without a main camera.
    std::optional<Affine> CanvasToScreen() const;
    /// Canvas space to world space (screen pixels for a screen canvas).
    Affine CanvasToWorld() const;

    /// Lays out the subtree now: anchors, fitters, layout groups, clip rectangles.
    void UpdateLayout();
    /// The top-most active element with a raycast target at a screen pixel,
    /// from the last layout; null when none.
    Node* Raycast(Vec2 screenPx) const;

    /// Size of the screen in pixels (the reference resolution when no app runs).
    static Vec2i ScreenPixels();

    void OnEnable() override;
    void OnDisable() override;
    bool CollectDraw(DrawList& list) override;
    void Draw(RenderContext& context) const override;

private:
    struct Entry {
        Node* node;
        Graphic* graphic;  // null: nothing to draw or hit
        Rect rect;         // own space
        Affine toCanvas;
        int clip;   // index into m_Clips; -1 = none
        bool draw;  // false for a mask that hides its own graphic
    };

    void LayoutNode(Node& node, const UiPlacement& parent, int clip);
    void Visit(Node& node, const UiPlacement& here, const UiParts& parts, int clip);
    float PixelScale(const Affine& toCanvas) const;
    void WriteScreenTransform();

    std::vector<Entry> m_Entries;  // hierarchy order
    std::vector<Rect> m_Clips;     // canvas space, each already inside its parent clip
    Affine m_CanvasToScreen;
    bool m_Shows = false;
};

}  // namespace engine
