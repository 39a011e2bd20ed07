#pragma once
// A timer engine of one-shot and repeating tasks, counted in milliseconds
// (time tasks) or in updates (frame tasks). Tasks may be added and deleted
// from any thread; they are staged and become active on the next Update(),
// which runs every due task at most once. The time comes from an injected
// source (the game passes its simulated clock), never from the OS clock, so
// a driver of that source controls the timer completely.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/timer/PETidPool.h"
#include "base/timer/PETimeTask.h"

/// A local calendar date and time.
struct PEDateTime {
    int year = 1970;
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;    // 0 Sunday to 6 Saturday
};

class PETimer {
public:
    /// The current UTC time in milliseconds since 1970-01-01 00:00:00. With a
    /// background interval it is read on the worker thread too.
    using TimeSource = std::function<double()>;
    /// The local time's offset from UTC in milliseconds at a UTC instant
    /// (given in ms since 1970), daylight saving included.
    using LocalOffset = std::function<double(double)>;
    using LogSink = std::function<void(const std::string&)>;
    /// Runs a due task's callback with its id in place of the timer.
    using TaskHandle = std::function<void(PETaskCallback, int)>;

    /// A timer reading `utcNowMs`. With `interval` 0 the owner calls Update();
    /// with a positive `interval` a worker thread calls it every `interval` ms
    /// until the timer is destroyed. Local dates use `localOffsetMs`, or UTC
    /// when it is empty. Throws std::invalid_argument on a negative interval
    /// or an empty time source.
    PETimer(int interval, TimeSource utcNowMs, LocalOffset localOffsetMs = {});
    /// Stops the worker thread, if any, after its current Update().
    ~PETimer();
    PETimer(const PETimer&) = delete;
    PETimer& operator=(const PETimer&) = delete;

    /// Schedules `callback` `delay` units from now, `count` times `delay`
    /// apart (0: until deleted). Returns the task id, or -1 with a log line
    /// when `count` is negative.
    int AddTimeTask(PETaskCallback callback, double delay, PETimeUnit timeUnit = PETimeUnit::Millisecond,
                    int count = 1);
    /// Deletes the time task `tid` at the next Update().
    void DeleteTimeTask(int tid);
    /// Gives the time task `tid` a new callback, delay (from now) and count;
    /// false when no time task has that id or `count` is negative.
    bool ReplaceTimeTask(int tid, PETaskCallback callback, double delay,
                         PETimeUnit timeUnit = PETimeUnit::Millisecond, int count = 1);

    /// Schedules `callback` `delay` updates from now, `count` times (0: until
    /// deleted). Returns the task id, or -1 with a log line when `count` is
    /// negative.
    int AddFrameTask(PETaskCallback callback, int delay, int count = 1);
    /// Deletes the frame task `tid` at the next Update().
    void DeleteFrameTask(int tid);
    /// Gives the frame task `tid` a new callback, delay (from now) and count;
    /// false when no frame task has that id or `count` is negative.
    bool ReplaceFrameTask(int tid, PETaskCallback callback, int delay, int count = 1);

    /// Where the timer's log lines and the errors of task callbacks go.
    void SetLog(LogSink log);
    /// When set, due tasks are handed to `handle` instead of being called.
    void SetHandle(TaskHandle handle);

    /// Runs the due time tasks, then the due frame tasks, then applies the
    /// queued deletions and frees the ids of finished tasks.
    void Update();
    /// Drops every task and frees every id; the log, the handler and the
    /// worker thread stay.
    void Reset();

    /// The current UTC time in ms since 1970-01-01.
    double GetMillisecondsTime();
    /// The current local date and time.
    PEDateTime GetLocalDateTime();
    int GetYear();
    /// 1 to 12.
    int GetMonth();
    /// 1 to 31.
    int GetDay();
    /// 0 Sunday to 6 Saturday.
    int GetWeek();
    /// The local time of day as "HH:MM:SS".
    std::string GetLocalTimeStr();

    /// Ids in use: one per task not yet finished or deleted.
    std::size_t TidCount() const;

private:
    int GetTid();
    double RefreshNowTime();
    double ToMilliseconds(double delay, PETimeUnit timeUnit);
    bool CheckCount(int count);
    void Log(const std::string& text);
    void RunTask(const PETaskCallback& callback, int tid);
    void CheckTimeTasks();
    void CheckFrameTasks();
    void DeleteTimeTasks();
    void DeleteFrameTasks();
    void RecycleTids();

    // Shared by all timers: the id pool, the time staging lists and the
    // frame staging lists.
    static std::mutex lockTid;
    static std::mutex lockTime;
    static std::mutex lockFrame;
    // This timer's active lists, handlers and recycled ids. Recursive: task
    // callbacks run under it and may call back into the timer.
    mutable std::recursive_mutex lockTask;

    TimeSource timeSource;
    LocalOffset localOffset;
    LogSink taskLog;
    TaskHandle taskHandle;
    std::atomic<double> nowTime{0};
    bool updating = false;

    PETidPool tidPool;
    std::vector<int> recTidLst;

    std::vector<PETimeTask> tmpTimeLst;
    std::vector<PETimeTask> taskTimeLst;
    std::vector<int> tmpDelTimeLst;

    std::atomic<int> frameCounter{0};
    std::vector<PEFrameTask> tmpFrameLst;
    std::vector<PEFrameTask> taskFrameLst;
    std::vector<int> tmpDelFrameLst;

    // Last, so the worker stops before anything it uses is destroyed.
    std::jthread srvTimer;
};
