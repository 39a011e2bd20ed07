#pragma once
// Scene entry of the game: takes the player into the estate.
#include "shell/core/SystemRoot.h"

class GameSys : public SystemRoot {
public:
    static inline GameSys* Instance = nullptr;

    void InitSys() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Story scenes finished; nothing to do here yet.
    void OnAllPlotOver();
};
