/*
 * Gives nodes numbered slots so that handles can be checked without touching a node's memory.
 * Acquire reuses a freed slot or adds one, Release empties it and raises its generation, and
 * Resolve accepts a handle only while the generations agree.
 */
#include "engine/scene/NodeRef.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Node* node = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default NodeRef resolves to nothing.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

}  // namespace

Node* NodeRef::Get() const { return NodeSlots::Resolve(*this); }

NodeRef NodeSlots::Acquire(Node* node) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].node = node;
    return NodeRef(index, slots[index].generation);
}

void NodeSlots::Release(const NodeRef& ref) {
    auto& slots = Slots();
    if (ref.m_Slot == 0 || ref.m_Slot >= slots.size()) return;
    Slot& slot = slots[ref.m_Slot];
    // A repeated release stops here, so a slot cannot enter the free list twice.
    if (slot.generation != ref.m_Generation) return;
    slot.node = nullptr;
    // A handle to slot 3 at generation 1 stops matching once this makes it 2, even when another
    // node takes slot 3.
    ++slot.generation;
    FreeSlots().push_back(ref.m_Slot);
}

Node* NodeSlots::Resolve(const NodeRef& ref) {
    auto& slots = Slots();
    if (ref.m_Slot == 0 || ref.m_Slot >= slots.size()) return nullptr;
    const Slot& slot = slots[ref.m_Slot];
    return slot.generation == ref.m_Generation ? slot.node : nullptr;
}

}  // namespace engine
