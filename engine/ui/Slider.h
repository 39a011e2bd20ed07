#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that
// grows from the start edge and a handle at the value. Pressing or dragging
// on the slider sets the value under the pointer.
#include <optional>

#include "engine/ui/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Which way a slider or scrollbar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Axis (0 = x, 1 = y) of a direction, and whether it runs backwards.
int SlideAxis(SlideDirection d);
bool SlideReversed(SlideDirection d);
/// Where a screen pixel lies along the track that `part` (a handle or fill)
/// moves in: 0 at the start edge of `d`, 1 at its end, beyond outside it;
/// none without a track on a showing canvas.
std::optional<float> TrackFraction(const RectTransform* part, SlideDirection d, Vec2 screenPx);

class Slider : public Selectable {
public:
    SlideDirection Direction = SlideDirection::LeftToRight;
    UiEvent<float> OnValueChanged;

    float Value() const { return m_Value; }
    /// Sets the value (clamped, rounded when whole numbers) and reports a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return m_MinValue; }
    float MaxValue() const { return m_MaxValue; }
    /// Changes the range; the value is clamped into it (reporting a change).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    /// The value as a fraction of the range, in [0, 1].
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    RectTransform* FillRect() const { return m_FillRef.Get(); }
    RectTransform* HandleRect() const { return m_HandleRef.Get(); }

    void Awake() override;
    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kBeginDrag | kDrag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    friend struct UiComponentFields;
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPx);

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    RectTransform* m_FillRect = nullptr;    // set by content before Awake
    RectTransform* m_HandleRect = nullptr;  // set by content before Awake
    ComponentRef<RectTransform> m_FillRef;
    ComponentRef<RectTransform> m_HandleRef;
};

}  // namespace engine
