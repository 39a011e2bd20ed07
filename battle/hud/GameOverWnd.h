#pragma once
// The result window: victory or defeat and the items the battle gained;
// closing it takes the player back to the estate.
#include "battle/flow/BattlerMgr.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
}

class GameOverWnd : public WindowRoot {
public:
    engine::Button* CloseButton = nullptr;
    engine::Node* SuccessImage = nullptr;
    engine::Node* FailImage = nullptr;
    engine::Node* AwardGroupObj = nullptr;
    engine::Node* GetItemGroupContent = nullptr;

    /// Shows the outcome and the items of the battle that just ended.
    void Init(BattleType type);

    void Start() override;

private:
    void OnClose();
};
