#pragma once
// Where a UI element sits: a rectangle placed in its parent's rectangle by
// anchors, pivot, anchored position and size delta, in canvas units
// (reference pixels). The anchors are fractions of the parent's rectangle;
// when both anchors of an axis are equal the size on that axis is the size
// delta, otherwise the element stretches with the parent and the size delta
// is added to the anchored span. The anchored position moves the pivot away
// from its reference point between the anchors.
//
// The layout derives the node's local position (the pivot in the parent's
// space); the node's rotation and scale still apply on top, around the
// pivot. Moving the node (SetLocalPosition, SetWorldPosition) moves the
// anchored position by the same amount.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class Mask;
class Node;

/// The UI components of one node that the layout looks at.
struct UiParts {
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
};

/// A rectangle in an element's own space and the transform to its canvas.
struct UiPlacement {
    Rect rect;        // own space, origin at the pivot, canvas units
    Affine toCanvas;  // own space to the root canvas's space
};

class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    /// Pivot offset from the anchors' reference point, canvas units.
    Vec2 AnchoredPosition{};
    /// Size added to the span between the anchors, canvas units.
    Vec2 SizeDelta{100, 100};

    /// The rectangle in the element's own space (origin at the pivot), canvas units.
    Rect GetRect() const;
    /// Width and height of the rectangle, canvas units.
    Vec2 Size() const;
    /// Sets the size on one axis (0 = x, 1 = y) in canvas units, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Corners bottom-left, top-left, top-right, bottom-right in world space:
    /// screen pixels under a screen canvas, world units under a world canvas.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// Bounding box of the element on screen, pixels (y up); empty when it is not on a canvas that shows.
    Rect ScreenRect() const;
    /// The pivot on screen, pixels.
    Vec2 ScreenPosition() const;
    /// Moves the element so its pivot sits at screen pixel `px`.
    void SetScreenPosition(Vec2 px);

    /// The root canvas this element is under, or null.
    Canvas* GetCanvas() const;

    // ----- for the layout (Canvas, layout groups, widgets) -----
    /// Rectangle and pivot position (in the parent's space) inside `parentRect`.
    Rect ComputeRect(const Rect& parentRect, Vec2* pivotInParent = nullptr) const;
    /// Placement inside a parent placed at `parent`, from the current fields.
    UiPlacement PlaceIn(const UiPlacement& parent) const;
    /// Folds a move of the node made since the last layout into the anchored position.
    void SyncFromNode();
    /// Takes the fields as final for this layout: writes the node's local position.
    UiPlacement Commit(const UiPlacement& parent);
    /// The node's other UI components (looked up again only when the node gains components).
    const UiParts& Parts() const;

private:
    Vec2 EffectiveAnchoredPosition() const;
    void WriteNodePosition(Vec2 pivotInParent);

    Vec2 m_Written{};  // local position the layout last gave the node
    bool m_HasWritten = false;
    mutable UiParts m_Parts;
    mutable size_t m_PartsSeen = 0;  // component count when m_Parts was found
};

/// The UI components of `node`, found now.
UiParts FindUiParts(const Node& node);

/// Placement of any node under a canvas, computed up the parent chain from
/// the current fields. A node without a RectTransform keeps its own
/// transform and passes its parent's rectangle on.
UiPlacement PlacementOf(const Node& node);

/// Own space of `node` to screen pixels; none when its canvas does not show.
std::optional<Affine> LocalToScreen(const Node& node);

/// Axis-aligned bounds of `rect` carried through `m`.
Rect TransformedBounds(const Rect& rect, const Affine& m);
/// True when `m` squashes space flat (a zero scale), so it has no inverse.
bool IsSingular(const Affine& m);
/// Component `axis` (0 = x, 1 = y) of a vector.
inline float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine
