#pragma once
// Component classes by name, with the fields content files may set. Every
// class registers once (explicitly, from its subsystem's registration
// function) with a field list; that list drives reading scenes and templates.
//
//   registry.Register<BulletItem>("BulletItem")
//       .Field("MoveSpeed", &BulletItem::MoveSpeed)
//       .Field("EndPosition", &BulletItem::EndPosition)   // Node*, T*, NodeRef
//       .Field("CardPath", &BulletItem::CardPath);        // std::vector of refs
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/core/Math.h"
#include "engine/scene/ComponentNames.h"
#include "engine/scene/Node.h"

namespace engine {

/// Collects node references while a tree is built and binds them once every
/// node exists. Paths are from the root of the file ("." is the root), or,
/// starting with "./", from the node of the component being read, so a
/// theme style can wire its own children ("./" alone is that node).
/// Elements a component names but its file leaves out are bound by name:
/// the first node so called under the component's own node, depth first.
class RefBinder {
public:
    using Bind = std::function<void(Node* target)>;
    /// Where a failed binding is reported; without one the first failure throws.
    using Report = std::function<void(const std::string& problem)>;

    /// The node whose component's fields are being read.
    void SetContext(Node* node) { m_Context = node; }
    void Defer(std::string path, std::string what, Bind bind) {
        if (path.rfind("./", 0) == 0 && m_Context)
            m_Pending.push_back({path.size() == 2 ? "." : path.substr(2), m_Context, false, false, std::move(what),
                                 std::move(bind)});
        else
            m_Pending.push_back({std::move(path), nullptr, false, false, std::move(what), std::move(bind)});
    }
    /// Binds to the first descendant of `owner` named `name`; when there is
    /// none, an `optional` one stays unbound.
    void DeferNamed(Node& owner, std::string name, std::string what, Bind bind, bool optional = false) {
        m_Pending.push_back({std::move(name), &owner, true, optional, std::move(what), std::move(bind)});
    }
    /// Binds every deferred reference; a missing node (or one without the
    /// component the field wants) is a ContentError, or goes to `report`.
    void Resolve(Node& root, const Report& report = nullptr);

private:
    struct Pending {
        std::string path;
        Node* from;     // null: the file's root
        bool byName;    // first descendant of `from` with this name
        bool optional;  // by name, and may be missing
        std::string what;
        Bind bind;
    };
    std::vector<Pending> m_Pending;
    Node* m_Context = nullptr;
};

/// What a resource path field names, by the file extensions it may have.
enum class AssetKind { Picture, Sound, Template, Clip, Controller };
/// The file extension of a resource of `kind`.
std::string_view AssetExtension(AssetKind kind);

struct FieldDef {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, RefBinder&, const std::string& where)> read;
    /// For elements: binds the field by its own name when the file does not set it.
    std::function<void(Component&, Node& owner, RefBinder&, const std::string& where)> bindByName;
    /// For resource paths (a text or a list of texts): what the path names.
    std::optional<AssetKind> asset;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDef> fields;
    const FieldDef* FindField(std::string_view field) const;
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] void MissingComponent(const std::string& where, const Node& n, const std::type_info& kind);
[[noreturn]] void FieldTypeError(const std::string& where, const char* expected, const nlohmann::json& got);
Vec2 ReadVec2(const nlohmann::json& v, const std::string& where);
Vec3 ReadVec3(const nlohmann::json& v, const std::string& where);
Color ReadColor(const nlohmann::json& v, const std::string& where);

template <class M>
constexpr bool IsReference = std::is_same_v<M, Node*> || std::is_same_v<M, NodeRef> ||
                             (std::is_pointer_v<M> && std::is_base_of_v<Component, std::remove_pointer_t<M>>);

/// Points a reference field at `n` (or the component of its kind on `n`).
template <class M>
void BindElement(M& out, Node& n, const std::string& where) {
    if constexpr (std::is_same_v<M, Node*>) {
        out = &n;
    } else if constexpr (std::is_same_v<M, NodeRef>) {
        out = n.Ref();
    } else if constexpr (IsReference<M>) {
        out = n.Get<std::remove_pointer_t<M>>();
        if (!out) MissingComponent(where, n, typeid(std::remove_pointer_t<M>));
    } else {
        static_assert(sizeof(M) == 0, "only node and component references are elements");
    }
}

// Reads one value of type M from JSON into `out`. References are deferred:
// `out` must stay valid until the binder resolves (it is a component field).
template <class M>
void ReadValue(M& out, const nlohmann::json& v, RefBinder& binder, const std::string& where) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_boolean()) FieldTypeError(where, "a boolean", v);
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
        if (!v.is_number_integer()) FieldTypeError(where, "an enumeration number", v);
        out = static_cast<M>(v.get<int>());
    } else if constexpr (std::is_integral_v<M>) {
        if (!v.is_number_integer()) FieldTypeError(where, "an integer", v);
        out = v.get<M>();
    } else if constexpr (std::is_floating_point_v<M>) {
        if (!v.is_number()) FieldTypeError(where, "a number", v);
        out = v.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) FieldTypeError(where, "a text", v);
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<M, Vec2>) {
        out = ReadVec2(v, where);
    } else if constexpr (std::is_same_v<M, Vec3>) {
        out = ReadVec3(v, where);
    } else if constexpr (std::is_same_v<M, Color>) {
        out = ReadColor(v, where);
    } else if constexpr (IsReference<M>) {
        if (v.is_null()) return;
        if (!v.is_string()) FieldTypeError(where, "a node path", v);
        binder.Defer(v.get<std::string>(), where, [&out, where](Node* n) { BindElement(out, *n, where); });
    } else if constexpr (IsVector<M>::value) {
        if (!v.is_array()) FieldTypeError(where, "a list", v);
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            ReadValue(out[i], v[i], binder, where + "[" + std::to_string(i) + "]");
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be read from content");
    }
}

}  // namespace detail

template <class T>
class ComponentDef {
public:
    explicit ComponentDef(ComponentType& type) : m_Type(type) {}

    /// A field of a plain type, a node/component reference or a list of them.
    template <class M>
    ComponentDef& Field(std::string name, M T::*member) {
        AddField(std::move(name), [member](Component& c, const nlohmann::json& v, RefBinder& b,
                                                           const std::string& where) {
                                     detail::ReadValue(static_cast<T&>(c).*member, v, b, where);
                                 });
        return *this;
    }

    /// An element of the component's UI: a node or component reference that
    /// content may set by path, else bound to the first node under the
    /// component's node named like the field. A missing element is an error,
    /// unless `optional`.
    template <class M>
    ComponentDef& Element(std::string name, M T::*member, bool optional = false) {
        Field(name, member);
        FieldDef& field = m_Type.fields.back();
        field.bindByName = [member, name, optional](Component& c, Node& owner, RefBinder& b, const std::string& where) {
            M& out = static_cast<T&>(c).*member;
            // Looked for once the whole tree exists: the owner's children are built after it.
            b.DeferNamed(owner, name, where, [&out, where](Node* n) { detail::BindElement(out, *n, where); }, optional);
        };
        return *this;
    }

    /// A text (or list of texts) naming a resource of `kind`.
    template <class M>
    ComponentDef& Asset(std::string name, M T::*member, AssetKind kind) {
        Field(std::move(name), member);
        m_Type.fields.back().asset = kind;
        return *this;
    }

    /// An enumeration field written in content by name (or by number).
    template <class E>
    ComponentDef& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        AddField(std::move(name), [member, names](Component& c, const nlohmann::json& v, RefBinder&,
                                                                  const std::string& where) {
                                     E& out = static_cast<T&>(c).*member;
                                     if (v.is_number_integer()) { out = static_cast<E>(v.get<int>()); return; }
                                     if (v.is_string())
                                         for (const auto& [text, value] : names)
                                             if (text == v.get<std::string>()) { out = value; return; }
                                     detail::FieldTypeError(where, "one of the enumeration's names", v);
                                 });
        return *this;
    }

    /// A field read by a custom function (for values with their own syntax).
    ComponentDef& Custom(std::string name, std::function<void(T&, const nlohmann::json&, const std::string&)> read) {
        AddField(std::move(name), [read](Component& c, const nlohmann::json& v, RefBinder&,
                                                         const std::string& where) { read(static_cast<T&>(c), v, where); });
        return *this;
    }

private:
    template <class Read>
    void AddField(std::string name, Read read) {
        FieldDef field;
        field.name = std::move(name);
        field.read = std::move(read);
        m_Type.fields.push_back(std::move(field));
    }

    ComponentType& m_Type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// Registers T under `name` (a second registration of the name replaces the first).
    template <class T>
    ComponentDef<T> Register(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->create = [] { return std::unique_ptr<Component>(new T()); };
        ComponentType& ref = *type;
        ComponentNames::Instance().Set(typeid(T), name);
        m_Types[std::move(name)] = std::move(type);
        return ComponentDef<T>(ref);
    }

    const ComponentType* Find(std::string_view name) const;
    /// Registered name of a component class, or "" when it has none.
    std::string_view NameOf(const std::type_info& type) const;
    /// Every registered name, sorted (for the content validator).
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_Types;
};

}  // namespace engine
