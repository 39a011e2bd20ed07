#pragma once
// A scene object: name, tag, layer, active flag, a place in the tree and a
// 2-D transform (x, y, z are kept; z only orders nothing and is never
// inverted). Nodes own their children and their components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {

class World;

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    /// Physics/render layer index (see Layers).
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    /// Active itself, with every ancestor active, and inside the world.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// Sets the own active flag; wakes, enables or disables components as the
    /// effective state of the subtree changes.
    void SetActive(bool active);

    Node* Parent() const { return m_Parent; }
    /// Moves this node under `parent` (at the end of its children; null = the
    /// top level of the loaded scene); keeps the world placement when
    /// `keepWorld`, else keeps the local values. A move under its own subtree
    /// is refused.
    void SetParent(Node* parent, bool keepWorld = false);
    /// Adds a new child at the end and returns it.
    Node& CreateChild(std::string name);
    /// Adopts a detached tree as the last child.
    Node& AddChild(std::unique_ptr<Node> child);
    size_t ChildCount() const { return m_Children.size(); }
    Node* Child(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    /// Position among the parent's children.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Child by name (first match), or null.
    Node* FindChild(std::string_view name) const;
    /// Relative path of child names split by '/'; "Name[2]" picks the third
    /// child called Name. Null when any step is missing.
    Node* Find(std::string_view path) const;
    /// First node called `name` in this subtree, depth first (self excluded);
    /// "Name[2]" picks the third such node in that order.
    Node* FindDescendant(std::string_view name) const;
    /// Path from the top-level node down to this one, for messages.
    std::string Path() const;
    /// True when `other` is this node or one of its descendants.
    bool IsAncestorOf(const Node* other) const;

    // ----- transform (world units, degrees about z) -----
    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_LocalPosition = p; }
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 s) { m_LocalScale = s; }
    /// Local-to-parent transform.
    Affine LocalMatrix() const;
    /// Local-to-world transform.
    Affine WorldMatrix() const;
    /// World position; z is the sum of the local z values.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    /// World rotation in degrees (sum of the local rotations).
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    /// Unit vectors of the local +x and +y axes in world space.
    Vec2 Right() const;
    Vec2 Up() const;
    /// Moves along the local axes (`selfSpace`) or the world axes.
    void Translate(Vec2 delta, bool selfSpace = true);
    /// Orbits `center` (world) by `degrees`, turning the node with it.
    void RotateAround(Vec2 center, float degrees);
    /// Turns the node so its +x axis points at `target` (world), plus `offsetDegrees`.
    void FaceTowards(Vec2 target, float offsetDegrees = 0);

    // ----- components -----
    /// Adds a component built from `args`; woken at once if the node is active.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    /// The first component of kind T on this node, or null.
    template <class T>
    T* Get() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        if (T* t = Get<T>()) return *t;
        return Add<T>();
    }
    /// The first T on this node or a descendant, depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (T* t = Get<T>()) return t;
        for (const auto& child : m_Children) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    /// The first T on this node or an ancestor.
    template <class T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->m_Parent)
            if (T* t = n->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    /// A weak handle to this node.
    NodeRef Ref() const { return m_Ref; }
    /// The world this node lives in, or null while it is detached.
    World* GetWorld() const { return m_World; }
    /// True once World::Destroy has been asked for this node (or an ancestor).
    bool DestroyPending() const;

    /// Depth-first walk of the subtree, self first.
    template <class F>
    void ForEach(F&& fn) {
        fn(*this);
        for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->ForEach(fn);
    }

private:
    friend class World;
    friend class TemplateAsset;
    void RefreshActive(bool notify);
    void AttachTo(World* world);
    std::unique_ptr<Node> Detach();

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyPending = false;
    Node* m_Parent = nullptr;
    World* m_World = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Vec3 m_LocalPosition{};
    float m_LocalRotation = 0;
    Vec3 m_LocalScale{1, 1, 1};
    NodeRef m_Ref;
};

}  // namespace engine
