/*
 * Turns node entries of a content file into NodePlan trees whose component types and fields are
 * already looked up. Compile works out the node's path and hands over to CompileAt, which expands
 * the style, then reads the template, the other keys, the layout short forms and last the
 * children, each going back through Compile. Changes inside a template instance also come through
 * CompileAt, by way of ReadSet. Problems travel as ContentError, and Try decides whether one is
 * reported and its step dropped, or ends the whole run. Template reads nested on one thread share
 * t_Reading, which stops a loop.
 */
#include "engine/content/NodeCompiler.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Theme.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLayoutType = "RectTransform";
// Counts the templates open inside one another on this thread, so a chain that never repeats a
// path is cut off too: with 16 open, the 17th is refused.
constexpr size_t kMaxNesting = 16;

// ReadLayout splits the anchors into anchorMin (first two) and anchorMax (last two). An axis whose
// min and max differ counts as stretched.
struct AnchorPreset {
    std::array<float, 4> anchors;  // min x, min y, max x, max y
    std::array<float, 2> pivot;
};

// Built on the first call and kept. For example topLeft {0, 1, 0, 1} has equal min and max on both
// axes and stretches on neither, while stretchTop {0, 1, 1, 1} runs from 0 to 1 in x and stretches
// only there.
const std::map<std::string, AnchorPreset, std::less<>>& Presets() {
    static const std::map<std::string, AnchorPreset, std::less<>> presets = {
        {"center", {{.5f, .5f, .5f, .5f}, {.5f, .5f}}},   {"top", {{.5f, 1, .5f, 1}, {.5f, 1}}},
        {"bottom", {{.5f, 0, .5f, 0}, {.5f, 0}}},         {"left", {{0, .5f, 0, .5f}, {0, .5f}}},
        {"right", {{1, .5f, 1, .5f}, {1, .5f}}},          {"topLeft", {{0, 1, 0, 1}, {0, 1}}},
        {"topRight", {{1, 1, 1, 1}, {1, 1}}},             {"bottomLeft", {{0, 0, 0, 0}, {0, 0}}},
        {"bottomRight", {{1, 0, 1, 0}, {1, 0}}},          {"stretch", {{0, 0, 1, 1}, {.5f, .5f}}},
        {"stretchTop", {{0, 1, 1, 1}, {.5f, 1}}},         {"stretchMiddle", {{0, .5f, 1, .5f}, {.5f, .5f}}},
        {"stretchBottom", {{0, 0, 1, 0}, {.5f, 0}}},      {"stretchLeft", {{0, 0, 0, 1}, {0, .5f}}},
        {"stretchCenter", {{.5f, 0, .5f, 1}, {.5f, .5f}}}, {"stretchRight", {{1, 0, 1, 1}, {1, .5f}}},
    };
    return presets;
}

// Field values are read by the registry's readers, which take plain JSON;
// files keep their key order (component order is the writer's).
nlohmann::json Plain(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object: {
            // A plain JSON object sorts its keys, so the file's order is lost inside a field's
            // value. The order of the fields themselves survives, because ReadComponent keeps them
            // in a vector.
            nlohmann::json out = nlohmann::json::object();
            for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Plain(it.value());
            return out;
        }
        case Json::value_t::array: {
            nlohmann::json out = nlohmann::json::array();
            for (const Json& e : v) out.push_back(Plain(e));
            return out;
        }
        case Json::value_t::string: return v.get<std::string>();
        case Json::value_t::boolean: return v.get<bool>();
        case Json::value_t::number_integer: return v.get<int64_t>();
        case Json::value_t::number_unsigned: return v.get<uint64_t>();
        case Json::value_t::number_float: return v.get<double>();
        // Null stays null, and a kind not listed above becomes null too.
        default: return nullptr;
    }
}

// The message carries the offending value as JSON, so a rect of [1, 2, 3] ends in "found [1,2,3]".
[[noreturn]] void Expected(const std::string& where, const char* what, const Json& got) {
    throw ContentError(where + ": expected " + what + ", found " + got.dump());
}

// Callers may index the result up to the smallest size they allow without checking again. A wrong
// element is reported with the whole array, not by itself.
std::vector<float> Numbers(const Json& v, std::initializer_list<size_t> sizes, const std::string& where,
                           const char* what) {
    if (!v.is_array() || std::find(sizes.begin(), sizes.end(), v.size()) == sizes.end()) Expected(where, what, v);
    std::vector<float> out;
    for (const Json& e : v) {
        if (!e.is_number()) Expected(where, what, v);
        out.push_back(e.get<float>());
    }
    return out;
}

Vec3 ReadVec3(const Json& v, const std::string& where) {
    auto n = Numbers(v, {2, 3}, where, "[x, y, z]");
    // Two numbers are enough: [3, 4] gives {3, 4, 0}.
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

std::string Text(const Json& v, const std::string& where, const char* what = "a text") {
    if (!v.is_string()) Expected(where, what, v);
    return v.get<std::string>();
}

// ReadKey asks this after its own branches, so it matters for the keys handled elsewhere or
// ignored, such as "anchor", "children" and "comment". A new node key that has no branch there
// must be listed here, or it is taken for a component type.
bool IsNodeKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"name",  "tag",       "layer",    "active", "pos",
                                                "rot",   "scale",     "comment",  "style",  "rect",
                                                "anchor", "pivot",    "text",     "components",
                                                "children", "template", "set"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Looks only at the plan's own components, not at those of its template. The pointer goes into the
// vector, so it is lost once components are added or removed.
const ComponentPlan* FindComponent(const NodePlan& plan, std::string_view type) {
    for (const ComponentPlan& c : plan.components)
        if (c.type && c.type->name == type) return &c;
    return nullptr;
}

// The plan passed in is not const, so dropping const only gives back access the caller already
// has.
ComponentPlan* FindComponent(NodePlan& plan, std::string_view type) {
    return const_cast<ComponentPlan*>(FindComponent(std::as_const(plan), type));
}

// The size a node has before its own layout keys: its template's, else a
// fresh layout's.
std::array<float, 2> KeptSize(const NodePlan& plan) {
    if (!plan.nested) return {100, 100};
    const NodePlan& root = plan.nested->Root();
    if (const ComponentPlan* layout = FindComponent(root, kLayoutType)) {
        // Goes backwards because ReadLayout puts fields written out in full after those from the
        // short forms: when sizeDelta appears twice, the last one wins.
        for (auto f = layout->fields.rbegin(); f != layout->fields.rend(); ++f) {
            const nlohmann::json& v = f->value;
            if (f->field->name == "sizeDelta" && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                return {v[0].get<float>(), v[1].get<float>()};
        }
    }
    // The template's root gives no usable size, so ask the template that root is built from. The
    // chain ends at 100 by 100 with a root that has none.
    return KeptSize(root);
}

// The compiler holds its theme by reference, so a missing theme needs a real, empty object that
// outlives every compiler.
const Theme& NoTheme() {
    static const Theme none;
    return none;
}

// Templates whose nested templates are being read on this thread, to stop a loop.
thread_local std::vector<std::string> t_Reading;

}  // namespace

// Follows the chain of templates through their roots, since an instance may get its RectTransform
// several templates down.
bool LaysOutChildren(const NodePlan& plan) {
    return FindComponent(plan, kLayoutType) || (plan.nested && LaysOutChildren(plan.nested->Root()));
}

// The theme is kept by reference, not copied, so a theme passed in must outlive the compiler.
NodeCompiler::NodeCompiler(std::string file, const Theme* theme, Report report)
    : m_File(std::move(file)), m_Theme(theme ? *theme : NoTheme()), m_Report(std::move(report)) {}

// Without a report the exception passes through and the first problem ends the compile. With one,
// the step stops where it threw, keeps what it had done so far, and the caller goes on. The
// innermost Try catches first, so a bad field costs that field and not its component. Exceptions
// other than ContentError pass through either way.
template <class F>
void NodeCompiler::Try(F&& step) {
    if (!m_Report) return step();
    try {
        step();
    } catch (const ContentError& e) {
        m_Report(e.what());
    }
}

NodePlan NodeCompiler::Compile(const Json& raw, const std::string& parentPath, bool underUi) {
    std::string name = raw.is_object() && raw.contains("name") && raw["name"].is_string()
                           ? raw["name"].get<std::string>()
                           : raw.is_object() && raw.contains("template") ? "(template)" : "Node";
    return CompileAt(raw, parentPath.empty() ? name : parentPath + "/" + name, underUi);
}

NodePlan NodeCompiler::CompileAt(const Json& raw, const std::string& path, bool underUi) {
    NodePlan plan;
    plan.where = m_File + ":" + path;
    // Thrown outside any Try of this call, so it reaches the caller even with a report set. For
    // children and "set" targets the caller's own Try then drops just that entry.
    if (!raw.is_object()) throw ContentError(plan.where + ": a node entry must be an object");
    // Starts as a copy so that, when the style cannot be expanded and the problem is reported, the
    // node is still read from its own keys.
    Json entry = raw;
    Try([&] { entry = m_Theme.Expand(raw, plan.where); });
    // The template first: changes to its instance are read against it.
    if (auto t = entry.find("template"); t != entry.end()) Try([&] { ReadKey(plan, "template", *t, path); });
    // The other keys go in file order, which becomes the order of the components. Children wait
    // until it is known whether this node lays them out.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "template" && it.key() != "children") Try([&] { ReadKey(plan, it.key(), it.value(), path); });
    // Has to follow the loop: it looks for a RectTransform written out in full and for the
    // template's size, and both must have been read by now.
    ReadLayout(plan, entry);
    // A plain UI node without a layout fills its parent: anchors from 0 to 1 and no extra size.
    // Template instances are left out, since their layout is the template's business.
    if (!plan.nested && underUi && !FindComponent(plan, kLayoutType))
        Try([&] { plan.components.insert(plan.components.begin(), ReadComponent(kLayoutType, Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, plan.where)); });
    // Asked only now, because either of the two steps above may have added the RectTransform that
    // decides it.
    bool childrenUnderUi = LaysOutChildren(plan);
    if (auto c = entry.find("children"); c != entry.end()) {
        Try([&] {
            if (!c->is_array()) throw ContentError(plan.where + ".children: must be a list");
            for (const Json& child : *c) Try([&] { plan.children.push_back(Compile(child, path, childrenUnderUi)); });
        });
    }
    return plan;
}

// A key that is absent leaves its optional empty, which keeps "not named" apart from a value that
// happens to equal the default.
void NodeCompiler::ReadKey(NodePlan& plan, const std::string& key, const Json& v, const std::string& path) {
    std::string where = plan.where + "." + key;
    if (key == "name") plan.name = Text(v, where);
    else if (key == "tag") plan.tag = Text(v, where);
    else if (key == "layer") {
        int layer = Layers::Index(Text(v, where, "a layer name"));
        if (layer < 0) throw ContentError(where + ": too many layers");
        plan.layer = layer;
    } else if (key == "active") {
        if (!v.is_boolean()) Expected(where, "a boolean", v);
        plan.active = v.get<bool>();
    } else if (key == "pos") plan.pos = ReadVec3(v, where);
    else if (key == "rot") {
        if (!v.is_number()) Expected(where, "degrees", v);
        plan.rot = v.get<float>();
    } else if (key == "scale") plan.scale = ReadVec3(v, where);
    else if (key == "text") plan.text = Text(v, where);
    else if (key == "components") {
        if (!v.is_array()) throw ContentError(where + ": must be a list");
        for (const Json& c : v) {
            Try([&] {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw ContentError(where + ": a component needs a \"type\"");
                // The whole list item can serve as the fields because ReadComponent skips its
                // "type" key.
                plan.components.push_back(ReadComponent(c["type"].get<std::string>(), c, plan.where));
            });
        }
    } else if (key == "template") {
        std::string path = Text(v, where, "a template path");
        // If A nests B and B nests A, the second A is found in the list and refused before it is
        // read again.
        if (std::find(t_Reading.begin(), t_Reading.end(), path) != t_Reading.end() || t_Reading.size() >= kMaxNesting)
            throw ContentError(where + ": templates nest in a loop (or too deep) at " + path);
        Resources* res = Resources::Current();
        // The path must be on the list while Template runs, because reading that file can come
        // back here for the templates it nests. It comes off again afterwards, so the same
        // template may be used twice side by side.
        t_Reading.push_back(path);
        std::string error;
        auto nested = res ? res->Template(path, &error) : nullptr;
        t_Reading.pop_back();
        if (!nested) throw ContentError(where + ": " + (error.empty() ? "no template at " + path : error));
        plan.nested = std::move(nested);
    } else if (key == "set") ReadSet(plan, v, path);
    else if (!IsNodeKey(key)) {
        // Checked before the value's shape, so a misspelled node key is called unknown instead of
        // being blamed for its fields.
        if (!ComponentRegistry::Instance().Find(key)) throw ContentError(where + ": unknown node key or component type");
        if (!v.is_object()) throw ContentError(where + ": a component's fields must be an object");
        plan.components.push_back(ReadComponent(key, v, plan.where));
    }
}

// Gathers the short forms into one set of RectTransform fields and reads them like any component.
// Later parts overwrite earlier ones: "rect" replaces the size an anchor chose, and "pivot"
// replaces the preset's. One Try covers it all, so a bad "rect" drops the "anchor" as well.
void NodeCompiler::ReadLayout(NodePlan& plan, const Json& entry) {
    auto anchor = entry.find("anchor");
    auto rect = entry.find("rect");
    auto pivot = entry.find("pivot");
    if (anchor == entry.end() && rect == entry.end() && pivot == entry.end()) return;
    Try([&] {
        Json fields = Json::object();
        if (anchor != entry.end()) {
            std::array<float, 4> a{};
            std::array<float, 2> p{.5f, .5f};
            if (anchor->is_string()) {
                auto preset = Presets().find(anchor->get<std::string>());
                if (preset == Presets().end()) throw ContentError(plan.where + ".anchor: no anchor preset named " + anchor->get<std::string>());
                a = preset->second.anchors;
                p = preset->second.pivot;
            } else {
                auto n = Numbers(*anchor, {4}, plan.where + ".anchor", "a preset name or [minX, minY, maxX, maxY]");
                std::copy(n.begin(), n.end(), a.begin());
            }
            fields["anchorMin"] = {a[0], a[1]};
            fields["anchorMax"] = {a[2], a[3]};
            fields["pivot"] = {p[0], p[1]};
            // With stretchTop and a kept size of {200, 40}, x runs from 0 to 1 and y stays at 1,
            // so sizeDelta becomes {0, 40}. Without a stretched axis no size is written and the
            // node's size is left alone.
            const bool stretchX = a[0] != a[2], stretchY = a[1] != a[3];
            if (stretchX || stretchY) {
                const std::array<float, 2> kept = KeptSize(plan);
                fields["sizeDelta"] = {stretchX ? 0.0f : kept[0], stretchY ? 0.0f : kept[1]};
            }
        }
        if (rect != entry.end()) {
            auto n = Numbers(*rect, {2, 4}, plan.where + ".rect", "[x, y, width, height] or [width, height]");
            // [0, -120, 760, 300] gives position {0, -120} and size {760, 300}. [760, 300] gives
            // the same size, taken from the end of the list, and leaves the position unset.
            if (n.size() == 4) fields["anchoredPosition"] = {n[0], n[1]};
            fields["sizeDelta"] = {n[n.size() - 2], n[n.size() - 1]};
        }
        if (pivot != entry.end()) {
            auto n = Numbers(*pivot, {2}, plan.where + ".pivot", "[x, y]");
            fields["pivot"] = {n[0], n[1]};
        }
        ComponentPlan layout = ReadComponent(kLayoutType, fields, plan.where);
        if (ComponentPlan* own = FindComponent(plan, kLayoutType)) {
            // The node's own layout fields, written out in full, win over the short forms.
            layout.fields.insert(layout.fields.end(), own->fields.begin(), own->fields.end());
            *own = std::move(layout);
        } else {
            plan.components.insert(plan.components.begin(), std::move(layout));
        }
    });
}

// An unknown type throws and loses the component, while each field has its own Try. Values are
// only converted to plain JSON here, not checked against the field.
ComponentPlan NodeCompiler::ReadComponent(const std::string& typeName, const Json& fields, const std::string& nodeWhere) {
    ComponentPlan c;
    c.where = nodeWhere + "/" + typeName;
    c.type = ComponentRegistry::Instance().Find(typeName);
    if (!c.type) throw ContentError(nodeWhere + ": unknown component type " + typeName);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "comment") continue;
        Try([&] {
            const FieldDef* field = c.type->FindField(it.key());
            if (!field) throw ContentError(c.where + ": unknown field " + it.key());
            c.fields.push_back({field, Plain(it.value()), c.where + "." + it.key()});
        });
    }
    return c;
}

// Both forms end up as NodeChange entries in file order. In the object form each target is
// compiled with underUi false, so a target that names no layout is not given one that fills its
// parent.
void NodeCompiler::ReadSet(NodePlan& plan, const Json& v, const std::string& path) {
    std::string where = plan.where + ".set";
    if (v.is_object()) {
        // {path: partial node entry}
        for (auto it = v.begin(); it != v.end(); ++it)
            Try([&] { plan.set.push_back({it.key(), CompileAt(it.value(), path + "/" + it.key(), false)}); });
        return;
    }
    if (!v.is_array()) throw ContentError(where + ": must be {path: entry} or a list");
    // [{"path", "type", "fields"}]: one component of one node each.
    for (const Json& o : v) {
        Try([&] {
            if (!o.is_object()) throw ContentError(where + ": each change must be an object");
            // Without a "path" the change goes to ".".
            std::string target = Text(o.value("path", Json(".")), where, "a node path");
            std::string type = Text(o.value("type", Json("")), where, "a component type");
            Json fields = o.value("fields", Json::object());
            if (!fields.is_object()) Expected(where, "the fields as an object", fields);
            NodePlan change;
            change.where = plan.where + "/" + target;
            change.components.push_back(ReadComponent(type, fields, change.where));
            plan.set.push_back({std::move(target), std::move(change)});
        });
    }
}

}  // namespace engine
