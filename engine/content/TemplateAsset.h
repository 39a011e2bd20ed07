#pragma once
// A node tree described in content JSON (a template, or the nodes of a
// scene). Instantiating builds a fresh detached tree every call.
//
// Node entry:  { "name", "tag", "layer", "active", "pos": [x,y,z], "rot": deg,
//                "scale": [x,y,z], "components": [ {"type": "Image", field: value...} ],
//                "children": [ entry... ] }
// A child may instead be { "template": "Prefab/UIItem/ItemGroup", ...overrides of
// name/tag/layer/active/pos/rot/scale, "set": [ {"path": "Label", "type": "Text",
// "fields": {...}} ] } to nest another template. Reference fields name nodes by
// path from the file's root (the root itself is ".").
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {

class TemplateAsset {
public:
    /// Parses the text; throws ContentError when it is not a node entry (or,
    /// for a scene, an object with a "nodes" list).
    static std::shared_ptr<const TemplateAsset> Parse(std::string path, const std::string& text);

    const std::string& Path() const { return m_Path; }
    /// True for a scene file ({"nodes": [...]}).
    bool IsScene() const { return m_Json.contains("nodes"); }

    /// A fresh detached tree of a template file; null (logged) when the
    /// content cannot be built.
    std::unique_ptr<Node> Instantiate() const;
    /// The top-level nodes of a scene file; empty (logged) when it cannot be built.
    std::vector<std::unique_ptr<Node>> InstantiateScene() const;
    /// Number of node entries (nested templates count as one), for progress.
    size_t NodeCount() const;

private:
    TemplateAsset(std::string path, nlohmann::json json) : m_Path(std::move(path)), m_Json(std::move(json)) {}
    std::string m_Path;
    nlohmann::json m_Json;
};

}  // namespace engine
