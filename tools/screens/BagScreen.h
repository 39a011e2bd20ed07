#pragma once
// The bag and the item description on the fixture store: the props page
// full, a usable prop with its count chooser, a piece of the suit, a
// treasure.
#include "tools/screens/Screens.h"

void StageBagFull(ScreenStage& stage);
void StageBagEquipment(ScreenStage& stage);
void StageItemDescription(ScreenStage& stage);
void StageEquipDescription(ScreenStage& stage);
void StageTreasureDescription(ScreenStage& stage);
