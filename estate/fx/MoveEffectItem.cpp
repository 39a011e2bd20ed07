/*
 * Schedules the removal of its node as soon as it starts.
 */
#include "estate/fx/MoveEffectItem.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

void MoveEffectItem::Start() {
    if (engine::World* world = node().GetWorld()) world->Destroy(&node(), kLifeSec);
}
