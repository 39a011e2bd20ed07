#pragma once
// Plays a controller's state machine on its node: named parameters set by
// game code pick the state, the state's clip animates the node and the nodes
// under it. Evaluated in Update with the frame time; no blending, a
// transition switches at once. Parameters and the current state survive the
// node being hidden and shown again.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    /// Resource path of the controller ("Anim/SpiritFlame"), loaded on Awake
    /// or by the first call that needs it.
    std::string ControllerPath;
    /// Playback speed multiplier (1 = as authored; 2 = twice as fast).
    float Speed = 1.0f;

    /// Uses `controller` from now on: parameters back to their defaults, the default state entered.
    void SetController(std::shared_ptr<const AnimController> controller);
    /// The controller in use, or null.
    const std::shared_ptr<const AnimController>& Controller() const { return m_Controller; }

    /// Parameter setters and getters. An unknown name, or one of another type,
    /// is logged once per name and otherwise ignored (getters give 0 / false).
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// Switches to the state called `stateName` at once and plays it from its
    /// start (also when it is the current state). False (logged) when there is no such state.
    bool Play(std::string_view stateName);
    /// Name of the current state; "" without a controller.
    std::string_view CurrentState() const;
    /// True while the current state's clip plays: looping, or not yet at its end.
    bool IsPlaying() const;
    /// Seconds the current state has played (state speed and Speed applied).
    float StateTime() const { return m_Playback.Elapsed(); }

    void Awake() override;
    void Update(float dt) override;

private:
    bool Ready();
    AnimParamValue* Param(std::string_view name, AnimParamType type);
    const AnimParamValue* Param(std::string_view name, AnimParamType type) const;
    void Enter(size_t state);
    bool Holds(const AnimCondition& condition) const;
    bool TryTransition(const AnimTransition& transition);

    std::shared_ptr<const AnimController> m_Controller;
    bool m_LoadTried = false;
    std::vector<AnimParamValue> m_Values;
    size_t m_State = 0;
    ClipPlayback m_Playback;
    mutable std::set<std::string, std::less<>> m_Warned;  // parameter names already reported
};

}  // namespace engine
