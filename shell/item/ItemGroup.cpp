/*
 * Fills one cell with a plain item, a piece of equipment or a treasure, and routes its tap. Each
 * Init takes the services, stores the content, clears the earlier callbacks and sets the visible
 * marks; OnClickCell then picks a handler by ClickItemType, and the handler reads the stored
 * content and runs the callback that was set. A cell can be filled again with another kind of
 * content, so each Init also resets the optional equipment or treasure that the handlers test.
 */
#include "shell/item/ItemGroup.h"

#include <string>

#include "base/text/StringTools.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

namespace {

// One view serves all cells. As a local static it is built on first use, so it exists however
// early SetIntroduce is called.
ItemGroup::Introduce& IntroduceView() {
    static ItemGroup::Introduce view;
    return view;
}

}  // namespace

// Replaces both callbacks together; one left empty makes ClickNone do nothing for that kind of
// content.
void ItemGroup::SetIntroduce(Introduce introduce) { IntroduceView() = std::move(introduce); }

void ItemGroup::Init(int itemId, int num, ShowItemType showItemType, std::function<void(int)> action,
                     ::ClickItemType clickItemType) {
    ItemRoot::Init();
    ClickItemType = clickItemType;
    m_ShowItemType = showItemType;
    m_ItemID = itemId;
    m_Num = num;
    // Must come before the new callback is stored, or it would wipe it; without it a reused cell
    // would keep the callback of its earlier content.
    ClearActions();
    m_ClickAction = std::move(action);
    m_EquipItem.reset();
    m_FaBaoData.reset();
    if (ShowItemOf(itemId)) ShowPlain();
}

void ItemGroup::Init(const EquipData& equip, const ItemCfg& itemCfg, std::function<void(const EquipData&)> clickAction,
                     bool isChoose, ::ClickItemType clickItemType) {
    // ShowEquip clears all callbacks, so the click action can only be stored after it.
    ShowEquip(equip, itemCfg, clickItemType, isChoose);
    m_ClickEquipAction = std::move(clickAction);
}

void ItemGroup::Init(const EquipData& equip, const ItemCfg& itemCfg, bool onlyShow) {
    m_OnlyShow = onlyShow;
    // With type None a tap ends in ClickNone, which passes m_OnlyShow on to the description.
    ShowEquip(equip, itemCfg, ::ClickItemType::None, false);
}

void ItemGroup::ShowEquip(const EquipData& equip, const ItemCfg& itemCfg, ::ClickItemType clickItemType, bool isChoose) {
    ItemRoot::Init();
    ClickItemType = clickItemType;
    m_IsChoose = isChoose;
    m_ItemID = equip.ItemID;
    m_Num = 1;
    m_EquipItem = equip;
    m_FaBaoData.reset();
    ClearActions();
    ShowItem(itemCfg);
    // Suit 0 means the piece belongs to no suit: the image is hidden and no path is built for it.
    SetActive(SuitImage, equip.EquipSuit != 0);
    if (equip.EquipSuit != 0) SetImage(SuitImage, "UI/EquipSuit/" + std::to_string(equip.EquipSuit));
    // Level 1 shows no number, while level 5 shows "+5".
    SetActive(ItemNumText, equip.Level != 1);
    if (equip.Level != 1) SetText(ItemNumText, "+" + std::to_string(equip.Level));
    SetActive(ChooseObj, m_IsChoose);
    SetActive(LockObj, equip.LockState);
    // The new mark is limited to this click type because ClickEquipWnd is the handler that reports
    // the piece as seen.
    SetActive(NewItemObj, ClickItemType == ::ClickItemType::EquipWnd && equip.NewItem);
    SetActive(MaskObj, false);
}

void ItemGroup::Init(const FaBaoData& treasure, std::function<void(int)> clickAction, ::ClickItemType clickItemType,
                     int dressPosition) {
    ItemRoot::Init();
    m_ItemID = treasure.ItemID;
    m_Num = 1;
    m_FaBaoData = treasure;
    m_EquipItem.reset();
    ClearActions();
    m_ClickFaBaoDataAction = std::move(clickAction);
    ClickItemType = clickItemType;
    m_DressPosition = dressPosition;
    // Without a config row the marks below stay as they were, though the content and callback are
    // already stored.
    if (!ShowItemOf(m_ItemID)) return;
    for (engine::Node* mark : {&SuitImage->node(), &ItemNumText->node(), ChooseObj, NewItemObj, LockObj, MaskObj})
        SetActive(mark, false);
}

void ItemGroup::ClearActions() {
    m_ClickEquipAction = nullptr;
    m_ClickAction = nullptr;
    m_ClickFaBaoDataAction = nullptr;
}

void ItemGroup::ShowItem(const ItemCfg& cfg) {
    SetImage(QualityImage, "UI/Quality/" + std::to_string(cfg.Quality));
    SetImage(ItemImage, "UI/Icon/" + cfg.Icon);
    // Item level 0 means no grade, so the badge is hidden; level 3 shows "3阶".
    SetActive(PinJieObj, cfg.ItemLevel != 0);
    if (cfg.ItemLevel != 0) SetText(PinJieText, std::to_string(cfg.ItemLevel) + "阶");
}

void ItemGroup::ShowCount(int count) {
    SetActive(ItemNumText, true);
    SetText(ItemNumText, count);
}

bool ItemGroup::ShowItemOf(int itemId) {
    const ItemCfg* cfg = resSvc->GetItemCfg(itemId);
    if (!cfg) {
        engine::Log::Error("item cell: no item " + std::to_string(itemId) + " in ItemCfg");
        return false;
    }
    ShowItem(*cfg);
    return true;
}

void ItemGroup::ShowPlain() {
    for (engine::Node* mark : {NewItemObj, &SuitImage->node(), ChooseObj, LockObj, MaskObj}) SetActive(mark, false);
    SetActive(ItemNumText, true);
    switch (m_ShowItemType) {
        case ShowItemType::Normal: {
            m_OnlyShow = false;
            // This mode ignores the num given to Init and shows what the bag holds: 5 held shows 5
            // and 0 shows 0.
            const int held = dataSvc->GetItemNum(m_ItemID);
            ShowCount(held);
            // ShowCount switches the number on, so hiding it for exactly one has to follow that
            // call.
            if (held == 1) SetActive(ItemNumText, false);
            break;
        }
        case ShowItemType::Conmuse: {
            m_OnlyShow = true;
            // With 10 required and 7 held, the 10 turns red under the mask; with 10 held it is
            // plain and the mask is off.
            const bool short_ = dataSvc->GetItemNum(m_ItemID) < m_Num;
            SetText(ItemNumText, short_ ? StringTools::SetStringColor(std::to_string(m_Num), StringTools::TextColor::Red)
                                        : std::to_string(m_Num));
            SetActive(MaskObj, short_);
            break;
        }
        case ShowItemType::Harvest:
            m_OnlyShow = true;
            ShowCount(m_Num);
            break;
        case ShowItemType::Show:
            m_OnlyShow = true;
            SetActive(ItemNumText, false);
            break;
    }
}

void ItemGroup::Start() {
    // The click type is read at tap time, so filling the cell again needs no new listener.
    ClickButton->OnClick.AddListener([this] { OnClickCell(); });
}

void ItemGroup::OnClickCell() {
    switch (ClickItemType) {
        case ::ClickItemType::None: ClickNone(); break;
        case ::ClickItemType::EquipWnd: ClickEquipWnd(); break;
        case ::ClickItemType::ShangDianWnd: ClickShangDian(); break;
        case ::ClickItemType::DuanZaoFangResolveWnd: ClickResolve(); break;
        case ::ClickItemType::MessageFaBao:
            // Passes the slot the treasure is worn in, whereas ClickShangDian gives the same
            // callback the treasure's UseIndex.
            if (m_ClickFaBaoDataAction) m_ClickFaBaoDataAction(m_DressPosition);
            break;
        case ::ClickItemType::FuBenFaBao: break;
        case ::ClickItemType::JieFengQianKunDai:
            if (m_ClickAction) m_ClickAction(m_ItemID);
            break;
    }
}

void ItemGroup::ClickNone() {
    // Treasures have no description callback in Introduce, so a tap on one does nothing here.
    if (m_FaBaoData) return;
    const Introduce& view = IntroduceView();
    if (m_EquipItem) {
        if (view.equip) view.equip(*m_EquipItem, m_OnlyShow);
    } else if (view.item) {
        view.item(m_ItemID, m_OnlyShow);
    }
}

void ItemGroup::ClickEquipWnd() {
    if (!m_EquipItem) return;
    // A piece already chosen does not run the callback again; ShowEquip sets the flag anew when
    // the cell is refilled.
    if (m_ClickEquipAction && !m_IsChoose) {
        m_ClickEquipAction(*m_EquipItem);
        m_IsChoose = true;
    }
    if (!m_EquipItem->NewItem) return;
    // The reply may come after the cell is gone (a scene change): hold the mark weakly.
    engine::NodeRef mark = NewItemObj->Ref();
    // The mark is hidden only once the server reports success, so a failed request leaves it
    // showing.
    ProtocolMgr::ClickNewEquip(m_EquipItem->Index, [mark](NetWork::Result result) {
        if (engine::Node* shown = mark.Get(); shown && result == NetWork::Result::Success) shown->SetActive(false);
    });
}

bool ItemGroup::Refused(const char* lockedTip, const char* wornTip) const {
    // Plain items and treasures are never refused. For equipment the lock is tested first, so a
    // piece both locked and worn gives the locked tip.
    if (!m_EquipItem) return false;
    if (m_EquipItem->LockState) {
        GameRoot::AddTips(lockedTip);
        return true;
    }
    if (m_EquipItem->EquipBoundState == NetWork::BoundState::InUse) {
        GameRoot::AddTips(wornTip);
        return true;
    }
    return false;
}

void ItemGroup::ClickShangDian() {
    if (Refused("该装备已锁定，无法出售", "穿戴中的装备无法出售")) return;
    // `held` is the count before this tap. From 3, m_Num becomes 2 and is shown; from 2 it becomes
    // 1 and the number is hidden; from 1 the whole cell goes. Equipment and treasures start at 1,
    // so one tap hides them.
    const int held = m_Num--;
    if (held == 1) SetActive(&node(), false);
    else if (held == 2) SetActive(ItemNumText, false);
    else SetText(ItemNumText, m_Num);
    // Each Init stores only the callback for its own kind of content, which is why all three can
    // be tried in turn.
    if (m_ClickEquipAction && m_EquipItem) m_ClickEquipAction(*m_EquipItem);
    if (m_ClickAction) m_ClickAction(m_ItemID);
    if (m_ClickFaBaoDataAction && m_FaBaoData) m_ClickFaBaoDataAction(m_FaBaoData->UseIndex);
}

void ItemGroup::ClickResolve() {
    if (Refused("该装备已锁定，无法分解", "穿戴中的装备无法分解")) return;
    if (m_ClickEquipAction && m_EquipItem) m_ClickEquipAction(*m_EquipItem);
    // The cell is hidden whether or not a callback was set, but a refused piece returns earlier
    // and stays visible.
    SetActive(&node(), false);
}
