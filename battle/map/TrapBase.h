#pragma once
// The traps of a battle map. A trap is an object with a trigger area whose
// hits come from a trap fighter the map set-up makes for it; whatever it
// touches, it hurts only the player. Ground fire burns in cycles; a rolling
// blade runs back and forth between its start and an end point.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Node;
}  // namespace engine
class BulletEffectBase;
class EntityTrap;
struct JiGuanCfg;

class TrapBase : public engine::Component {
public:
    int TrapID = 0;
    /// The trap's place on the map: the key of its mechanism row.
    int TrapPosition = 0;
    bool IsAction = true;
    /// Seconds before it first acts (from the row).
    float DelayTime = 0;
    int Level = -1;

    EntityTrap* m_Entity = nullptr;
    float m_CurrentDelayTime = 0;
    BulletEffectBase* m_BulletEffect = nullptr;
    const JiGuanCfg* m_JiGuanCfg = nullptr;

    /// Takes the map's row and the fighter behind its hits; the trap acts from then on.
    virtual void InitJiGuan(const JiGuanCfg& row, EntityTrap& entity);
    /// One frame of the trap's own motion or cycle.
    virtual void MoveTrap(float /*dt*/) {}

    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
};

/// Ground fire: after the delay, burns LifeTime seconds, pauses IntervalTime
/// seconds, and again; it hurts only while burning.
class DiHuoItem : public TrapBase {
public:
    /// The flames, shown while burning.
    engine::Node* ImageGroupObj = nullptr;
    float IntervalTime = 0;
    float LifeTime = 1;

    void InitJiGuan(const JiGuanCfg& row, EntityTrap& entity) override;
    void MoveTrap(float dt) override;
    void Start() override;
    bool Burning() const { return m_Burning; }

private:
    void SetBurning(bool burning);

    float m_IntervalCount = 0;
    float m_LifeCount = 0;
    bool m_Burning = false;
    engine::BoxCollider2D* m_Collider = nullptr;
};

/// Rolling blade: runs to EndPosition and back at MoveSpeed units per second.
class GunDaoItem : public TrapBase {
public:
    static constexpr float kTurnDistance = 0.1f;

    engine::Node* EndPosition = nullptr;
    float MoveSpeed = 1;

    void InitJiGuan(const JiGuanCfg& row, EntityTrap& entity) override;
    void MoveTrap(float dt) override;
    void Start() override;

private:
    engine::Vec2 m_StartPosition{};
    engine::Vec2 m_EndPosition{};
    bool m_Back = false;
};
