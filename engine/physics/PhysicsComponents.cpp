/*
 * Binds the names used in content to the fields of the rigid body and the three collider classes.
 * The fields that colliders share go through one lambda, which adds them to a definition and
 * returns it, so each collider chains its own shape field behind them.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The fields every collider shares (a lambda, to keep this function's access).
    auto colliderFields = [](auto def) {
        // The type of `def` depends on the lambda's argument, so `template` is needed for
        // `Field<...>` to be read as a template call.
        return def.template Field<Vec2>("offset", &Collider2D::m_Offset)
            .template Field<bool>("isTrigger", &Collider2D::m_IsTrigger)
            .template Field<bool>("enabled", &Collider2D::m_Enabled);
    };
    registry.Register<RigidBody2D>("RigidBody2D")
        .Enum("bodyType", &RigidBody2D::m_Type,
              {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}})
        .Field("velocity", &RigidBody2D::m_Velocity)
        .Field("linearDamping", &RigidBody2D::m_LinearDamping);
    colliderFields(registry.Register<BoxCollider2D>("BoxCollider2D")).Field("size", &BoxCollider2D::m_Size);
    colliderFields(registry.Register<CircleCollider2D>("CircleCollider2D")).Field("radius", &CircleCollider2D::m_Radius);
    colliderFields(registry.Register<PolygonCollider2D>("PolygonCollider2D")).Field("points", &PolygonCollider2D::m_Points);
}

}  // namespace engine
