#pragma once
// An on/off switch. A click flips it (inside a group that allows no "all
// off", a click on the toggle that is on keeps it on); the check-mark
// graphic shows only while on. OnValueChanged reports every change.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return m_IsOn; }
    /// Switches the toggle and reports the change.
    void SetIsOn(bool on) { Set(on, true); }
    /// Switches the toggle without reporting it (the group still keeps one on).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_GroupRef.Get(); }
    /// Moves the toggle into `group` (null: out of any group).
    void SetGroup(ToggleGroup* group);
    /// The graphic shown while on.
    Graphic* Checkmark() const { return m_CheckmarkRef.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    friend struct UiComponentFields;
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool m_IsOn = false;
    ToggleGroup* m_Group = nullptr;  // set by content before Awake
    Graphic* m_Checkmark = nullptr;  // set by content before Awake
    ComponentRef<ToggleGroup> m_GroupRef;
    ComponentRef<Graphic> m_CheckmarkRef;
};

}  // namespace engine
