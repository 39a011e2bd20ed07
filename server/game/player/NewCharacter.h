#pragma once
// Everything a new character starts with, from the tables and the settings
// (the rules are listed under "New characters" in server/README.md). The
// seeds of the records that a load must always find are separate, so a load
// can create a missing one on first access.
#include <cstdint>
#include <optional>
#include <string>

#include "net/proto/NetEnums.h"

struct ServerWorld;

/// What the player chose in the creation window.
struct CharacterChoice {
    std::string Name;  // already checked against the name rules
    bool Sex = false;
    int LiHui = 0;  // portrait 0-2
};

/// Creates the character of accountId with all its starting records and returns its id; nothing when the
/// account already has a character or another character holds the name (compared by NameKey): the unique keys
/// decide, so two players racing for a name cannot both win.
std::optional<std::int64_t> CreateCharacter(ServerWorld& world, std::int64_t accountId, const CharacterChoice& choice);

/// The plot record of resType: every leading position whose BulidingPlotCfg row asks nothing (empty UpConsume)
/// and whose condition the character meets (UpCondition 1: sect rank, else level) is unlocked at once.
void SeedPlot(ServerWorld& world, std::int64_t characterId, NetWork::BaseResType resType, int level, int zhiWu);
/// The shop record: no guard, no robbery, today's turns from the settings.
void SeedShopRecord(ServerWorld& world, std::int64_t characterId);
/// The record of dungeon fubenId (a FuBenCfg id): the first difficulty unlocked, no challenge today, and one
/// empty plan (Index 0) for every difficulty, as the plan page opens plan 0 and a challenge takes the current plan.
void SeedFuBen(ServerWorld& world, std::int64_t characterId, const std::string& fubenId);
/// The main task: the settings' first task (0: the first row of MainTaskCfg), not yet accepted (UnGet).
void SeedMainTask(ServerWorld& world, std::int64_t characterId);
