/*
 * Turns the JSON text of a template or scene into node plans once, then builds detached trees from
 * those plans on request. Parse rejects a malformed file outright, but keeps one whose entries do
 * not read as a broken asset that carries its first problem. The instantiate methods turn that
 * problem, or one met while building, into a log line and an empty result. Check compiles the JSON
 * afresh through the same Read, with a reporter that collects problems.
 */
#include "engine/content/TemplateAsset.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/NodeCompiler.h"
#include "engine/content/Resources.h"
#include "engine/content/TreeBuilder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Follows only children, so a nested template adds 1 whatever it holds: a root with two leaves
// gives 1 + 1 + 1 = 3.
size_t CountNodes(const NodePlan& plan) {
    size_t n = 1;
    for (const NodePlan& c : plan.children) n += CountNodes(c);
    return n;
}

// A scene named twice: {"sameAs": "Name"} and at most a comment beside it.
std::string ReadSameAs(const std::string& path, const nlohmann::ordered_json& json) {
    const auto found = json.find("sameAs");
    if (found == json.end()) return "";
    // An empty name is refused, because an empty result tells Parse that the file holds its own
    // nodes.
    if (!found->is_string() || found->get<std::string>().empty())
        throw ContentError(path + ": \"sameAs\" must name a scene");
    for (const auto& [key, value] : json.items())
        if (key != "sameAs" && key != "comment")
            throw ContentError(path + ": a scene named by \"sameAs\" has nothing else (found \"" + key + "\")");
    return found->get<std::string>();
}

}  // namespace

// The scene test reads m_Json, not the parameter, which has been moved from by then; m_Json must
// stay declared before m_IsScene.
TemplateAsset::TemplateAsset(std::string path, nlohmann::ordered_json json)
    : m_Path(std::move(path)), m_Json(std::move(json)), m_IsScene(m_Json.contains("nodes") || m_Json.contains("sameAs")) {}

std::shared_ptr<const TemplateAsset> TemplateAsset::Parse(std::string path, const std::string& text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ContentError(path + ": not valid JSON");
    if (!json.is_object()) throw ContentError(path + ": must be an object");
    if (json.contains("nodes") && !json["nodes"].is_array()) throw ContentError(path + ": \"nodes\" must be a list");
    std::string sameAs = ReadSameAs(path, json);
    std::shared_ptr<TemplateAsset> asset(new TemplateAsset(std::move(path), std::move(json)));
    asset->m_SameAs = std::move(sameAs);
    if (!asset->m_SameAs.empty()) return asset;
    try {
        asset->Read(nullptr, asset->m_Nodes);
    } catch (const ContentError& e) {
        asset->m_Error = e.what();
        // Entries read before the failure go too, so NodeCount is 0 for a broken scene.
        asset->m_Nodes.clear();
    }
    // Root() takes the front of m_Nodes, which must not be empty even for a broken template.
    if (!asset->m_IsScene && asset->m_Nodes.empty()) asset->m_Nodes.emplace_back();
    return asset;
}

void TemplateAsset::Read(const std::function<void(const std::string&)>& report, std::vector<NodePlan>& out) const {
    if (!m_SameAs.empty()) return;  // its nodes are the other scene's
    const Resources* res = Resources::Current();
    NodeCompiler compiler(m_Path, res ? &res->GetTheme() : nullptr, report);
    if (!m_IsScene) {
        out.push_back(compiler.Compile(m_Json, "", false));
        return;
    }
    // The key exists here: a scene without "sameAs" was recognised by its "nodes". The const
    // operator[] must not be given a missing key.
    for (const auto& entry : m_Json["nodes"]) {
        try {
            out.push_back(compiler.Compile(entry, "", false));
        } catch (const ContentError& e) {
            if (!report) throw;
            report(e.what());
        }
    }
}

std::unique_ptr<Node> TemplateAsset::Instantiate() const {
    try {
        if (!m_Error.empty()) throw ContentError(m_Error);
        return TreeBuilder().BuildFile(Root());
    } catch (const std::exception& e) {
        Log::Error(std::string("template ") + e.what());
        return nullptr;
    }
}

std::vector<std::unique_ptr<Node>> TemplateAsset::InstantiateScene() const {
    try {
        if (!m_Error.empty()) throw ContentError(m_Error);
        TreeBuilder builder;
        // One binder serves all top-level nodes, so a reference may lead from one into another; it
        // is resolved before they are detached.
        RefBinder binder;
        // A scratch parent, so references can start at a top-level name.
        Node holder("");
        for (const NodePlan& plan : m_Nodes) holder.AddChild(builder.Build(plan, binder));
        binder.Resolve(holder);
        std::vector<std::unique_ptr<Node>> nodes;
        while (holder.ChildCount() > 0) nodes.push_back(holder.Child(0)->Detach());
        return nodes;
    } catch (const std::exception& e) {
        Log::Error(std::string("scene ") + e.what());
        return {};
    }
}

size_t TemplateAsset::NodeCount() const {
    size_t n = 0;
    for (const NodePlan& plan : m_Nodes) n += CountNodes(plan);
    return n;
}

std::vector<std::string> TemplateAsset::Check() const {
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& p) { problems.push_back(p); };
    std::vector<NodePlan> plans;
    Read(report, plans);
    TreeBuilder builder(report, true);
    RefBinder binder;
    Node holder("");
    for (const NodePlan& plan : plans) {
        try {
            holder.AddChild(builder.Build(plan, binder));
        } catch (const ContentError& e) {
            report(e.what());
        }
    }
    // A template binds from its own root, as in BuildFile; the empty holder stands in when that
    // root could not be built.
    binder.Resolve(m_IsScene ? holder : holder.ChildCount() ? *holder.Child(0) : holder, report);
    return problems;
}

}  // namespace engine
