#pragma once
// An animator's state machine, read from "Anim/NAME.controller.json":
//
//   {
//     "parameters": [
//       {"name": "Run", "type": "bool", "default": false},    // bool | int | float | trigger
//       {"name": "Action", "type": "int"},                    // default 0 / false
//       {"name": "Attack", "type": "trigger"}
//     ],
//     "defaultState": "Idle",                                 // default: the first state
//     "states": [
//       {"name": "Idle", "clip": "Anim/HeroIdle"},            // clip optional
//       {"name": "Attack", "clip": "Anim/HeroAttack", "speed": 1.5, "loop": false}
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "mode": "If"}]},
//       {"from": "Any State", "to": "Attack", "conditions": [
//           {"param": "Attack", "mode": "If"}, {"param": "Action", "mode": "Equals", "value": 1}]},
//       {"from": "Attack", "to": "Idle", "hasExitTime": true}
//     ]
//   }
//
// Modes: If / IfNot for bools, If for triggers, Greater / Less / Equals /
// NotEqual with a "value" for ints and floats. A state's "loop" overrides its
// clip's own flag; "speed" multiplies the animator's speed. A transition
// fires when all its conditions hold and, with "hasExitTime", once the
// current state's clip has played to its end. "Any State" transitions are
// tried first and may re-enter the current state (restarting it) unless they
// say "canTransitionToSelf": false.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimClip.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };
enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A parameter's value; the field of its type is the one in use.
struct AnimParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    AnimParamValue defaultValue;
};

struct AnimCondition {
    size_t param = 0;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;  // compared with float and int parameters
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;  // null: the state animates nothing
    float speed = 1;
    std::optional<bool> loop;  // none: the clip's own flag

    /// Whether the state's clip loops.
    bool Loops() const { return loop.value_or(clip && clip->Loop()); }
};

struct AnimTransition {
    static constexpr size_t kAnyState = static_cast<size_t>(-1);
    size_t from = kAnyState;
    size_t to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    bool canTransitionToSelf = true;
};

class AnimController {
public:
    /// Name of the source state that stands for every state.
    static constexpr std::string_view kAnyStateName = "Any State";

    /// Reads a controller; state clips load through the current resources.
    /// Throws ContentError on bad content.
    static AnimController Parse(std::string path, const nlohmann::json& json);
    /// The controller at resource `path` + ".controller.json", parsed once; null (logged) when missing or broken.
    static std::shared_ptr<const AnimController> Load(const std::string& path);

    /// Resource path it was read from ("Anim/Hero").
    const std::string& Path() const { return m_Path; }
    /// Parameters, states and transitions in file order.
    const std::vector<AnimParam>& Params() const { return m_Params; }
    const std::vector<AnimState>& States() const { return m_States; }
    const std::vector<AnimTransition>& Transitions() const { return m_Transitions; }
    /// Index of the state entered first.
    size_t DefaultState() const { return m_DefaultState; }
    /// Index of the state or parameter called `name`, or none.
    std::optional<size_t> FindState(std::string_view name) const;
    std::optional<size_t> FindParam(std::string_view name) const;

private:
    AnimController() = default;
    void ReadParams(const nlohmann::json& list);
    void ReadStates(const nlohmann::json& list);
    void ReadTransition(const nlohmann::json& t, const std::string& where);
    AnimCondition ReadCondition(const nlohmann::json& c, const std::string& where) const;
    size_t StateIndex(const nlohmann::json& name, const std::string& where) const;

    std::string m_Path;
    std::vector<AnimParam> m_Params;
    std::vector<AnimState> m_States;
    std::vector<AnimTransition> m_Transitions;
    size_t m_DefaultState = 0;
};

}  // namespace engine
