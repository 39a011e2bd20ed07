/*
 * Binds the node references collected while a tree was built, reads vectors and colours from JSON,
 * and looks up component types by name. A reference may point at a node that does not exist yet,
 * so it waits in RefBinder until Resolve runs on the finished tree. Content that does not fit
 * becomes a ContentError naming the place it came from, which Resolve can pass to a report
 * callback instead of throwing.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RefBinder::Resolve(Node& root, const Report& report) {
    // Working on a local copy leaves the binder empty even if a binding throws, and lets a
    // callback defer more without disturbing the loop.
    std::vector<Pending> pending = std::move(m_Pending);
    m_Pending.clear();
    for (Pending& p : pending) {
        // An empty path means no reference, so the field keeps its value.
        if (p.path.empty()) continue;
        try {
            Node& from = p.from ? *p.from : root;
            // Defer has already cut the "./" prefix: "./Icon" arrives as "Icon" with `from` set to
            // its component's node, and "./" alone as ".".
            Node* target = p.byName ? from.FindDescendant(p.path) : p.path == "." ? &from : from.Find(p.path);
            if (!target && p.optional) continue;
            if (!target && p.byName)
                throw ContentError(p.what + ": no node named '" + p.path + "' under '" + from.Path() + "'");
            if (!target) throw ContentError(p.what + ": no node at '" + (p.from ? "./" : "") + p.path + "'");
            // Inside the try because binding can itself throw, when the node lacks the component
            // the field wants.
            p.bind(target);
        } catch (const ContentError& e) {
            // Without a report the first failure drops the remaining references; with one, the
            // loop goes on to the next.
            if (!report) throw;
            report(e.what());
        }
    }
}

std::string_view AssetExtension(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture: return ".png";
        case AssetKind::Sound: return ".wav";
        case AssetKind::Template: return ".json";
        case AssetKind::Clip: return ".anim.json";
        case AssetKind::Controller: return ".controller.json";
    }
    // Reached only by a value outside the enumeration.
    return "";
}
const FieldDef* ComponentType::FindField(std::string_view field) const {
    // With two fields of the same name the earlier one wins. The pointer is good only until
    // `fields` changes.
    for (const FieldDef& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

namespace detail {

void MissingComponent(const std::string& where, const Node& n, const std::type_info& kind) {
    std::string_view name = ComponentNames::Instance().Of(kind);
    throw ContentError(where + ": node '" + n.Path() + "' has no " + (name.empty() ? "such component" : std::string(name)));
}

void FieldTypeError(const std::string& where, const char* expected, const nlohmann::json& got) {
    throw ContentError(where + ": expected " + expected + ", found " + got.dump());
}

Vec2 ReadVec2(const nlohmann::json& v, const std::string& where) {
    // The array and size tests must come first, since indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        FieldTypeError(where, "[x, y]", v);
    return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 ReadVec3(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) FieldTypeError(where, "[x, y, z]", v);
    for (const auto& e : v)
        if (!e.is_number()) FieldTypeError(where, "[x, y, z]", v);
    // z is optional: [3, 4] reads as (3, 4, 0).
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Color ReadColor(const nlohmann::json& v, const std::string& where) {
    if (v.is_string()) {
        // A text that does not parse falls through to the error at the end.
        if (auto c = Color::Parse(v.get<std::string>())) return *c;
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        // With three numbers alpha is not written and stays as Color initializes it.
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) FieldTypeError(where, "a colour", v);
            *channels[i] = v[i].get<float>();
        }
        return c;
    }
    FieldTypeError(where, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", v);
}

}  // namespace detail

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // Registering the same name again destroys the type this pointer refers to.
    auto it = m_Types.find(name);
    return it == m_Types.end() ? nullptr : it->second.get();
}

std::string_view ComponentRegistry::NameOf(const std::type_info& type) const { return ComponentNames::Instance().Of(type); }

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : m_Types) names.push_back(name);
    return names;
}

}  // namespace engine
