/*
 * Shows or hides one figure on two broadcast events that carry a building type. Start hides it and
 * subscribes, OnDestroy takes the same subscriptions back, and both handlers pass over types other
 * than their own, so several figures can listen to the same events.
 */
#include "estate/building/BuildCharacterItem.h"

#include "base/events/EventCenter.h"
#include "engine/scene/Node.h"

void BuildCharacterItem::Start() {
    Show(false);
    EventCenter::AddListener(EventSysType::ShowBuildCharacter,
                             CallBack<NetWork::BuildingType>(this, &BuildCharacterItem::OnShow));
    EventCenter::AddListener(EventSysType::CloseBuildCharacter,
                             CallBack<NetWork::BuildingType>(this, &BuildCharacterItem::OnClose));
}

void BuildCharacterItem::OnDestroy() {
    // Listeners are added in Start, so a component that never started has none to remove.
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::ShowBuildCharacter,
                                CallBack<NetWork::BuildingType>(this, &BuildCharacterItem::OnShow));
    EventCenter::RemoveListener(EventSysType::CloseBuildCharacter,
                                CallBack<NetWork::BuildingType>(this, &BuildCharacterItem::OnClose));
}

void BuildCharacterItem::OnShow(NetWork::BuildingType type) {
    if (type == BuildingType) Show(true);
}

void BuildCharacterItem::OnClose(NetWork::BuildingType type) {
    if (type == BuildingType) Show(false);
}

void BuildCharacterItem::Show(bool shown) {
    if (CharacterObj) CharacterObj->SetActive(shown);
}
