/*
 * Lets the player pick a kind of bag, set how many to open and send the unsealing request.
 * OpenBagPanel lists the held bags, ChooseBag stores the chosen id with its table row, and
 * SetCount redraws the count and the cost from them. The slider is the one source of count changes
 * by hand: the plus and minus buttons move it, and its event calls SetCount. A successful reply
 * drops the choice and rebuilds the panel from the store. The choice fields must therefore be set
 * or cleared before SetCount runs.
 */
#include "gear/forge/DuanZaoFangWorkWnd.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gear/ChooseEquipComparer.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

namespace {

// The show and close broadcasts must carry the same building, so both use this constant.
constexpr NetWork::BuildingType kBench = NetWork::BuildingType::LianQiGeGongZuoTai;

}  // namespace

void DuanZaoFangWorkWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    QianKunDaiMaskCloseButton->OnClick.AddListener([this] { Close(); });
    QianKunDaiButton->OnClick.AddListener([this] { OpenBagPanel(); });
    // The slider delivers a float; rounding to the nearest whole number avoids the loss of one
    // that plain truncation would cause at 2.9999.
    ChooseCountSlider->OnValueChanged.AddListener(
        [this](float value) { SetCount(static_cast<int>(std::lround(value))); });
    // The buttons move the slider instead of the count, so handle and text stay in step. With 5
    // bags held, minus stops at 1 and plus at 5.
    ReduceCountButton->OnClick.AddListener([this] { ChooseCountSlider->SetValue(std::max(1, m_ChooseItemCount - 1)); });
    AddCountButton->OnClick.AddListener(
        [this] { ChooseCountSlider->SetValue(std::min(HeldBags(), m_ChooseItemCount + 1)); });
    OpenQianKunDaiButton->OnClick.AddListener([this] { ClickOpen(); });
}

void DuanZaoFangWorkWnd::InitWnd() {
    WindowRoot::InitWnd();
    EventCenter::Broadcast(EventSysType::ShowBuildCharacter, kBench);
    ClearChoice();
    SetActive(OpenQianKunDaiObj, false);
    SetActive(ButtonGroupObj, true);
}

void DuanZaoFangWorkWnd::ClearWnd() {
    EventCenter::Broadcast(EventSysType::CloseBuildCharacter, kBench);
    WindowRoot::ClearWnd();
}

void DuanZaoFangWorkWnd::ClearChoice() {
    m_ChooseItemID = -1;
    m_ChooseItemCount = 0;
    m_QianKunDai = nullptr;
}

// The -1 of "no bag chosen" is caught here and never reaches the store as an item id.
int DuanZaoFangWorkWnd::HeldBags() const { return m_ChooseItemID < 0 ? 0 : dataSvc->GetItemNum(m_ChooseItemID); }

void DuanZaoFangWorkWnd::OpenBagPanel() {
    SetActive(ButtonGroupObj, false);
    HideChoice();
    SetActive(GetItemContentObj, false);
    // With no bag chosen this writes "0 / 0" and the plain number of stones, replacing the text of
    // an earlier choice.
    SetCount(0);
    std::vector<std::pair<int, int>> bags;
    if (const auto* items = dataSvc->GetItemDataList())
        for (const auto& [itemID, data] : *items) {
            const ItemCfg* row = resSvc->GetItemCfg(itemID);
            if (row && row->PropType == kBagPropType && data.Num > 0) bags.emplace_back(itemID, data.Num);
        }
    SortByGrade(bags, *resSvc);
    FillList<ItemGroup>(KnapsackContentObj, bags.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        cell.Init(
            bags[i].first, bags[i].second, ShowItemType::Normal, [this](int itemID) { ChooseBag(itemID); },
            ClickItemType::JieFengQianKunDai);
    });
    SetActive(KnapsackTipObj, bags.empty());
    SetActive(OpenQianKunDaiObj, true);
}

void DuanZaoFangWorkWnd::HideChoice() {
    SetActive(UseItemGroup, false);
    SetActive(ChooseCountFunctionObj, false);
}

// Also runs when another bag is tapped while one is chosen; the count then starts again at 1. An
// id without an item row leaves the present choice untouched.
void DuanZaoFangWorkWnd::ChooseBag(int itemID) {
    const ItemCfg* row = resSvc->GetItemCfg(itemID);
    if (!row) return;
    if (m_ChooseItemID < 0) {
        SetActive(ChooseCountFunctionObj, true);
        SetActive(UseItemGroup, true);
    }
    // The id comes first because HeldBags reads it for the slider's maximum, and the bag row must
    // be in place before SetCount works out the cost.
    m_ChooseItemID = itemID;
    m_QianKunDai = resSvc->GetQianKunDaiCfg(row->UseParameter);
    SetText(UseItemNameText, row->Name);
    ChooseCountSlider->SetMaxValue(static_cast<float>(HeldBags()));
    // Set silently, with SetCount called directly after it, so the texts are redrawn even if the
    // slider already stood at 1.
    ChooseCountSlider->SetValueWithoutNotify(1);
    SetCount(1);
    // A tap on the chosen bag puts it down again.
    UseItemGroup->Init(
        itemID, HeldBags(), ShowItemType::Normal,
        [this](int) {
            HideChoice();
            // Clearing before SetCount(0) matters: HeldBags then gives 0 and the stone line falls
            // back to the bare number held.
            ClearChoice();
            SetCount(0);
        },
        ClickItemType::JieFengQianKunDai);
    ShowContents();
}

// Without a bag row, or without a group for its RangeID, the list is filled with no cells, which
// replaces the contents of the bag shown before.
void DuanZaoFangWorkWnd::ShowContents() {
    std::vector<std::pair<int, int>> contents;
    if (m_QianKunDai)
        if (const auto* group = resSvc->GetQianKunDaiRandomCfg(m_QianKunDai->RangeID))
            for (const QianKunDaiRandomCfg& row : *group) contents.emplace_back(row.ItemID, row.Num);
    SortByGrade(contents, *resSvc);
    FillList<ItemGroup>(GetItemContentObj, contents.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        cell.Init(contents[i].first, contents[i].second, ShowItemType::Harvest, nullptr, ClickItemType::None);
    });
    SetActive(GetItemContentObj, true);
}

void DuanZaoFangWorkWnd::SetCount(int count) {
    m_ChooseItemCount = count;
    SetText(ChooseCountText, "使用: " + std::to_string(count) + " / " + std::to_string(HeldBags()));
    const int stones = dataSvc->GetItemNum(m_JieFengShiItemID);
    if (m_ChooseItemID < 0 || count == 0 || !m_QianKunDai) {
        SetText(JieFengShiText, stones);
        return;
    }
    const auto consume = request::Pairs(m_QianKunDai->ConsumeCount);
    // Only the first cost pair feeds this line. At 3 stones per bag and a count of 4 the need is
    // 12; with 10 held the line reads "12 / 10" in red.
    const int need = consume.empty() ? 0 : count * consume.front().second;
    const std::string line = std::to_string(need) + " / " + std::to_string(stones);
    SetText(JieFengShiText, stones < need ? StringTools::SetStringColor(line, StringTools::TextColor::Red) : line);
}

void DuanZaoFangWorkWnd::ClickOpen() {
    if (m_ChooseItemID < 0 || !m_QianKunDai || m_ChooseItemCount <= 0) return;
    // Each cost pair is checked for the whole count, not for one bag, and a single shortage ends
    // the click without sending anything.
    for (const auto& [item, perBag] : request::Pairs(m_QianKunDai->ConsumeCount))
        if (dataSvc->GetItemNum(item) < perBag * m_ChooseItemCount) return;
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::UnlockQianKunDai(
        m_ChooseItemID, m_ChooseItemCount,
        [this](NetWork::Result result, std::optional<ProtocolMgr::ItemMap> items) { OnUnlock(result, items); });
}

void DuanZaoFangWorkWnd::OnUnlock(const NetWork::Result& result, const std::optional<std::map<int, int>>& items) {
    if (result == NetWork::Result::Success) {
        GameRoot::ShowAwart(items.value_or(std::map<int, int>{}));
        // The choice goes before the panel is rebuilt, since OpenBagPanel redraws the count from
        // it. If the window was closed in the meantime, only the award is shown.
        ClearChoice();
        if (isOpenWnd) OpenBagPanel();
        return;
    }
    if (result == NetWork::Result::Failed) GameRoot::AddLogError(kFailedFunction, kFailedCondition);
}
