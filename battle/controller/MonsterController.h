#pragma once
// Monsters and traps: moved by their rigid body's velocity, with a death
// animation. Their pictures face +x like the players', so they flip alike.
#include "battle/controller/Controller.h"

class MonsterController : public Controller {
public:
    void SetDie() override;
    void FixedUpdate(float dt) override;
};

class TrapController : public MonsterController {};
