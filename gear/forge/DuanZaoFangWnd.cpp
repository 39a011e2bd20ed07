#include "gear/forge/DuanZaoFangWnd.h"

#include <algorithm>
#include <string>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "engine/ui/Button.h"
#include "estate/scene/BuildingSys.h"
#include "gear/ChooseEquipComparer.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

using NetWork::EquipData;

namespace {
constexpr NetWork::BuildingType kHall = NetWork::BuildingType::LianQiGe;
}

void DuanZaoFangWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    DuanZaoButton->OnClick.AddListener([this] {
        Close();
        if (BuildingSys::Instance) BuildingSys::Instance->EnterDuanZaoFang();
    });
    OpenResolveButton->OnClick.AddListener([this] { OpenResolve(); });
    ResolveButton->OnClick.AddListener([this] { ClickResolve(); });
    ResolveMaskCloseButton->OnClick.AddListener([this] { ClickResolveMaskClose(); });
}

void DuanZaoFangWnd::InitWnd() {
    WindowRoot::InitWnd();
    SetActive(ButtonGroupObj, true);
    SetActive(ResolveEquipObj, false);
    ResolveItemDic.clear();
    ResolveEquipDic.clear();
    EventCenter::Broadcast(EventSysType::ShowBuildCharacter, kHall);
}

void DuanZaoFangWnd::ClearWnd() {
    // However the window goes (its masks, or the player walking away from
    // the hall), pieces chosen and not sent go back to the bag.
    ReturnChosen();
    EventCenter::Broadcast(EventSysType::CloseBuildCharacter, kHall);
    WindowRoot::ClearWnd();
}

void DuanZaoFangWnd::OpenResolve() {
    SetActive(ButtonGroupObj, false);
    ShowHarvest();
    ShowKnapsack();
    SetActive(ResolveEquipObj, true);
    ShowChosen();
}

void DuanZaoFangWnd::ShowKnapsack() {
    std::vector<EquipData> pieces = dataSvc->GetEquipDataList().value_or(std::vector<EquipData>{});
    SortEquips(pieces, ItemRows(*resSvc));
    FillList<ItemGroup>(KnapsackContentObj, pieces.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        const ItemCfg* row = resSvc->GetItemCfg(pieces[i].ItemID);
        if (!row) return;
        cell.Init(
            pieces[i], *row, [this](const EquipData& equip) { ChooseEquip(equip); }, false,
            ClickItemType::DuanZaoFangResolveWnd);
    });
}

void DuanZaoFangWnd::ShowChosen() {
    std::vector<std::pair<int, int>> chosen(ResolveItemDic.begin(), ResolveItemDic.end());
    SortByGrade(chosen, *resSvc);
    // A tap takes one piece back: the shop tray's cell counts itself down and hides at 0.
    FillList<ItemGroup>(ResolveContentObj, chosen.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        cell.Init(
            chosen[i].first, chosen[i].second, ShowItemType::Harvest, [this](int itemID) { TakeBack(itemID); },
            ClickItemType::ShangDianWnd);
    });
}

void DuanZaoFangWnd::ShowHarvest() {
    // Per material in the order first met: the line has room for one number, the last material's (the stones,
    // which every row names last).
    std::vector<std::pair<int, int>> harvest;
    for (const auto& [itemID, pieces] : ResolveEquipDic) {
        const ItemCfg* row = resSvc->GetItemCfg(itemID);
        if (!row) continue;
        for (const auto& [material, count] : request::Pairs(row->ResolveHarvest)) {
            const int id = material;  // a lambda may not name a structured binding
            auto it = std::find_if(harvest.begin(), harvest.end(), [id](const auto& e) { return e.first == id; });
            if (it == harvest.end()) it = harvest.insert(harvest.end(), {material, 0});
            it->second += count * static_cast<int>(pieces.size());
        }
    }
    SetText(LingShiText, harvest.empty() ? std::string("   0") : "  +  " + std::to_string(harvest.back().second));
}

void DuanZaoFangWnd::ChooseEquip(const EquipData& equip) {
    ++ResolveItemDic[equip.ItemID];
    ResolveEquipDic[equip.ItemID].push_back(equip);
    dataSvc->ReductEquipData(equip);
    ShowChosen();
    ShowHarvest();
}

void DuanZaoFangWnd::TakeBack(int itemID) {
    auto chosen = ResolveEquipDic.find(itemID);
    if (chosen == ResolveEquipDic.end() || chosen->second.empty()) return;
    if (--ResolveItemDic[itemID] <= 0) ResolveItemDic.erase(itemID);
    dataSvc->AddEquipData(chosen->second.front());
    chosen->second.erase(chosen->second.begin());
    if (chosen->second.empty()) ResolveEquipDic.erase(chosen);
    ShowKnapsack();
    ShowHarvest();
}

void DuanZaoFangWnd::ClickResolve() {
    if (ResolveEquipDic.empty()) {
        GameRoot::AddTips(kNothingChosenTip);
        return;
    }
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::ResolveEquip(
        ResolveEquipDic, [this](NetWork::Result result, ProtocolMgr::ItemMap harvest) { OnResolve(result, harvest); });
    // Sent: the pieces are the server's to delete, not the bag's to get back.
    ResolveItemDic.clear();
    ResolveEquipDic.clear();
    Close();
}

void DuanZaoFangWnd::OnResolve(const NetWork::Result& result, const std::map<int, int>& harvest) {
    if (result == NetWork::Result::Success)
        GameRoot::ShowAwart(harvest);
    else
        GameRoot::AddTips(kResolveFailedTip);
}

void DuanZaoFangWnd::ClickResolveMaskClose() { Close(); }

void DuanZaoFangWnd::ReturnChosen() {
    for (const auto& [itemID, pieces] : ResolveEquipDic)
        for (const EquipData& piece : pieces) dataSvc->AddEquipData(piece);
    ResolveItemDic.clear();
    ResolveEquipDic.clear();
}
