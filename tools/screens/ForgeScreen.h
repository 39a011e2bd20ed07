#pragma once
// The forge's windows on the fixture store: the forge hall and its resolve
// panel, the forging window with pieces chosen, the workbench with a bag;
// the forge scene with a fire lit and with the anvil at work.
#include "tools/screens/Screens.h"

void StageForgeLit(ScreenStage& stage);
void StageAnvilForging(ScreenStage& stage);
void StageForgeHall(ScreenStage& stage);
void StageForgeResolve(ScreenStage& stage);
void StageForging(ScreenStage& stage);
void StageWorkbench(ScreenStage& stage);
