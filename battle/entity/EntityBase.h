#pragma once
// A fighter in a battle: a plain logic object paired with the view component
// on its scene object (its Controller). It holds the side, level, attribute
// record, skills with their cooldowns and the state of its four-state
// machine; it answers the targeting questions of skills, bullets and the AI,
// and knows what its death means. BattlerMgr creates, registers and drives
// it; it lives until the next battle starts, so timers and bullets hold it
// through weak references.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "battle/damage/DamageUnit.h"
#include "battle/entity/SkillData.h"
#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/Records.h"

class BattlerMgr;
class StateMgr;
class SkillMgr;
class DamageMgr;
class Controller;
struct AttributeCfg;
struct SkillCfg;

class EntityBase : public std::enable_shared_from_this<EntityBase> {
public:
    /// Distance within which the player-side fighters find their target.
    static constexpr float kTargetRange = 10.0f;

    virtual ~EntityBase();

    AniState currentAniState = AniState::None;
    BattlerMgr* battlerMgr = nullptr;
    StateMgr* stateMgr = nullptr;
    SkillMgr* skillMgr = nullptr;
    DamageMgr* damageMgr = nullptr;
    Controller* controller = nullptr;  // none for traps; cleared when the view goes
    DamageUnit damageUnit;
    EntityType m_EntityType = EntityType::Enemy;
    std::vector<SkillData> skillDataList;
    int32_t Level = -1;
    std::optional<NetWork::CharacterBattleItem> CharacterBattleItem;
    bool canControl = true;  // the player's movement input is accepted
    bool isAction = false;   // a skill animation plays: Move is refused
    bool IsSkill = false;    // a skill that forbids moving is cast: the AI stays put
    bool CanReduceMask = false;
    /// The scene object the fighter is registered under.
    engine::NodeRef obj;

    virtual void Init() {}
    /// Spends the skill's mana and starts its cast; false (nothing spent)
    /// while another cast plays or once the fighter has fallen.
    virtual bool Attack(const SkillCfg& skill);
    virtual void SetBlend(float blend);
    virtual void SetRun(bool run);
    virtual void SetDir(engine::Vec2 dir);
    virtual void SetMoveSpeed(float speed);
    /// The vector to the fighter GetTarget finds, zero without one (every
    /// fighter that decides asks it so; the rest never do).
    virtual engine::Vec2 CalcTargetDir();
    virtual void SetAction(int action);
    virtual void SetBattleProps(const AttributeCfg& row);
    virtual void RefreshUI(BulletEffect effect, float count);
    virtual void SetDie();
    virtual void SetFX(const SkillCfg& skill);
    virtual void AttackEffect(int skillID);
    virtual engine::Vec2 GetDirInput() { return {}; }
    virtual engine::Vec2 GetMoveDir();
    /// Whether `other` is a registered fighter of the asked side, relative to
    /// this one: Teammate = this fighter's own side, Enemy = the other side.
    virtual bool GetEntityType(const engine::Node* other, EntityType asked);
    virtual EntityBase* GetTarget();
    virtual EntityBase* GetTeammate() { return nullptr; }
    /// The decision step, every frame of a battle under way (`dt` seconds).
    virtual void TickAILogic(float /*dt*/) {}
    virtual SkillData* ReleaseSkillLogic();
    virtual bool GetAutoSkillTarget(const SkillCfg& skill);
    virtual EntityBase* GetBulletTarget(engine::Vec2 from, SkillTargetType target, GetTargetType pick,
                                        float range);
    virtual void CalcSkillCD(float dt);
    virtual void SetSkillStage(SkillData& skill);
    virtual engine::Vec2 GetRandomPointInCircle(float radius);

    /// A skill in the next button slot, automatic as its row says (a monster's always).
    SkillData& AddSkill(const SkillCfg& cfg, bool isMonster);
    /// Attack with `skill` and, when the cast began, its cooldown.
    bool Cast(SkillData& skill);
    void Move();
    void Idle();
    void Die();
    void SetSkillMoveState(bool on, float speed);
    float CalAttribute(BattleAttributeType type) const { return damageUnit.CalAttribute(type); }

    /// Where the fighter stands (x, y); where it last stood once its object is gone.
    engine::Vec2 Position() const;
    /// The fighter's scene object, or null once it is gone.
    engine::Node* Object() const { return obj.Get(); }
    /// True until the fighter has died.
    bool Alive() const { return currentAniState != AniState::Die; }
    /// The fighters of this fighter's own side, and of the other side (empty
    /// for a fighter of neither side).
    const std::vector<EntityBase*>& OwnSide() const;
    const std::vector<EntityBase*>& OtherSide() const;
    /// Name and level labels of the view.
    void SetMessage(const std::string& name);

protected:
    /// Nearest fighter of `list` within `range` of this one; the earlier wins a tie.
    EntityBase* Nearest(const std::vector<EntityBase*>& list, float range) const;
    /// The candidates of step 1 of the automatic choice.
    virtual bool IsAutoCandidate(const SkillData& skill) const;
    /// The smallest release range of the fighter's skills (99999 without any).
    float ShortestSkillRange() const;
    /// Steers toward `point` (a direction of any length).
    void WalkTo(engine::Vec2 point) { SetDir(point - Position()); }
    /// Counts `dt` toward the next decision; true when the step is due.
    bool DecisionDue(float dt, float checkTime, float& counter);
    /// A skill per group of a monster's skill text.
    void LoadMonsterSkills(const std::string& skillText);

private:
    mutable engine::Vec2 m_LastPosition{};
};
