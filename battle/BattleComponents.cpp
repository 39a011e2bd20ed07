#include "battle/BattleComponents.h"

#include "battle/controller/MonsterController.h"
#include "battle/controller/PlayerController.h"
#include "battle/damage/DamageMgr.h"
#include "battle/flow/BattleSys.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/hud/GameOverWnd.h"
#include "battle/hud/PlayerCtrlWnd.h"
#include "battle/map/BattleAwardItem.h"
#include "battle/skill/BulletEffectBase.h"
#include "battle/skill/BulletItem.h"
#include "battle/skill/SkillMgr.h"
#include "battle/skill/WarningFXItem.h"
#include "battle/state/StateMgr.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// The view parts every controller binds: the animated sprite and the body
// by path, the bars and labels by name under the fighter.
template <class C>
engine::ComponentDef<C>& ControllerFields(engine::ComponentDef<C>&& def) {
    return def.Field("ani", static_cast<engine::Animator * C::*>(&Controller::ani))
        .Field("ctrl2d", static_cast<engine::RigidBody2D * C::*>(&Controller::ctrl2d))
        .Field("SpriteView", static_cast<engine::SpriteRenderer * C::*>(&Controller::SpriteView))
        .Element("Hp", static_cast<engine::Slider * C::*>(&Controller::Hp))
        .Element("Mp", static_cast<engine::Slider * C::*>(&Controller::Mp), true)
        .Element("NameText", static_cast<engine::Text * C::*>(&Controller::NameText), true)
        .Element("LevelText", static_cast<engine::Text * C::*>(&Controller::LevelText), true);
}

template <class C>
void PlayerLike(engine::ComponentRegistry& r, const char* name) {
    ControllerFields(r.Register<C>(name))
        .Field("daggeratk1fx", static_cast<engine::Node * C::*>(&PlayerController::daggeratk1fx));
}

}  // namespace

void RegisterBattleComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<BattleSys>("BattleSys")
        .Field("playerCtrlWnd", &BattleSys::playerCtrlWnd)
        .Field("gameOverWnd", &BattleSys::gameOverWnd);
    r.Register<PlayerCtrlWnd>("PlayerCtrlWnd");
    r.Register<GameOverWnd>("GameOverWnd");
    r.Register<BattlerMgr>("BattlerMgr");
    r.Register<StateMgr>("StateMgr");
    r.Register<SkillMgr>("SkillMgr");
    r.Register<DamageMgr>("DamageMgr");
    PlayerLike<PlayerController>(r, "PlayerController");
    PlayerLike<SoloPlayerController>(r, "SoloPlayerController");
    PlayerLike<TestController>(r, "TestController");
    ControllerFields(r.Register<MonsterController>("MonsterController"));
    ControllerFields(r.Register<TrapController>("TrapController"));
    r.Register<BulletItem>("BulletItem");
    r.Register<BulletEffectBase>("BulletEffectBase");
    r.Register<DianDaoBullet>("DianDaoBullet");
    r.Register<WarningFXItem>("WarningFXItem");
    r.Register<BattleAwardItem>("BattleAwardItem")
        .Field("IconImage", &BattleAwardItem::IconImage)
        .Field("QualityFx", &BattleAwardItem::QualityFx);
}
