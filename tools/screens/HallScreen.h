#pragma once
// The sect hall over the sect courtyard on the fixture store, as tapping
// the main hall opens it: the message page with the sect's professions and
// the post page with the hall's achievements, one ready to collect.
#include "tools/screens/Screens.h"

void StageHallMessage(ScreenStage& stage);
void StageHallPosts(ScreenStage& stage);
