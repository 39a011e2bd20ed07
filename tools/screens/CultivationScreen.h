#pragma once
// The cultivation window on the fixture store: the character panel on its
// message, equipment and treasure pages.
#include "tools/screens/Screens.h"

void StageCharacterMessage(ScreenStage& stage);
void StageCharacterEquip(ScreenStage& stage);
void StageCharacterFaBao(ScreenStage& stage);
