#include "cultivation/hall/ChengJiuItem.h"

#include <map>
#include <utility>
#include <vector>

#include "base/events/EventCenter.h"
#include "engine/ui/Button.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"
#include "tables/ShopTaskCfgs.h"

namespace {

/// Shows reward pair `i` of `award` on `cell`; the cell hides when the step has no such pair.
void ShowAward(ItemGroup* cell, const std::vector<std::pair<int, int>>& award, size_t i) {
    ElementOps::SetActive(cell, i < award.size());
    if (i < award.size()) cell->Init(award[i].first, award[i].second, ShowItemType::Harvest, nullptr, ClickItemType::None);
}

}  // namespace

void ChengJiuItem::Init(const ::ChengJiuCfg& cfg, bool canGet) {
    ItemRoot::Init();
    ChengJiuCfg = &cfg;
    IsCanGet = canGet;
    SetText(TipText, cfg.Tip);
    SetText(IntroductText, cfg.Introduce);
    const auto award = request::Pairs(cfg.Award);
    ShowAward(ItemGroup1, award, 0);
    ShowAward(ItemGroup2, award, 1);
    SetActive(GetButtonMaskObj, !canGet);
}

void ChengJiuItem::Start() { GetButton->OnClick.AddListener([this] { ClickGet(); }); }

void ChengJiuItem::ClickGet() {
    if (!IsCanGet || !ChengJiuCfg) return;
    IsCanGet = false;  // one request per step: a second tap before the answer sends nothing
    const ::ChengJiuCfg& cfg = *ChengJiuCfg;
    ProtocolMgr::GetChengJiuAward(NetWork::TaskType(cfg.ChengJiuType),
                                  [this, &cfg](NetWork::Result result) { OnGet(result, cfg); });
}

void ChengJiuItem::OnGet(NetWork::Result result, const ::ChengJiuCfg& cfg) {
    if (result != NetWork::Result::Success) {
        IsCanGet = true;
        GameRoot::AddTips(kGetFailedTip);
        return;
    }
    if (!dataSvc->GetZongMenMessageData()) dataSvc->SetZongMenMessageData({});
    dataSvc->GetZongMenMessageData()->ChengJiuOrder[NetWork::TaskType(cfg.ChengJiuType)] = cfg.Order + 1;
    std::map<int, int> award;
    for (const auto& [item, count] : request::Pairs(cfg.Award)) {
        dataSvc->AddItemNum(item, count);
        award[item] += count;
    }
    GameRoot::ShowAwart(award);
    EventCenter::Broadcast(EventSysType::GetChengJiuAwardSuccess);
}
