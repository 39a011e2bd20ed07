#pragma once
// The battle maps as laid out, before any fight: each scene loaded on its
// own, the camera drawn back to take in the whole map between its walls.
#include <string>
#include <vector>

#include "tools/screens/Screens.h"

/// The scenes of the battle maps, in the contact sheet's order.
const std::vector<std::string>& BattleMapScenes();

/// Moves the loaded battle scene's camera so it frames every boulder of
/// "MapRoot/Walls", the whole map, keeping the camera's aspect.
void FrameWholeMap(ScreenStage& stage);

/// A battle in play on `scene`, started through the battle system as the
/// game does (the shop duel for "Battle_Solo", the story battle for the
/// story map, else the first map that uses the scene), a few seconds in:
/// the cages have released their first monsters, the HUD shows the goal.
void StageBattleInPlay(ScreenStage& stage, const std::string& scene);
