#pragma once
// The view and motion of a fighter on its scene object: moves the object,
// faces its sprite the way it goes, drives its animator, shows its bars,
// name and level, floats damage numbers, shows skill effects, scatters loot
// and removes the object after death. Subclasses differ in how they move.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class Animator;
class RigidBody2D;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace engine
class EntityBase;
class ResSvc;
class TimerSvc;
struct SkillCfg;

class Controller : public engine::Component {
public:
    /// Milliseconds a floating number shows.
    static constexpr double kDamageTextMs = 666.6667;
    static constexpr const char* kDamageTextTemplate = "Prefab/UIItem/DamageTextItem";
    static constexpr const char* kAwardItemTemplate = "Prefab/UIItem/BattleAwardItem";

    engine::Animator* ani = nullptr;
    engine::RigidBody2D* ctrl2d = nullptr;
    engine::SpriteRenderer* SpriteView = nullptr;
    engine::Slider* Hp = nullptr;
    engine::Slider* Mp = nullptr;  // optional
    engine::Text* NameText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Node* DamageTextGroup = nullptr;

    /// Takes the services, fills both bars and finds "Canvas/DamageGroup".
    virtual void Init(TimerSvc* timer, ResSvc* res);
    /// The fighter this view shows; cleared by either side when it goes.
    void SetEntity(EntityBase* entity) { m_Entity = entity; }
    void DetachEntity() { m_Entity = nullptr; }
    EntityBase* Entity() const { return m_Entity; }

    virtual void SetBlend(float blend);
    /// Refreshes LastDir from the wanted direction.
    virtual void SetDir();
    virtual void SetRun(bool run);
    virtual void SetAction(int action);
    virtual void SetDie();
    virtual void SetFX(const SkillCfg& skill);
    virtual void SetFlipX(float x);
    virtual void SetHp(float ratio);
    virtual void SetMp(float ratio);
    virtual void SetMessage(const std::string& name, int level);
    /// Translates the object by the wanted direction for one frame.
    virtual void SetMove();
    /// Scatters `items` (item id -> count) as pick-ups around the fighter.
    virtual void CreatItem(const std::map<int, int>& items);
    virtual void SetLingCaoUI(int) {}
    virtual void SetLingMuUI(int) {}
    /// The point one unit ahead along the last movement direction.
    virtual engine::Vec2 GetMoveDir();
    virtual void SetCurrentRound(bool) {}

    /// Colours the health bar and the ring under the fighter by its side, so
    /// friend and foe read apart at a glance.
    void SetSide(EntityType side);
    /// Uses the look `look` (its pictures under "Art/Sprite/<look>/", its animator "Anim/<look>").
    void SetLook(const std::string& look);

    engine::Vec2 Dir() const { return dir; }
    /// Sets the wanted direction (any length); zero stops the fighter.
    void Dir(engine::Vec2 value);
    float MoveSpeed() const { return moveSpeed; }
    void MoveSpeed(float value) { moveSpeed = value; }
    void SetSkillMoveState(bool on, float speed);
    /// Floats `count` above the fighter: red for damage, green for healing.
    void ShowDamageText(BulletEffect effect, float count);

    bool IsMove() const { return isMove; }
    bool SkillMove() const { return skillMove; }
    engine::Vec2 LastDirection() const { return LastDir; }
    /// The floating numbers made so far (shown or waiting for reuse).
    size_t DamageTextCount() const { return DamageTextDic.size(); }

    void OnDestroy() override;

protected:
    /// The text of a floating number: the count in seven significant digits, coloured by effect.
    static std::string DamageText(BulletEffect effect, float count);
    void StopBody();
    void Translate(engine::Vec2 delta);

    bool isMove = false;
    engine::Vec2 dir{};
    float moveSpeed = 0;
    bool skillMove = false;
    float skillMoveSpeed = 0;
    engine::Vec2 LastDir{};
    TimerSvc* timerSvc = nullptr;
    ResSvc* resSvc = nullptr;
    std::map<std::string, engine::NodeRef> fxDic;
    std::vector<std::pair<engine::NodeRef, bool>> DamageTextDic;  // number -> in use

private:
    EntityBase* m_Entity = nullptr;
};
