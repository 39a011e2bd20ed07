/*
 * Checks content JSON and builds detached node trees from it. Parse keeps the JSON and verifies
 * only its outer shape; node keys, component types and fields are checked when a tree is built.
 * TreeBuilder walks one file's entries recursively and throws on the first error, which
 * Instantiate and InstantiateScene catch and log, returning nothing, so no half-built tree gets
 * out. Field readers are handed a RefBinder during the walk, and it is resolved once the tree is
 * complete. Each file has its own binder, so paths are relative to the file that wrote them.
 */
#include "engine/content/TemplateAsset.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

// Limits template files below the top one. The top file builds at depth 0, so a chain of 16 nested
// templates builds and the 17th throws. This also ends the recursion of a template that nests
// itself.
constexpr int kMaxNesting = 16;

// Builds the nodes of one file; a nested template gets its own builder, so errors name the file
// they come from. The file name is held by reference and must outlive the builder.
class TreeBuilder {
public:
    explicit TreeBuilder(const std::string& file) : m_File(file) {}

    // Returns a detached node with its subtree. Children are built at the same depth, since depth
    // counts template files and not levels of the tree.
    std::unique_ptr<Node> Build(const nlohmann::json& entry, RefBinder& binder, int depth) {
        if (!entry.is_object()) throw ContentError(m_File + ": a node entry must be an object");
        if (entry.contains("template")) return BuildNested(entry, binder, depth);
        auto node = std::make_unique<Node>(entry.value("name", std::string("Node")));
        ApplyNodeKeys(*node, entry);
        if (auto it = entry.find("components"); it != entry.end()) {
            if (!it->is_array()) throw ContentError(Where(*node) + ": \"components\" must be a list");
            for (const auto& c : *it) AddComponent(*node, c, binder);
        }
        if (auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array()) throw ContentError(Where(*node) + ": \"children\" must be a list");
            for (const auto& child : *it) node->AddChild(Build(child, binder, depth));
        }
        return node;
    }

private:
    // Builds the other file's tree first, then lays this entry's keys, "set" list and extra
    // children over it. The extra children are added after the template's own.
    std::unique_ptr<Node> BuildNested(const nlohmann::json& entry, RefBinder& binder, int depth) {
        const auto& pathValue = entry["template"];
        if (!pathValue.is_string()) throw ContentError(m_File + ": \"template\" must be a path");
        std::string path = pathValue.get<std::string>();
        if (depth >= kMaxNesting) throw ContentError(m_File + ": templates nest too deep at " + path);
        Resources* res = Resources::Current();
        auto text = res ? res->LoadText(path) : std::nullopt;
        if (!text) throw ContentError(m_File + ": no template at " + path);
        nlohmann::json inner = nlohmann::json::parse(*text, nullptr, false);
        if (inner.is_discarded()) throw ContentError(path + ": not valid JSON");
        TreeBuilder innerBuilder(path);
        RefBinder innerBinder;
        std::unique_ptr<Node> node = innerBuilder.Build(inner, innerBinder, depth + 1);
        // Inner references are resolved before anything is overridden: the keys below may rename
        // the root and new children may bring in other names, while the inner paths were written
        // against the template alone.
        innerBinder.Resolve(*node);
        ApplyNodeKeys(*node, entry);
        // Fields in "set" use the outer binder, so a reference given there is a path from the
        // outer file's root, not the template's.
        if (auto it = entry.find("set"); it != entry.end()) ApplyOverrides(*node, *it, binder);
        if (auto it = entry.find("children"); it != entry.end()) {
            for (const auto& child : *it) node->AddChild(Build(child, binder, depth));
        }
        return node;
    }

    // Applies just the keys present, so in a nested entry an absent key keeps the template's
    // value. Keys handled elsewhere are passed over; an unknown one throws, so a misspelling such
    // as "postion" is reported instead of being ignored.
    void ApplyNodeKeys(Node& node, const nlohmann::json& entry) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            std::string where = Where(node) + "." + key;
            if (key == "name") {
                if (!v.is_string()) detail::FieldTypeError(where, "a text", v);
                node.SetName(v.get<std::string>());
            } else if (key == "tag") {
                if (!v.is_string()) detail::FieldTypeError(where, "a text", v);
                node.SetTag(v.get<std::string>());
            } else if (key == "layer") {
                if (!v.is_string()) detail::FieldTypeError(where, "a layer name", v);
                int layer = Layers::Index(v.get<std::string>());
                if (layer < 0) throw ContentError(where + ": too many layers");
                node.SetLayer(layer);
            } else if (key == "active") {
                if (!v.is_boolean()) detail::FieldTypeError(where, "a boolean", v);
                node.SetActive(v.get<bool>());
            } else if (key == "pos") {
                node.SetLocalPosition(detail::ReadVec3(v, where));
            } else if (key == "rot") {
                if (!v.is_number()) detail::FieldTypeError(where, "degrees", v);
                node.SetLocalRotation(v.get<float>());
            } else if (key == "scale") {
                node.SetLocalScale(detail::ReadVec3(v, where));
            } else if (key != "components" && key != "children" && key != "template" && key != "set" &&
                       key != "comment") {
                throw ContentError(where + ": unknown node key");
            }
        }
    }

    void AddComponent(Node& node, const nlohmann::json& entry, RefBinder& binder) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw ContentError(Where(node) + ": a component needs a \"type\"");
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) throw ContentError(Where(node) + ": unknown component type " + typeName);
        std::unique_ptr<Component> component = type->create();
        Component& c = *component;
        node.AddComponent(std::move(component));
        ReadFields(*type, c, entry, binder, Where(node) + "/" + typeName);
    }

    // Changes fields of components the template already has and never adds one. If a node has
    // several of the same type, the first is changed. Fields not listed keep their values.
    void ApplyOverrides(Node& root, const nlohmann::json& list, RefBinder& binder) {
        if (!list.is_array()) throw ContentError(Where(root) + ": \"set\" must be a list");
        for (const auto& o : list) {
            std::string path = o.value("path", std::string("."));
            Node* target = path == "." ? &root : root.Find(path);
            if (!target) throw ContentError(Where(root) + ": \"set\" names no node at " + path);
            std::string typeName = o.value("type", std::string());
            const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
            if (!type) throw ContentError(Where(*target) + ": unknown component type " + typeName);
            Component* c = nullptr;
            for (const auto& comp : target->Components())
                if (comp->TypeName() == typeName) { c = comp.get(); break; }
            if (!c) throw ContentError(Where(*target) + ": has no " + typeName + " to set");
            ReadFields(*type, *c, o.value("fields", nlohmann::json::object()), binder,
                       Where(*target) + "/" + typeName);
        }
    }

    // Passes each JSON value to the reader registered for its field name. "type" is skipped
    // because component entries carry it beside their fields, whereas overrides pass a separate
    // "fields" object.
    void ReadFields(const ComponentType& type, Component& c, const nlohmann::json& entry, RefBinder& binder,
                    const std::string& where) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type" || it.key() == "comment") continue;
            const FieldSpec* field = type.FindField(it.key());
            if (!field) throw ContentError(where + ": unknown field " + it.key());
            field->read(c, it.value(), binder, where + "." + it.key());
        }
    }

    std::string Where(const Node& node) const { return m_File + ":" + node.Path(); }

    const std::string& m_File;
};

// An entry counts as one plus its listed children: a node with two children, one of which has a
// child, gives 1 + 1 + 2 = 4. Nested templates are not opened, so no file is read.
size_t CountNodes(const nlohmann::json& entry) {
    size_t n = 1;
    if (auto it = entry.find("children"); it != entry.end() && it->is_array())
        for (const auto& c : *it) n += CountNodes(c);
    return n;
}

}  // namespace

std::shared_ptr<const TemplateAsset> TemplateAsset::Parse(std::string path, const std::string& text) {
    // With exceptions turned off, the parser returns a discarded value for bad text, which lets
    // the error below name the file.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ContentError(path + ": not valid JSON");
    if (!json.is_object()) throw ContentError(path + ": must be an object");
    if (json.contains("nodes") && !json["nodes"].is_array()) throw ContentError(path + ": \"nodes\" must be a list");
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<const TemplateAsset>(new TemplateAsset(std::move(path), std::move(json)));
}

std::unique_ptr<Node> TemplateAsset::Instantiate() const {
    try {
        TreeBuilder builder(m_Path);
        RefBinder binder;
        std::unique_ptr<Node> root = builder.Build(m_Json, binder, 0);
        // Runs once the whole tree exists, so a field may name a node that comes later in the
        // file.
        binder.Resolve(*root);
        return root;
    } catch (const std::exception& e) {
        Log::Error(std::string("template ") + e.what());
        return nullptr;
    }
}

std::vector<std::unique_ptr<Node>> TemplateAsset::InstantiateScene() const {
    try {
        TreeBuilder builder(m_Path);
        RefBinder binder;
        // A scratch parent, so references can start at a top-level name.
        Node holder("");
        for (const auto& entry : m_Json.at("nodes")) holder.AddChild(builder.Build(entry, binder, 0));
        binder.Resolve(holder);
        // Detaching a child shrinks the list, so taking index 0 each time empties holder and keeps
        // the file's order.
        std::vector<std::unique_ptr<Node>> nodes;
        while (holder.ChildCount() > 0) nodes.push_back(holder.Child(0)->Detach());
        return nodes;
    } catch (const std::exception& e) {
        Log::Error(std::string("scene ") + e.what());
        return {};
    }
}

size_t TemplateAsset::NodeCount() const {
    if (!IsScene()) return CountNodes(m_Json);
    size_t n = 0;
    for (const auto& entry : m_Json["nodes"]) n += CountNodes(entry);
    return n;
}

}  // namespace engine
