#pragma once
// The state machine every fighter of every battle shares: one component on
// the battle root with the four state objects.
#include <array>
#include <memory>

#include "battle/damage/BattleTypes.h"
#include "engine/scene/Component.h"

class EntityBase;
class IState;

class StateMgr : public engine::Component {
public:
    StateMgr();
    ~StateMgr() override;
    /// Registers the four states.
    void Init();
    /// Moves `entity` to `target`: nothing when it is there already or no
    /// state is registered for it; else Exit of the current state, then Enter
    /// and Process of the target (Process runs once per change). Nothing
    /// leaves Die.
    void ChangeStatus(EntityBase& entity, AniState target, int arg = 0);

private:
    std::array<std::unique_ptr<IState>, 5> fsm;  // by AniState
};
