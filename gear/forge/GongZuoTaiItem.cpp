/*
 * Forwards the player's entering and leaving of the trigger to EquipSys as open and close; other
 * contacts, or a missing EquipSys, change nothing.
 */
#include "gear/forge/GongZuoTaiItem.h"

#include "engine/physics/Contact.h"
#include "gear/EquipSys.h"

namespace {
const char* const kPlayerTag = "Player";
}

void GongZuoTaiItem::OnTriggerEnter(const engine::Contact& contact) { SetWnd(contact, true); }

void GongZuoTaiItem::OnTriggerExit(const engine::Contact& contact) { SetWnd(contact, false); }

void GongZuoTaiItem::SetWnd(const engine::Contact& contact, bool open) {
    if (contact.otherTag == kPlayerTag && EquipSys::Instance) EquipSys::Instance->SetDuanZaoFangWorkWndWndStage(open);
}
