/*
 * Keeps one counter row per character, task type and key text. Writing and reading both build the
 * key with TaskKeyText, so the same numbers in the same order reach the same row, and both take
 * InitCount as the value before the first count.
 */
#include "server/game/rules/TaskCounters.h"

#include "tables/ConfigTables.h"

namespace {

const TaskEnumCfg* RowOf(const ServerWorld& world, NetWork::TaskType type) {
    return world.Tables.TaskEnumCfg.Find(static_cast<int>(type));
}

}  // namespace

std::string TaskKeyText(const std::vector<int>& key) {
    if (key.empty()) return "-1";
    std::string text;
    for (const int part : key) {
        if (!text.empty()) text += ',';
        text += std::to_string(part);
    }
    return text;
}

void CountTask(ServerWorld& world, std::int64_t characterId, NetWork::TaskType type, const std::vector<int>& key,
               std::int64_t amount) {
    const TaskEnumCfg* row = RowOf(world, type);
    if (row == nullptr || !row->NeedRecord || amount == 0) return;
    // InitCount goes in only with the first insert; later calls add the bare amount. With
    // InitCount 2, counting 3 twice stores 5 and then 8.
    world.Db.Execute(
        "INSERT INTO task_counter(cid, task_type, param_key, progress) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(cid, task_type, param_key) DO UPDATE SET progress = progress + ?",
        {characterId, std::int64_t{static_cast<int>(type)}, TaskKeyText(key), std::int64_t{row->InitCount} + amount,
         amount});
}

std::int64_t TaskCount(ServerWorld& world, std::int64_t characterId, NetWork::TaskType type,
                       const std::vector<int>& key) {
    const TaskEnumCfg* row = RowOf(world, type);
    const auto stored = world.Db.QueryInt(
        "SELECT progress FROM task_counter WHERE cid = ? AND task_type = ? AND param_key = ?",
        {characterId, std::int64_t{static_cast<int>(type)}, TaskKeyText(key)});
    // A stored 0 is returned as it is; the fallback applies only when there is no row.
    return stored.value_or(row != nullptr ? row->InitCount : 0);
}
