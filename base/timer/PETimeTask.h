#pragma once
// The task records of PETimer: one-shot or repeating calls counted in
// milliseconds (time tasks) or in updates (frame tasks).
#include <functional>

/// The unit of a time task's delay.
enum class PETimeUnit : int {
    Millisecond = 0,
    Second = 1,
    Minute = 2,
    Hour = 3,
    Day = 4,
};

/// A task's call; it receives the task's id.
using PETaskCallback = std::function<void(int)>;

struct PETimeTask {
    int tid = 0;
    PETaskCallback callback;
    double destTime = 0;  // ms since 1970-01-01 UTC when it is next due
    double delay = 0;     // period in ms
    int count = 1;        // runs left; 0 repeats until deleted
};

struct PEFrameTask {
    int tid = 0;
    PETaskCallback callback;
    int destFrame = 0;  // update count at which it is next due
    int delay = 0;      // period in updates
    int count = 1;      // runs left; 0 repeats until deleted
};
