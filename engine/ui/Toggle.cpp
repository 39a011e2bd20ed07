/*
 * Keeps the on state, its check mark and its group in step. Changes go through Set, which lets the
 * group switch the others off or refuse the last switch-off before listeners hear of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    m_GroupRef = m_Group;
    m_CheckmarkRef = m_Checkmark;
    ShowCheckmark();
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = m_GroupRef.Get()) {
        // Registering comes first: the others, when switched off, ask the group whether any toggle
        // is on and must find this one.
        group->Register(*this);
        if (m_IsOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = m_GroupRef.Get()) group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    const bool enabled = node().ActiveInHierarchy() && Awoken();
    if (ToggleGroup* old = m_GroupRef.Get(); old && enabled) old->Unregister(*this);
    // Awake copies m_Group into m_GroupRef, so both must change.
    m_Group = group;
    m_GroupRef = group;
    if (group && enabled) {
        group->Register(*this);
        if (m_IsOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    m_IsOn = on;
    ToggleGroup* group = m_GroupRef.Get();
    if (group && node().ActiveInHierarchy()) {
        // The last toggle on stays on unless the group allows none.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff)) {
            m_IsOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckmark();
    // A refused switch-off leaves m_IsOn true and reports nothing.
    if (notify && m_IsOn == on) OnValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = m_CheckmarkRef.Get()) mark->SetFadeAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

}  // namespace engine
