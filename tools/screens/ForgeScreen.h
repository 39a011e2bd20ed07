#pragma once
// The forge's windows on the fixture store: the forge hall and its resolve
// panel, the forging window with pieces chosen, the workbench with a bag.
#include "tools/screens/Screens.h"

void StageForgeHall(ScreenStage& stage);
void StageForgeResolve(ScreenStage& stage);
void StageForging(ScreenStage& stage);
void StageWorkbench(ScreenStage& stage);
