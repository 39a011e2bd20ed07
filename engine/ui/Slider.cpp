/*
 * Turns setter calls and pointer positions into one clamped value and mirrors it into the anchors
 * of the fill and the handle. Pointer input runs from TrackFraction through SetNormalizedValue to
 * Set, which stores the value, moves the visuals and then notifies. Awake copies the content
 * pointers into the references that the other methods read.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace engine {

int SlideAxis(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }

bool SlideReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// The track is the parent of `part`, and the pixel is taken into its local space, so scale and
// rotation need no extra care. With r.x = -50 and r.w = 200, a local x of 0 gives 50 / 200 = 0.25,
// or 0.75 for RightToLeft.
std::optional<float> TrackFraction(const RectTransform* part, SlideDirection d, Vec2 screenPx) {
    const Node* track = part ? part->node().Parent() : nullptr;
    if (!track) return std::nullopt;
    const std::optional<Affine> toScreen = LocalToScreen(*track);
    if (!toScreen || IsSingular(*toScreen)) return std::nullopt;
    const Vec2 local = toScreen->Inverse().Apply(screenPx);
    const Rect r = PlacementOf(*track).rect;
    const int axis = SlideAxis(d);
    const float length = axis == 0 ? r.w : r.h;
    if (length <= 0) return std::nullopt;
    const float f = (axis == 0 ? local.x - r.x : local.y - r.y) / length;
    return SlideReversed(d) ? 1 - f : f;
}

void Slider::Awake() {
    Selectable::Awake();
    m_FillRef = m_FillRect;
    m_HandleRef = m_HandleRect;
    m_Value = Clamped(m_Value);
    UpdateVisuals();
}

// Orders the bounds first because std::clamp needs lo <= hi; a range may thus run from 10 down to
// 0.
float Slider::Clamped(float value) const {
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    value = std::clamp(value, lo, hi);
    return m_WholeNumbers ? std::round(value) : value;
}

// Compares after clamping, so dragging on past an end reports nothing more.
void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(m_Value);
}

void Slider::SetMinValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
    // Set returns early when the value still fits, yet its fraction may have moved: 5 is at 0.5 in
    // 0..10 but at 0 in 5..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    const float range = m_MaxValue - m_MinValue;
    if (std::abs(range) < 1e-6f) return 0;
    return std::clamp((m_Value - m_MinValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const int axis = SlideAxis(Direction);
    const bool reversed = SlideReversed(Direction);
    const float f = NormalizedValue();
    if (RectTransform* fill = m_FillRef.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        Image* image = fill->node().Get<Image>();
        // A filled image keeps the full anchors and shows the fraction itself. Otherwise 0.25
        // spans anchors 0 to 0.25, or 0.75 to 1 when reversed.
        if (image && image->Fill != FillMethod::None)
            image->FillAmount = f;
        else if (reversed)
            AxisOf(min, axis) = 1 - f;
        else
            AxisOf(max, axis) = f;
        fill->AnchorMin = min;
        fill->AnchorMax = max;
    }
    if (RectTransform* handle = m_HandleRef.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        AxisOf(min, axis) = AxisOf(max, axis) = reversed ? 1 - f : f;
        handle->AnchorMin = min;
        handle->AnchorMax = max;
    }
}

void Slider::SetFromPointer(Vec2 screenPx) {
    const RectTransform* part = m_HandleRef.Get() ? m_HandleRef.Get() : m_FillRef.Get();
    if (const std::optional<float> f = TrackFraction(part, Direction, screenPx)) SetNormalizedValue(*f);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
