#pragma once
// The alchemy room's windows on the fixture store: the room before and
// during a refining, and the recipe window on each pill page, with the
// materials and energy of the fixture's player.
#include "tools/screens/Screens.h"

/// The room window with its furnace cold, or burning a refining a second in.
void StageLianDanFang(ScreenStage& stage, bool burning);
/// The recipe window on the cultivation pills with materials for four
/// batches, or on the tribulation pills with too little energy for one.
void StageChooseLianDan(ScreenStage& stage, bool shortOfEnergy);
