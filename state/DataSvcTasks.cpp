// Task bookkeeping. Each task type has cumulative entries (LeiJiTask), one
// per parameter key, counting progress over the whole run; a task family
// (FunctionTask) that accepts a task keeps a snapshot of the cumulative
// progress at acceptance, so its progress is the difference. Only task types
// whose TaskEnumCfg row says NeedRecord are kept.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {

using Entries = std::vector<NetWork::TaskMessageData>;

// The key of a task: the first number of each parameter pair, or [-1] for none.
std::vector<int> TaskKey(const DataSvc::TaskParameters& parameters) {
    // No parameters and an empty parameter list give different keys: the first becomes [-1], the
    // second an empty key. Pairs such as {1, 5} and {2, 7} give [1, 2]; second numbers are ignored
    // and empty pairs skipped, so {1, 5} and {1, 9} share an entry.
    if (!parameters) return {-1};
    std::vector<int> key;
    for (const std::vector<int>& pair : *parameters)
        if (!pair.empty()) key.push_back(pair.front());
    return key;
}

// The task type's row when its progress is recorded and the progress record
// is held (`held`), else null; a missing row, service or record is logged.
const TaskEnumCfg* RecordedTask(NetWork::TaskType taskType, const std::optional<NetWork::TaskCollectData>& held) {
    if (!ResSvc::Instance) {
        engine::Log::Error("DataSvc: no ResSvc for task bookkeeping");
        return nullptr;
    }
    const TaskEnumCfg* row = ResSvc::Instance->TaskEnumCfg.Find(static_cast<int>(taskType));
    if (!row) {
        engine::Log::Error("获取 TaskEnumCfg 信息报错");
        return nullptr;
    }
    // Tested before the progress record, so types that are not recorded return quietly even when
    // no progress is held. A non-null result tells the caller that `held` has a value, which is
    // why the methods below dereference it without a check of their own.
    if (!row->NeedRecord) return nullptr;
    if (!held) {
        engine::Log::Error("DataSvc: no task progress is held");
        return nullptr;
    }
    return row;
}

// Works on const and mutable lists alike, giving the matching iterator, or end when no entry has
// exactly this key.
template <class List>
auto FindKey(List& entries, const std::vector<int>& key) {
    return std::ranges::find(entries, key, &NetWork::TaskMessageData::Parameter);
}

// Keeps queries free of side effects: a type without entries gives null and is not inserted into
// the map.
template <class Map, class Key>
const Entries* EntriesOf(const Map& byType, Key type) {
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : &found->second;
}

// The Progress of the last entry matching `matches`, or 0.
template <class Matches>
int LastProgress(const Entries* entries, Matches matches) {
    if (!entries) return 0;
    // Searches from the back, so when several entries match, the most recently appended one
    // counts.
    const auto found = std::ranges::find_if(entries->rbegin(), entries->rend(), matches);
    return found == entries->rend() ? 0 : found->Progress;
}

// The cumulative entry of the key, created with the row's start count.
NetWork::TaskMessageData& CumulativeEntry(NetWork::TaskCollectData& tasks, NetWork::TaskType taskType,
                                          const std::vector<int>& key, const TaskEnumCfg& row) {
    // Creates the type's list if there is none yet. The returned reference points into this
    // vector, so use it before anything else is appended.
    Entries& entries = tasks.LeiJiTask[taskType];
    if (auto found = FindKey(entries, key); found != entries.end()) return *found;
    NetWork::TaskMessageData entry;
    // Cumulative entries carry -1 here, while the snapshots of a task family are numbered from 0.
    entry.Index = -1;
    entry.Parameter = key;
    entry.Progress = row.InitCount;
    return entries.emplace_back(std::move(entry));
}

}  // namespace

NetWork::TaskCollectData* DataSvc::GetTaskCollectData() {
    return m_Tasks.TaskCollectData ? &*m_Tasks.TaskCollectData : nullptr;
}

// Replaces cumulative entries and snapshots together, which keeps the differences GetTask computes
// consistent.
void DataSvc::SetTaskCollectData(NetWork::TaskCollectData taskData) { m_Tasks.TaskCollectData = std::move(taskData); }

int DataSvc::AddTask(NetWork::TaskType taskType, const TaskParameters& parameters) {
    const TaskEnumCfg* row = RecordedTask(taskType, m_Tasks.TaskCollectData);
    if (!row) return -1;
    // Called only to make sure the entry exists; progress already counted for the key stays as it
    // is. There is no snapshot and so no index to return, hence -1 on both paths.
    CumulativeEntry(*m_Tasks.TaskCollectData, taskType, TaskKey(parameters), *row);
    return -1;
}

int DataSvc::AddTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction,
                     const TaskParameters& parameters) {
    const TaskEnumCfg* row = RecordedTask(taskType, m_Tasks.TaskCollectData);
    if (!row) return -1;
    const std::vector<int> key = TaskKey(parameters);
    // Copies the progress out as the baseline for the new snapshot. If it stands at 7 now and
    // later reaches 10, the family's progress is 3.
    const int progress = CumulativeEntry(*m_Tasks.TaskCollectData, taskType, key, *row).Progress;
    Entries& snapshots = m_Tasks.TaskCollectData->FunctionTask[taskFunction][taskType];
    // Number of snapshots this family already holds for the same key. With two held, the new one
    // gets index 2. The caller needs the returned index for GetTask and RemoveTask.
    const int n = static_cast<int>(std::ranges::count(snapshots, key, &NetWork::TaskMessageData::Parameter));
    NetWork::TaskMessageData snapshot;
    snapshot.Index = n;
    snapshot.Parameter = key;
    snapshot.Progress = progress;
    snapshots.push_back(std::move(snapshot));
    return n;
}

void DataSvc::TaskChange(NetWork::TaskType type, int count, const TaskParameters& parameters) {
    if (!RecordedTask(type, m_Tasks.TaskCollectData)) return;
    // This test has to come before the operator[] below, which would itself create an empty list.
    // A type seen for the first time gets the [-1] entry, so an update without parameters counts
    // at once: with a start count of 0 and a count of 3 it reads 3.
    if (!m_Tasks.TaskCollectData->LeiJiTask.contains(type)) AddTask(type, std::nullopt);
    Entries& entries = m_Tasks.TaskCollectData->LeiJiTask[type];
    // Adds to an existing entry only. A key without one is ignored, since entries for specific
    // parameters come from AddTask.
    if (auto found = FindKey(entries, TaskKey(parameters)); found != entries.end()) found->Progress += count;
}

int DataSvc::GetTask(NetWork::TaskType taskType, const TaskParameters& parameters) const {
    // Returns 0 when the type is not recorded or its row, service or progress record is missing,
    // but -1 further down when recording works and no entry has this key.
    if (!RecordedTask(taskType, m_Tasks.TaskCollectData)) return 0;
    const Entries* entries = EntriesOf(m_Tasks.TaskCollectData->LeiJiTask, taskType);
    if (!entries) return -1;
    const auto found = FindKey(*entries, TaskKey(parameters));
    return found == entries->end() ? -1 : found->Progress;
}

int DataSvc::GetTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction, const TaskParameters& parameters,
                     int index) const {
    if (!RecordedTask(taskType, m_Tasks.TaskCollectData)) return 0;
    // A family that has accepted nothing of this type has no progress, so the result is 0 whatever
    // the cumulative count says.
    const auto family = m_Tasks.TaskCollectData->FunctionTask.find(taskFunction);
    if (family == m_Tasks.TaskCollectData->FunctionTask.end()) return 0;
    const Entries* snapshots = EntriesOf(family->second, taskType);
    if (!snapshots) return 0;
    const std::vector<int> key = TaskKey(parameters);
    const int cumulative = LastProgress(EntriesOf(m_Tasks.TaskCollectData->LeiJiTask, taskType),
                                        [&](const NetWork::TaskMessageData& e) { return e.Parameter == key; });
    // The index separates snapshots that share a key but were accepted at different times. Without
    // a match the baseline is 0.
    const int atAcceptance = LastProgress(snapshots, [&](const NetWork::TaskMessageData& e) {
        return e.Parameter == key && e.Index == index;
    });
    return cumulative - atAcceptance;
}

void DataSvc::RemoveTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction,
                         const TaskParameters& parameters, int index) {
    if (!RecordedTask(taskType, m_Tasks.TaskCollectData)) return;
    const auto family = m_Tasks.TaskCollectData->FunctionTask.find(taskFunction);
    if (family == m_Tasks.TaskCollectData->FunctionTask.end()) return;
    const auto snapshots = family->second.find(taskType);
    if (snapshots == family->second.end()) return;
    const std::vector<int> key = TaskKey(parameters);
    // Drops the snapshot alone. The cumulative entry goes on counting for other families, and the
    // remaining snapshots keep their Index.
    std::erase_if(snapshots->second,
                  [&](const NetWork::TaskMessageData& e) { return e.Parameter == key && e.Index == index; });
}
