// The dungeon records and their loadout plans (FangAn): per difficulty a
// list of plans, each naming equipment pieces and treasures by their keys.
// Plan changes do nothing when the dungeon is not stored.
#include <algorithm>

#include "engine/core/Log.h"
#include "state/DataSvc.h"

namespace {

using Dungeons = std::map<std::string, NetWork::FuBenData>;
using Plans = std::vector<NetWork::FangAnItem>;

// The plans of one difficulty, or null when the dungeon or the difficulty is missing.
Plans* PlansOf(Dungeons& dungeons, const std::string& fubenID, int hardLevel) {
    const auto dungeon = dungeons.find(fubenID);
    if (dungeon == dungeons.end()) return nullptr;
    // Lookups use find and not operator[], so asking about a difficulty that is not stored leaves
    // the record unchanged instead of creating an empty plan list.
    auto& byLevel = dungeon->second.FangAnItemList;
    const auto plans = byLevel.find(hardLevel);
    return plans == byLevel.end() ? nullptr : &plans->second;
}

// The first plan numbered `index`, or null.
NetWork::FangAnItem* PlanOf(Dungeons& dungeons, const std::string& fubenID, int hardLevel, int index) {
    Plans* plans = PlansOf(dungeons, fubenID, hardLevel);
    if (!plans) return nullptr;
    // The match is on the plan's Index field, not its position in the vector, so the result does
    // not depend on the order of the list.
    const auto plan = std::ranges::find(*plans, index, &NetWork::FangAnItem::Index);
    return plan == plans->end() ? nullptr : &*plan;
}

}  // namespace

void DataSvc::SetFuBenData(NetWork::FuBenData fuBenData) {
    // The id is copied out first because the next statement moves the whole record into the map.
    const std::string id = fuBenData.FuBenID.value_or("");
    m_Battle.FuBenDataDic[id] = std::move(fuBenData);
}

// A miss is silent here, unlike the plan getters below; AddFangAnItem uses it as its existence
// check.
NetWork::FuBenData* DataSvc::GetFuBenData(const std::string& fubenID) {
    const auto found = m_Battle.FuBenDataDic.find(fubenID);
    return found == m_Battle.FuBenDataDic.end() ? nullptr : &found->second;
}

int DataSvc::GetFuBenFangAnCount(const std::string& fubenID, int hardLevel) {
    const Plans* plans = PlansOf(m_Battle.FuBenDataDic, fubenID, hardLevel);
    // −1 keeps a missing difficulty apart from a stored one with no plans, which gives 0.
    if (!plans) {
        engine::Log::Error("获取副本方案信息报错");
        return -1;
    }
    return static_cast<int>(plans->size());
}

NetWork::FangAnItem* DataSvc::GetFuBenFangAnItem(const std::string& fubenID, int hardLevel, int index) {
    NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, index);
    if (!plan) engine::Log::Error("获取副本方案信息报错");
    return plan;
}

std::vector<int>* DataSvc::GetFuBenEquipList(const std::string& fubenID, int hardLevel, int index) {
    NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, index);
    if (!plan) {
        engine::Log::Error("获取副本装备信息报错");
        return nullptr;
    }
    // The pointer leads into an element of the plan vector, so an AddFangAnItem at the same
    // difficulty may reallocate the vector and leave it dangling.
    return &plan->FangAnByEquip;
}

std::map<int, int>* DataSvc::GetFuBenFaBaoDic(const std::string& fubenID, int hardLevel, int index) {
    NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, index);
    if (!plan) {
        engine::Log::Error("获取副本法宝信息报错");
        return nullptr;
    }
    return &plan->FangAnByFaBaoDic;
}

void DataSvc::AddFangAnItem(const std::string& fubenID, int hardLevel) {
    NetWork::FuBenData* dungeon = GetFuBenData(fubenID);
    if (!dungeon) return;
    // Here operator[] is wanted: the first plan of a difficulty creates its list.
    Plans& plans = dungeon->FangAnItemList[hardLevel];
    NetWork::FangAnItem plan;
    // The number is the size before the append: an empty list gives 0, a list of three gives 3. It
    // is unique as long as the stored plans are numbered from 0 without gaps.
    plan.Index = static_cast<int>(plans.size());
    plans.push_back(std::move(plan));
}

void DataSvc::AddFuBenEquipList(const std::string& fubenID, int hardLevel, int index, int equipIndex) {
    Plans* plans = PlansOf(m_Battle.FuBenDataDic, fubenID, hardLevel);
    if (!plans) return;
    // A key already listed is appended again: adding 7 to {3, 7} gives {3, 7, 7}.
    for (NetWork::FangAnItem& plan : *plans)
        if (plan.Index == index) plan.FangAnByEquip.push_back(equipIndex);
}

void DataSvc::RemoveFuBenEquipList(const std::string& fubenID, int hardLevel, int index, int equipIndex) {
    NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, index);
    if (!plan) return;
    auto& pieces = plan->FangAnByEquip;
    // One occurrence goes per call, so {3, 7, 7} without 7 becomes {3, 7}. The end check is
    // required, since erasing end() is undefined.
    if (const auto found = std::ranges::find(pieces, equipIndex); found != pieces.end()) pieces.erase(found);
}

void DataSvc::AddFuBenFaBao(const std::string& fubenID, int hardLevel, int fanganIndex, int fabaoIndex,
                            int dressIndex) {
    // The map is keyed by treasure, so a treasure already in the plan changes slot: {12→1} with 12
    // and 3 becomes {12→3}. Other treasures holding that slot stay.
    if (NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, fanganIndex))
        plan->FangAnByFaBaoDic[fabaoIndex] = dressIndex;
}

void DataSvc::RemoveFuBenFaBao(const std::string& fubenID, int hardLevel, int index, int fabaoIndex) {
    // Erasing by key does nothing when the treasure is absent, so no lookup is needed first.
    if (NetWork::FangAnItem* plan = PlanOf(m_Battle.FuBenDataDic, fubenID, hardLevel, index))
        plan->FangAnByFaBaoDic.erase(fabaoIndex);
}
