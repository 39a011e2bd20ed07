/*
 * Runs callbacks that fall due by a supplied clock or by a count of updates. Adding a task takes
 * an id and puts the task in a staging list; Update() moves staged tasks to the active list, runs
 * the due ones, then applies queued deletions and gives ids back to the pool. Callbacks run while
 * lockTask is held, and staging has locks of its own, so adding a valid task does not wait for a
 * running callback. Where both kinds are needed, lockTask is taken first.
 */
#include "base/timer/PETimer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

std::mutex PETimer::lockTid;
std::mutex PETimer::lockTime;
std::mutex PETimer::lockFrame;

namespace {

// Frame arithmetic saturates: a huge delay means "practically never", not a
// wrapped negative frame that is due at once.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits because the int sum could overflow: 10 + 2147483647 becomes 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// The caller holds lockTask for the active list; `lock` covers staging only. Moved-from tasks
// remain in staging, hence the clear().
template <typename Task>
void MoveStaged(std::vector<Task>& staged, std::vector<Task>& active, std::mutex& lock) {
    const std::lock_guard guard(lock);
    active.insert(active.end(), std::make_move_iterator(staged.begin()), std::make_move_iterator(staged.end()));
    staged.clear();
}

template <typename Task>
Task* FindTask(std::vector<Task>& tasks, int tid) {
    const auto found = std::ranges::find(tasks, tid, &Task::tid);
    return found == tasks.end() ? nullptr : &*found;
}

template <typename Task>
bool EraseTask(std::vector<Task>& tasks, int tid) {
    const auto found = std::ranges::find(tasks, tid, &Task::tid);
    if (found == tasks.end()) {
        return false;
    }
    tasks.erase(found);
    return true;
}

// Removes each queued id's task from the active list, or else from the
// staging list; only an id that was found is recycled, so a stale id can
// never free the id of a newer task.
template <typename Task>
void DeleteQueued(std::vector<int>& queue, std::vector<Task>& active, std::vector<Task>& staged,
                  std::mutex& lock, std::vector<int>& recycled) {
    const std::lock_guard guard(lock);
    for (const int tid : queue) {
        // Staging is searched as well because a callback may add a task and delete it in the same
        // pass, before the task was ever active.
        if (EraseTask(active, tid) || EraseTask(staged, tid)) {
            recycled.push_back(tid);
        }
    }
    queue.clear();
}

// The active list is changed only under the timer's task lock, the staging
// list only under its shared lock.
template <typename Task>
bool ReplaceTask(std::vector<Task>& active, std::vector<Task>& staged, std::mutex& stagingLock, Task task) {
    if (Task* held = FindTask(active, task.tid)) {
        *held = std::move(task);
        return true;
    }
    // The caller keeps lockTask throughout, so MoveStaged() cannot carry the task from staging to
    // active between the two searches.
    const std::lock_guard guard(stagingLock);
    if (Task* held = FindTask(staged, task.tid)) {
        *held = std::move(task);
        return true;
    }
    return false;
}

// Walks the active tasks once. A due task is counted down before its
// callback runs, so a callback that replaces or resets tasks never leaves
// the walk holding a stale slot; a finished task leaves the list and its id
// goes to `finished`.
template <typename Task, typename IsDue, typename Advance, typename Run>
void RunDueTasks(std::vector<Task>& active, std::vector<int>& finished, IsDue isDue, Advance advance, Run run) {
    // The size is read afresh each round because a callback may call Reset() and empty the list.
    // Erasing shifts the next task into this index, so only the branches that keep the task step
    // on.
    for (std::size_t index = 0; index < active.size();) {
        Task& task = active[index];
        if (!isDue(task)) {
            ++index;
            continue;
        }
        const int tid = task.tid;
        PETaskCallback callback;
        if (task.count == 1) {
            // On the last run the callback can be moved out, since its task is erased before the
            // call. A callback that tries to replace its own task at this point gets false.
            callback = std::move(task.callback);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
            finished.push_back(tid);
        } else {
            // A copy, so that a callback which replaces its own task does not destroy the function
            // being run. Count 3 becomes 2 here, while count 0 stays 0 and repeats.
            callback = task.callback;
            if (task.count > 1) {
                --task.count;
            }
            advance(task);
            ++index;
        }
        run(callback, tid);
    }
}

constexpr double kDateLimitMs = 1e15;  // about 31 000 years: inside the calendar's range

PEDateTime ToDateTime(double localMs) {
    using namespace std::chrono;
    // NaN and infinity become 0, which gives 1970-01-01 00:00.
    const double bounded = std::isfinite(localMs) ? std::clamp(localMs, -kDateLimitMs, kDateLimitMs) : 0.0;
    // Both roundings go down, not towards zero, so times before 1970 keep the right day: -1 ms is
    // 1969-12-31 23:59:59.999.
    const sys_time<milliseconds> moment{milliseconds{static_cast<std::int64_t>(std::floor(bounded))}};
    const sys_days dayStart = floor<days>(moment);
    const year_month_day date{dayStart};
    const hh_mm_ss timeOfDay{moment - dayStart};
    PEDateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(timeOfDay.hours().count());
    result.minute = static_cast<int>(timeOfDay.minutes().count());
    result.second = static_cast<int>(timeOfDay.seconds().count());
    result.millisecond = static_cast<int>(timeOfDay.subseconds().count());
    result.dayOfWeek = static_cast<int>(weekday{dayStart}.c_encoding());
    return result;
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

PETimer::PETimer(int interval, TimeSource utcNowMs, LocalOffset localOffsetMs)
    : timeSource(std::move(utcNowMs)), localOffset(std::move(localOffsetMs)) {
    if (interval < 0) {
        throw std::invalid_argument("PETimer: negative interval " + std::to_string(interval));
    }
    if (!timeSource) {
        throw std::invalid_argument("PETimer: no time source");
    }
    if (interval > 0) {
        srvTimer = std::jthread([this, interval](const std::stop_token& stop) {
            std::mutex sleepLock;
            std::condition_variable_any wake;
            std::unique_lock sleeping(sleepLock);
            for (;;) {
                // The predicate is always false, so the wait ends after `interval` ms or as soon
                // as a stop is requested. It starts again only after Update() returns, so the time
                // Update() takes is added to the period.
                wake.wait_for(sleeping, stop, std::chrono::milliseconds(interval), [] { return false; });
                if (stop.stop_requested()) {
                    return;
                }
                Update();
            }
        });
    }
}

PETimer::~PETimer() = default;

int PETimer::AddTimeTask(PETaskCallback callback, double delay, PETimeUnit timeUnit, int count) {
    if (!CheckCount(count)) {
        return -1;
    }
    const double delayMs = ToMilliseconds(delay, timeUnit);
    const int tid = GetTid();
    const double now = RefreshNowTime();
    const std::lock_guard guard(lockTime);
    tmpTimeLst.push_back(PETimeTask{tid, std::move(callback), now + delayMs, delayMs, count});
    return tid;
}

// The request is only queued, so a task due in the next pass still runs once before it is removed.
// A frame task's id finds nothing in the time lists and is dropped.
void PETimer::DeleteTimeTask(int tid) {
    const std::lock_guard guard(lockTime);
    tmpDelTimeLst.push_back(tid);
}

bool PETimer::ReplaceTimeTask(int tid, PETaskCallback callback, double delay, PETimeUnit timeUnit, int count) {
    if (!CheckCount(count)) {
        return false;
    }
    const double delayMs = ToMilliseconds(delay, timeUnit);
    const double now = RefreshNowTime();
    const std::lock_guard guard(lockTask);
    return ReplaceTask(taskTimeLst, tmpTimeLst, lockTime,
                       PETimeTask{tid, std::move(callback), now + delayMs, delayMs, count});
}

int PETimer::AddFrameTask(PETaskCallback callback, int delay, int count) {
    if (!CheckCount(count)) {
        return -1;
    }
    const int tid = GetTid();
    const std::lock_guard guard(lockFrame);
    // CheckFrameTasks() raises the counter before comparing: added at count 10 with delay 3, the
    // task is due at 13, in the third pass from then. Delays 0 and 1 both mean the next frame
    // pass.
    tmpFrameLst.push_back(PEFrameTask{tid, std::move(callback), SaturatingAdd(frameCounter, delay), delay, count});
    return tid;
}

void PETimer::DeleteFrameTask(int tid) {
    const std::lock_guard guard(lockFrame);
    tmpDelFrameLst.push_back(tid);
}

bool PETimer::ReplaceFrameTask(int tid, PETaskCallback callback, int delay, int count) {
    if (!CheckCount(count)) {
        return false;
    }
    const std::lock_guard guard(lockTask);
    return ReplaceTask(taskFrameLst, tmpFrameLst, lockFrame,
                       PEFrameTask{tid, std::move(callback), SaturatingAdd(frameCounter, delay), delay, count});
}

void PETimer::SetLog(LogSink log) {
    const std::lock_guard guard(lockTask);
    taskLog = std::move(log);
}

void PETimer::SetHandle(TaskHandle handle) {
    const std::lock_guard guard(lockTask);
    taskHandle = std::move(handle);
}

void PETimer::Update() {
    const std::lock_guard guard(lockTask);
    // A task callback that calls Update() again gets nothing: the outer pass
    // is still walking the lists and finishes the work.
    if (updating) {
        return;
    }
    updating = true;
    // Clears the flag on exit by exception too; if it stayed set, each later Update() would return
    // at once.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } const clearFlag{updating};
    CheckTimeTasks();
    CheckFrameTasks();
    DeleteTimeTasks();
    DeleteFrameTasks();
    // Ids go back last, so a task added during this pass cannot get the id of one that finished in
    // it, and a deletion queued for the finished id finds nothing.
    RecycleTids();
}

void PETimer::Reset() {
    const std::lock_guard guard(lockTask);
    // The pool starts over, so the next task gets id 1 again and ids kept from earlier must not be
    // used. The frame counter keeps its value.
    const std::scoped_lock staging(lockTid, lockTime, lockFrame);
    tidPool = PETidPool{};
    recTidLst.clear();
    tmpTimeLst.clear();
    taskTimeLst.clear();
    tmpDelTimeLst.clear();
    tmpFrameLst.clear();
    taskFrameLst.clear();
    tmpDelFrameLst.clear();
}

double PETimer::GetMillisecondsTime() {
    return RefreshNowTime();
}

PEDateTime PETimer::GetLocalDateTime() {
    const double utcMs = RefreshNowTime();
    return ToDateTime(utcMs + (localOffset ? localOffset(utcMs) : 0.0));
}

// Each of these getters reads the clock again, so a date put together from GetYear(), GetMonth()
// and GetDay() around midnight can mix two days; GetLocalDateTime() gives all parts from one
// reading.
int PETimer::GetYear() {
    return GetLocalDateTime().year;
}

int PETimer::GetMonth() {
    return GetLocalDateTime().month;
}

int PETimer::GetDay() {
    return GetLocalDateTime().day;
}

int PETimer::GetWeek() {
    return GetLocalDateTime().dayOfWeek;
}

std::string PETimer::GetLocalTimeStr() {
    const PEDateTime now = GetLocalDateTime();
    return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::size_t PETimer::TidCount() const {
    const std::lock_guard guard(lockTid);
    return tidPool.InUseCount();
}

int PETimer::GetTid() {
    const std::lock_guard guard(lockTid);
    return tidPool.Take();
}

double PETimer::RefreshNowTime() {
    const double now = timeSource();
    nowTime.store(now);
    return now;
}

double PETimer::ToMilliseconds(double delay, PETimeUnit timeUnit) {
    switch (timeUnit) {
        case PETimeUnit::Millisecond: return delay;
        case PETimeUnit::Second: return delay * 1000;
        case PETimeUnit::Minute: return delay * 60'000;
        case PETimeUnit::Hour: return delay * 3'600'000;
        case PETimeUnit::Day: return delay * 86'400'000;
    }
    Log("Add Task TimeUnit Type Error...");
    return delay;
}

bool PETimer::CheckCount(int count) {
    if (count >= 0) {
        return true;
    }
    Log("Add Task Count Error: a count must be 0 (repeat) or more, got " + std::to_string(count));
    return false;
}

void PETimer::Log(const std::string& text) {
    const std::lock_guard guard(lockTask);
    if (taskLog) {
        taskLog(text);
    }
}

void PETimer::RunTask(const PETaskCallback& callback, int tid) {
    try {
        // A handler also receives empty callbacks, which are otherwise skipped. Exceptions are
        // caught per task, so one failing callback does not stop the walk over the rest.
        if (taskHandle) {
            taskHandle(callback, tid);
        } else if (callback) {
            callback(tid);
        }
    } catch (const std::exception& error) {
        Log(error.what());
    } catch (...) {
        Log("Task " + std::to_string(tid) + " failed with an unknown error");
    }
}

void PETimer::CheckTimeTasks() {
    MoveStaged(tmpTimeLst, taskTimeLst, lockTime);
    const double now = RefreshNowTime();
    // The next due time is counted from the last one, not from now, so no drift builds up. Due at
    // 1000 with delay 100 and checked at 1350, a task runs once and is next due at 1100, so later
    // passes catch up one run at a time.
    RunDueTasks(
        taskTimeLst, recTidLst, [now](const PETimeTask& task) { return now >= task.destTime; },
        [](PETimeTask& task) { task.destTime += task.delay; },
        [this](const PETaskCallback& callback, int tid) { RunTask(callback, tid); });
}

void PETimer::CheckFrameTasks() {
    // Staging is emptied after the time tasks have run, so a frame task added by a time callback
    // can run in the same Update().
    MoveStaged(tmpFrameLst, taskFrameLst, lockFrame);
    const int frame = ++frameCounter;
    RunDueTasks(
        taskFrameLst, recTidLst, [frame](const PEFrameTask& task) { return frame >= task.destFrame; },
        [](PEFrameTask& task) { task.destFrame = SaturatingAdd(task.destFrame, task.delay); },
        [this](const PETaskCallback& callback, int tid) { RunTask(callback, tid); });
}

void PETimer::DeleteTimeTasks() {
    DeleteQueued(tmpDelTimeLst, taskTimeLst, tmpTimeLst, lockTime, recTidLst);
}

void PETimer::DeleteFrameTasks() {
    DeleteQueued(tmpDelFrameLst, taskFrameLst, tmpFrameLst, lockFrame, recTidLst);
}

void PETimer::RecycleTids() {
    if (recTidLst.empty()) {
        return;
    }
    const std::lock_guard guard(lockTid);
    for (const int tid : recTidLst) {
        tidPool.Release(tid);
    }
    recTidLst.clear();
}
