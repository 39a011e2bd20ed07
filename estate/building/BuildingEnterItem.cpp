/*
 * Takes a visit through three steps: walking in arms the entrance, a tap starts the countdown in
 * Update, and Open runs the building's function. m_IsStartEnter marks a running countdown and
 * m_IsEndEnter a visit already used. Whether the player is inside and the pointer is over the
 * picture is kept in DataSvc, and a tap counts when both flags are set there.
 */
#include "estate/building/BuildingEnterItem.h"

#include <algorithm>

#include "base/events/EventCenter.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "estate/building/BuildingClickItem.h"
#include "estate/scene/BuildingSys.h"
#include "state/DataSvc.h"

namespace {

const char* const kPlayerTag = "Player";

void Show(engine::Node* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void SetStoreFlags(bool enterBuilding, bool clickBuilding) {
    if (!DataSvc::Instance) return;
    DataSvc::Instance->SetIsEnterBuilding(enterBuilding);
    DataSvc::Instance->SetIsClickBuilding(clickBuilding);
}

}  // namespace

void BuildingEnterItem::Start() {
    // The picture drops its events while Entrance is null, so taps work from this line on.
    if (ClickObj) ClickObj->Entrance = this;
    Show(OpenDoorObj, false);
    Show(InteractObj, false);
    EventCenter::AddListener(EventSysType::CloseBuildCharacter,
                             CallBack<NetWork::BuildingType>(this, &BuildingEnterItem::OnCloseBuildCharacter));
}

void BuildingEnterItem::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::CloseBuildCharacter,
                                CallBack<NetWork::BuildingType>(this, &BuildingEnterItem::OnCloseBuildCharacter));
}

void BuildingEnterItem::OnCloseBuildCharacter(NetWork::BuildingType type) {
    if (type == BuildingType) Show(InteractObj, true);
}

void BuildingEnterItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    // Leaving cleared the pointer's flag; a pointer still resting on the picture is over it again.
    SetStoreFlags(true, ClickObj && ClickObj->PointerOver());
    Show(InteractObj, true);
    m_IsEndEnter = false;
}

void BuildingEnterItem::OnTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    // Closed first: a window closing may show the hint again, which goes with the player.
    if (BuildingSys::Instance) BuildingSys::Instance->RunBuildingFunction(BuildingType, false);
    Show(InteractObj, false);
    Show(OpenDoorObj, false);
    SetStoreFlags(false, false);
    // Ends a running countdown, so Update cannot open the building after the player has walked
    // out.
    m_IsStartEnter = false;
}

void BuildingEnterItem::SetPointerOver(bool over) {
    if (DataSvc::Instance) DataSvc::Instance->SetIsClickBuilding(over);
}

void BuildingEnterItem::OnClickBuilding() {
    const DataSvc* store = DataSvc::Instance;
    if (!store || !store->IsEnterBuilding() || !store->IsClickBuilding() || m_IsEndEnter) return;
    Show(InteractObj, false);
    if (IsNeedAni && OpenDoorObj) {
        // The last countdown left the ring shrunk, so it is set back to full size before it shows.
        OpenDoorObj->SetLocalScale({1, 1, 1});
        OpenDoorObj->SetActive(true);
    }
    // A further tap during the countdown passes the checks above as well and starts it again from
    // zero.
    m_OpenDoorTime = 0;
    m_IsStartEnter = true;
}

void BuildingEnterItem::Update(float dt) {
    if (!m_IsStartEnter) return;
    m_OpenDoorTime += dt;
    if (IsNeedAni && OpenDoorObj) {
        // With OpenDoorTime 2 and 0.5 seconds gone the scale is 1 - 0.25 = 0.75. The maximum keeps
        // a late frame from giving a negative scale, and an OpenDoorTime of zero skips the
        // division and opens on the first Update.
        const float scale = OpenDoorTime > 0 ? std::max(0.0f, 1 - m_OpenDoorTime / OpenDoorTime) : 0;
        OpenDoorObj->SetLocalScale({scale, scale, 1});
    }
    if (m_OpenDoorTime >= OpenDoorTime) Open();
}

void BuildingEnterItem::Open() {
    Show(OpenDoorObj, false);
    m_IsStartEnter = false;
    // Refuses further taps until the next OnTriggerEnter clears it.
    m_IsEndEnter = true;
    if (BuildingSys::Instance) BuildingSys::Instance->RunBuildingFunction(BuildingType, true);
}
