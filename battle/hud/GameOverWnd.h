#pragma once
// The result window: victory or defeat and the items the battle gained;
// closing it takes the player back to the estate.
#include "battle/flow/BattlerMgr.h"
#include "shell/window/WindowRoot.h"

class GameOverWnd : public WindowRoot {
public:
    void Init(BattleType type);
};
