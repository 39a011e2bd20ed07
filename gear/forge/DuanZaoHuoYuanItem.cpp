/*
 * Toggles one fire source when the player steps on it and reports each toggle by its Position.
 * Start sets the dark or locked text and listens for plot unlocks, so a source can become usable
 * during the visit. Whether it may be lit is read from the plot record at each step, not from
 * IsInit.
 */
#include "gear/forge/DuanZaoHuoYuanItem.h"

#include "base/events/EventCenter.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "state/DataSvc.h"

namespace {
const char* const kPlayerTag = "Player";
}

void DuanZaoHuoYuanItem::Start() {
    isAction = false;
    IsInit = Unlocked();
    ActionText->SetText(IsInit ? kDarkText : kLockedText);
    ActionObj->SetActive(false);
    EventCenter::AddListener(EventSysType::UnLockPlot,
                             CallBack<NetWork::BaseResType>(this, &DuanZaoHuoYuanItem::OnUnLockPlot));
}

void DuanZaoHuoYuanItem::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::UnLockPlot,
                                CallBack<NetWork::BaseResType>(this, &DuanZaoHuoYuanItem::OnUnLockPlot));
}

bool DuanZaoHuoYuanItem::Unlocked() const {
    // The record holds a count and Position starts at 0: a count of 2 unlocks positions 0 and 1. A
    // missing service or record means locked.
    const NetWork::PlotData* plot =
        DataSvc::Instance ? DataSvc::Instance->GetPlotData(NetWork::BaseResType::DuanZaoFangHuoYuan) : nullptr;
    return plot && Position < plot->CurrentUnLockPosition;
}

void DuanZaoHuoYuanItem::OnUnLockPlot(NetWork::BaseResType type) {
    // IsInit lets this through once, so a later unlock of another source cannot put the dark text
    // on a lit one.
    if (type != NetWork::BaseResType::DuanZaoFangHuoYuan || IsInit || !Unlocked()) return;
    IsInit = true;
    ActionText->SetText(kDarkText);
}

void DuanZaoHuoYuanItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag || !Unlocked()) return;
    isAction = !isAction;
    EventCenter::Broadcast(EventSysType::ActionDuanZaoHuoYuan, Position);
    ShowLit();
}

void DuanZaoHuoYuanItem::ShowLit() {
    ActionText->SetText(isAction ? kLitText : kDarkText);
    ActionObj->SetActive(isAction);
}
