/*
 * Fills the engine's component registry with the gear classes: two systems, the forge's cells and
 * the windows of forge and bag. For a class with members to bind, a chained call pairs a name
 * string with a pointer to the member of the same name. The compiler checks the member pointer but
 * not the string, so renaming a member means changing both by hand. The grouping helpers sit in an
 * unnamed namespace, and RegisterGearComponents is the one entry that other code can call. Nothing
 * is registered until that call is made.
 */
#include "gear/GearComponents.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gear/EquipSys.h"
#include "gear/bag/ItemIntroduceWnd.h"
#include "gear/bag/KnapsackWnd.h"
#include "gear/bag/PopUpSys.h"
#include "gear/forge/DuanZaoChooseItem.h"
#include "gear/forge/DuanZaoEquipWnd.h"
#include "gear/forge/DuanZaoFangWnd.h"
#include "gear/forge/DuanZaoFangWorkWnd.h"
#include "gear/forge/DuanZaoHuoYuanItem.h"
#include "gear/forge/GongZuoTaiItem.h"
#include "gear/forge/TieZhanItem.h"
#include "shell/item/ItemGroup.h"

namespace {

// Cells of the forge screens. Widgets and nodes go through Element, while Position, ani and
// HuoYuanItem go through Field; a new member should follow the same split.
void RegisterForgeItems(engine::ComponentRegistry& r) {
    r.Register<DuanZaoHuoYuanItem>("DuanZaoHuoYuanItem")
        .Field("Position", &DuanZaoHuoYuanItem::Position)
        .Element("ActionText", &DuanZaoHuoYuanItem::ActionText)
        .Element("ActionObj", &DuanZaoHuoYuanItem::ActionObj);
    // HuoYuanItem is both a member of this class and close in name to the class registered just
    // above; the string here names the member, not the class.
    r.Register<TieZhanItem>("TieZhanItem")
        .Field("ani", &TieZhanItem::ani)
        .Field("HuoYuanItem", &TieZhanItem::HuoYuanItem);
    // Registered with no members, so only the class name is made known.
    r.Register<GongZuoTaiItem>("GongZuoTaiItem");
    // Init draws into the image and the texts, and Start dereferences the four buttons with no
    // null test, so they have to be filled before either runs.
    r.Register<DuanZaoChooseItem>("DuanZaoChooseItem")
        .Element("EquipTypeImage", &DuanZaoChooseItem::EquipTypeImage)
        .Element("LevelTextg", &DuanZaoChooseItem::LevelTextg)
        .Element("ReductNumButton", &DuanZaoChooseItem::ReductNumButton)
        .Element("ChooseNumText", &DuanZaoChooseItem::ChooseNumText)
        .Element("AddNumButton", &DuanZaoChooseItem::AddNumButton)
        .Element("MaxNumButton", &DuanZaoChooseItem::MaxNumButton)
        .Element("MessageButton", &DuanZaoChooseItem::MessageButton);
}

// Three windows share this helper, and names such as MaskCloseButton and ButtonGroupObj recur
// among them. The local alias in front of the member decides whose member is meant, so a line
// copied from one block to another needs its alias changed as well.
void RegisterForgeWindows(engine::ComponentRegistry& r) {
    using F = DuanZaoFangWnd;
    r.Register<F>("DuanZaoFangWnd")
        .Element("MaskCloseButton", &F::MaskCloseButton)
        .Element("ButtonGroupObj", &F::ButtonGroupObj)
        .Element("CuiLianButton", &F::CuiLianButton)
        .Element("DuanZaoButton", &F::DuanZaoButton)
        .Element("OpenResolveButton", &F::OpenResolveButton)
        .Element("ResolveEquipObj", &F::ResolveEquipObj)
        .Element("ResolveMaskCloseButton", &F::ResolveMaskCloseButton)
        .Element("ResolveContentObj", &F::ResolveContentObj)
        .Element("LingShiText", &F::LingShiText)
        .Element("ShangYeDianText", &F::ShangYeDianText)
        .Element("KnapsackContentObj", &F::KnapsackContentObj)
        .Element("AddButton", &F::AddButton)
        .Element("ResolveButton", &F::ResolveButton);
    using E = DuanZaoEquipWnd;
    // EquipContent_Obj and IntroduceWnd_Obj carry an underscore that the other names lack; string
    // and member are spelled alike, and both must stay so.
    r.Register<E>("DuanZaoEquipWnd")
        .Element("MaskCloseButton", &E::MaskCloseButton)
        .Element("WuQiToggle", &E::WuQiToggle)
        .Element("HuJiaToggle", &E::HuJiaToggle)
        .Element("YaoShiToggle", &E::YaoShiToggle)
        .Element("XieZiToggle", &E::XieZiToggle)
        .Element("EquipContent_Obj", &E::EquipContent_Obj)
        .Element("StartDuanZaoButton", &E::StartDuanZaoButton)
        .Element("IntroduceWnd_Obj", &E::IntroduceWnd_Obj)
        .Element("IntroduceMaskCloseButton", &E::IntroduceMaskCloseButton)
        .Element("EquipImage", &E::EquipImage)
        .Element("PinJieText", &E::PinJieText)
        .Element("ConsumeGroupObj", &E::ConsumeGroupObj)
        .Element("IntroduceText", &E::IntroduceText);
    using W = DuanZaoFangWorkWnd;
    // ChooseCountText, ChooseCountSlider and the reduce and add buttons have namesakes in
    // ItemIntroduceWnd, but they are separate members: a change to one window's chooser does not
    // reach the other.
    r.Register<W>("DuanZaoFangWorkWnd")
        .Element("MaskCloseButton", &W::MaskCloseButton)
        .Element("ButtonGroupObj", &W::ButtonGroupObj)
        .Element("QianKunDaiButton", &W::QianKunDaiButton)
        .Element("OpenQianKunDaiObj", &W::OpenQianKunDaiObj)
        .Element("QianKunDaiMaskCloseButton", &W::QianKunDaiMaskCloseButton)
        .Element("UseItemGroup", &W::UseItemGroup)
        .Element("UseItemButton", &W::UseItemButton)
        .Element("ChooseCountFunctionObj", &W::ChooseCountFunctionObj)
        .Element("ChooseCountText", &W::ChooseCountText)
        .Element("ChooseCountSlider", &W::ChooseCountSlider)
        .Element("ReduceCountButton", &W::ReduceCountButton)
        .Element("AddCountButton", &W::AddCountButton)
        .Element("UseItemNameText", &W::UseItemNameText)
        .Element("GetItemContentObj", &W::GetItemContentObj)
        .Element("JieFengShiText", &W::JieFengShiText)
        .Element("KnapsackContentObj", &W::KnapsackContentObj)
        .Element("KnapsackTipObj", &W::KnapsackTipObj)
        .Element("OpenQianKunDaiButton", &W::OpenQianKunDaiButton);
}

// The bag and the item description it opens. The two never point at each other: taps travel
// through the cells' hook set by PopUpSys, and closing is reported by an event.
void RegisterBagWindows(engine::ComponentRegistry& r) {
    using K = KnapsackWnd;
    // ContentObj is needed earliest, because InitWnd attaches the grid to it and a window opens
    // before its first Start. The toggles and close buttons are dereferenced there or in Start, so
    // none of them may still be null by then.
    r.Register<K>("KnapsackWnd")
        .Element("MaskCloseButton", &K::MaskCloseButton)
        .Element("ItemToggle", &K::ItemToggle)
        .Element("MaterialsToggle", &K::MaterialsToggle)
        .Element("EquipToggle", &K::EquipToggle)
        .Element("FaBaoToggle", &K::FaBaoToggle)
        .Element("CloseButton", &K::CloseButton)
        .Element("ContentObj", &K::ContentObj);
    using I = ItemIntroduceWnd;
    // All these members begin as null pointers. Start dereferences the close, count, use, lock and
    // upgrade buttons and the slider directly, so a line dropped here would show up as a null
    // access there, not as a build error.
    r.Register<I>("ItemIntroduceWnd")
        .Element("MaskCloseButton", &I::MaskCloseButton)
        .Element("PinJieImage", &I::PinJieImage)
        .Element("NameText", &I::NameText)
        .Element("BoundStateText", &I::BoundStateText)
        .Element("LockButton", &I::LockButton)
        .Element("UnLockButton", &I::UnLockButton)
        .Element("ItemTypeText", &I::ItemTypeText)
        .Element("ItemLevelText", &I::ItemLevelText)
        .Element("ZhanLiText", &I::ZhanLiText)
        .Element("QualityImage", &I::QualityImage)
        .Element("ItemIconImage", &I::ItemIconImage)
        .Element("ItemIntroduceObj", &I::ItemIntroduceObj)
        .Element("ItemIntroduceText", &I::ItemIntroduceText)
        .Element("EquipIntroduceObj", &I::EquipIntroduceObj)
        .Element("SkillMessageGroupObj", &I::SkillMessageGroupObj)
        .Element("SkillText", &I::SkillText)
        .Element("Attribute1Text", &I::Attribute1Text)
        .Element("Attribute2Text", &I::Attribute2Text)
        .Element("SuitMessageGroupObj", &I::SuitMessageGroupObj)
        .Element("Suit1Text", &I::Suit1Text)
        .Element("Suit2Text", &I::Suit2Text)
        .Element("Suit3Text", &I::Suit3Text)
        .Element("FunctionObj", &I::FunctionObj)
        .Element("ChooseCountFunctionObj", &I::ChooseCountFunctionObj)
        .Element("ChooseCountText", &I::ChooseCountText)
        .Element("ChooseCountSlider", &I::ChooseCountSlider)
        .Element("ReduceCountButton", &I::ReduceCountButton)
        .Element("AddCountButton", &I::AddCountButton)
        .Element("ButtonGroupObj", &I::ButtonGroupObj)
        .Element("UpLevelButton", &I::UpLevelButton)
        .Element("SellButton", &I::SellButton)
        .Element("UseButton", &I::UseButton);
}

}  // namespace

// Registration is an ordinary call, not the work of static initialisers, so the caller decides
// when it happens and it does not depend on the order in which globals are built.
void RegisterGearComponents() {
    // Taken by reference and handed to the helpers, so the whole subsystem lands in the same
    // registry.
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<EquipSys>("EquipSys")
        .Field("duanZaoFangWnd", &EquipSys::duanZaoFangWnd)
        .Field("duanZaoEquipWnd", &EquipSys::duanZaoEquipWnd)
        .Field("duanZaoFangWorkWnd", &EquipSys::duanZaoFangWorkWnd);
    RegisterForgeItems(r);
    RegisterForgeWindows(r);
    // This field is what lets the description open: while itemIntroduceWnd is null, PopUpSys::Open
    // returns false and a tapped cell shows nothing.
    r.Register<PopUpSys>("PopUpSys").Field("itemIntroduceWnd", &PopUpSys::itemIntroduceWnd);
    RegisterBagWindows(r);
}
