#pragma once
// Content names of the physics components.
namespace engine {

/// Registers "RigidBody2D" (bodyType, velocity, linearDamping) and the colliders
/// "BoxCollider2D" (size), "CircleCollider2D" (radius) and
/// "PolygonCollider2D" (points), each with offset, isTrigger and enabled.
void RegisterPhysicsComponents();

}  // namespace engine
