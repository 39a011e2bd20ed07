/*
 * Tells the component registry which battle classes exist and which of their members can be bound,
 * each under a text key. RegisterBattleComponents() is the entry point; it opens one chain per
 * class with Register() and adds members with Field() or Element(). Template helpers hold the
 * lists that related controllers, traps and doors have in common, so a member added there reaches
 * each class that uses the helper. The class headers are needed in full because the code forms
 * pointers to members.
 */
#include "battle/BattleComponents.h"

#include "battle/controller/MonsterController.h"
#include "battle/controller/PlayerController.h"
#include "battle/damage/DamageMgr.h"
#include "battle/flow/BattleSys.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/hud/CameraManager.h"
#include "battle/hud/GameOverWnd.h"
#include "battle/hud/PlayerCtrlWnd.h"
#include "battle/hud/SkillButtonItem.h"
#include "battle/map/BattleAwardItem.h"
#include "battle/map/BattleMapMgr.h"
#include "battle/map/CarItem.h"
#include "battle/map/DoorItems.h"
#include "battle/map/JiGuanItems.h"
#include "battle/map/KuangShiItem.h"
#include "battle/map/MaskItem.h"
#include "battle/map/MonsterCageItem.h"
#include "battle/map/TrapBase.h"
#include "battle/skill/BulletEffectBase.h"
#include "battle/skill/BulletItem.h"
#include "battle/skill/SkillMgr.h"
#include "battle/skill/WarningFXItem.h"
#include "battle/state/StateMgr.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// The view parts every controller binds: the animated sprite and the body
// by path, the bars and labels by name under the fighter.
template <class C>
engine::ComponentDef<C>& ControllerFields(engine::ComponentDef<C>&& def) {
    // &Controller::ani is a pointer to a member of Controller; the cast turns it into one of C,
    // the class this definition is for, so C has to derive from Controller. The definition comes
    // in as an rvalue, so the returned reference is meant for use within the same statement, as
    // the callers do.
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
    // Adds the shared view parts first and goes on from the returned reference. MonsterController
    // and TrapController call ControllerFields() directly and so have no daggeratk1fx entry.
    ControllerFields(r.Register<C>(name))
        .Field("daggeratk1fx", static_cast<engine::Node * C::*>(&PlayerController::daggeratk1fx));
}

// The fields every trap shares, on the trap class C.
template <class C>
engine::ComponentDef<C>& TrapFields(engine::ComponentDef<C>&& def) {
    // The members are reached through TrapBase, and the casts let the same list serve TrapBase
    // itself, DiHuoItem and GunDaoItem. A key added here is registered for all three.
    return def.Field("TrapID", static_cast<int C::*>(&TrapBase::TrapID))
        .Field("TrapPosition", static_cast<int C::*>(&TrapBase::TrapPosition))
        .Field("IsAction", static_cast<bool C::*>(&TrapBase::IsAction))
        .Field("DelayTime", static_cast<float C::*>(&TrapBase::DelayTime))
        .Field("Level", static_cast<int C::*>(&TrapBase::Level));
}

// The progress fill every door shares, bound by name when not set.
template <class C>
engine::ComponentDef<C>& DoorFields(engine::ComponentDef<C>&& def) {
    // JinDu_Image is reached through StandDoorItem, so a class passed here has to derive from it.
    return def.Element("JinDu_Image", static_cast<engine::Image * C::*>(&StandDoorItem::JinDu_Image));
}

void RegisterMapComponents(engine::ComponentRegistry& r) {
    r.Register<BattleMapMgr>("BattleMapMgr")
        .Field("ChangePosition", &BattleMapMgr::ChangePosition)
        .Field("BulletGroupObj", &BattleMapMgr::BulletGroupObj)
        .Field("MonsterCageObj", &BattleMapMgr::MonsterCageObj)
        .Field("TrapGroupObj", &BattleMapMgr::TrapGroupObj)
        .Field("TrapList", &BattleMapMgr::TrapList)
        .Field("KuangShiItems", &BattleMapMgr::KuangShiItems)
        .Field("ViewMin", &BattleMapMgr::ViewMin)
        .Field("ViewMax", &BattleMapMgr::ViewMax);
    // The key is separate from the C++ name: "EntityType" is bound to m_EntityType. Renaming a
    // member can leave its key alone, while a changed key no longer matches content that uses the
    // old one.
    r.Register<MonsterCageItem>("MonsterCageItem")
        .Field("CageID", &MonsterCageItem::CageID)
        .Field("Position", &MonsterCageItem::Position)
        .Field("WarnRange", &MonsterCageItem::WarnRange)
        .Field("EntityType", &MonsterCageItem::m_EntityType)
        .Field("IsAction", &MonsterCageItem::IsAction)
        .Field("CageRange", &MonsterCageItem::CageRange)
        .Field("MonsterImage", &MonsterCageItem::MonsterImage);
    // TrapBase is registered in its own right; the two traps below add one entry each after the
    // shared ones.
    TrapFields(r.Register<TrapBase>("TrapBase"));
    TrapFields(r.Register<DiHuoItem>("DiHuoItem")).Field("ImageGroupObj", &DiHuoItem::ImageGroupObj);
    TrapFields(r.Register<GunDaoItem>("GunDaoItem")).Field("EndPosition", &GunDaoItem::EndPosition);
    // This class is registered without TrapFields(), so it has none of the trap keys. Its "Image"
    // key is also used for MaskItem, where it is bound to that class's own member.
    r.Register<KuangShiItem>("KuangShiItem")
        .Field("GroupID", &KuangShiItem::GroupID)
        .Field("Image", &KuangShiItem::Image)
        .Field("HpSlider", &KuangShiItem::HpSlider);
    r.Register<ActivateJiGuanItem>("ActivateJiGuanItem")
        .Field("JiGuanIDList", &ActivateJiGuanItem::JiGuanIDList)
        .Field("OffObj", &ActivateJiGuanItem::OffObj)
        .Field("OnObj", &ActivateJiGuanItem::OnObj);
    r.Register<ZhangAiItem>("ZhangAiItem").Field("JiGuanID", &ZhangAiItem::JiGuanID);
    r.Register<CarItem>("CarItem")
        .Field("CardPath", &CarItem::CardPath)
        .Field("MoveSpeed", &CarItem::MoveSpeed)
        .Field("IsAction", &CarItem::IsAction);
    DoorFields(r.Register<BattleDoorItem>("BattleDoorItem"));
    DoorFields(r.Register<FuBenDoorItem>("FuBenDoorItem")).Field("FuBenID", &FuBenDoorItem::FuBenID);
    r.Register<MaskItem>("MaskItem").Field("Image", &MaskItem::Image);
}

}  // namespace

void RegisterBattleComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<BattleSys>("BattleSys")
        .Field("playerCtrlWnd", &BattleSys::playerCtrlWnd)
        .Field("gameOverWnd", &BattleSys::gameOverWnd);
    // JoystickElements() gets the fresh definition first and returns one that the chain continues
    // on, so the window's own elements are added after whatever it registers.
    FloatingJoystick::JoystickElements(r.Register<PlayerCtrlWnd>("PlayerCtrlWnd"))
        .Element("TaskTipText", &PlayerCtrlWnd::TaskTipText)
        .Element("SkillGroupObj", &PlayerCtrlWnd::SkillGroupObj)
        .Element("YiJianToggle", &PlayerCtrlWnd::YiJianToggle)
        .Element("YiJianTipText", &PlayerCtrlWnd::YiJianTipText)
        .Element("GetSkill_InputField", &PlayerCtrlWnd::GetSkill_InputField)
        .Element("GetSkillButton", &PlayerCtrlWnd::GetSkillButton);
    // Element() binds by name, so a key such as "SkiillImage" has to keep its odd spelling for as
    // long as the content uses it.
    r.Register<SkillButtonItem>("SkillButtonItem")
        .Element("imgTouch", &SkillButtonItem::imgTouch)
        .Element("SkiillImage", &SkillButtonItem::SkiillImage)
        .Element("CountDownMaskImage", &SkillButtonItem::CountDownMaskImage)
        .Element("CountDownText", &SkillButtonItem::CountDownText)
        .Element("ToggleGroupObj", &SkillButtonItem::ToggleGroupObj)
        .Element("AutoToggle", &SkillButtonItem::AutoToggle)
        .Element("UnAutoToggle", &SkillButtonItem::UnAutoToggle)
        .Element("AutoTipObj", &SkillButtonItem::AutoTipObj)
        .Element("UnAutoTipObj", &SkillButtonItem::UnAutoTipObj)
        .Element("ConsumeMaskObj", &SkillButtonItem::ConsumeMaskObj)
        .Element("PinJieText", &SkillButtonItem::PinJieText)
        .Element("ReleaseSkillButton", &SkillButtonItem::ReleaseSkillButton);
    r.Register<GameOverWnd>("GameOverWnd")
        .Element("CloseButton", &GameOverWnd::CloseButton)
        .Element("SuccessImage", &GameOverWnd::SuccessImage)
        .Element("FailImage", &GameOverWnd::FailImage)
        .Element("AwardGroupObj", &GameOverWnd::AwardGroupObj)
        .Element("GetItemGroupContent", &GameOverWnd::GetItemGroupContent);
    // These five are registered by name alone; a member of theirs that content should set would
    // need a Field() or Element() call here.
    r.Register<CameraManager>("CameraManager");
    r.Register<BattlerMgr>("BattlerMgr");
    r.Register<StateMgr>("StateMgr");
    r.Register<SkillMgr>("SkillMgr");
    r.Register<DamageMgr>("DamageMgr");
    // C++ gives no portable class name from a template argument, so the name is passed as text
    // too; keep the two in step.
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
    // The map classes have a function of their own in the unnamed namespace, so this call is what
    // gets them registered.
    RegisterMapComponents(r);
}
