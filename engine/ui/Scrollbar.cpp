/*
 * Turns a value and a size into the handle's anchors, and pointer positions on the track back into
 * a value. Every change of value goes through Set, which clamps, redraws and then notifies if
 * asked.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scrollbar::Awake() {
    Selectable::Awake();
    m_HandleRef = m_HandleRect;
    m_Value = std::clamp(m_Value, 0.0f, 1.0f);
    m_Size = std::clamp(m_Size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // An unchanged value returns early, so listeners hear real changes only.
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(m_Value);
}

void Scrollbar::SetSize(float size) {
    m_Size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_HandleRef.Get();
    if (!handle) return;
    const int axis = SlideAxis(Direction);
    // The handle slides over what its length leaves free: value 1 and size 0.2 start at 0.8,
    // giving anchors 0.8 to 1, or 0 to 0.2 when reversed.
    const float start = m_Value * (1 - m_Size);
    Vec2 min{0, 0}, max{1, 1};
    if (SlideReversed(Direction)) {
        AxisOf(min, axis) = 1 - start - m_Size;
        AxisOf(max, axis) = 1 - start;
    } else {
        AxisOf(min, axis) = start;
        AxisOf(max, axis) = start + m_Size;
    }
    handle->AnchorMin = min;
    handle->AnchorMax = max;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    const std::optional<float> f = TrackFraction(m_HandleRef.Get(), Direction, e.position);
    if (!f) return;
    const float start = m_Value * (1 - m_Size);
    const float centre = start + m_Size * 0.5f;
    // Grabbing the handle keeps the grip; pressing the track jumps there.
    m_GrabOffset = (*f >= start && *f <= start + m_Size) ? *f - centre : 0;
    // A press on the handle computes the same start again, so nothing moves until the pointer
    // does.
    OnDrag(e);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    // A full-length handle has no travel, and the division below would be by zero.
    if (!IsInteractable() || m_Size >= 1) return;
    const std::optional<float> f = TrackFraction(m_HandleRef.Get(), Direction, e.position);
    if (!f) return;
    const float start = *f - m_GrabOffset - m_Size * 0.5f;
    // With size 0.2, no grab offset and the pointer at 0.7, start is 0.6 and the value 0.6 / 0.8 =
    // 0.75.
    SetValue(start / (1 - m_Size));
}

}  // namespace engine
