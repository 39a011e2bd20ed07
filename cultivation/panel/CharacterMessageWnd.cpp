/*
 * Draws a three-tab panel from the data store's records and the config tables. Start wires each
 * tab to OnPage, which hides the tab's page when it goes off and redraws it when it comes on. The
 * equipment page may first have to request its data, so its reply handler checks again that the
 * page is still wanted. InitEquip and FaBaoGroupInit also rebuild the slot set and the worn map
 * that the tap handlers read, so a tap is answered by what the last redraw found.
 */
#include "cultivation/panel/CharacterMessageWnd.h"

#include <string>

#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "cultivation/XiuXingSys.h"
#include "cultivation/panel/MessageFaBaoItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

using NetWork::AttributeType;
using NetWork::EquipSlot;

namespace {

/// The top sub-level of a major realm, passed only by a tribulation.
constexpr int kTopLittleLevel = 9;

}  // namespace

// ----- wiring -----

void CharacterMessageWnd::Start() {
    MessageToggle->OnValueChanged.AddListener([this](bool on) { OnPage(MessageGroupObj, on); });
    EquipToggle->OnValueChanged.AddListener([this](bool on) { OnPage(EquipGroupObj, on); });
    FaBaoToggle->OnValueChanged.AddListener([this](bool on) { OnPage(FaBaoGroupObj, on); });
    UseDanYaoButton->OnClick.AddListener([] {
        // The instance is looked up at tap time rather than at wiring time, so a tap without a
        // cultivation system does nothing.
        if (XiuXingSys::Instance) XiuXingSys::Instance->SetUseDanYaoWndStage(true);
    });
    DuJieButton->OnClick.AddListener([] {
        if (XiuXingSys::Instance) XiuXingSys::Instance->SetDuJieWndStage(true, true, true);
    });
    const std::pair<engine::Button*, EquipSlot> slots[] = {{WuQiClickButton, EquipSlot::WuQi},
                                                           {HuJiaClickButton, EquipSlot::HuJia},
                                                           {YaoShiClickButton, EquipSlot::YaoShi},
                                                           {XieZiClickButton, EquipSlot::XieZi}};
    // The slot is copied into the listener because the table is local to Start and gone by the
    // time a tap comes.
    for (const auto& entry : slots)
        entry.first->OnClick.AddListener([this, slot = entry.second] { ClickSlot(static_cast<int>(slot)); });
    EventCenter::AddListener(EventSysType::CloseUseDanYaoWnd, CallBack<>(this, &CharacterMessageWnd::ShowMessagePage));
    m_Listening = true;
}

void CharacterMessageWnd::OnDestroy() {
    // The flag limits removal to a panel whose Start has run. The callback carries this object's
    // pointer, so it must not stay registered after the panel is destroyed.
    if (m_Listening)
        EventCenter::RemoveListener(EventSysType::CloseUseDanYaoWnd,
                                    CallBack<>(this, &CharacterMessageWnd::ShowMessagePage));
}

void CharacterMessageWnd::InitWnd() {
    WindowRoot::InitWnd();
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    // Sex picks the prefix and LiHui the number: true with 3 gives "UI/Character/Boy_3". Without a
    // character record the portrait is left as it was.
    if (character)
        SetImage(CharacterImage,
                 std::string(kPortraitPath) + (character->Sex ? "Boy_" : "Girl_") + std::to_string(character->LiHui));
    // Set silently so that OnPage does not run for it; the page is drawn by the explicit call
    // below, which needs isOpenWnd to be true by then.
    MessageToggle->SetIsOnWithoutNotify(true);
    SetActive(EquipGroupObj, false);
    SetActive(FaBaoGroupObj, false);
    ShowMessagePage();
}

void CharacterMessageWnd::OnPage(engine::Node* group, bool isOn) {
    if (!isOpenWnd) return;  // a tab set while closed is drawn at the next opening
    if (!isOn) return SetActive(group, false);
    if (group == MessageGroupObj) return ShowMessagePage();
    if (group == EquipGroupObj) return ShowEquipPage();
    SetActive(FaBaoGroupObj, true);
    FaBaoGroupInit();
}

// ----- the message page -----

void CharacterMessageWnd::ShowMessagePage() {
    if (!isOpenWnd) return;  // the pill window closed while the panel is hidden
    SetActive(MessageGroupObj, true);
    ShowAttributes();
    ShowRealm();
}

void CharacterMessageWnd::ShowAttributes() {
    const std::pair<const char*, AttributeType> rows[] = {{"Attack", AttributeType::Attack},
                                                          {"Defense", AttributeType::Defense},
                                                          {"Hp", AttributeType::HP},
                                                          {"ZhenYuan", AttributeType::MP}};
    // The names are child nodes of AttributeGroupObj, so renaming one in the layout silently drops
    // its row.
    for (const auto& [name, type] : rows)
        if (engine::Node* row = AttributeGroupObj->FindChild(name))
            SetText(row->FindChild("Num_Text"), dataSvc->GetAllAttribute(type));
}

void CharacterMessageWnd::ShowRealm() {
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    const XiuLianCfg* lv = character ? resSvc->GetXiuLianCfg(character->Level) : nullptr;
    if (!lv) return;
    SetImage(RealmImage, kRealmEmblemPath + std::to_string(lv->BigLevel));
    // No config row for the next level means the realm table ends here. Both ways on are hidden,
    // and the early return leaves the progress text and slider untouched.
    if (!resSvc->GetXiuLianCfg(character->Level + 1)) {
        SetActive(UseDanYaoButton, false);
        SetActive(DuJieButton, false);
        SetText(LevelText, lv->Name + "(最大境界)");
        return;
    }
    SetText(XiuWeiZhiText, std::to_string(character->XiuWeiZhi) + " / " + std::to_string(lv->XiuWei));
    // The casts keep the fraction, which integer division would cut to 0: 150 of 200 gives 0.75. A
    // level that asks for 0 counts as empty instead of dividing by zero, so it cannot lead to a
    // tribulation. More than the requirement gives a fill above 1.
    const float fill = lv->XiuWei > 0 ? static_cast<float>(character->XiuWeiZhi) / static_cast<float>(lv->XiuWei) : 0;
    SetSlider(LevelSlider, fill);
    // Both conditions are needed: 200 of 200 at sub-level 9 shows the tribulation button, while
    // the same progress at sub-level 8, or 199 of 200 at 9, keeps the pill button. Exactly one of
    // the two is shown.
    const bool tribulation = fill >= 1 && lv->LittleLevel >= kTopLittleLevel;
    SetActive(UseDanYaoButton, !tribulation);
    SetActive(DuJieButton, tribulation);
    SetText(LevelText, tribulation ? StringTools::SetStringLevel(lv->BigLevel, true) + "圆满" : lv->Name);
}

// ----- the equipment page -----

void CharacterMessageWnd::ShowEquipPage() {
    // A stored equipment dictionary is drawn at once without a request. Otherwise the group is
    // switched on only by the reply.
    if (dataSvc->equipDataDic()) {
        SetActive(EquipGroupObj, true);
        InitEquip();
        return;
    }
    // The panel lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::GetEquipData(CallBack<NetWork::Result>(this, &CharacterMessageWnd::OnGetEquipData));
}

void CharacterMessageWnd::OnGetEquipData(const NetWork::Result& result) {
    if (result != NetWork::Result::Success) return GameRoot::AddTips(kGetEquipFailedTip);
    if (!isOpenWnd || !EquipToggle->IsOn()) return;  // the player moved on while the list came
    SetActive(EquipGroupObj, true);
    InitEquip();
}

ItemGroup* CharacterMessageWnd::SlotCell(int equipSlot) const {
    switch (static_cast<EquipSlot>(equipSlot)) {
        case EquipSlot::WuQi:
            return WuQiEquipItem;
        case EquipSlot::HuJia:
            return HuJiaEquipItem;
        case EquipSlot::YaoShi:
            return YaoShiEquipItem;
        case EquipSlot::XieZi:
            return XieZiEquipItem;
    }
    // A slot value outside the four has no cell; InitEquip still records such a slot but draws
    // nothing for it.
    return nullptr;
}

void CharacterMessageWnd::InitEquip() {
    // All cells are hidden first, so a slot whose piece was taken off does not keep showing it.
    for (ItemGroup* cell : {WuQiEquipItem, HuJiaEquipItem, YaoShiEquipItem, XieZiEquipItem}) SetActive(cell, false);
    m_EquipSlots.clear();
    UseEquipList.clear();
    const ResSvc* res = ResSvc::Instance;
    const DataSvc* data = DataSvc::Instance;
    if (!res || !data) return;
    // value_or returns a list of its own that lives as long as the loop, and no stored list is
    // drawn as an empty one. References into it end with the loop, which is why worn pieces are
    // copied into UseEquipList.
    for (const NetWork::EquipData& equip : data->GetEquipDataList().value_or(std::vector<NetWork::EquipData>{})) {
        const ItemCfg* itemCfg = res->GetItemCfg(equip.ItemID);
        if (!itemCfg) continue;
        const int slot = res->GetEquipCfg(itemCfg->PropType).EquipSlot;
        // Recorded before the worn check, so a slot counts as owned even when nothing is worn
        // there: with one unworn weapon the WuQi cell stays hidden, yet ClickSlot goes on to the
        // window hook.
        m_EquipSlots.insert(slot);
        if (equip.EquipBoundState != NetWork::BoundState::InUse) continue;
        UseEquipList.push_back(equip);
        if (ItemGroup* cell = SlotCell(slot)) {
            SetActive(cell, true);
            cell->Init(equip, *itemCfg, true);
        }
    }
}

void CharacterMessageWnd::ClickSlot(int equipSlot) {
    if (!m_EquipSlots.contains(equipSlot))
        return GameRoot::AddTips("没有" + StringTools::GetEquipSlotName(equipSlot) + "类型的装备");
    // The hook may be unset, and calling an empty std::function throws.
    if (OpenEquipWnd) OpenEquipWnd(equipSlot);
}

// ----- the treasure page -----

void CharacterMessageWnd::FaBaoGroupInit() {
    m_UseFaBaoDic.clear();
    const DataSvc* data = DataSvc::Instance;
    if (!data) return;
    // Keyed by UseIndex; if two worn treasures share an index, the later one in the list replaces
    // the earlier.
    for (const NetWork::FaBaoData& treasure : data->GetFaBaoDataList().value_or(std::vector<NetWork::FaBaoData>{}))
        if (treasure.BoundState == NetWork::BoundState::InUse) m_UseFaBaoDic[treasure.UseIndex] = treasure;
    // The child's index is the position, so child 2 shows the treasure whose UseIndex is 2. A
    // child without the item component is skipped but still uses up its index, and a worn index
    // past the last child is not drawn.
    for (size_t k = 0; k < FaBaoItemList->ChildCount(); ++k) {
        MessageFaBaoItem* item = FaBaoItemList->Child(k)->Get<MessageFaBaoItem>();
        if (!item) continue;
        const int position = static_cast<int>(k);
        const auto worn = m_UseFaBaoDic.find(position);
        item->Init(
            worn == m_UseFaBaoDic.end() ? std::nullopt : std::optional(worn->second), position,
            [this](int at) { ClickFaBaoPosition(at); }, [](int) {}, false);
    }
}

void CharacterMessageWnd::ClickFaBaoPosition(int position) {
    if (!OpenUseFaBaoWnd) return;
    const auto worn = m_UseFaBaoDic.find(position);
    // An empty position is still passed on, with nullopt, so the hook can tell it from a worn one.
    OpenUseFaBaoWnd(worn == m_UseFaBaoDic.end() ? std::nullopt : std::optional(worn->second), position);
}
