#pragma once
// A simulated body for the node: moved by its velocity (Dynamic, Kinematic)
// or not at all (Static), with no gravity and no rotation. Code may still
// move the node; the body follows it before the next step, and after the
// step a Dynamic or Kinematic body writes its position back to the node.
// The node's colliders (and those of descendants without a body of their
// own) never touch each other.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodySlot;

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody2D : public Component {
public:
    ~RigidBody2D() override;

    BodyType Type() const { return m_Type; }
    /// Changes the kind of body; takes effect at once.
    void SetType(BodyType type);
    /// Linear velocity in world units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 unitsPerSec);
    /// Velocity loss per second (0 = none).
    float LinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float perSec);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend void RegisterPhysicsComponents();

    BodyType m_Type = BodyType::Dynamic;
    Vec2 m_Velocity{};  // until the body exists, and read back when it goes
    float m_LinearDamping = 0;
    BodySlot* m_Slot = nullptr;
};

}  // namespace engine
