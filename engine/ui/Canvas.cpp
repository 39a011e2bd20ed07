/*
 * Lays out a UI tree, draws it and finds the element under a screen position. UpdateLayout walks
 * the active subtree from the root canvas and records graphics and clip rectangles in hierarchy
 * order. Draw reads that list forwards and Raycast backwards, so what is painted last is hit
 * first. Both depend on the latest layout, which CollectDraw refreshes before it queues the
 * canvas. A nested canvas records nothing itself, as its root covers it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Rectangles that merely touch at an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

Vec2i Canvas::ScreenPixels() { return Renderer2D::CurrentOutputSize(); }

// Blends the two ratios as powers of two: if the width ratio is 2, the height ratio 1 and the
// match 0.5, the result is about 1.41. Sizes of zero or less give 1, which keeps log2 and the
// division in Size valid.
float Canvas::ScaleFactor() const {
    const Vec2i screen = ScreenPixels();
    if (screen.x <= 0 || screen.y <= 0 || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0) return 1;
    const float byWidth = std::log2(screen.x / ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

// A 1080 x 2400 screen with the default settings has scale 1.25, so the canvas measures 864 x
// 1920.
Vec2 Canvas::Size() const {
    if (Mode == RenderMode::World) {
        const RectTransform* rt = node().Get<RectTransform>();
        return rt ? rt->SizeDelta : Vec2{};
    }
    const Vec2i screen = ScreenPixels();
    const float scale = ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

bool Canvas::IsRoot() const {
    for (const Node* p = node().Parent(); p; p = p->Parent())
        if (p->Get<Canvas>()) return false;
    return true;
}

// Keeps climbing after a hit, so the last canvas found is the outermost.
Canvas* Canvas::RootOf(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (Canvas* c = n->Get<Canvas>()) found = c;
    return found;
}

// The pivot is the canvas origin: an 864 x 1920 screen canvas spans -432 to 432 and -960 to 960.
UiPlacement Canvas::RootPlacement() const {
    const Vec2 size = Size();
    Vec2 pivot{0.5f, 0.5f};
    if (Mode == RenderMode::World)
        if (const RectTransform* rt = node().Get<RectTransform>()) pivot = rt->Pivot;
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, Affine{}};
}

std::optional<Affine> Canvas::CanvasToScreen() const {
    const Vec2i screen = ScreenPixels();
    if (Mode == RenderMode::Screen) {
        const float s = ScaleFactor();
        return Affine{s, 0, 0, s, screen.x * 0.5f, screen.y * 0.5f};
    }
    const Camera2D* camera = Camera2D::Main();
    if (!camera) return std::nullopt;
    // Applied right to left: canvas to world by the node, then world to screen by the camera.
    return camera->WorldToScreen(screen) * node().WorldMatrix();
}

Affine Canvas::CanvasToWorld() const {
    if (Mode == RenderMode::World) return node().WorldMatrix();
    return CanvasToScreen().value_or(Affine{});
}

void Canvas::WriteScreenTransform() {
    // Game code reads the world position of screen elements as screen
    // pixels; that holds while the canvas's own parents are untransformed.
    const Vec2i screen = ScreenPixels();
    const float s = ScaleFactor();
    node().SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, node().LocalPosition().z});
    node().SetLocalScale({s, s, node().LocalScale().z});
    node().SetLocalRotation(0);
}

// Uses m_CanvasToScreen, so UpdateLayout must set that before the walk. A scale of zero is
// replaced by 1.
float Canvas::PixelScale(const Affine& toCanvas) const {
    const Affine m = m_CanvasToScreen * toCanvas;
    const float scale = std::hypot(m.a, m.b);
    return scale > 0 ? scale : 1;
}

// Clearing first leaves a nested or inactive canvas with nothing to draw or hit. Without a main
// camera a world canvas is still laid out, using the identity, but m_Shows stays false.
void Canvas::UpdateLayout() {
    m_Entries.clear();
    m_Clips.clear();
    m_Shows = false;
    if (!IsRoot() || !node().ActiveInHierarchy()) return;
    const std::optional<Affine> toScreen = CanvasToScreen();
    m_CanvasToScreen = toScreen.value_or(Affine{});
    m_Shows = toScreen.has_value();
    if (Mode == RenderMode::Screen) WriteScreenTransform();
    const RectTransform* rt = node().Get<RectTransform>();
    Visit(node(), RootPlacement(), rt ? rt->Parts() : FindUiParts(node()), -1);
}

void Canvas::LayoutNode(Node& n, const UiPlacement& parent, int clip) {
    if (RectTransform* rt = n.Get<RectTransform>()) {
        const UiParts& parts = rt->Parts();
        // Fitting comes before Commit, so that the placement is computed from the fitted size.
        if (parts.fitter) parts.fitter->Fit(*rt, parent.rect, PixelScale(parent.toCanvas));
        Visit(n, rt->Commit(parent), parts, clip);
    } else {
        // A node without a RectTransform passes on its parent's rectangle, moved by its own local
        // matrix.
        Visit(n, {parent.rect, parent.toCanvas * n.LocalMatrix()}, FindUiParts(n), clip);
    }
}

void Canvas::Visit(Node& n, const UiPlacement& here, const UiParts& parts, int clip) {
    // The group arranges before the loop below commits the children's placements.
    if (parts.group) parts.group->Arrange(here.rect, PixelScale(here.toCanvas));
    if (parts.graphic)
        m_Entries.push_back(
            {&n, parts.graphic, here.rect, here.toCanvas, clip, !parts.mask || parts.mask->ShowMaskGraphic});
    // The node's own graphic was recorded above with the outer clip, so a mask limits only its
    // descendants. Nested masks intersect: 0 to 100 and 50 to 150 leave 50 to 100. A rotated mask
    // clips to its bounding rectangle.
    if (parts.mask) {
        Rect area = TransformedBounds(here.rect, here.toCanvas);
        if (clip >= 0) area = Rect::Intersect(area, m_Clips[clip]);
        m_Clips.push_back(area);
        clip = static_cast<int>(m_Clips.size()) - 1;
    }
    for (size_t i = 0; i < n.ChildCount(); ++i) {
        Node& child = *n.Child(i);
        if (child.ActiveInHierarchy()) LayoutNode(child, here, clip);
    }
}

// Clips are tested in canvas space and rectangles in the element's own space, so rotated elements
// are hit exactly. The draw flag is not consulted: a mask with a hidden graphic can still be hit.
// Activity is checked again because it may have changed since the layout.
Node* Canvas::Raycast(Vec2 screenPx) const {
    if (!m_Shows || IsSingular(m_CanvasToScreen)) return nullptr;
    const Vec2 p = m_CanvasToScreen.Inverse().Apply(screenPx);
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
        const Entry& e = *it;
        if (!e.graphic->RaycastTarget || !e.node->ActiveInHierarchy()) continue;
        if (e.clip >= 0 && !m_Clips[e.clip].Contains(p)) continue;
        if (IsSingular(e.toCanvas)) continue;
        if (e.rect.Contains(e.toCanvas.Inverse().Apply(p))) return e.node;
    }
    return nullptr;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(*this);
}

bool Canvas::CollectDraw(DrawList& list) {
    if (!IsRoot()) return false;
    UpdateLayout();
    if (m_Shows)
        list.Add(*this, Mode == RenderMode::Screen ? DrawSpace::Screen : DrawSpace::World, SortingLayer, SortingOrder);
    return true;
}

void Canvas::Draw(RenderContext& context) const {
    const Affine toScreen =
        Mode == RenderMode::Screen ? m_CanvasToScreen : context.WorldToScreen() * node().WorldMatrix();
    Renderer2D& renderer = context.Renderer();
    // A quarter of the maximum keeps position plus size finite: -max/4 + max/2 = max/4.
    constexpr float kHuge = std::numeric_limits<float>::max() / 4;
    const Rect unclipped =
        Mode == RenderMode::Screen ? RootPlacement().rect : Rect{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
    int currentClip = -1;
    for (const Entry& e : m_Entries) {
        if (!e.draw) continue;
        const Rect& visible = e.clip >= 0 ? m_Clips[e.clip] : unclipped;
        // Culling comes before the clip change, so unseen elements cause no SetClip calls.
        if (!Overlaps(TransformedBounds(e.rect, e.toCanvas), visible)) continue;
        if (e.clip != currentClip) {
            currentClip = e.clip;
            if (e.clip < 0)
                renderer.SetClip(std::nullopt);
            else
                renderer.SetClip(TransformedBounds(m_Clips[e.clip], toScreen));
        }
        const Affine m = toScreen * e.toCanvas;
        const float pixelScale = std::hypot(m.a, m.b);
        // An element scaled to zero is skipped here, whereas layout substitutes a scale of 1.
        if (pixelScale > 0) e.graphic->DrawGraphic(renderer, e.rect, m, pixelScale);
    }
}

}  // namespace engine
