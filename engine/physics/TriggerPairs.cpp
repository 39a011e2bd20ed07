/*
 * Turns counted fixture touches into enter, stay and exit callbacks. Began and Ended only adjust
 * an entry's count, and Deliver later compares that count with the `entered` flag to choose what
 * to send. Detach takes a collider out between or during deliveries and hands its owed exits to
 * the caller, who passes them to DeliverExits.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

TriggerPairs::Key TriggerPairs::KeyOf(const ColliderState& a, const ColliderState& b) {
    // Both argument orders give one key: serials 7 and 3 make {3, 7} either way.
    return a.serial < b.serial ? Key{a.serial, b.serial} : Key{b.serial, a.serial};
}

void TriggerPairs::Began(ColliderState& a, ColliderState& b) {
    auto [it, added] = m_Pairs.try_emplace(KeyOf(a, b));
    Pair& pair = it->second;
    // An entry marked gone may still wait for pruning; a new touch starts it afresh, with a zero
    // count and `entered` false.
    if (added || pair.gone) {
        const bool aFirst = a.serial < b.serial;
        ColliderState& first = aFirst ? a : b;
        ColliderState& second = aFirst ? b : a;
        pair = Pair{{first.collider, first.slot->ref}, {second.collider, second.slot->ref}};
    }
    // A collider touching two pieces of another counts 2, so the pair stands until both contacts
    // have ended.
    ++pair.touching;
}

void TriggerPairs::Ended(const ColliderState& a, const ColliderState& b) {
    auto it = m_Pairs.find(KeyOf(a, b));
    if (it != m_Pairs.end() && it->second.touching > 0) --it->second.touching;
}

size_t TriggerPairs::Count() const {
    return static_cast<size_t>(
        std::count_if(m_Pairs.begin(), m_Pairs.end(), [](const auto& entry) { return !entry.second.gone; }));
}

void TriggerPairs::Deliver(float dt) {
    // Handlers may end pairs; those are only marked gone, and the map is
    // pruned after the walks, so every walk stays valid.
    for (auto& [key, pair] : m_Pairs) {
        // A pair that began and ended since the last delivery has no touches and never entered, so
        // it is dropped without any callback.
        if (pair.gone || pair.touching > 0) continue;
        // Marked before sending, so a handler that detaches one of these colliders does not
        // collect the same exit again.
        pair.gone = true;
        if (pair.entered) Send(pair, Kind::Exit, dt);
    }
    for (auto& [key, pair] : m_Pairs) {
        if (pair.gone || pair.entered) continue;
        // Set before sending, so a Detach from inside the enter handler already returns an exit
        // for this pair.
        pair.entered = true;
        Send(pair, Kind::Enter, dt);
    }
    // A pair that entered just above gets its first stay in the same delivery.
    for (auto& [key, pair] : m_Pairs) {
        if (pair.gone || !pair.entered || pair.touching == 0) continue;
        Send(pair, Kind::Stay, dt);
    }
    std::erase_if(m_Pairs, [](const auto& entry) { return entry.second.gone; });
}

std::vector<TriggerPairs::Exit> TriggerPairs::Detach(const ColliderState& c) {
    std::vector<Exit> exits;
    for (auto& [key, pair] : m_Pairs) {
        if (pair.gone || (key.first != c.serial && key.second != c.serial)) continue;
        // Only marked, not erased, because a handler may have led here while Deliver is walking
        // the map.
        pair.gone = true;
        if (pair.entered) exits.push_back({pair.a, pair.b});
    }
    return exits;
}

void TriggerPairs::DeliverExits(const std::vector<Exit>& exits) {
    for (const Exit& e : exits) {
        SendTo(e.a, e.b, Kind::Exit, 0);
        SendTo(e.b, e.a, Kind::Exit, 0);
    }
}

void TriggerPairs::Send(const Pair& pair, Kind kind, float dt) {
    // Copies: the pair's entry may be marked gone by the first handler.
    const Party a = pair.a, b = pair.b;
    SendTo(a, b, kind, dt);
    // Reads the live entry, not the copies. Exits skip the check because Deliver marks their pairs
    // gone before sending.
    if (kind != Kind::Exit && pair.gone) return;
    SendTo(b, a, kind, dt);
}

void TriggerPairs::SendTo(const Party& self, const Party& other, Kind kind, float dt) {
    // A live node keeps its components, so the collider pointers are good
    // exactly while the handles resolve. Nodes on their way out hear nothing.
    Node* selfNode = self.node.Get();
    Node* otherNode = other.node.Get();
    if (!selfNode || !otherNode || selfNode->DestroyPending()) return;
    const Contact contact{*self.collider, *other.collider, *otherNode, other.node, otherNode->Tag(),
                          otherNode->Layer()};
    switch (kind) {
        case Kind::Enter:
            NotifyComponents(*selfNode, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(contact); });
            break;
        case Kind::Stay:
            NotifyComponents(*selfNode, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(contact, dt); });
            break;
        case Kind::Exit:
            NotifyComponents(*selfNode, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(contact); });
            break;
    }
}

}  // namespace engine
