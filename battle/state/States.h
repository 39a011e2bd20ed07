#pragma once
// The four states of a fighter. They hold no data: all state lives in the
// entity. `arg` is the skill id for Attack and unused elsewhere.
#include "battle/damage/BattleTypes.h"

class EntityBase;

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(EntityBase& entity, int arg) = 0;
    virtual void Process(EntityBase& entity, int arg) = 0;
    virtual void Exit(EntityBase& entity, int arg) = 0;
};

class StateIdle : public IState {
public:
    void Enter(EntityBase& entity, int arg) override;
    void Process(EntityBase& entity, int arg) override;
    void Exit(EntityBase&, int) override {}
};

class StateMove : public IState {
public:
    void Enter(EntityBase& entity, int arg) override;
    void Process(EntityBase& entity, int arg) override;
    void Exit(EntityBase&, int) override {}
};

class StateAttack : public IState {
public:
    void Enter(EntityBase& entity, int arg) override;
    void Process(EntityBase& entity, int arg) override;
    void Exit(EntityBase& entity, int arg) override;
};

class StateDie : public IState {
public:
    void Enter(EntityBase& entity, int arg) override;
    void Process(EntityBase& entity, int arg) override;
    void Exit(EntityBase&, int) override {}
};
