/*
 * Tells the engine's component registry which shell classes exist and which of their members it
 * may fill. Each class is registered under a string, and the chained Field and Element calls pair
 * further strings with member pointers. The strings and the pointers are tied together only here:
 * renaming a member in C++ stops the build until its pointer is changed, while its string keeps
 * the old spelling. Three helpers split the work between the root and its services, the windows
 * and the item views, and the one public function runs them on the shared registry.
 */
#include "shell/ShellComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/audio/AudioSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "shell/item/LogErrorItem.h"
#include "shell/item/UpDescriptionItem.h"
#include "shell/scene/GameSys.h"
#include "shell/timer/TimerSvc.h"
#include "shell/ui/BackgroundScaler.h"
#include "shell/ui/PEListener.h"
#include "shell/window/BanBenWnd.h"
#include "shell/window/BaseWnd.h"
#include "shell/window/DiaoXianWnd.h"
#include "shell/window/DynamicWnd.h"
#include "shell/window/GetItemWnd.h"
#include "shell/window/LoadingWnd.h"
#include "shell/window/LogErrorWnd.h"
#include "shell/window/MakeSureWnd.h"
#include "shell/window/TipWnd.h"

namespace {

void RegisterRootAndServices(engine::ComponentRegistry& r) {
    // These are the windows GameRoot opens and closes. GameRoot.cpp tests a window pointer for
    // null before using it, so a window that is left unset turns its own feature off and the rest
    // of the root keeps running.
    r.Register<GameRoot>("GameRoot")
        .Field("loadingWnd", &GameRoot::loadingWnd)
        .Field("diaoXianWnd", &GameRoot::diaoXianWnd)
        .Field("dynamicWnd", &GameRoot::dynamicWnd)
        .Field("banBenWnd", &GameRoot::banBenWnd)
        .Field("tipWnd", &GameRoot::tipWnd)
        .Field("getItemWnd", &GameRoot::getItemWnd)
        .Field("makeSureWnd", &GameRoot::makeSureWnd)
        .Field("logErrorWnd", &GameRoot::logErrorWnd);
    // Both players start as null, and AudioSvc returns without logging when the one it needs is
    // null. A missing binding therefore shows up as silence, not as an error in the log.
    r.Register<AudioSvc>("AudioSvc").Field("bgAudio", &AudioSvc::bgAudio).Field("uiAudio", &AudioSvc::uiAudio);
    // TimerSvc and GameSys bind no members. GameRoot::Init finds them by type on the root object
    // and logs an error when one is absent.
    r.Register<TimerSvc>("TimerSvc");
    r.Register<GameSys>("GameSys");
    r.Register<BackgroundScaler>("BackgroundScaler")
        .Field("BackgroundCanvas", &BackgroundScaler::BackgroundCanvas)
        .Field("isUseScale", &BackgroundScaler::isUseScale);
    r.Register<PEListener>("PEListener");
}

void RegisterWindows(engine::ComponentRegistry& r) {
    // The first two windows are registered by name alone, so nothing is bound for them here;
    // GameRoot reaches them through its own loadingWnd and diaoXianWnd pointers.
    r.Register<LoadingWnd>("LoadingWnd");
    r.Register<DiaoXianWnd>("DiaoXianWnd");
    r.Register<BanBenWnd>("BanBenWnd").Element("BanBenText", &BanBenWnd::BanBenText);
    r.Register<DynamicWnd>("DynamicWnd")
        .Element("tipsAni", &DynamicWnd::tipsAni)
        .Element("txtTips", &DynamicWnd::txtTips);
    r.Register<MakeSureWnd>("MakeSureWnd")
        .Element("MaskCloseButton", &MakeSureWnd::MaskCloseButton)
        .Element("TipText", &MakeSureWnd::TipText)
        .Element("MakeSureButton", &MakeSureWnd::MakeSureButton)
        .Element("CloseButton", &MakeSureWnd::CloseButton);
    r.Register<GetItemWnd>("GetItemWnd")
        .Element("MaskCloseButton", &GetItemWnd::MaskCloseButton)
        .Element("ContentObj", &GetItemWnd::ContentObj);
    r.Register<LogErrorWnd>("LogErrorWnd")
        .Element("MaskCloseButton", &LogErrorWnd::MaskCloseButton)
        .Element("ContentObj", &LogErrorWnd::ContentObj);
    r.Register<TipWnd>("TipWnd")
        .Element("CloseButton", &TipWnd::CloseButton)
        .Element("NextButton", &TipWnd::NextButton)
        .Element("TipPanel", &TipWnd::TipPanel)
        .Element("TipText", &TipWnd::TipText)
        .Element("MessageText", &TipWnd::MessageText);
    r.Register<BaseWnd>("BaseWnd")
        .Element("MaskCloseButton", &BaseWnd::MaskCloseButton)
        .Element("ProductionToggle", &BaseWnd::ProductionToggle)
        .Element("UpBuildingToggle", &BaseWnd::UpBuildingToggle)
        .Element("TipText", &BaseWnd::TipText)
        .Element("CloseButton", &BaseWnd::CloseButton);
}

// A string belongs to the class whose Register call starts the chain, so LockObj can stand for a
// member of ItemGroup and for another of UpDescriptionItem without a clash.
void RegisterItems(engine::ComponentRegistry& r) {
    r.Register<ItemGroup>("ItemGroup")
        .Element("QualityImage", &ItemGroup::QualityImage)
        .Element("NewItemObj", &ItemGroup::NewItemObj)
        .Element("ItemImage", &ItemGroup::ItemImage)
        .Element("PinJieObj", &ItemGroup::PinJieObj)
        .Element("PinJieText", &ItemGroup::PinJieText)
        .Element("ItemNumText", &ItemGroup::ItemNumText)
        .Element("ClickButton", &ItemGroup::ClickButton)
        .Element("MaskObj", &ItemGroup::MaskObj)
        .Element("ChooseObj", &ItemGroup::ChooseObj)
        .Element("SuitImage", &ItemGroup::SuitImage)
        .Element("LockObj", &ItemGroup::LockObj);
    r.Register<LogErrorItem>("LogErrorItem").Element("LogErrorText", &LogErrorItem::LogErrorText);
    r.Register<UpDescriptionItem>("UpDescriptionItem")
        .Element("GreenMaskObj", &UpDescriptionItem::GreenMaskObj)
        .Element("LevelText", &UpDescriptionItem::LevelText)
        .Element("DescriptionText", &UpDescriptionItem::DescriptionText)
        .Element("UnLockObj", &UpDescriptionItem::UnLockObj)
        .Element("LockObj", &UpDescriptionItem::LockObj);
}

}  // namespace

void RegisterShellComponents() {
    // Taken by reference, so the helpers fill the shared registry itself. They have nothing but r
    // in common, and none reads what another registered.
    auto& r = engine::ComponentRegistry::Instance();
    RegisterRootAndServices(r);
    RegisterWindows(r);
    RegisterItems(r);
}
