/*
 * Links switches to obstacles through a broadcast event, so neither holds a pointer to the other.
 * A switch sends its list of ids when the player enters it, and a listening obstacle shows itself
 * if its own id is in that list.
 */
#include "battle/map/JiGuanItems.h"

#include <algorithm>

#include "base/events/EventCenter.h"
#include "battle/map/MapItemSupport.h"
#include "engine/scene/Node.h"

void ActivateJiGuanItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsPlayer(contact)) return;
    // Set first: a listener may already ask whether every switch is thrown.
    Activated = true;
    if (OffObj) OffObj->SetActive(false);
    if (OnObj) OnObj->SetActive(true);
    EventCenter::Broadcast(EventSysType::ActivateJiGuan, JiGuanIDList);
}

void ZhangAiItem::Start() {
    EventCenter::AddListener(EventSysType::ActivateJiGuan,
                             CallBack<std::vector<int>>(this, &ZhangAiItem::OnActivateJiGuan));
    // Hidden only after registering, since the event is what makes the node active again.
    node().SetActive(false);
}

void ZhangAiItem::OnDestroy() {
    // The listener is added in Start, so an obstacle destroyed before that has none to remove.
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::ActivateJiGuan,
                                CallBack<std::vector<int>>(this, &ZhangAiItem::OnActivateJiGuan));
}

void ZhangAiItem::OnActivateJiGuan(const std::vector<int>& ids) {
    if (std::find(ids.begin(), ids.end(), JiGuanID) != ids.end()) node().SetActive(true);
}
