// The estate's production: what the player carries of herbs and wood, its
// unloading at the storages and its report to the server, and the chop of
// the tree the player stands at.
#include "estate/production/LingShuItem.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "request/ProtocolMgr.h"
#include "state/DataSvc.h"

using NetWork::BaseResType;

namespace {
constexpr int kLingCaoItem = 10030001;
constexpr int kLingMuItem = 10040001;

bool Carriable(BaseResType type) { return type == BaseResType::LingCao || type == BaseResType::LingMu; }
}  // namespace

int BuildingSys::BaseResItemID(BaseResType type) {
    switch (type) {
        case BaseResType::LingCao:
            return kLingCaoItem;
        case BaseResType::LingMu:
            return kLingMuItem;
        default:
            return 0;
    }
}

// A positive count picks up, a negative one unloads. Returns false, with nothing changed, when a
// pickup meets the cap; unloading skips that check.
bool BuildingSys::ChangeBaseResCount(int count, BaseResType type) {
    // A type that cannot be carried gets a cap of 0, so a pickup is refused even with nothing
    // carried.
    const int cap = Carriable(type) ? kCarryCap : 0;
    if (count > 0 && dataSvc->GetPlayerGetItemCount(type) >= cap) return false;
    dataSvc->SetPlayerGetItemCount(type, count);
    // Unloading with count -3 books 3 to the collected tally, which waits for the report, and adds
    // 3 to the player's items without waiting for the server.
    if (count < 0) {
        dataSvc->SetShouJiItemCount(type, -count);
        dataSvc->AddItemNum(BaseResItemID(type), -count);
    }
    const int carried = dataSvc->GetPlayerGetItemCount(type);
    if (YangChengMgr* mgr = SceneMgr()) mgr->SetBaseResUI(carried, type);
    // The report goes out once nothing of this type is carried, so one message covers the whole
    // unloading.
    if (carried <= 0) AddItemListProtocol(type);
    return true;
}

void BuildingSys::AddItemListProtocol(BaseResType type) {
    const int collected = dataSvc->GetShouJiItemCount(type);
    // Taken off the tally before the request goes out, so what is unloaded while waiting belongs
    // to the next report.
    dataSvc->SetShouJiItemCount(type, -collected);
    ProtocolMgr::AddResItem({{BaseResItemID(type), collected}}, [type](NetWork::Result result) {
        // Only a successful herb report moves the task on, by 1 per report whatever the amount.
        // The handler captures just the type, so it does not rely on this object when the reply
        // comes.
        if (result != NetWork::Result::Success || type != BaseResType::LingCao) return;
        if (DataSvc::Instance) DataSvc::Instance->TaskChange(NetWork::TaskType::GetLingCaoTimes, 1, {});
        if (CheckTaskOver) CheckTaskOver();
    });
}

// Leaving a storage with part of the load still carried has sent no report yet; this sends what
// was unloaded so far.
void BuildingSys::ExitCangKu(bool isActive, BaseResType type) {
    if (!isActive && dataSvc->GetShouJiItemCount(type) > 0) AddItemListProtocol(type);
}

void BuildingSys::LingMuGame(LingShuItem* lingShuItem) {
    if (YangChengMgr* mgr = SceneMgr()) mgr->CurrentLingShu = lingShuItem;
}

bool BuildingSys::OnClickKanShuButtonHandle() {
    YangChengMgr* mgr = SceneMgr();
    return mgr && mgr->OnClickKanShuButtonHandle();
}
