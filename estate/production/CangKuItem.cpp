/*
 * Moves what the player carries into the inventory while the player stands in the trigger, and
 * keeps a held/capacity plate current. OnTriggerStay does the timing and hands each piece to
 * BuildingSys; FlyIcon only adds the picture. The plate is not redrawn by the unloading itself but
 * when a ChangeItemNum event names this storage's item. Its capacity comes from the row that Init
 * looks up.
 */
#include "estate/production/CangKuItem.h"

#include "base/events/EventCenter.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "estate/fx/DOMove.h"
#include "estate/scene/BuildingSys.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {
const char* const kPlayerTag = "Player";
}

void CangKuItem::Start() {
    EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(this, &CangKuItem::OnChangeItemNum));
}

void CangKuItem::OnDestroy() {
    // Start adds the listener, so an object destroyed before Start has none to remove.
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::ChangeItemNum, CallBack<int>(this, &CangKuItem::OnChangeItemNum));
}

void CangKuItem::Init() {
    ItemRoot::Init();
    const NetWork::BuildingType building = BaseResType == NetWork::BaseResType::LingMu
                                               ? NetWork::BuildingType::LingMuCangKu
                                               : NetWork::BuildingType::LingTianCangKu;
    m_BuildingData = dataSvc->GetBuildingData(building, 0);
    m_CangKuCfg = resSvc->GetCangKuCfg(m_BuildingData.Level, static_cast<int>(BaseResType));
    RefreshCapacity();
}

void CangKuItem::OnChangeItemNum(const int& itemID) {
    if (dataSvc && itemID == BuildingSys::BaseResItemID(BaseResType)) RefreshCapacity();
}

void CangKuItem::RefreshCapacity() {
    const int held = dataSvc->GetItemNum(BuildingSys::BaseResItemID(BaseResType));
    // Without a row for this level and kind the capacity shows as a dash, as in 120/-.
    SetText(CapacityText, std::to_string(held) + "/" + (m_CangKuCfg ? std::to_string(m_CangKuCfg->Capacity) : "-"));
}

void CangKuItem::OnTriggerStay(const engine::Contact& contact, float dt) {
    BuildingSys* estate = BuildingSys::Instance;
    if (contact.otherTag != kPlayerTag || !estate || !dataSvc || dataSvc->GetPlayerGetItemCount(BaseResType) <= 0)
        return;
    // With steps of 0.02 s the sum reaches 0.06 on the third call: one piece goes and 0.01 s
    // counts toward the next.
    ReductTime += dt;
    if (ReductTime < m_ReductTime) return;
    // The remainder is kept, so a piece leaves every 0.05 s whatever the physics step.
    ReductTime -= m_ReductTime;
    estate->ChangeBaseResCount(-1, BaseResType);
    FlyIcon();
}

void CangKuItem::FlyIcon() {
    engine::Node* player = BuildingSys::Instance->GetPlayer();
    const char* icon = BaseResType == NetWork::BaseResType::LingMu ? kLingMuIcon : kLingCaoIcon;
    // The count has already changed here, so a missing player or template costs the picture and
    // nothing else.
    engine::Node* fly = player && resSvc ? resSvc->LoadTemplate(icon, true, node().Parent()) : nullptr;
    if (!fly) return;
    fly->SetWorldPosition(player->WorldPosition());
    if (DOMove* move = fly->Get<DOMove>()) move->Init(node(), true);
}

void CangKuItem::OnTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag == kPlayerTag && BuildingSys::Instance) BuildingSys::Instance->ExitCangKu(false, BaseResType);
}
