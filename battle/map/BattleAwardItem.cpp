/*
 * Turns a touch by the player into a delayed flight and one collected item. The touch only stores
 * a reference to the player; the per-frame update then waits, closes the gap and, on arrival,
 * credits the item and destroys the node. Nothing moves until Init has supplied the battle.
 */
#include "battle/map/BattleAwardItem.h"

#include "battle/flow/BattlerMgr.h"
#include "engine/physics/Contact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "tables/ConfigTables.h"

void BattleAwardItem::Init(int itemID, BattlerMgr& battlerMgr) {
    m_ItemID = itemID;
    m_BattlerMgr = &battlerMgr;
    const ItemCfg* item = battlerMgr.Tables().GetItemCfg(itemID);
    if (!item) return;
    if (IconImage) IconImage->LoadSprite("UI/Icon/" + item->Icon);
    if (QualityFx) QualityFx->LoadSprite("UI/Quality/fx" + std::to_string(item->Quality));
}

void BattleAwardItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!m_Player && contact.otherTag == "Player") m_Player = contact.otherRef;
}

void BattleAwardItem::Update(float dt) {
    engine::Node* player = m_Player.Get();
    // An item already credited must not be counted again while its node waits to be removed.
    if (!player || !m_BattlerMgr || node().DestroyPending()) return;
    m_Elapsed += dt;
    if (m_Elapsed < kDelaySec) return;
    const engine::Vec2 gap = player->WorldPosition().xy() - node().WorldPosition().xy();
    // The step shrinks with the gap: at dt 0.02 it is 0.02 * 20 = 0.4 of what is left, so the item
    // slows as it gets near.
    node().Translate(gap * (dt * kPull), false);
    if (engine::Vec2::Distance(player->WorldPosition().xy(), node().WorldPosition().xy()) > kCaught) return;
    m_BattlerMgr->GetItem(m_ItemID, 1);
    if (engine::World* world = node().GetWorld()) world->Destroy(&node());
}
