#include "engine/content/TreeBuilder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr const char* kLabelType = "Text";

const char* AssetName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture: return "picture";
        case AssetKind::Sound: return "sound";
        case AssetKind::Template: return "template";
        case AssetKind::Clip: return "animation clip";
        case AssetKind::Controller: return "animation controller";
    }
    return "resource";
}

Component* FindComponent(Node& node, std::string_view type) {
    for (const auto& c : node.Components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

// The node's own label, else the first one below it, depth first.
Component* FindLabel(Node& node) {
    if (Component* own = FindComponent(node, kLabelType)) return own;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Component* below = FindLabel(*node.Child(i))) return below;
    return nullptr;
}

}  // namespace

template <class F>
void TreeBuilder::Try(F&& step) {
    if (!m_Report) return step();
    try {
        step();
    } catch (const ContentError& e) {
        m_Report(e.what());
    }
}

std::unique_ptr<Node> TreeBuilder::BuildFile(const NodeSpec& root) {
    RefBinder binder;
    std::unique_ptr<Node> node = Build(root, binder);
    if (node) binder.Resolve(*node, m_Report);
    return node;
}

std::unique_ptr<Node> TreeBuilder::Build(const NodeSpec& spec, RefBinder& binder) {
    std::unique_ptr<Node> node;
    if (spec.nested) {
        // The template's own problems are its file's, reported when that file is checked.
        try {
            node = TreeBuilder().BuildFile(spec.nested->Root());
        } catch (const ContentError& e) {
            throw ContentError(spec.where + ": template " + spec.nested->Path() + " cannot be built: " + e.what());
        }
    } else {
        node = std::make_unique<Node>("Node");
    }
    Apply(*node, spec, binder, !spec.nested);
    for (const NodeSpec& child : spec.children) Try([&] { node->AddChild(Build(child, binder)); });
    for (const NodeChange& c : spec.set) {
        Try([&] {
            Node* target = c.path == "." ? node.get() : node->Find(c.path);
            if (!target) throw ContentError(spec.where + ".set: no node at " + c.path);
            Apply(*target, c.change, binder, false);
            for (const NodeSpec& child : c.change.children) target->AddChild(Build(child, binder));
            ApplyText(*target, c.change);
        });
    }
    ApplyText(*node, spec);
    return node;
}

void TreeBuilder::Apply(Node& node, const NodeSpec& spec, RefBinder& binder, bool fresh) {
    if (spec.name) node.SetName(*spec.name);
    if (spec.tag) node.SetTag(*spec.tag);
    if (spec.layer) node.SetLayer(*spec.layer);
    if (spec.active) node.SetActive(*spec.active);
    if (spec.pos) node.SetLocalPosition(*spec.pos);
    if (spec.rot) node.SetLocalRotation(*spec.rot);
    if (spec.scale) node.SetLocalScale(*spec.scale);
    for (const ComponentSpec& c : spec.components) Try([&] { ApplyComponent(node, c, binder, fresh); });
}

void TreeBuilder::ApplyComponent(Node& node, const ComponentSpec& spec, RefBinder& binder, bool fresh) {
    Component* c = fresh ? nullptr : FindComponent(node, spec.type->name);
    bool added = !c;
    if (added) c = &node.AddComponent(spec.type->create());
    binder.SetContext(&node);
    for (const FieldValue& f : spec.fields) {
        Try([&] {
            f.field->read(*c, f.value, binder, f.where);
            if (m_CheckAssets && f.field->asset) CheckAsset(f);
        });
    }
    if (!added) return;  // a template's own component is bound already
    for (const FieldSpec& field : spec.type->fields) {
        if (!field.bindByName) continue;
        bool given = false;
        for (const FieldValue& f : spec.fields) given = given || f.field == &field;
        if (!given) Try([&] { field.bindByName(*c, node, binder, spec.where + "." + field.name); });
    }
}

void TreeBuilder::ApplyText(Node& node, const NodeSpec& spec) {
    if (!spec.text) return;
    Try([&] {
        Component* label = FindLabel(node);
        if (!label) throw ContentError(spec.where + ".text: no Text on or under the node");
        const FieldSpec* field = ComponentRegistry::Instance().Find(kLabelType)->FindField("text");
        RefBinder unused;
        field->read(*label, *spec.text, unused, spec.where + ".text");
    });
}

void TreeBuilder::CheckAsset(const FieldValue& f) {
    const Resources* res = Resources::Current();
    if (!res) return;
    auto check = [&](const nlohmann::json& v) {
        if (!v.is_string() || v.get<std::string>().empty()) return;
        const std::string path = v.get<std::string>();
        if (!res->Resolve(path, {AssetExtension(*f.field->asset)}))
            throw ContentError(f.where + ": no " + AssetName(*f.field->asset) + " at " + path);
    };
    if (f.value.is_array())
        for (const auto& v : f.value) Try([&] { check(v); });
    else
        check(f.value);
}

}  // namespace engine
