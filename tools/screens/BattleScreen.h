#pragma once
// The battle screen: a fight under way on a flat arena, frozen at one
// moment of real fixed-step frames.
#include "tools/screens/Screens.h"

/// Starts a battle on a ground of tiles under the boot scene's root: the
/// player's fighter and a summoned fox against four monsters, the AI
/// paused, and a fixed script of casts timed so that, once the stage has
/// settled, a flying sword and an arrow are in the air, a slam's warning
/// circle is on the ground and red and green numbers float.
void StageBattle(ScreenStage& stage);

/// The battle with its HUD open over it: seven skill buttons (one cooling,
/// one set to manual casting, one the fighter lacks the mana for), the goal
/// line and the joystick at rest.
void StageBattleHud(ScreenStage& stage);

/// The result window after a battle won (three items gained) or lost (one).
void StageGameOver(ScreenStage& stage, bool won);
