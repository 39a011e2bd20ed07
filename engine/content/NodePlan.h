#pragma once
// A node tree read from content, ready to build: every short form, style and
// default already expanded, every component type and field already looked up,
// nested templates already parsed (and shared through the resource cache).
// Building a tree from it only creates nodes and reads field values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct ComponentType;
struct FieldDef;
class TemplateAsset;

struct FieldValue {
    const FieldDef* field = nullptr;
    nlohmann::json value;
    std::string where;  // "file:node/path/Type.field", for messages
};

struct ComponentPlan {
    const ComponentType* type = nullptr;
    std::vector<FieldValue> fields;
    std::string where;  // "file:node/path/Type"
};

struct NodeChange;

struct NodePlan {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> pos;
    std::optional<float> rot;
    std::optional<Vec3> scale;
    /// Components to add, or (on a template instance or a "set" target) to
    /// change when the node already has one of that type.
    std::vector<ComponentPlan> components;
    /// The text of the node's label: its own Text, else the first below it.
    std::optional<std::string> text;
    std::vector<NodePlan> children;
    /// Built from this template instead of from nothing.
    std::shared_ptr<const TemplateAsset> nested;
    /// Changes to nodes inside a template instance.
    std::vector<NodeChange> set;
    std::string where;  // "file:node/path"
};

// Not a std::pair: a pair needs both its parts complete where NodePlan names
// it, and NodePlan is not complete yet there (clang with libstdc++ refuses it).
struct NodeChange {
    std::string path;  // from the instance's root
    NodePlan change;
};

}  // namespace engine
