/*
 * Takes an ore vein from set-up through mining to its drop. Init finds the table row, and without
 * one the trigger does not start mining. Time adds up only while m_IsCaiJi is set; when it is
 * full, Update sends a request whose reply arrives in a static callback. g_Asking carries the
 * asking vein over to that callback, which hands it the items.
 */
#include "battle/map/KuangShiItem.h"

#include "base/events/CallBack.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/map/MapItemSupport.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "tables/ConfigTables.h"

namespace {
engine::NodeRef g_Asking;  // the vein whose drop request was sent last
}

void KuangShiItem::Init(int mapResourceID, BattlerMgr& battle) {
    m_Battle = &battle;
    if (HpSlider) HpSlider->node().SetActive(false);
    m_Row = battle.Tables().GetMapResourceCfg(mapResourceID, GroupID);
    if (!m_Row) {
        engine::Log::Error("map data: the ore vein " + node().Path() + " (GroupID " + std::to_string(GroupID) +
                           ") has no MapResourceCfg row in ore group " + std::to_string(mapResourceID));
        return;
    }
    const ItemCfg* product = battle.Tables().GetItemCfg(m_Row->Product);
    if (Image && product) Image->LoadSprite("UI/Battle/" + product->Icon);
}

void KuangShiItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!m_Row || !IsPlayer(contact)) return;
    m_IsCaiJi = true;
    if (HpSlider) HpSlider->node().SetActive(true);
}

void KuangShiItem::OnTriggerExit(const engine::Contact& contact) {
    if (IsPlayer(contact)) m_IsCaiJi = false;
}

void KuangShiItem::Update(float dt) {
    if (!m_IsCaiJi) return;
    m_Elapsed += dt;
    if (HpSlider) HpSlider->SetNormalizedValue(std::min(m_Elapsed / m_CaiJiTime, 1.0f));
    if (m_Elapsed < m_CaiJiTime) return;
    // Cleared before asking, or the following frames would send the request again. m_Elapsed stays
    // full, so after a reply without a drop, stepping out and in again asks on the next update
    // without more mining.
    m_IsCaiJi = false;
    AskDrop();
}

void KuangShiItem::AskDrop() {
    g_Asking = node().Ref();
    // m_Row is set here, because the enter trigger starts mining only when there is a row.
    ProtocolMgr::KuangShiDrop(m_Row->ID, m_Row->PositionID, CallBack<std::map<int, int>>(&KuangShiItem::OnDropReply));
}

void KuangShiItem::OnDropReply(const std::map<int, int>& items) {
    // The vein may be gone by the time the reply comes; the reply is then ignored.
    engine::Node* vein = g_Asking.Get();
    KuangShiItem* item = vein ? vein->Get<KuangShiItem>() : nullptr;
    if (item) item->OnDrop(items);
}

void KuangShiItem::OnDrop(const std::map<int, int>& items) {
    if (items.empty()) {
        engine::Log::Info(kNoDropLog);
        GameRoot::AddTips(kNoDropTip);
        return;
    }
    // The pick-ups are made first because they are placed around this node's position.
    m_Battle->CreatItem(node().WorldPosition().xy(), items, kScatter);
    if (engine::World* world = node().GetWorld()) world->Destroy(&node());
}
