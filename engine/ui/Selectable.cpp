/*
 * Keeps the interactable and pressed states and shows them as a tint on a target graphic. Each
 * state change ends in ApplyTint, where disabled wins over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Node.h"

namespace engine {

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = node().Get<Graphic>();
    m_TargetRef = m_TargetGraphic;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_Pressed = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    // Drops the press so it does not show again when interaction returns.
    if (!interactable) m_Pressed = false;
    ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the last state's tint.
    if (Graphic* old = m_TargetRef.Get()) old->SetStateTint(Color::White());
    m_TargetGraphic = graphic;
    m_TargetRef = graphic;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* target = m_TargetRef.Get();
    if (!target) return;
    target->SetStateTint(!m_Interactable ? DisabledColor : m_Pressed ? PressedColor : NormalColor);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!m_Interactable) return;
    m_Pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    m_Pressed = false;
    ApplyTint();
}

}  // namespace engine
