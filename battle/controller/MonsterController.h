#pragma once
// Monsters and traps: moved by their rigid body's velocity, facing the
// other way from players' sprites, with a death animation.
#include "battle/controller/Controller.h"

class MonsterController : public Controller {
public:
    void SetFlipX(float x) override;
    void SetDie() override;
    void FixedUpdate(float dt) override;
};

class TrapController : public MonsterController {};
