#pragma once
// The touching pairs of colliders where at least one is a trigger, and the
// enter/stay/exit callbacks they make. Box2D's begin/end reports only count
// touches here; callbacks run later, outside the solver, from copies of
// what they need, so handlers may disable, move or destroy anything.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/NodeRef.h"

namespace engine {

class Collider2D;
struct ColliderState;

class TriggerPairs {
public:
    /// One side of a pair as the callbacks see it.
    struct Party {
        Collider2D* collider;
        NodeRef node;
    };
    /// A pair that had entered and now exits.
    struct Exit {
        Party a, b;
    };

    /// Box2D began a touch between fixtures of these two colliders.
    void Began(ColliderState& a, ColliderState& b);
    /// Box2D ended a touch between fixtures of these two colliders.
    void Ended(const ColliderState& a, const ColliderState& b);
    /// After a step: exits of pairs no longer touching, enters of new ones,
    /// then a stay of `dt` seconds for every touching pair, in pair order.
    void Deliver(float dt);
    /// Forgets the collider's pairs and returns the exits they owe.
    std::vector<Exit> Detach(const ColliderState& c);
    /// Delivers exits returned by Detach.
    static void DeliverExits(const std::vector<Exit>& exits);
    /// Forgets every pair without callbacks.
    void Clear() { m_Pairs.clear(); }
    /// Number of pairs touching or owed an exit.
    size_t Count() const;

private:
    using Key = std::pair<uint64_t, uint64_t>;  // serials, lower first
    struct Pair {
        Party a, b;
        int touching = 0;  // fixture contacts; a collider may have several pieces
        bool entered = false;
        // Ended; erased only after Deliver's walks, so handlers may end
        // pairs while the walks go on.
        bool gone = false;
    };
    using Pairs = std::map<Key, Pair>;
    enum class Kind { Enter, Stay, Exit };

    static Key KeyOf(const ColliderState& a, const ColliderState& b);
    /// Delivers to both sides; the second only while the pair still stands
    /// (the first side's handler may have ended it).
    static void Send(const Pair& pair, Kind kind, float dt);
    static void SendTo(const Party& self, const Party& other, Kind kind, float dt);

    Pairs m_Pairs;
};

}  // namespace engine
