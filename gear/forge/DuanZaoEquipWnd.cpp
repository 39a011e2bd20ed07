/*
 * Runs one round of choosing pieces and sends it off. Init empties the counts and fills the first
 * page; the toggles then call ShowPage, which hands each cell its row's count. ChangeEquipNum
 * adjusts the shared count map, which outlives page switches, so ClickStart sends the choices of
 * all visited pages in one request. Init must run for each new round, since ClickStart leaves the
 * counts in place.
 */
#include "gear/forge/DuanZaoEquipWnd.h"

#include <string>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gear/forge/DuanZaoChooseItem.h"
#include "gear/forge/ForgeMaterials.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"

namespace {
constexpr int kWuQi = 1, kHuJia = 2, kYaoShi = 3, kXieZi = 4;
}

void DuanZaoEquipWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { ClickMaskClose(); });
    IntroduceMaskCloseButton->OnClick.AddListener([this] { SetActive(IntroduceWnd_Obj, false); });
    StartDuanZaoButton->OnClick.AddListener([this] { ClickStart(); });
    const std::pair<engine::Toggle*, int> pages[] = {
        {WuQiToggle, kWuQi}, {HuJiaToggle, kHuJia}, {YaoShiToggle, kYaoShi}, {XieZiToggle, kXieZi}};
    for (const auto& page : pages)
        page.first->OnValueChanged.AddListener([this, slot = page.second](bool on) {
            // Turning a toggle off raises this event too, so only the one turned on fills the
            // list.
            if (on && isOpenWnd) ShowPage(slot);
        });
}

void DuanZaoEquipWnd::InitWnd() {
    WindowRoot::InitWnd();
    SetActive(IntroduceWnd_Obj, false);
}

void DuanZaoEquipWnd::Init(int level) {
    m_CurrentLevel = level;
    EquipCfgCountDic.clear();
    WuQiToggle->SetIsOnWithoutNotify(true);
    ShowPage(kWuQi);
}

// Counts are keyed by row address, so they survive a page switch only if the resource service
// returns the same row objects each time.
void DuanZaoEquipWnd::ShowPage(int equipSlot) {
    const auto rows = resSvc->GetDuanZaoEquipCfgList(m_CurrentLevel, equipSlot);
    FillList<DuanZaoChooseItem>(EquipContent_Obj, rows.size(), PathDefine::DuanZaoChooseItem,
                                [&](DuanZaoChooseItem& item, size_t i) {
                                    int& chosen = EquipCfgCountDic[rows[i]];  // a row not chosen yet gets 0
                                    item.Init(chosen, *rows[i], m_CurrentLevel);
                                });
}

// `count` is a change, not a total: 2 chosen and -1 passed leaves 1. Pass the table row itself,
// since a copy has another address and would get its own entry.
void DuanZaoEquipWnd::ChangeEquipNum(const DuanZaoEquipCfg& equipCfg, int count) {
    EquipCfgCountDic[&equipCfg] += count;
}

void DuanZaoEquipWnd::OpenMessage(const DuanZaoEquipCfg& equipCfg) {
    SetActive(IntroduceWnd_Obj, true);
    SetImage(EquipImage, PathDefine::EquipTypeIcon + equipCfg.EquipType);
    SetText(PinJieText, std::to_string(m_CurrentLevel) + "阶");
    SetText(IntroduceText, equipCfg.Introduce);
    const auto materials = forge::Materials(equipCfg);
    FillList<ItemGroup>(ConsumeGroupObj, materials.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        cell.Init(materials[i].first, materials[i].second, ShowItemType::Conmuse, nullptr, ClickItemType::None);
    });
}

void DuanZaoEquipWnd::ClickStart() {
    ProtocolMgr::ItemMap pieces;
    bool any = false;
    // Merely viewing a page enters its rows with 0, so a filled map does not prove that something
    // was chosen.
    for (const auto& [row, count] : EquipCfgCountDic) {
        pieces[row->ID] = count;
        any = any || count > 0;
    }
    if (!any) {
        GameRoot::AddTips(kNothingToForgeTip);
        return;
    }
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::DuanZaoEquip(
        pieces, [this](NetWork::Result result, ProtocolMgr::ItemMap forged) { OnDuanZao(result, forged); });
    Close();
}

void DuanZaoEquipWnd::OnDuanZao(const NetWork::Result& result, const std::map<int, int>& forged) {
    if (result == NetWork::Result::Success)
        EventCenter::Broadcast(EventSysType::DuanZaoSuccess, forged);
    else
        engine::Log::Error(kForgeFailedLog);
}

void DuanZaoEquipWnd::ClickMaskClose() {
    // The negated count makes TakeMaterials give back: 2 chosen pieces at 3 each go in as -2 and
    // return 6.
    for (const auto& [row, count] : EquipCfgCountDic) forge::TakeMaterials(*row, -count, *dataSvc);
    EquipCfgCountDic.clear();
    Close();
}
