/*
 * Keeps the body settings in the component and passes them on to a Box2D body while one exists.
 * `m_Slot` separates the two cases: when it is null the setters only store, otherwise they also
 * write through at once.
 */
#include "engine/physics/RigidBody2D.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

RigidBody2D::~RigidBody2D() {
    if (m_Slot)
        if (Physics2D* physics = Physics2D::Current()) physics->RemoveBody(*this);
}

void RigidBody2D::SetType(BodyType type) {
    m_Type = type;
    if (m_Slot) Physics2D::Current()->ApplyBodySettings(*this);
}

Vec2 RigidBody2D::Velocity() const {
    if (!m_Slot) return m_Velocity;
    const b2Vec2 v = m_Slot->body->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetVelocity(Vec2 unitsPerSec) {
    m_Velocity = unitsPerSec;
    if (m_Slot) m_Slot->body->SetLinearVelocity(b2Vec2(unitsPerSec.x, unitsPerSec.y));
}

void RigidBody2D::SetLinearDamping(float perSec) {
    // A negative damping would make the body gain speed, so -2 is stored as 0.
    m_LinearDamping = std::max(0.0f, perSec);
    if (m_Slot) m_Slot->body->SetLinearDamping(m_LinearDamping);
}

void RigidBody2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Current()) physics->AddBody(*this);
}

void RigidBody2D::OnDisable() {
    if (m_Slot) Physics2D::Current()->RemoveBody(*this);
}

}  // namespace engine
