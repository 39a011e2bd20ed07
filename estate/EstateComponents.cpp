#include "estate/EstateComponents.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "estate/building/BuildCharacterItem.h"
#include "estate/building/BuildingClickItem.h"
#include "estate/building/BuildingEnterItem.h"
#include "estate/building/ZongMenBuildingItem.h"
#include "estate/door/ChuanSongZhenItem.h"
#include "estate/door/DongFuDoorItem.h"
#include "estate/fx/DOMove.h"
#include "estate/fx/MoveEffectItem.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "estate/walker/YangChengController.h"
#include "estate/window/ChuanSongZhenWnd.h"

void RegisterEstateComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<BuildingSys>("BuildingSys").Field("chuanSongZhenWnd", &BuildingSys::chuanSongZhenWnd);
    r.Register<YangChengMgr>("YangChengMgr")
        .Field("MoveEffectGroup", &YangChengMgr::MoveEffectGroup)
        .Field("ShopLevelText", &YangChengMgr::ShopLevelText);
    using C = YangChengController;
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
    r.Register<ChuanSongZhenItem>("ChuanSongZhenItem");
    r.Register<ChuanSongZhenWnd>("ChuanSongZhenWnd")
        .Element("Content", &ChuanSongZhenWnd::Content)
        .Element("MaskCloseButton", &ChuanSongZhenWnd::MaskCloseButton);
    r.Register<BuildCharacterItem>("BuildCharacterItem")
        .Field("CharacterObj", &BuildCharacterItem::CharacterObj)
        .Field("BuildingType", &BuildCharacterItem::BuildingType);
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
    r.Register<DOMove>("DOMove").Field("Targer", &DOMove::Targer);
}
