/*
 * Moves its node towards the target by a share of the remaining gap each frame, and stands still
 * while the target reference gives no node.
 */
#include "estate/fx/DOMove.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

void DOMove::Init(engine::Node& target, bool needDes) {
    Targer = target.Ref();
    NeedDes = needDes;
    IsMove = true;
}

void DOMove::Update(float dt) {
    engine::Node* target = Targer.Get();
    if (!IsMove || !target) return;
    const engine::Vec2 gap = target->WorldPosition().xy() - node().WorldPosition().xy();
    // A frame of 0.02 seconds covers 0.02 × 5 = 0.1 of the gap.
    node().Translate(gap * (dt * kPull), false);
    if (NeedDes && gap.Length() < kArrived)
        if (engine::World* world = node().GetWorld()) world->Destroy(&node());
}
