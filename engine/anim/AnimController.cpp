/*
 * Turns controller JSON into parameters, states and transitions that refer to each other by index
 * instead of by name. Parse reads the parameters first, then the states, then the default state
 * and the transitions, because conditions look names up in m_Params and transitions look them up
 * in m_States while they are being read. The lists only grow during parsing, so an index stays
 * right once it is stored. Errors name the controller path and the position of the bad entry, and
 * Load puts one shared cache in front of Parse.
 */
#include "engine/anim/AnimController.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonAsset.h"

namespace engine {
namespace {

constexpr std::pair<const char*, AnimParamType> kTypes[] = {
    {"float", AnimParamType::Float}, {"int", AnimParamType::Int}, {"bool", AnimParamType::Bool},
    {"trigger", AnimParamType::Trigger}};
constexpr std::pair<const char*, AnimConditionMode> kModes[] = {
    {"If", AnimConditionMode::If},           {"IfNot", AnimConditionMode::IfNot},
    {"Greater", AnimConditionMode::Greater}, {"Less", AnimConditionMode::Less},
    {"Equals", AnimConditionMode::Equals},   {"NotEqual", AnimConditionMode::NotEqual}};

// Absent, wrongly typed and empty values all fail with the same message, so a caller can use the
// result as a name without checking it and can index the same key afterwards.
std::string ReadString(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        throw ContentError(where + ": \"" + key + "\" must be a non-empty text");
    return it->get<std::string>();
}

// Only an absent key gives the fallback. A key that is present with another type, such as 0 or
// "true", is an error.
bool ReadBool(const nlohmann::json& object, const char* key, bool fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) detail::FieldTypeError(where + "." + key, "true or false", *it);
    return it->get<bool>();
}

// The result refers either into `object` or to one static empty array, so `object` must outlive
// it. An absent key reads as an empty list, but an explicit null is rejected because it is not an
// array.
const nlohmann::json& ReadList(const nlohmann::json& object, const char* key, const std::string& where) {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const auto it = object.find(key);
    if (it == object.end()) return kEmpty;
    if (!it->is_array()) detail::FieldTypeError(where + ": " + key, "a list", *it);
    return *it;
}

// Fills just the field that belongs to `type` and leaves the others at zero or false. Triggers
// share the bool field.
AnimParamValue ReadDefault(AnimParamType type, const nlohmann::json& v, const std::string& where) {
    AnimParamValue value;
    switch (type) {
        case AnimParamType::Float:
            if (!v.is_number()) detail::FieldTypeError(where, "a number", v);
            value.f = v.get<float>();
            break;
        case AnimParamType::Int:
            // JSON numbers written with a fraction are floating point, so 2.0 is refused here
            // while 2 passes. The Float case accepts both.
            if (!v.is_number_integer()) detail::FieldTypeError(where, "a whole number", v);
            value.i = v.get<int>();
            break;
        case AnimParamType::Bool:
        case AnimParamType::Trigger:
            if (!v.is_boolean()) detail::FieldTypeError(where, "true or false", v);
            value.b = v.get<bool>();
            break;
    }
    return value;
}

JsonAssetCache<AnimController>& Cache() {
    static JsonAssetCache<AnimController> cache("animator controller");
    return cache;
}

}  // namespace

AnimController AnimController::Parse(std::string path, const nlohmann::json& json) {
    if (!json.is_object()) throw ContentError(path + ": a controller must be an object with \"states\"");
    AnimController controller;
    // Moved in before any reading, because the messages below are built from m_Path and `path`
    // can't be used after the move.
    controller.m_Path = std::move(path);
    controller.ReadParams(ReadList(json, "parameters", controller.m_Path));
    controller.ReadStates(ReadList(json, "states", controller.m_Path));
    // Without this key the index stays 0, the first state, which exists because ReadStates refuses
    // an empty list.
    if (const auto def = json.find("defaultState"); def != json.end())
        controller.m_DefaultState = controller.StateIndex(*def, controller.m_Path + ": defaultState");
    const nlohmann::json& transitions = ReadList(json, "transitions", controller.m_Path);
    for (size_t i = 0; i < transitions.size(); ++i)
        controller.ReadTransition(transitions[i], controller.m_Path + ": transitions[" + std::to_string(i) + "]");
    return controller;
}

std::shared_ptr<const AnimController> AnimController::Load(const std::string& path) {
    // The cache key carries the ".controller" suffix, while Parse gets the bare path, so Path()
    // returns what the caller asked for.
    return Cache().Load(path + ".controller", "", [&path](const nlohmann::json& json) { return Parse(path, json); });
}

void AnimController::ReadParams(const nlohmann::json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& p = list[i];
        const std::string where = m_Path + ": parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) throw ContentError(where + ": a parameter must be an object");
        AnimParam param;
        param.name = ReadString(p, "name", where);
        // Conditions find parameters by name, so a duplicate could never be reached. Only earlier
        // entries are in m_Params here, so the second of two equal names is the one reported.
        if (FindParam(param.name)) throw ContentError(where + ": a second parameter called '" + param.name + "'");
        param.type = ReadEnumName(kTypes, p.value("type", nlohmann::json()), where + ".type");
        if (const auto def = p.find("default"); def != p.end())
            param.defaultValue = ReadDefault(param.type, *def, where + ".default");
        m_Params.push_back(std::move(param));
    }
}

void AnimController::ReadStates(const nlohmann::json& list) {
    if (list.empty()) throw ContentError(m_Path + ": \"states\" must list at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& s = list[i];
        const std::string where = m_Path + ": states[" + std::to_string(i) + "]";
        if (!s.is_object()) throw ContentError(where + ": a state must be an object");
        AnimState state;
        state.name = ReadString(s, "name", where);
        // "Any State" is reserved because a transition's "from" uses it for every state; a real
        // state of that name could not be told apart from it.
        if (state.name == kAnyStateName || FindState(state.name))
            throw ContentError(where + ": the state name '" + state.name + "' is taken");
        // A missing clip is reported by the clip loader; the state still exists.
        if (s.contains("clip")) state.clip = AnimClip::Load(ReadString(s, "clip", where));
        if (const auto speed = s.find("speed"); speed != s.end()) {
            if (!speed->is_number()) detail::FieldTypeError(where + ".speed", "a number", *speed);
            state.speed = speed->get<float>();
        }
        // The key is tested first so that `loop` stays empty when absent and Loops() falls back to
        // the clip's flag. Passing the false fallback through would switch looping off instead.
        if (s.contains("loop")) state.loop = ReadBool(s, "loop", false, where);
        m_States.push_back(std::move(state));
    }
}

void AnimController::ReadTransition(const nlohmann::json& t, const std::string& where) {
    if (!t.is_object()) throw ContentError(where + ": a transition must be an object");
    AnimTransition transition;
    const std::string from = ReadString(t, "from", where);
    // For "Any State" the field keeps its kAnyState default. Indexing the const object needs the
    // key to exist, which ReadString has just established.
    if (from != kAnyStateName) transition.from = StateIndex(t["from"], where + ".from");
    transition.to = StateIndex(t.value("to", nlohmann::json()), where + ".to");
    for (const nlohmann::json& c : ReadList(t, "conditions", where))
        transition.conditions.push_back(ReadCondition(c, where + ".conditions"));
    transition.hasExitTime = ReadBool(t, "hasExitTime", false, where);
    transition.canTransitionToSelf = ReadBool(t, "canTransitionToSelf", true, where);
    // With neither condition nor exit time nothing would hold the transition back, so it would
    // fire as soon as it was tried.
    if (transition.conditions.empty() && !transition.hasExitTime)
        throw ContentError(where + ": a transition needs conditions or \"hasExitTime\"");
    m_Transitions.push_back(std::move(transition));
}

// Needs m_Params to be complete, since the condition stores the parameter's index and its type
// decides which modes are allowed.
AnimCondition AnimController::ReadCondition(const nlohmann::json& c, const std::string& where) const {
    if (!c.is_object()) throw ContentError(where + ": a condition must be an object");
    const std::string name = ReadString(c, "param", where);
    const std::optional<size_t> param = FindParam(name);
    if (!param) throw ContentError(where + ": no parameter '" + name + "'");
    AnimCondition condition;
    condition.param = *param;
    condition.mode = ReadEnumName(kModes, c.value("mode", nlohmann::json("If")), where + ".mode");
    const AnimParamType type = m_Params[*param].type;
    const bool numeric = type == AnimParamType::Float || type == AnimParamType::Int;
    const bool compares = condition.mode != AnimConditionMode::If && condition.mode != AnimConditionMode::IfNot;
    // Numbers need a comparing mode, bools and triggers a non-comparing one. Greater on a bool
    // gives numeric false and compares true, so it fails; IfNot on a trigger passes that first
    // test and is caught by the second.
    if (numeric != compares || (type == AnimParamType::Trigger && condition.mode != AnimConditionMode::If))
        throw ContentError(where + ": this mode does not fit the parameter '" + name + "'");
    if (compares) {
        const auto value = c.find("value");
        if (value == c.end() || !value->is_number() || (type == AnimParamType::Int && !value->is_number_integer()))
            throw ContentError(where + ": '" + name + "' needs a " + (type == AnimParamType::Int ? "whole " : "") +
                               "number \"value\"");
        // Int thresholds are stored as float too, so one field serves both numeric types.
        condition.threshold = value->get<float>();
    }
    return condition;
}

// A value that isn't a string and a name that matches no state end in the same error. There is no
// return after it, so FieldTypeError must not come back.
size_t AnimController::StateIndex(const nlohmann::json& name, const std::string& where) const {
    if (name.is_string())
        if (std::optional<size_t> index = FindState(name.get<std::string>())) return *index;
    detail::FieldTypeError(where, "the name of a state", name);
}

// Returns the first match, which is also the only one, because ReadStates refuses repeated names.
std::optional<size_t> AnimController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == name) return i;
    return std::nullopt;
}

std::optional<size_t> AnimController::FindParam(std::string_view name) const {
    for (size_t i = 0; i < m_Params.size(); ++i)
        if (m_Params[i].name == name) return i;
    return std::nullopt;
}

}  // namespace engine
