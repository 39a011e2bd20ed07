#pragma once
// The pill window and the tribulation window on the fixture store, over the
// estate as the cultivation hall opens them: pills to eat below the top
// sub-level, the top sub-level full with the tribulation offered, and the
// tribulation with a pill put in.
#include "tools/screens/Screens.h"

void StagePills(ScreenStage& stage);
void StagePillsTopFull(ScreenStage& stage);
void StageDuJie(ScreenStage& stage);
