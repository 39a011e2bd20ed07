/*
 * Runs a controller's state machine on a node. The controller is shared and read-only; what
 * differs per animator is the parameter values, the current state index and the clip playback.
 * Setters only change values, and Update acts on them: it advances the clip, tries transitions and
 * then applies the clip to the node. Enter is the one place where the state changes, whether
 * through Play, a transition or a new controller.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

const char* ParamTypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::Awake() {
    if (Ready()) m_Playback.Apply(node());
}

// Loads the controller on first need and tells whether there is one. m_LoadTried limits this to
// one attempt, so a failed load is not repeated every frame; an empty path does not use up the
// attempt.
bool Animator::Ready() {
    if (!m_Controller && !m_LoadTried && !ControllerPath.empty()) {
        m_LoadTried = true;
        if (auto controller = AnimController::Load(ControllerPath)) SetController(std::move(controller));
    }
    return m_Controller != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimController> controller) {
    m_Controller = std::move(controller);
    m_Values.clear();
    if (!m_Controller) {
        m_Playback.Stop();
        return;
    }
    // m_Values runs parallel to Params(): the same index serves both, so the two must be replaced
    // together.
    for (const AnimParam& p : m_Controller->Params()) m_Values.push_back(p.defaultValue);
    Enter(m_Controller->DefaultState());
}

// Finds the value by name and checks its type, giving null on a mismatch.
const AnimParamValue* Animator::Param(std::string_view name, AnimParamType type) const {
    const std::optional<size_t> index = m_Controller ? m_Controller->FindParam(name) : std::nullopt;
    const AnimParam* param = index ? &m_Controller->Params()[*index] : nullptr;
    if (param && param->type == type) return &m_Values[*index];
    // insert().second is true only for a name not yet in the set, which keeps a call made every
    // frame from filling the log.
    if (m_Warned.insert(std::string(name)).second) {
        const std::string where = "animator on " + node().Path() + ": ";
        if (param)
            Log::Warn(where + "parameter '" + std::string(name) + "' is " + ParamTypeName(param->type) + ", not " +
                      ParamTypeName(type));
        else
            Log::Warn(where + "no parameter '" + std::string(name) + "'" +
                      (m_Controller ? " in " + m_Controller->Path() : std::string(" (no controller)")));
    }
    return nullptr;
}

// Loads first, so a value set before Awake is kept: the later Awake finds the controller present
// and does not reset the values. The const_cast only removes the const added here to reach the
// shared lookup.
AnimParamValue* Animator::Param(std::string_view name, AnimParamType type) {
    Ready();
    return const_cast<AnimParamValue*>(static_cast<const Animator*>(this)->Param(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimParamValue* p = Param(name, AnimParamType::Bool)) p->b = value;
}
void Animator::SetInt(std::string_view name, int value) {
    if (AnimParamValue* p = Param(name, AnimParamType::Int)) p->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (AnimParamValue* p = Param(name, AnimParamType::Float)) p->f = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (AnimParamValue* p = Param(name, AnimParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (AnimParamValue* p = Param(name, AnimParamType::Trigger)) p->b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const AnimParamValue* p = Param(name, AnimParamType::Bool);
    return p && p->b;
}
int Animator::GetInt(std::string_view name) const {
    const AnimParamValue* p = Param(name, AnimParamType::Int);
    return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const AnimParamValue* p = Param(name, AnimParamType::Float);
    return p ? p->f : 0.0f;
}

bool Animator::Play(std::string_view stateName) {
    const auto state = Ready() ? m_Controller->FindState(stateName) : std::nullopt;
    if (!state) {
        Log::Warn("animator on " + node().Path() + ": no state '" + std::string(stateName) + "'");
        return false;
    }
    // Applied at once, so the node shows the new state's start without waiting for the next
    // Update.
    Enter(*state);
    m_Playback.Apply(node());
    return true;
}

// The view points into the controller's own state name, so it must not outlive that controller.
std::string_view Animator::CurrentState() const {
    return m_Controller ? std::string_view(m_Controller->States()[m_State].name) : std::string_view();
}

bool Animator::IsPlaying() const { return m_Controller && m_Playback.Playing(); }

// Needs a controller and a valid index. Parameters are left alone, and entering the current state
// restarts its clip.
void Animator::Enter(size_t state) {
    m_State = state;
    const AnimState& s = m_Controller->States()[state];
    m_Playback.Start(s.clip, s.Loops());
}

void Animator::Update(float dt) {
    if (!Ready()) return;
    // Time moves before the transitions are tried, so an exit time reached in this frame counts in
    // this frame. With dt 0.02, Speed 2 and state speed 1.5 the clip advances 0.06 seconds.
    m_Playback.Advance(dt * Speed * m_Controller->States()[m_State].speed);
    // One transition per frame: "Any State" ones first, then the current state's, in file order.
    const auto tryFrom = [this](bool anyState) {
        for (const AnimTransition& t : m_Controller->Transitions()) {
            const bool matches = anyState ? t.from == AnimTransition::kAnyState : t.from == m_State;
            // Stopping at the first success matters: m_State has changed by then, and going on
            // could chain a second transition in the same frame.
            if (matches && TryTransition(t)) return true;
        }
        return false;
    };
    if (!tryFrom(true)) tryFrom(false);
    // Comes last, so after a transition the new state's clip is the one applied.
    m_Playback.Apply(node());
}

bool Animator::TryTransition(const AnimTransition& t) {
    if (t.from == AnimTransition::kAnyState && !t.canTransitionToSelf && t.to == m_State) return false;
    if (t.hasExitTime && !m_Playback.FinishedOnce()) return false;
    for (const AnimCondition& c : t.conditions)
        if (!Holds(c)) return false;
    // Triggers are cleared only once every condition holds. If "Attack" is set but "Action" is 0
    // where 1 is needed, the loop above returns first and "Attack" stays set for a later frame.
    for (const AnimCondition& c : t.conditions)
        if (m_Controller->Params()[c.param].type == AnimParamType::Trigger) m_Values[c.param].b = false;
    Enter(t.to);
    return true;
}

bool Animator::Holds(const AnimCondition& c) const {
    const AnimParamValue& v = m_Values[c.param];
    const AnimParamType type = m_Controller->Params()[c.param].type;
    // Ints are compared as floats because the threshold is one: 3 becomes 3.0. For bools and
    // triggers this number goes unused, as parsing allows them only If and IfNot.
    const float value = type == AnimParamType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimConditionMode::If: return v.b;
        case AnimConditionMode::IfNot: return !v.b;
        case AnimConditionMode::Greater: return value > c.threshold;
        case AnimConditionMode::Less: return value < c.threshold;
        case AnimConditionMode::Equals: return value == c.threshold;
        case AnimConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

}  // namespace engine
