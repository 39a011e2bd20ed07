#include "battle/controller/MonsterController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody2D.h"

void MonsterController::SetDie() {
    if (ani) ani->SetTrigger("Die");
    Controller::SetDie();
}

// Velocity is in units per second while MoveSpeed is authored per physics
// step (the tables' monster speeds are multiplied by the step time here).
void MonsterController::FixedUpdate(float dt) {
    if (!ctrl2d) return;
    if (isMove) {
        SetDir();
        ctrl2d->SetVelocity(dir.Normalized() * dt * moveSpeed);
    }
    if (skillMove) ctrl2d->SetVelocity(LastDir * dt * skillMoveSpeed);
}
