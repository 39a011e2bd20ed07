#pragma once
// Keeps at most one of its toggles on: switching one on switches the others
// off. Unless AllowSwitchOff, one always stays on (the first toggle is
// switched on at start when none is).
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    /// True when any active toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The active toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every toggle off (reporting each change), even without AllowSwitchOff.
    void SetAllTogglesOff();

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` went on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> m_Toggles;  // active members, registration order
};

}  // namespace engine
