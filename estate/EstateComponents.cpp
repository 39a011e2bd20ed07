/*
 * Tells the component registry which estate classes content can create and which of their members
 * it can fill. Each Register call opens an entry under a class name, and the chained Field and
 * Element calls tie a content key to a member pointer. The compiler checks the member pointers but
 * not the strings, so a renamed member fails to build while a changed key simply stops matching
 * the content written for it. The function has to run before content naming these classes is
 * loaded.
 */
#include "estate/EstateComponents.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "cultivation/hall/DaDianWnd.h"
#include "estate/alchemy/ChooseLianDanWnd.h"
#include "estate/alchemy/LianDanFangItem.h"
#include "estate/alchemy/LianDanFangWnd.h"
#include "shell/item/ItemGroup.h"
#include "estate/building/BuildCharacterItem.h"
#include "estate/building/BuildingClickItem.h"
#include "estate/building/BuildingEnterItem.h"
#include "estate/building/ZongMenBuildingItem.h"
#include "estate/door/ChuanSongZhenItem.h"
#include "estate/door/DongFuDoorItem.h"
#include "estate/fx/DOMove.h"
#include "estate/fx/MoveEffectItem.h"
#include "estate/plot/PlotManager.h"
#include "estate/plot/PlotUnLockItem.h"
#include "estate/production/CangKuItem.h"
#include "estate/production/LingCaoItem.h"
#include "estate/production/LingMuItem.h"
#include "estate/production/LingShuItem.h"
#include "estate/production/LingTianItem.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "estate/walker/YangChengController.h"
#include "estate/window/ChuanSongZhenWnd.h"

void RegisterEstateComponents() {
    // Bound by reference so that the entries go into the shared registry and not into a local
    // copy.
    auto& r = engine::ComponentRegistry::Instance();
    // These keys refer to windows that are components themselves; ChuanSongZhenWnd, LianDanFangWnd
    // and ChooseLianDanWnd get their own entries further down.
    r.Register<BuildingSys>("BuildingSys")
        .Field("chuanSongZhenWnd", &BuildingSys::chuanSongZhenWnd)
        .Field("lianDanFangWnd", &BuildingSys::lianDanFangWnd)
        .Field("chooseLianDanWnd", &BuildingSys::chooseLianDanWnd)
        .Field("daDianWnd", &BuildingSys::daDianWnd);
    // Keys repeat the members' spelling exactly, including the lower-case start of lingShuItems
    // among capitalised neighbours. Keep that when adding one.
    r.Register<YangChengMgr>("YangChengMgr")
        .Field("MoveEffectGroup", &YangChengMgr::MoveEffectGroup)
        .Field("ShopLevelText", &YangChengMgr::ShopLevelText)
        .Field("LianDanFangItems", &YangChengMgr::LianDanFangItems)
        .Field("lingShuItems", &YangChengMgr::lingShuItems)
        .Field("CangKuItems", &YangChengMgr::CangKuItems)
        .Field("PlotManagers", &YangChengMgr::PlotManagers)
        .Field("LingTianItems", &YangChengMgr::LingTianItems);
    using C = YangChengController;
    // The casts are needed for members declared in Controller: even &C::ani would have the type
    // "member of Controller", and template argument deduction doesn't convert it to "member of C".
    // The cast makes that conversion explicit. Members declared in YangChengController itself need
    // none. To expose another inherited member, add a cast with its exact type.
    r.Register<C>("YangChengController")
        .Field("ani", static_cast<engine::Animator* C::*>(&Controller::ani))
        .Field("ctrl2d", static_cast<engine::RigidBody2D* C::*>(&Controller::ctrl2d))
        .Field("SpriteView", static_cast<engine::SpriteRenderer* C::*>(&Controller::SpriteView))
        .Element("NameText", static_cast<engine::Text* C::*>(&Controller::NameText), true)
        .Field("daggeratk1fx", &C::daggeratk1fx)
        .Element("LingCaoItemObj", &C::LingCaoItemObj)
        .Element("LingCaoCountText", &C::LingCaoCountText)
        .Element("KuangShiItemObj", &C::KuangShiItemObj)
        .Element("KuangSHiCountText", &C::KuangSHiCountText)
        .Element("LingMuItemObj", &C::LingMuItemObj)
        .Element("LingMuCountText", &C::LingMuCountText);
    r.Register<DongFuDoorItem>("DongFuDoorItem").Element("JinDu_Image", &DongFuDoorItem::JinDu_Image);
    // Has no content fields, but still needs its entry so that content can name the class. The
    // same goes for the other bare Register calls below.
    r.Register<ChuanSongZhenItem>("ChuanSongZhenItem");
    r.Register<ChuanSongZhenWnd>("ChuanSongZhenWnd")
        .Element("Content", &ChuanSongZhenWnd::Content)
        .Element("MaskCloseButton", &ChuanSongZhenWnd::MaskCloseButton);
    // BuildingType is also a key of BuildingEnterItem and ZongMenBuildingItem. Each entry binds
    // its own class's member, so setting one has no effect on the others.
    r.Register<BuildCharacterItem>("BuildCharacterItem")
        .Field("CharacterObj", &BuildCharacterItem::CharacterObj)
        .Field("BuildingType", &BuildCharacterItem::BuildingType);
    // A member's name doesn't tell which call binds it: CharacterObj above goes through Field,
    // while InteractObj, OpenDoorObj and ClickObj here go through Element.
    r.Register<BuildingEnterItem>("BuildingEnterItem")
        .Field("BuildingType", &BuildingEnterItem::BuildingType)
        .Field("OpenDoorTime", &BuildingEnterItem::OpenDoorTime)
        .Field("IsNeedAni", &BuildingEnterItem::IsNeedAni)
        .Element("InteractObj", &BuildingEnterItem::InteractObj)
        .Element("OpenDoorObj", &BuildingEnterItem::OpenDoorObj)
        .Element("ClickObj", &BuildingEnterItem::ClickObj);
    r.Register<BuildingClickItem>("BuildingClickItem");
    r.Register<ZongMenBuildingItem>("ZongMenBuildingItem").Field("BuildingType", &ZongMenBuildingItem::BuildingType);
    r.Register<MoveEffectItem>("MoveEffectItem");
    // Content has to spell this key as "Targer"; changing the string means changing the content
    // with it.
    r.Register<DOMove>("DOMove").Field("Targer", &DOMove::Targer);
    r.Register<LianDanFangItem>("LianDanFangItem");
    // Every part of this window is bound through Element; it has no plain Field values.
    r.Register<LianDanFangWnd>("LianDanFangWnd")
        .Element("MaskCloseButton", &LianDanFangWnd::MaskCloseButton)
        .Element("CloseButton", &LianDanFangWnd::CloseButton)
        .Element("ChooseButton", &LianDanFangWnd::ChooseButton)
        .Element("DanYaoItemObj", &LianDanFangWnd::DanYaoItemObj)
        .Element("QualityImage", &LianDanFangWnd::QualityImage)
        .Element("ItemImage", &LianDanFangWnd::ItemImage)
        .Element("NameNumText", &LianDanFangWnd::NameNumText)
        .Element("LianDanSlider", &LianDanFangWnd::LianDanSlider)
        .Element("TimeText", &LianDanFangWnd::TimeText)
        .Element("LianDanTipText", &LianDanFangWnd::LianDanTipText)
        .Element("LianDanOverTipObj", &LianDanFangWnd::LianDanOverTipObj);
    using W = ChooseLianDanWnd;
    // ChooseLianDanWnd::Start adds listeners to the buttons, toggles and slider directly, so these
    // members must be filled before it runs. &W::ItemGroup names the window's member, not the
    // class of the same name.
    r.Register<W>("ChooseLianDanWnd")
        .Element("MaskCloseButton", &W::MaskCloseButton)
        .Element("XiuWeiToggle", &W::XiuWeiToggle)
        .Element("DuJieToggle", &W::DuJieToggle)
        .Element("DanYaoGroupContent", &W::DanYaoGroupContent)
        .Element("CloseButton", &W::CloseButton)
        .Element("ItemGroup", &W::ItemGroup)
        .Element("DanYaoNameText", &W::DanYaoNameText)
        .Element("DanYaoNumTipText", &W::DanYaoNumTipText)
        .Element("DanYaoEffectText", &W::DanYaoEffectText)
        .Element("ConsumeGroupObj", &W::ConsumeGroupObj)
        .Element("ChooseNumSlider", &W::ChooseNumSlider)
        .Element("ReductNumButton", &W::ReductNumButton)
        .Element("AddNumButton", &W::AddNumButton)
        .Element("MaxNumButton", &W::MaxNumButton)
        .Element("StartLianDanButton", &W::StartLianDanButton)
        .Element("ChooseNumText", &W::ChooseNumText)
        .Element("UseTimeObj", &W::UseTimeObj)
        .Element("UseTimeText", &W::UseTimeText);
    // Resource plots, fields, trees and storages.
    r.Register<PlotManager>("PlotManager")
        .Field("ResType", &PlotManager::ResType)
        .Field("PlotItemList", &PlotManager::PlotItemList);
    // ResType is set here and on PlotManager separately; nothing in these entries passes the
    // manager's value on to its items.
    r.Register<PlotUnLockItem>("PlotUnLockItem")
        .Field("Position", &PlotUnLockItem::Position)
        .Field("ResType", &PlotUnLockItem::ResType)
        .Field("ConsumeList", &PlotUnLockItem::ConsumeList)
        .Element("UnLockContidionText", &PlotUnLockItem::UnLockContidionText);
    r.Register<LingTianItem>("LingTianItem")
        .Field("Position", &LingTianItem::Position)
        .Element("LockObj", &LingTianItem::LockObj)
        .Element("LingShiText", &LingTianItem::LingShiText)
        .Element("LingMuText", &LingTianItem::LingMuText)
        .Element("UnLockContidionText", &LingTianItem::UnLockContidionText);
    r.Register<LingCaoItem>("LingCaoItem")
        .Element("LingCaoImage", &LingCaoItem::LingCaoImage)
        .Element("Ani", &LingCaoItem::Ani);
    // MoveSpeed is the only Field of this entry; the other members are bound through Element,
    // including Ani, whereas the controller's ani above uses Field.
    r.Register<LingShuItem>("LingShuItem")
        .Element("Ani", &LingShuItem::Ani)
        .Element("GameObj", &LingShuItem::GameObj)
        .Element("CriticalAreaObj", &LingShuItem::CriticalAreaObj)
        .Element("MoveObj", &LingShuItem::MoveObj)
        .Element("HpObj", &LingShuItem::HpObj)
        .Field("MoveSpeed", &LingShuItem::MoveSpeed);
    r.Register<LingMuItem>("LingMuItem");
    // The key is BaseResType here, not ResType as on the plot components.
    r.Register<CangKuItem>("CangKuItem")
        .Field("BaseResType", &CangKuItem::BaseResType)
        .Element("CapacityText", &CangKuItem::CapacityText);
}
