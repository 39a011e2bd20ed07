/*
 * Keeps the number of lit fires and opens the forging window with it as the level. Fire events
 * flip the matching flame and the count; a forging success locks the anvil, plays the animation
 * and starts a timer, after which ShowForged unlocks it and shows the pieces.
 */
#include "gear/forge/TieZhanItem.h"

#include "base/events/EventCenter.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "gear/EquipSys.h"
#include "shell/core/GameRoot.h"
#include "shell/timer/TimerSvc.h"

namespace {
const char* const kPlayerTag = "Player";
}

void TieZhanItem::Start() {
    m_ActionCount = 0;
    // The flames go dark together with the zeroed count, because OnActionHuoYuan counts up or down
    // by what each flame shows.
    for (engine::Node* flame : HuoYuanItem) flame->SetActive(false);
    ani->SetBool("Run", !canOpen);
    EventCenter::AddListener(EventSysType::ActionDuanZaoHuoYuan, CallBack<int>(this, &TieZhanItem::OnActionHuoYuan));
    EventCenter::AddListener(EventSysType::DuanZaoSuccess,
                             CallBack<std::map<int, int>>(this, &TieZhanItem::OnDuanZaoSuccess));
}

void TieZhanItem::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::ActionDuanZaoHuoYuan, CallBack<int>(this, &TieZhanItem::OnActionHuoYuan));
    EventCenter::RemoveListener(EventSysType::DuanZaoSuccess,
                                CallBack<std::map<int, int>>(this, &TieZhanItem::OnDuanZaoSuccess));
}

void TieZhanItem::OnActionHuoYuan(int position) {
    // The position comes from another component, so one without a flame here is ignored and not
    // counted.
    if (position < 0 || position >= static_cast<int>(HuoYuanItem.size())) return;
    engine::Node* flame = HuoYuanItem[static_cast<size_t>(position)];
    const bool shown = flame->ActiveSelf();
    flame->SetActive(!shown);
    m_ActionCount += shown ? -1 : 1;
}

void TieZhanItem::OnTriggerEnter(const engine::Contact& contact) {
    // While a forging runs canOpen is false, so stepping on the anvil gives neither window nor
    // tip.
    if (contact.otherTag != kPlayerTag || !canOpen) return;
    if (m_ActionCount <= 0) {
        GameRoot::AddTips(kNoFireTip);
        return;
    }
    if (EquipSys::Instance) EquipSys::Instance->SetDuanZaoEquipWndStage(true, m_ActionCount);
}

void TieZhanItem::OnDuanZaoSuccess(const std::map<int, int>& forged) {
    canOpen = false;
    ani->SetBool("StartDuanZao", true);
    // The anvil may be gone by then (the player left the scene): hold it weakly.
    engine::NodeRef self = node().Ref();
    // `forged` is captured by value, as the task runs after this call and its reference parameter
    // have ended.
    TimerSvc::Instance->AddTimeTask(
        [self, forged](int) {
            engine::Node* anvil = self.Get();
            if (TieZhanItem* item = anvil ? anvil->Get<TieZhanItem>() : nullptr) item->ShowForged(forged);
        },
        kForgingMs);
}

void TieZhanItem::ShowForged(const std::map<int, int>& forged) {
    canOpen = true;
    ani->SetBool("StartDuanZao", false);
    GameRoot::ShowAwart(forged);
    EventCenter::Broadcast(EventSysType::DuanZaoOver);
}
