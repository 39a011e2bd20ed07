/*
 * Decides when a fog tile disappears and hides it. Both trigger callbacks share one test: a bullet
 * counts only on entry, while a fighter known to the battle counts whenever its CanReduceMask is
 * set, on entry or during a stay. Hiding clears m_Shown, which makes later contacts return early.
 */
#include "battle/map/MaskItem.h"

#include "battle/entity/EntityBase.h"
#include "battle/flow/BattleSys.h"
#include "engine/physics/Contact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

void MaskItem::OnTriggerEnter(const engine::Contact& contact) {
    if (ClearedBy(contact, true)) Hide();
}

void MaskItem::OnTriggerStay(const engine::Contact& contact, float) {
    if (ClearedBy(contact, false)) Hide();
}

bool MaskItem::ClearedBy(const engine::Contact& contact, bool entering) const {
    if (!m_Shown) return false;
    if (entering && contact.otherTag == kBulletTag) return true;
    // A monster clears fog only while casting, so standing inside is asked again every step.
    const EntityBase* fighter = BattleSys::Instance ? BattleSys::Instance->GetEntity(&contact.otherNode) : nullptr;
    return fighter && fighter->CanReduceMask;
}

// Without an Image the tile's own node is switched off instead.
void MaskItem::Hide() {
    m_Shown = false;
    (Image ? Image->node() : node()).SetActive(false);
}
