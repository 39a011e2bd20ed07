#include "engine/physics/TriggerPairs.h"

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

TriggerPairs::Key TriggerPairs::KeyOf(const ColliderState& a, const ColliderState& b) {
    return a.serial < b.serial ? Key{a.serial, b.serial} : Key{b.serial, a.serial};
}

void TriggerPairs::Began(ColliderState& a, ColliderState& b) {
    const Key key = KeyOf(a, b);
    auto [it, added] = m_Pairs.try_emplace(key);
    if (added) {
        const bool aFirst = a.serial < b.serial;
        ColliderState& first = aFirst ? a : b;
        ColliderState& second = aFirst ? b : a;
        it->second.a = {first.collider, first.slot->ref};
        it->second.b = {second.collider, second.slot->ref};
    }
    ++it->second.touching;
}

void TriggerPairs::Ended(const ColliderState& a, const ColliderState& b) {
    auto it = m_Pairs.find(KeyOf(a, b));
    if (it != m_Pairs.end() && it->second.touching > 0) --it->second.touching;
}

void TriggerPairs::Deliver(float dt) {
    if (m_Pairs.empty()) return;
    m_Keys.clear();
    for (const auto& entry : m_Pairs) m_Keys.push_back(entry.first);
    // Each pass looks the pair up again: an earlier handler may have ended it.
    for (const Key& key : m_Keys) {
        auto it = m_Pairs.find(key);
        if (it == m_Pairs.end() || it->second.touching > 0) continue;
        const Pair pair = it->second;
        m_Pairs.erase(it);
        if (pair.entered) Send(key, pair, Kind::Exit, dt);
    }
    for (const Key& key : m_Keys) {
        auto it = m_Pairs.find(key);
        if (it == m_Pairs.end() || it->second.entered) continue;
        it->second.entered = true;
        Send(key, it->second, Kind::Enter, dt);
    }
    for (const Key& key : m_Keys) {
        auto it = m_Pairs.find(key);
        if (it == m_Pairs.end() || !it->second.entered || it->second.touching == 0) continue;
        Send(key, it->second, Kind::Stay, dt);
    }
}

std::vector<TriggerPairs::Exit> TriggerPairs::Detach(const ColliderState& c) {
    std::vector<Exit> exits;
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        if (it->first.first != c.serial && it->first.second != c.serial) {
            ++it;
            continue;
        }
        if (it->second.entered) exits.push_back({it->second.a, it->second.b});
        it = m_Pairs.erase(it);
    }
    return exits;
}

void TriggerPairs::DeliverExits(const std::vector<Exit>& exits) {
    for (const Exit& e : exits) {
        SendTo(e.a, e.b, Kind::Exit, 0);
        SendTo(e.b, e.a, Kind::Exit, 0);
    }
}

void TriggerPairs::Send(const Key& key, Pair pair, Kind kind, float dt) {
    SendTo(pair.a, pair.b, kind, dt);
    if (kind != Kind::Exit && !m_Pairs.contains(key)) return;
    SendTo(pair.b, pair.a, kind, dt);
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
