#pragma once
// A node tree described in a content file (a template, or the nodes of a
// scene), read once into NodePlans (see NodeCompiler for the format).
// Instantiating builds a fresh detached tree every call, from the plans.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/NodePlan.h"
#include "engine/scene/Node.h"

namespace engine {

class TemplateAsset {
public:
    /// Parses and reads the text; throws ContentError when it is not JSON, or
    /// not a node entry or a scene ({"nodes": [...]}). Problems inside the
    /// entries make the asset broken: Instantiate then logs and fails.
    static std::shared_ptr<const TemplateAsset> Parse(std::string path, const std::string& text);

    const std::string& Path() const { return m_Path; }
    /// True for a scene file ({"nodes": [...]}, or another name of one).
    bool IsScene() const { return m_IsScene; }
    /// The scene this file is another name of ({"sameAs": "DongFu_ZaYi"}, no
    /// nodes of its own); empty for a file that holds its own nodes.
    const std::string& SameAs() const { return m_SameAs; }
    /// The first problem of a broken asset; empty when it reads.
    const std::string& Error() const { return m_Error; }
    /// The root plan of a template file.
    const NodePlan& Root() const { return m_Nodes.front(); }

    /// A fresh detached tree of a template file; null (logged) when the
    /// content cannot be built.
    std::unique_ptr<Node> Instantiate() const;
    /// The top-level nodes of a scene file; empty (logged) when it cannot be built.
    std::vector<std::unique_ptr<Node>> InstantiateScene() const;
    /// Number of node entries (nested templates count as one), for progress.
    size_t NodeCount() const;

    /// Every problem of the file: entries that do not read, references and
    /// elements that do not bind, resources that fields name but that do not
    /// exist. Each names file, node path and field.
    std::vector<std::string> Check() const;

private:
    TemplateAsset(std::string path, nlohmann::ordered_json json);
    void Read(const std::function<void(const std::string&)>& report, std::vector<NodePlan>& out) const;

    std::string m_Path;
    nlohmann::ordered_json m_Json;
    bool m_IsScene = false;
    std::string m_SameAs;
    std::vector<NodePlan> m_Nodes;
    std::string m_Error;
};

}  // namespace engine
