#pragma once
// A task family's hold on a cumulative counter. When a main or bounty task
// is accepted, the counter's value at that moment is kept (the client's
// FunctionTask entry) and the task's progress is the counter now minus that
// value. Entries are numbered per family, type and key the way the client
// numbers its own (how many it already holds), so a client that loads them
// after a login holds the same ones.
#include <cstdint>
#include <string_view>
#include <vector>

#include "net/proto/NetEnums.h"
#include "server/game/ServerWorld.h"

/// The counter a task measures, seen from the task family that accepted it.
struct TaskHold {
    NetWork::TaskFunction Function = NetWork::TaskFunction::None;
    NetWork::TaskType Type{};
    std::vector<int> Key;  // the first number of each parameter group; empty: none
};

/// The key of a table's task parameter text ("10030001", "1_2;3_4"): the first number of each group. Throws
/// std::invalid_argument for text that is not a number list.
std::vector<int> TaskKeyOf(std::string_view parameterText);

/// Keeps the counter's value now under a new index and returns it; -1, keeping nothing, for a type whose
/// counter is not recorded. Creates the counter at its start count when it was never counted.
int TakeSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold);
/// The newest snapshot's index, or -1 when there is none.
int LatestSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold);
/// The counter now minus the value kept under index (0 when none is kept); 0 for a type that is not recorded.
std::int64_t ProgressSince(ServerWorld& world, std::int64_t characterId, const TaskHold& hold, int index);
/// Forgets the snapshot under index.
void DropSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold, int index);
