#pragma once
// The estate's walkable scenes, each entered as the game enters it after
// login: the fixture's character stays there and the estate's system loads
// the scene, whose manager puts the walker at the run's start point ((0, 0),
// in the forge (0, -2.3)).
#include "net/proto/NetEnums.h"
#include "tools/screens/Screens.h"

/// Enters the walkable scene of `stay` from the boot scene and waits until
/// the walker stands in it; the boot backdrop is put away as the main
/// screen would.
void StageEstate(ScreenStage& stage, NetWork::StayScene stay);

/// The estate with the walker at the door of the forge hall (its "enter"
/// hint up) and the smith at his post, as while the hall's window is open.
void StageForgeHallDoor(ScreenStage& stage);
