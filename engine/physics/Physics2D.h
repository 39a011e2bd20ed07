#pragma once
// 2-D physics of the world: Box2D bodies behind RigidBody2D and Collider2D
// components, stepped at the fixed rate, with trigger enter/stay/exit and
// world pointer events delivered to the nodes' components.
//
// A step: every body takes its node's pose (a node moved by code carries its
// colliders along), the solver runs, Dynamic and Kinematic RigidBody2D nodes
// take their bodies' positions, then the trigger callbacks run: exits, then
// enters, then a stay for every touching pair. A collider that leaves (node
// deactivated or destroyed, collider disabled) delivers its exits at once.
// Callbacks never run inside the solver.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class Camera2D;
class Collider2D;
class RigidBody2D;

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// One fixed step of `dt` seconds: node poses to bodies, the solver,
    /// bodies back to nodes, then the trigger callbacks.
    void Step(float dt);
    /// World pointer enter/exit/up-as-button for this frame's pointer.
    void ProcessPointer(const Input& input, const Camera2D* camera);

    /// Whether colliders on layers `a` and `b` (0..31) meet; all pairs do
    /// until told otherwise.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    /// Live colliders containing the world point, on layers in `layerMask`
    /// (bit n = layer n), in the order they went live.
    std::vector<Collider2D*> OverlapPoint(Vec2 world, uint32_t layerMask = ~0u);

    /// Number of bodies, and of trigger pairs touching (for tests and benchmarks).
    size_t BodyCount() const;
    size_t TriggerPairCount() const;

    /// The physics of the running app.
    static Physics2D* Current();

private:
    friend class Collider2D;
    friend class RigidBody2D;
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool deliverExits);
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void ApplyBodySettings(RigidBody2D& body);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
