/*
 * Sets the walker's speed and turns carried counts into controller calls; without a controller the
 * counts are dropped.
 */
#include "estate/walker/EntityYangCheng.h"

#include "battle/controller/Controller.h"

void EntityYangCheng::Init() { SetMoveSpeed(kMoveSpeed); }

void EntityYangCheng::SetBaseResUI(int count, NetWork::BaseResType type) {
    if (!controller) return;
    if (type == NetWork::BaseResType::LingMu) controller->SetLingMuUI(count);
    if (type == NetWork::BaseResType::LingCao) controller->SetLingCaoUI(count);
}
