#include "battle/state/StateMgr.h"

#include "battle/entity/EntityBase.h"
#include "battle/state/States.h"

StateMgr::StateMgr() = default;
StateMgr::~StateMgr() = default;

void StateMgr::Init() {
    fsm[static_cast<size_t>(AniState::Idle)] = std::make_unique<StateIdle>();
    fsm[static_cast<size_t>(AniState::Move)] = std::make_unique<StateMove>();
    fsm[static_cast<size_t>(AniState::Attack)] = std::make_unique<StateAttack>();
    fsm[static_cast<size_t>(AniState::Die)] = std::make_unique<StateDie>();
}

void StateMgr::ChangeStatus(EntityBase& entity, AniState target, int arg) {
    const auto index = static_cast<size_t>(target);
    if (target == entity.currentAniState || index >= fsm.size() || !fsm[index]) return;
    // Death is final: a timer of a cast that outlives its caster must not
    // bring it back (and let it die, and be counted, a second time).
    if (entity.currentAniState == AniState::Die) return;
    if (entity.currentAniState != AniState::None) fsm[static_cast<size_t>(entity.currentAniState)]->Exit(entity, arg);
    fsm[index]->Enter(entity, arg);
    fsm[index]->Process(entity, arg);
}
