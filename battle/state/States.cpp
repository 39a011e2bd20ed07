/*
 * Applies a fighter's state changes to its flags, direction and animation. StateMgr calls Enter
 * before Process, so currentAniState already names the new state when Process acts.
 */
#include "battle/state/States.h"

#include "battle/entity/EntityBase.h"

namespace {
constexpr float kZeroSq = 1e-10f;
}

void StateIdle::Enter(EntityBase& entity, int) {
    entity.currentAniState = AniState::Idle;
    entity.SetDir({});
}

void StateIdle::Process(EntityBase& entity, int) {
    const engine::Vec2 input = entity.GetDirInput();
    // Compares squared lengths, so 1e-10 means an input shorter than 1e-5.
    if (engine::Vec2::Dot(input, input) < kZeroSq) {
        entity.SetRun(false);
    } else {
        entity.Move();
        entity.SetDir(input);
    }
}

void StateMove::Enter(EntityBase& entity, int) { entity.currentAniState = AniState::Move; }

void StateMove::Process(EntityBase& entity, int) { entity.SetRun(true); }

void StateAttack::Enter(EntityBase& entity, int) { entity.currentAniState = AniState::Attack; }

void StateAttack::Process(EntityBase& entity, int skillID) { entity.AttackEffect(skillID); }

// Also runs when death interrupts the attack, so the flags set by the cast do not stay behind.
void StateAttack::Exit(EntityBase& entity, int) {
    entity.canControl = true;
    entity.isAction = false;
    entity.SetAction(-1);
}

void StateDie::Enter(EntityBase& entity, int) {
    entity.currentAniState = AniState::Die;
    entity.SetDir({});
}

void StateDie::Process(EntityBase& entity, int) { entity.SetDie(); }
