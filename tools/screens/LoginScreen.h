#pragma once
// The way in: the login window in its states and the creation window.
#include "tools/screens/Screens.h"

/// The login window of a returning device (the agreement given): the
/// choice of the way in, or with `account` the account panel filled in.
void StageLogin(ScreenStage& stage, bool account);
/// The creation window: a young woman's second portrait and a name typed.
void StageCreateCharacter(ScreenStage& stage);
