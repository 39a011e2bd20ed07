/*
 * Reacts to contacts tagged Player alone, and does nothing while BuildingSys has no instance.
 */
#include "estate/door/ChuanSongZhenItem.h"

#include "engine/physics/Contact.h"
#include "estate/scene/BuildingSys.h"

void ChuanSongZhenItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag == "Player" && BuildingSys::Instance) BuildingSys::Instance->SetChuanSongZhenWndStage(true);
}
