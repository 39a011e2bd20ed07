/*
 * Builds live nodes from plans in a fixed order: a node's own values and components, its children,
 * the changes listed in "set", and its text last. References gather in a RefBinder during the
 * build and are resolved from the file's root once the tree stands. Each step that may fail goes
 * through Try, which decides between stopping at the first problem and reporting it and going on.
 */
#include "engine/content/TreeBuilder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Serves both as the TypeName searched for on nodes and as the registry key, so the two must
// agree.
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

// Returns the first match when a node has several components of the type.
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

// Without a reporter the ContentError passes through to the caller. With one, only the failed step
// is lost: a child that cannot be built is left out while its siblings are still added.
template <class F>
void TreeBuilder::Try(F&& step) {
    if (!m_Report) return step();
    try {
        step();
    } catch (const ContentError& e) {
        m_Report(e.what());
    }
}

std::unique_ptr<Node> TreeBuilder::BuildFile(const NodePlan& root) {
    RefBinder binder;
    std::unique_ptr<Node> node = Build(root, binder);
    if (node) binder.Resolve(*node, m_Report);
    return node;
}

std::unique_ptr<Node> TreeBuilder::Build(const NodePlan& plan, RefBinder& binder) {
    std::unique_ptr<Node> node;
    if (plan.nested) {
        // The template's own problems are its file's, reported when that file is checked.
        try {
            // A nested template gets its own builder and binder, so its references are bound
            // within its own tree before this plan changes anything in it. Having no reporter, it
            // fails as a whole, and the problem is rethrown under this plan's place.
            node = TreeBuilder().BuildFile(plan.nested->Root());
        } catch (const ContentError& e) {
            throw ContentError(plan.where + ": template " + plan.nested->Path() + " cannot be built: " + e.what());
        }
    } else {
        node = std::make_unique<Node>("Node");
    }
    Apply(*node, plan, binder, !plan.nested);
    for (const NodePlan& child : plan.children) Try([&] { node->AddChild(Build(child, binder)); });
    // Each change has its own Try, so a path that finds nothing does not hold back the others. The
    // path "." means the node itself.
    for (const NodeChange& c : plan.set) {
        Try([&] {
            Node* target = c.path == "." ? node.get() : node->Find(c.path);
            if (!target) throw ContentError(plan.where + ".set: no node at " + c.path);
            Apply(*target, c.change, binder, false);
            for (const NodePlan& child : c.change.children) target->AddChild(Build(child, binder));
            ApplyText(*target, c.change);
        });
    }
    // Comes last, because the label may sit on a child that was only just added.
    ApplyText(*node, plan);
    return node;
}

// Only values present in the plan are set, so a nested template keeps its own for the rest.
void TreeBuilder::Apply(Node& node, const NodePlan& plan, RefBinder& binder, bool fresh) {
    if (plan.name) node.SetName(*plan.name);
    if (plan.tag) node.SetTag(*plan.tag);
    if (plan.layer) node.SetLayer(*plan.layer);
    if (plan.active) node.SetActive(*plan.active);
    if (plan.pos) node.SetLocalPosition(*plan.pos);
    if (plan.rot) node.SetLocalRotation(*plan.rot);
    if (plan.scale) node.SetLocalScale(*plan.scale);
    for (const ComponentPlan& c : plan.components) Try([&] { ApplyComponent(node, c, binder, fresh); });
}

// On a fresh node each plan adds a component, even a second of the same type. Otherwise the first
// one of that type is changed in place, and one is added only if none exists.
void TreeBuilder::ApplyComponent(Node& node, const ComponentPlan& plan, RefBinder& binder, bool fresh) {
    Component* c = fresh ? nullptr : FindComponent(node, plan.type->name);
    bool added = !c;
    if (added) c = &node.AddComponent(plan.type->create());
    // The binder is shared by the whole file, so the current node must be set before any field is
    // read.
    binder.SetContext(&node);
    for (const FieldValue& f : plan.fields) {
        Try([&] {
            f.field->read(*c, f.value, binder, f.where);
            if (m_CheckAssets && f.field->asset) CheckAsset(f);
        });
    }
    if (!added) return;  // a template's own component is bound already
    for (const FieldDef& field : plan.type->fields) {
        if (!field.bindByName) continue;
        bool given = false;
        // Comparing addresses works because both pointers lead into the type's own field table.
        for (const FieldValue& f : plan.fields) given = given || f.field == &field;
        if (!given) Try([&] { field.bindByName(*c, node, binder, plan.where + "." + field.name); });
    }
}

void TreeBuilder::ApplyText(Node& node, const NodePlan& plan) {
    if (!plan.text) return;
    Try([&] {
        Component* label = FindLabel(node);
        if (!label) throw ContentError(plan.where + ".text: no Text on or under the node");
        const FieldDef* field = ComponentRegistry::Instance().Find(kLabelType)->FindField("text");
        // This binder is never resolved, so only a field that holds no references can be read this
        // way.
        RefBinder unused;
        field->read(*label, *plan.text, unused, plan.where + ".text");
    });
}

void TreeBuilder::CheckAsset(const FieldValue& f) {
    const Resources* res = Resources::Current();
    if (!res) return;
    auto check = [&](const nlohmann::json& v) {
        // An empty string counts as no resource named.
        if (!v.is_string() || v.get<std::string>().empty()) return;
        const std::string path = v.get<std::string>();
        if (!res->Resolve(path, {AssetExtension(*f.field->asset)}))
            throw ContentError(f.where + ": no " + AssetName(*f.field->asset) + " at " + path);
    };
    // Every element has its own Try, so a list with two missing files gives two reports.
    if (f.value.is_array())
        for (const auto& v : f.value) Try([&] { check(v); });
    else
        check(f.value);
}

}  // namespace engine
