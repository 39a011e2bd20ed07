#pragma once
// The estate at work, entered as after login with two herb fields open: the
// next field's unlock marker under the walker, a ripe tree's chopping game
// with the chop button, and the herb storage unloading.
#include "tools/screens/Screens.h"

/// The walker on field 2's unlock marker, field 0 ripe, field 1 planted.
void StageFieldMarker(ScreenStage& stage);
/// The walker at a ripe tree, its game running and the chop button shown.
void StageChoppingGame(ScreenStage& stage);
/// The walker in the herb storage, unloading what it carries.
void StageUnloading(ScreenStage& stage);
