/*
 * Turns anchors, pivot and size delta into rectangles and transforms, and keeps the anchored
 * position in step with the node's local position. ComputeRect does the arithmetic, PlaceIn reads
 * a placement without changing anything, and Commit also writes it to the node. The last position
 * written is remembered, so a later move of the node made elsewhere shows up as a difference and
 * is added to the anchored position. Screen and world queries refresh the canvas layout first,
 * then walk up the parents through PlacementOf.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

Affine LocalAt(const Node& node, Vec2 position) {
    const Vec3 s = node.LocalScale();
    return Affine::TRS(position, node.LocalRotation(), {s.x, s.y});
}

// The order is bottom-left, top-left, top-right, bottom-right, as seen before the transform.
std::array<Vec2, 4> Corners(const Rect& r, const Affine& m) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

// The canvas layout brings fitters and layout groups up to date first.
void RefreshLayoutOf(const Node& node) {
    if (Canvas* canvas = Canvas::RootOf(node)) canvas->UpdateLayout();
}

}  // namespace

// The result has the pivot at its origin: a parent 200 wide, anchors 0 to 1, a delta of -20 and a
// pivot of 0.5 give a width of 180 and x = -90.
Rect RectTransform::ComputeRect(const Rect& parent, Vec2* pivotInParent) const {
    const Vec2 aMin{parent.x + AnchorMin.x * parent.w, parent.y + AnchorMin.y * parent.h};
    const Vec2 aMax{parent.x + AnchorMax.x * parent.w, parent.y + AnchorMax.y * parent.h};
    const Vec2 size = (aMax - aMin) + SizeDelta;
    if (pivotInParent) {
        const Vec2 reference{aMin.x + (aMax.x - aMin.x) * Pivot.x, aMin.y + (aMax.y - aMin.y) * Pivot.y};
        *pivotInParent = reference + EffectiveAnchoredPosition();
    }
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::EffectiveAnchoredPosition() const {
    // Before the first write there is nothing to compare with, so the node's own position is
    // ignored.
    if (!m_HasWritten) return AnchoredPosition;
    // If 50 was written and the node now stands at 60, the extra 10 counts as a move.
    return AnchoredPosition + (node().LocalPosition().xy() - m_Written);
}

void RectTransform::SyncFromNode() {
    // The move is taken in before m_Written is updated, or it would be lost; a second call then
    // adds nothing.
    AnchoredPosition = EffectiveAnchoredPosition();
    m_Written = node().LocalPosition().xy();
}

void RectTransform::WriteNodePosition(Vec2 pivotInParent) {
    const Vec3 p = node().LocalPosition();
    node().SetLocalPosition({pivotInParent, p.z});
    m_Written = pivotInParent;
    m_HasWritten = true;
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
    Vec2 pivot;
    const Rect rect = ComputeRect(parent.rect, &pivot);
    return {rect, parent.toCanvas * LocalAt(node(), pivot)};
}

UiPlacement RectTransform::Commit(const UiPlacement& parent) {
    SyncFromNode();
    Vec2 pivot;
    const Rect rect = ComputeRect(parent.rect, &pivot);
    WriteNodePosition(pivot);
    return {rect, parent.toCanvas * LocalAt(node(), pivot)};
}

UiParts FindUiParts(const Node& node) {
    return {node.Get<ContentSizeFitter>(), node.Get<LayoutGroup>(), node.Get<Graphic>(), node.Get<Mask>()};
}

const UiParts& RectTransform::Parts() const {
    // Components are never taken off a node, so a new count means a new component.
    const size_t count = node().Components().size();
    if (count != m_PartsSeen) {
        m_Parts = FindUiParts(node());
        m_PartsSeen = count;
    }
    return m_Parts;
}

// No layout refresh is requested here, unlike in the screen queries, so pending fitter or group
// changes may be absent.
Rect RectTransform::GetRect() const { return PlacementOf(node()).rect; }

Vec2 RectTransform::Size() const {
    const Rect r = GetRect();
    return {r.w, r.h};
}

// Reverses the size formula of ComputeRect. With no parent the span is zero and the delta is the
// size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Node* parent = node().Parent();
    const Rect parentRect = parent ? PlacementOf(*parent).rect : Rect{};
    if (axis == 0)
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * parentRect.w;
    else
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * parentRect.h;
}

Canvas* RectTransform::GetCanvas() const { return Canvas::RootOf(node()); }

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    RefreshLayoutOf(node());
    const UiPlacement p = PlacementOf(node());
    const Canvas* canvas = GetCanvas();
    return Corners(p.rect, (canvas ? canvas->CanvasToWorld() : Affine{}) * p.toCanvas);
}

Rect RectTransform::ScreenRect() const {
    RefreshLayoutOf(node());
    const std::optional<Affine> toScreen = LocalToScreen(node());
    return toScreen ? TransformedBounds(PlacementOf(node()).rect, *toScreen) : Rect{};
}

Vec2 RectTransform::ScreenPosition() const {
    RefreshLayoutOf(node());
    const std::optional<Affine> toScreen = LocalToScreen(node());
    // The pivot is the origin of own space, so mapping (0, 0) gives its place on screen.
    return toScreen ? toScreen->Apply({0, 0}) : Vec2{};
}

void RectTransform::SetScreenPosition(Vec2 px) {
    RefreshLayoutOf(node());
    const Node* parent = node().Parent();
    if (!parent) return;
    const std::optional<Affine> parentToScreen = LocalToScreen(*parent);
    if (!parentToScreen) return;
    // Without this, a pending move of the node would be in the pivot but not in AnchoredPosition,
    // and the new position would be off by it.
    SyncFromNode();
    const UiPlacement parentPlacement = PlacementOf(*parent);
    Vec2 pivot;
    ComputeRect(parentPlacement.rect, &pivot);
    if (IsSingular(*parentToScreen)) return;
    const Vec2 target = parentToScreen->Inverse().Apply(px);
    AnchoredPosition += target - pivot;
    WriteNodePosition(target);
}

Rect TransformedBounds(const Rect& r, const Affine& m) {
    const auto c = Corners(r, m);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A zero scale on either axis makes the determinant zero, and such a transform has no inverse.
bool IsSingular(const Affine& m) { return std::abs(m.a * m.d - m.b * m.c) < 1e-12f; }

// The walk up ends at a root canvas or a node without a parent. A node with no RectTransform
// passes on the outer rectangle and adds its own matrix.
UiPlacement PlacementOf(const Node& node) {
    if (const Canvas* canvas = node.Get<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootPlacement();
    const Node* parent = node.Parent();
    const UiPlacement outer = parent ? PlacementOf(*parent) : UiPlacement{};
    if (const RectTransform* rt = node.Get<RectTransform>()) return rt->PlaceIn(outer);
    return {outer.rect, outer.toCanvas * node.LocalMatrix()};
}

std::optional<Affine> LocalToScreen(const Node& node) {
    const Canvas* canvas = Canvas::RootOf(node);
    if (!canvas) return std::nullopt;
    const std::optional<Affine> canvasToScreen = canvas->CanvasToScreen();
    if (!canvasToScreen) return std::nullopt;
    return *canvasToScreen * PlacementOf(node).toCanvas;
}

}  // namespace engine
