#pragma once
// Base of the widgets the player presses (buttons, toggles, sliders, input
// fields, scrollbars): the interactable flag and the colour tint of the
// target graphic for the normal, pressed and disabled states.
#include <cstdint>

#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    Color NormalColor = Color::White();
    Color PressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor = {0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return m_Interactable; }
    /// An element that is not interactable still takes hits but ignores them.
    void SetInteractable(bool interactable);
    /// The graphic tinted by the state (the element's own by default).
    Graphic* TargetGraphic() const { return m_TargetRef.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool IsPressed() const { return m_Pressed; }

    void Awake() override;
    void OnDisable() override;
    uint32_t HandledEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    friend struct UiComponentFields;
    void ApplyTint();

    bool m_Interactable = true;
    Graphic* m_TargetGraphic = nullptr;  // set by content before Awake

private:
    ComponentRef<Graphic> m_TargetRef;
    bool m_Pressed = false;
};

}  // namespace engine
