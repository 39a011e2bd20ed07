#pragma once
// A component pointer that reports "gone" once the component's node is
// destroyed, for widgets that point at parts elsewhere in the tree (a
// toggle's group, a scroll view's scrollbar). Components are never removed
// from a living node, so the node's handle answers for the component.
#include "engine/scene/Node.h"

namespace engine {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) : m_Component(component), m_Node(component ? component->node().Ref() : NodeRef{}) {}
    /// The component, or null when it (or its node) is gone.
    T* Get() const { return m_Component && m_Node.Alive() ? m_Component : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* m_Component = nullptr;
    NodeRef m_Node;
};

}  // namespace engine
