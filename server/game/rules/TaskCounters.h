#pragma once
// The cumulative task counters the server keeps per character (the
// client's LeiJiTask): how many herbs were handed in, pills refined,
// monsters killed. Tasks and achievements read their progress from here;
// a task accepted later measures from a snapshot of its counter.
#include <cstdint>
#include <string>
#include <vector>

#include "net/proto/NetEnums.h"
#include "server/game/ServerWorld.h"

/// The stored key of a task's key numbers (the first number of each parameter pair): joined by ",", "-1" for none.
std::string TaskKeyText(const std::vector<int>& key);
/// Adds amount to the counter of type under key. Kinds whose TaskEnumCfg row does not ask to be recorded are not
/// kept; a counter starts from the row's InitCount.
void CountTask(ServerWorld& world, std::int64_t characterId, NetWork::TaskType type, const std::vector<int>& key,
               std::int64_t amount);
/// The counter of type under key (InitCount, or 0 without a row, when never counted).
std::int64_t TaskCount(ServerWorld& world, std::int64_t characterId, NetWork::TaskType type,
                       const std::vector<int>& key);
