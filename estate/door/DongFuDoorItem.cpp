/*
 * Fills a ring while the player stands in the door and asks for the estate scene when the time is
 * up. IsConsumeItem marks the running countdown: entering sets it, leaving or finishing clears it.
 * Two forge events switch canOpen, which is read on entering.
 */
#include "estate/door/DongFuDoorItem.h"

#include <algorithm>

#include "base/events/EventCenter.h"
#include "engine/physics/Contact.h"
#include "engine/ui/Image.h"
#include "estate/scene/BuildingSys.h"

namespace {
const char* const kPlayerTag = "Player";
// One divided by kEnterSec: at 0.5 per second the ring is full after exactly 2 seconds, so the two
// values must change together.
constexpr float kRingPerSec = 0.5f;
}  // namespace

void DongFuDoorItem::Start() {
    SetRing(0);
    EventCenter::AddListener(EventSysType::DuanZaoSuccess,
                             CallBack<std::map<int, int>>(this, &DongFuDoorItem::OnDuanZaoSuccess));
    EventCenter::AddListener(EventSysType::DuanZaoOver, CallBack<>(this, &DongFuDoorItem::OnDuanZaoOver));
}

void DongFuDoorItem::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::DuanZaoSuccess,
                                CallBack<std::map<int, int>>(this, &DongFuDoorItem::OnDuanZaoSuccess));
    EventCenter::RemoveListener(EventSysType::DuanZaoOver, CallBack<>(this, &DongFuDoorItem::OnDuanZaoOver));
}

void DongFuDoorItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag == kPlayerTag && canOpen) IsConsumeItem = true;
}

void DongFuDoorItem::OnTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    IsConsumeItem = false;
    // Entering does not reset the time, so the next wait starts from zero because of this line.
    m_EnterTime = 0;
    SetRing(0);
}

void DongFuDoorItem::Update(float dt) {
    if (!IsConsumeItem) return;
    m_EnterTime += dt;
    SetRing(std::min(m_EnterTime * kRingPerSec, 1.0f));
    if (m_EnterTime < kEnterSec) return;
    // Cleared first, so the scene change is asked for once per wait.
    IsConsumeItem = false;
    if (BuildingSys::Instance) BuildingSys::Instance->EnterDongfuScene();
}

void DongFuDoorItem::SetRing(float fill) {
    if (JinDu_Image) JinDu_Image->FillAmount = fill;
}
