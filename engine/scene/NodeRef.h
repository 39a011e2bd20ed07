#pragma once
// A weak handle to a node: usable as a map key and in events, and safe to
// hold after the node is gone (it then reports "gone" instead of dangling).
#include <cstdint>
#include <functional>

namespace engine {

class Node;

class NodeRef {
public:
    NodeRef() = default;
    /// The node, or null when it has been destroyed (or the handle is empty).
    Node* Get() const;
    /// True while the node exists.
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    Node* operator->() const { return Get(); }
    bool operator==(const NodeRef&) const = default;
    size_t Hash() const { return (static_cast<size_t>(m_Slot) << 32) ^ m_Generation; }

private:
    friend class NodeSlots;
    NodeRef(uint32_t slot, uint32_t generation) : m_Slot(slot), m_Generation(generation) {}
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
};

/// The slot table behind NodeRef. Main thread only.
class NodeSlots {
public:
    static NodeRef Acquire(Node* node);
    static void Release(const NodeRef& ref);
    static Node* Resolve(const NodeRef& ref);
};

}  // namespace engine

template <>
struct std::hash<engine::NodeRef> {
    size_t operator()(const engine::NodeRef& r) const noexcept { return r.Hash(); }
};
