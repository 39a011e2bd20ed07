#pragma once
// Inside the physics module: the Box2D objects behind the components, and
// the guarded delivery of physics callbacks to a node's components. Only
// engine/physics includes this header.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {

class Collider2D;
class RigidBody2D;
struct BodySlot;

/// One live collider: its fixtures and what they were built from.
struct ColliderState {
    Collider2D* collider = nullptr;
    BodySlot* slot = nullptr;
    /// Increasing per registration, so a re-enabled collider is a new party.
    uint64_t serial = 0;
    std::vector<b2Fixture*> fixtures;
    Affine builtToBody{};
    uint32_t builtVersion = 0;
    bool builtTrigger = false;
    int layer = 0;
    /// Node of the RigidBody2D the collider belongs to (own node or nearest
    /// ancestor with one), or null; colliders of one body never touch.
    const Node* owner = nullptr;
};

/// The body of one node: explicit (a RigidBody2D) or implicit (colliders
/// only: static until code moves the node, then dynamic).
struct BodySlot {
    Node* node = nullptr;
    NodeRef ref;
    b2Body* body = nullptr;
    RigidBody2D* rigid = nullptr;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    bool warnedBadPose = false;  // told once until the node's pose is sound again
};

/// Calls `fn(component)` for every awoken component of `node` (those there
/// when the delivery starts), each through GuardedCall.
template <class F>
void NotifyComponents(Node& node, const char* hook, F&& fn) {
    const size_t count = node.Components().size();
    for (size_t i = 0; i < count && i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (!c.Awoken()) continue;
        GuardedCall([&] { return std::string(hook) + " on " + node.Path(); }, [&] { fn(c); });
    }
}

}  // namespace engine
