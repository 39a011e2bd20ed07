/*
 * Turns a short stay of the player in the trigger area into opening the alchemy room. Entering
 * sets isOpenWnd, Update counts until kOpenSec has passed and opens, and leaving clears the flag
 * and closes. Init has to run first, since the lock check reads the record it takes.
 */
#include "estate/alchemy/LianDanFangItem.h"

#include "engine/physics/Contact.h"
#include "estate/scene/BuildingSys.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {
const char* const kPlayerTag = "Player";
constexpr int kRoomPosition = 0;
}  // namespace

void LianDanFangItem::Init() {
    ItemRoot::Init();
    m_BuildingData = dataSvc->GetBuildingData(NetWork::BuildingType::LianDanFang, kRoomPosition);
    m_BulidingCfg = resSvc->GetBuildingCfg(static_cast<int>(NetWork::BuildingType::LianDanFang), m_BuildingData.Level);
}

void LianDanFangItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag || m_BuildingData.BuildStage == NetWork::BuildingStage::Lock) return;
    m_EnterTime = 0;
    isOpenWnd = true;
}

void LianDanFangItem::Update(float dt) {
    if (!isOpenWnd) return;
    m_EnterTime += dt;
    if (m_EnterTime <= kOpenSec) return;
    // Cleared before the calls, so one stay opens the window once and the next opening needs a new
    // enter.
    isOpenWnd = false;
    if (dataSvc) dataSvc->SetClickDongFuBuildingData(m_BuildingData);
    if (BuildingSys::Instance) BuildingSys::Instance->SetLianDanFangStage(true);
}

void LianDanFangItem::OnTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    isOpenWnd = false;
    if (BuildingSys::Instance) BuildingSys::Instance->SetLianDanFangStage(false);
}
