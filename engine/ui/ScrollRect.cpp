/*
 * Scrolls a content rectangle inside a viewport by writing its anchored position, from drags, the
 * wheel, scrollbars and a per-frame step. The drag, wheel and frame paths measure both rectangles
 * in viewport space and use the offset that closes a gap at an end to clamp, soften or spring.
 * Update also measures drag speed against the last frame's position, then refreshes the scrollbars
 * and reports moves, in that order. Awake fills the component references that the other methods
 * read.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// How far content pulled `over` past its end actually moves: less and less
// the further it is pulled, never more than the view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The result keeps
    // the sign of the pull.
    const float pulled = (1 - 1 / ((std::abs(over) * 0.55f / viewSize) + 1)) * viewSize;
    return over < 0 ? -pulled : pulled;
}

// Critically damped spring towards `target` (value and speed after `dt`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). Going from 100 to 0 from rest, with a time of 0.1 and dt of 0.02, x is
    // 0.4, decay about 0.67 and the result about 93.8.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that reaches or crosses the target lands on it with no speed left, so the spring
    // never swings past.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::Awake() {
    m_ContentRef = m_Content;
    // With no viewport set, the scroll view's own rectangle clips, and the mask below goes on its
    // own node.
    m_ViewportRef = m_Viewport ? m_Viewport : node().Get<RectTransform>();
    m_VerticalRef = m_VerticalScrollbar;
    m_HorizontalRef = m_HorizontalScrollbar;
    if (RectTransform* view = m_ViewportRef.Get()) view->node().GetOrAdd<Mask>();
}

void ScrollRect::OnEnable() {
    ConnectScrollbars();
    if (RectTransform* content = Content()) {
        // Taking the present position as last frame's keeps the first Update from reporting a move
        // made while disabled.
        content->SyncFromNode();
        m_PrevPosition = content->AnchoredPosition;
    }
}

void ScrollRect::OnDisable() {
    // Without this reset, a drag or fling cut off by disabling would carry on after the next
    // enable.
    DisconnectScrollbars();
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
    m_ContentRef = content;
    m_Velocity = {};
}

RectTransform* ScrollRect::Viewport() const { return m_ViewportRef.Get(); }

// The listeners capture this object, so a connect needs its matching disconnect before the object
// goes away. The stored ids are what the disconnect removes by.
void ScrollRect::ConnectScrollbars() {
    if (Scrollbar* bar = m_VerticalRef.Get())
        m_VerticalListener = bar->OnValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); });
    if (Scrollbar* bar = m_HorizontalRef.Get())
        m_HorizontalListener = bar->OnValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::DisconnectScrollbars() {
    if (Scrollbar* bar = m_VerticalRef.Get()) bar->OnValueChanged.RemoveListener(m_VerticalListener);
    if (Scrollbar* bar = m_HorizontalRef.Get()) bar->OnValueChanged.RemoveListener(m_HorizontalListener);
    m_VerticalListener = m_HorizontalListener = 0;
}

std::optional<ScrollRect::Bounds> ScrollRect::CurrentBounds() const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (!content || !view) return std::nullopt;
    const UiPlacement vp = PlacementOf(view->node());
    const UiPlacement cp = PlacementOf(content->node());
    // A zero scale has no inverse, so nothing can be measured in viewport space. Callers take the
    // empty result as nothing to scroll.
    if (IsSingular(vp.toCanvas)) return std::nullopt;
    Bounds b{vp.rect, TransformedBounds(cp.rect, vp.toCanvas.Inverse() * cp.toCanvas)};
    // Content smaller than the view counts as filling it from its pivot, so
    // a short list rests against its own start edge.
    Vec2 size{b.content.w, b.content.h};
    Vec2 centre = b.content.Center();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(Vec2{b.view.w, b.view.h}, axis) - AxisOf(size, axis);
        if (excess > 0) {
            // Keeps the pivot's edge in place while the size grows. With a view of 300, content
            // from 200 to 300 and a pivot of 1, the excess is 200, the centre drops from 250 to
            // 150 and the bounds become 0 to 300.
            AxisOf(centre, axis) -= excess * (AxisOf(content->Pivot, axis) - 0.5f);
            AxisOf(size, axis) = AxisOf(Vec2{b.view.w, b.view.h}, axis);
        }
    }
    b.content = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    return b;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset{};
    if (Movement == MovementType::Unrestricted) return offset;
    if (Horizontal) {
        // A negative value is a gap at the left: view edge 0 and content edge 20 give -20, which
        // moves the content back. A positive maxOffset is a gap at the right. The 0.001 margin
        // ignores rounding.
        const float minOffset = b.view.x - (b.content.x + delta.x);
        const float maxOffset = b.view.xMax() - (b.content.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (Vertical) {
        const float minOffset = b.view.y - (b.content.y + delta.y);
        const float maxOffset = b.view.yMax() - (b.content.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
    const std::optional<Bounds> b = CurrentBounds();
    if (!b) return 0;
    const float contentSize = axis == 0 ? b->content.w : b->content.h;
    const float viewSize = axis == 0 ? b->view.w : b->view.h;
    const float contentMin = axis == 0 ? b->content.x : b->content.y;
    const float viewMin = axis == 0 ? b->view.x : b->view.y;
    // Content that fits has no hidden length to divide by, so the result only tells whether it
    // starts before the view does.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With content from -400 to 100 and a view from 0 to 100, this is 400 / 400 = 1, the top.
    // Content pulled past an end gives a value outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOn(1); }
float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOn(0); }

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // A list filled this frame has its new size only after a layout.
    if (Canvas* canvas = Canvas::RootOf(node())) canvas->UpdateLayout();
    RectTransform* content = Content();
    const std::optional<Bounds> b = CurrentBounds();
    if (!content || !b) return;
    const float contentSize = axis == 0 ? b->content.w : b->content.h;
    const float viewSize = axis == 0 ? b->view.w : b->view.h;
    const float hidden = contentSize - viewSize;
    if (hidden <= 0) return;
    const float contentMin = axis == 0 ? b->content.x : b->content.y;
    const float viewMin = axis == 0 ? b->view.x : b->view.y;
    // With 400 hidden, the view at 0 and the content at -100, a value of 1 gives -400 + 100 =
    // -300, so the content moves down until its top shows.
    const float delta = (viewMin - value * hidden) - contentMin;
    if (std::abs(delta) <= 0.01f) return;
    content->SyncFromNode();
    AxisOf(content->AnchoredPosition, axis) += delta;
    AxisOf(m_Velocity, axis) = 0;
    // A notifying call would come straight back here through the bar's listener. OnValueChanged of
    // the scroll view follows in Update, which sees the changed position.
    if (Scrollbar* bar = axis == 0 ? m_HorizontalRef.Get() : m_VerticalRef.Get()) bar->SetValueWithoutNotify(value);
}

// An axis that does not scroll keeps its present position, whatever the caller computed for it.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = Content();
    if (!content) return;
    content->SyncFromNode();
    if (!Horizontal) position.x = content->AnchoredPosition.x;
    if (!Vertical) position.y = content->AnchoredPosition.y;
    content->AnchoredPosition = position;
}

// Viewport space stays put while the content moves, so two pointer positions taken in it can be
// subtracted.
std::optional<Vec2> ScrollRect::ViewportPoint(Vec2 screenPx) const {
    const RectTransform* view = Viewport();
    if (!view) return std::nullopt;
    const std::optional<Affine> toScreen = LocalToScreen(view->node());
    if (!toScreen || IsSingular(*toScreen)) return std::nullopt;
    return toScreen->Inverse().Apply(screenPx);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* content = Content();
    const std::optional<Vec2> p = ViewportPoint(e.position);
    if (!content || !p) return;
    // Taking hold of the content ends a fling.
    m_Velocity = {};
    m_PointerStart = *p;
    content->SyncFromNode();
    m_ContentStart = content->AnchoredPosition;
    m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* content = Content();
    const std::optional<Vec2> p = ViewportPoint(e.position);
    const std::optional<Bounds> b = CurrentBounds();
    if (!m_Dragging || !content || !p || !b) return;
    content->SyncFromNode();
    // Works from the start of the drag, not from the last event, so the softening below is applied
    // to the whole pull and does not build up.
    Vec2 position = m_ContentStart + (*p - m_PointerStart);
    const Vec2 offset = CalculateOffset(*b, position - content->AnchoredPosition);
    position += offset;
    if (Movement == MovementType::Elastic) {
        // The full offset has already put the content at its end; this gives part of the pull
        // back. In a view of 100, pulling 100 too far leaves the content about 35.5 past the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b->view.w);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b->view.h);
    }
    SetContentPosition(position);
}

// The measured speed is kept, and Update coasts on with it.
void ScrollRect::OnEndDrag(const PointerEvent&) { m_Dragging = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
    RectTransform* content = Content();
    const std::optional<Bounds> b = CurrentBounds();
    if (!content || !b) return;
    Vec2 steps = e.scrollDelta;
    // A view that scrolls one way takes either wheel axis for it.
    if (Vertical && !Horizontal) {
        if (std::abs(steps.x) > std::abs(steps.y)) steps.y = steps.x;
        steps.x = 0;
    }
    if (Horizontal && !Vertical) {
        if (std::abs(steps.y) > std::abs(steps.x)) steps.x = steps.y;
        steps.y = 0;
    }
    content->SyncFromNode();
    // Turning the wheel away (up) shows what is above: the content moves down.
    Vec2 position = content->AnchoredPosition - steps * ScrollSensitivity;
    // Elastic content may overshoot here, and Update springs it back.
    if (Movement == MovementType::Clamped) position += CalculateOffset(*b, position - content->AnchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::Update(float dt) {
    RectTransform* content = Content();
    std::optional<Bounds> b = CurrentBounds();
    if (!content || !b || dt <= 0) return;
    content->SyncFromNode();
    const Vec2 offset = CalculateOffset(*b, {});
    if (!m_Dragging && (offset != Vec2{} || m_Velocity != Vec2{})) {
        Vec2 position = content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(m_Velocity, axis);
            if (!(axis == 0 ? Horizontal : Vertical)) {
                speed = 0;
                continue;
            }
            float& p = AxisOf(position, axis);
            const float off = AxisOf(offset, axis);
            if (Movement == MovementType::Elastic && off != 0) {
                // The spring takes over the fling's speed, so content coasting past an end slows
                // and returns without a jump.
                p = SmoothDamp(p, p + off, speed, Elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (Inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135 and 60 frames a
                // second, each frame keeps about 0.967 of the speed. Below 1 unit per second it
                // stops.
                speed *= std::pow(DecelerationRate, dt);
                if (std::abs(speed) < 1) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (Movement == MovementType::Clamped) {
            const Vec2 back = CalculateOffset(*b, position - content->AnchoredPosition);
            position += back;
            // Coasting into an end stops there.
            if (back.x != 0) m_Velocity.x = 0;
            if (back.y != 0) m_Velocity.y = 0;
        }
        SetContentPosition(position);
    }
    // Blends in the measured speed, a sixth per frame at 60 frames a second, so one jerky frame
    // does not decide the fling. It must run before m_PrevPosition is overwritten.
    if (m_Dragging && Inertia) {
        const Vec2 measured = (content->AnchoredPosition - m_PrevPosition) / dt;
        m_Velocity = m_Velocity + (measured - m_Velocity) * std::min(dt * 10, 1.0f);
    }
    const bool moved = content->AnchoredPosition != m_PrevPosition;
    m_PrevPosition = content->AnchoredPosition;
    // The bounds from the top of the frame predate the move, so the bars need fresh ones.
    b = CurrentBounds();
    if (b) UpdateScrollbars(*b, CalculateOffset(*b, {}));
    // Comes last, with m_PrevPosition already stored, so a move made by a listener is reported
    // next frame.
    if (moved) OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateScrollbars(const Bounds& b, Vec2 offset) {
    if (Scrollbar* bar = m_VerticalRef.Get()) {
        // The handle shrinks while content is pulled past an end: a view of 100 over 400 shows
        // 0.25, but 0.15 when pulled 40 too far.
        if (b.content.h > 0) bar->SetSize(std::clamp((b.view.h - std::abs(offset.y)) / b.content.h, 0.0f, 1.0f));
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
    if (Scrollbar* bar = m_HorizontalRef.Get()) {
        if (b.content.w > 0) bar->SetSize(std::clamp((b.view.w - std::abs(offset.x)) / b.content.w, 0.0f, 1.0f));
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
}

}  // namespace engine
