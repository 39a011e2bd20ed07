/*
 * Holds the enabled toggles and enforces the single choice by calling back into their setters.
 * Toggles register themselves and report when they go on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(m_Toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: the switched toggles' listeners may change the group.
    const std::vector<Toggle*> toggles = m_Toggles;
    // Each switch-off re-enters Toggle::Set, which finds `toggle` already on and so lets the other
    // go off.
    for (Toggle* other : toggles) {
        if (other == &toggle || !other->IsOn()) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : m_Toggles)
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = AllowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on.
    AllowSwitchOff = true;
    const std::vector<Toggle*> toggles = m_Toggles;
    for (Toggle* t : toggles) t->SetIsOn(false);
    AllowSwitchOff = allow;
}

void ToggleGroup::Start() {
    // Goes through the setter, so listeners hear of the default choice.
    if (!AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) m_Toggles.front()->SetIsOn(true);
}

}  // namespace engine
