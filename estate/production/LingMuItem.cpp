/*
 * Adds one wood to what the player carries on touch and then destroys its own node, whatever
 * ChangeBaseResCount answered.
 */
#include "estate/production/LingMuItem.h"

#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"

void LingMuItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "Player") return;
    if (BuildingSys::Instance) BuildingSys::Instance->ChangeBaseResCount(1, NetWork::BaseResType::LingMu);
    if (engine::World* world = node().GetWorld()) world->Destroy(&node());
}
