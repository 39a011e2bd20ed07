/*
 * Measures task progress as the growth of a counter since a task was accepted. TakeSnapshot stores
 * the counter's value under an index, ProgressSince subtracts that value from the current count,
 * and DropSnapshot deletes it. A snapshot is found by character, function, type, key text and
 * index, so callers must pass the same TaskHold each time. Types whose counter is not recorded get
 * no snapshot and show no progress.
 */
#include "server/game/tasks/TaskSnapshots.h"

#include "base/text/StringTools.h"
#include "server/game/rules/TaskCounters.h"
#include "tables/ConfigTables.h"

namespace {

std::int64_t Int(NetWork::TaskFunction function) { return static_cast<int>(function); }
std::int64_t Int(NetWork::TaskType type) { return static_cast<int>(type); }

/// The type's TaskEnumCfg row when its counter is recorded, else null.
const TaskEnumCfg* Recorded(const ServerWorld& world, NetWork::TaskType type) {
    const TaskEnumCfg* row = world.Tables.TaskEnumCfg.Find(static_cast<int>(type));
    return row != nullptr && row->NeedRecord ? row : nullptr;
}

}  // namespace

std::vector<int> TaskKeyOf(std::string_view parameterText) {
    // Keeps the first number of each group: "10010001_50;10000011_5" gives {10010001, 10000011}.
    std::vector<int> key;
    for (const std::vector<int>& group : StringTools::SplitString(parameterText))
        if (!group.empty()) key.push_back(group.front());
    return key;
}

int TakeSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold) {
    const TaskEnumCfg* row = Recorded(world, hold.Type);
    if (row == nullptr) return -1;
    const std::string key = TaskKeyText(hold.Key);
    // The client creates the counter when it accepts a task on one it never counted; so does the server.
    world.Db.Execute(
        "INSERT INTO task_counter(cid, task_type, param_key, progress) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(cid, task_type, param_key) DO NOTHING",
        {characterId, Int(hold.Type), key, std::int64_t{row->InitCount}});
    // Read after the insert, so a counter created just now is snapshotted at its InitCount and
    // that starting value does not count as progress.
    const std::int64_t now = TaskCount(world, characterId, hold.Type, hold.Key);
    const auto held = world.Db.QueryInt(
        "SELECT count(*) FROM task_snapshot WHERE cid = ? AND task_function = ? AND task_type = ? AND param_key = ?",
        {characterId, Int(hold.Function), Int(hold.Type), key});
    // Indexes start at 0, so the number held is the next free one: with 0 and 1 held, the new one
    // is 2. If 0 was dropped and 1 remains, the count gives 1 again and that entry is overwritten.
    const int index = static_cast<int>(held.value_or(0));
    // Should the numbers have a gap, the client's newer entry of a repeated number is the one it reads.
    world.Db.Execute(
        "INSERT INTO task_snapshot(cid, task_function, task_type, param_key, idx, progress) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(cid, task_function, task_type, param_key, idx) DO UPDATE SET progress = excluded.progress",
        {characterId, Int(hold.Function), Int(hold.Type), key, std::int64_t{index}, now});
    return index;
}

int LatestSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold) {
    const auto index = world.Db.QueryInt(
        "SELECT max(idx) FROM task_snapshot WHERE cid = ? AND task_function = ? AND task_type = ? AND param_key = ?",
        {characterId, Int(hold.Function), Int(hold.Type), TaskKeyText(hold.Key)});
    // -1 stands for no snapshot and matches no stored index, as TakeSnapshot numbers from 0.
    return index ? static_cast<int>(*index) : -1;
}

std::int64_t ProgressSince(ServerWorld& world, std::int64_t characterId, const TaskHold& hold, int index) {
    if (Recorded(world, hold.Type) == nullptr) return 0;
    const auto kept = world.Db.QueryInt(
        "SELECT progress FROM task_snapshot WHERE cid = ? AND task_function = ? AND task_type = ? AND param_key = ? "
        "AND idx = ?",
        {characterId, Int(hold.Function), Int(hold.Type), TaskKeyText(hold.Key), std::int64_t{index}});
    // A counter at 45 with 40 kept gives 5. Without a snapshot at index, nothing is subtracted and
    // the whole counter is returned.
    return TaskCount(world, characterId, hold.Type, hold.Key) - kept.value_or(0);
}

// Deletes one index and does not renumber the rest, so dropping any but the highest leaves a gap
// that TakeSnapshot has to cope with.
void DropSnapshot(ServerWorld& world, std::int64_t characterId, const TaskHold& hold, int index) {
    world.Db.Execute(
        "DELETE FROM task_snapshot WHERE cid = ? AND task_function = ? AND task_type = ? AND param_key = ? AND idx = ?",
        {characterId, Int(hold.Function), Int(hold.Type), TaskKeyText(hold.Key), std::int64_t{index}});
}
