#pragma once
// A scroll position in [0, 1] shown by a handle whose length is the visible
// part (Size). For the usual vertical bar (BottomToTop) 1 is the top of the
// list and 0 its bottom. Dragging the handle, or pressing the track, moves it.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    SlideDirection Direction = SlideDirection::BottomToTop;
    UiEvent<float> OnValueChanged;

    float Value() const { return m_Value; }
    /// Sets the position (clamped to [0, 1]) and reports a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Handle length as a fraction of the track, in [0, 1].
    float Size() const { return m_Size; }
    void SetSize(float size);
    RectTransform* HandleRect() const { return m_HandleRef.Get(); }

    void Awake() override;
    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kBeginDrag | kDrag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    friend struct UiComponentFields;
    void Set(float value, bool notify);
    void UpdateVisuals();

    float m_Value = 0;
    float m_Size = 0.2f;
    RectTransform* m_HandleRect = nullptr;  // set by content before Awake
    ComponentRef<RectTransform> m_HandleRef;
    float m_GrabOffset = 0;  // pointer minus handle centre along the track, as a fraction
};

}  // namespace engine
