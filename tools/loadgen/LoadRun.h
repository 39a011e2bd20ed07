#pragma once
// A whole load run: the clients spread over a few I/O threads, connected at
// the ramp pace, logged in when the mode asks, left idle for a moment (when
// the server's memory is sampled), then driven at the request rate for the
// measured phase, while the server's log gives its commits. Stops early,
// with what it measured so far, when asked to.
#include <atomic>
#include <cstddef>
#include <optional>
#include <ostream>

#include <string>

#include "tools/loadgen/LoadClient.h"
#include "tools/loadgen/ServerStats.h"

namespace loadgen {

/// How a run is paced, apart from what every client shares.
struct LoadPacing {
    unsigned Threads = 4;
    double RampPerSecond = 1000;  // connects started per second
    double Seconds = 20;          // length of the measured phase
    long ServerPid = 0;           // whose memory to sample; 0 for none
    std::string ServerLog;        // the server's log, for its stats lines; empty for none
};

/// The server's resident memory at the three samples (KB), where it could be read.
struct ServerMemory {
    std::optional<long> BeforeKb;  // before the first connect
    std::optional<long> IdleKb;    // every session open and idle
    std::optional<long> EndKb;     // after the measured phase, sessions still open
    std::size_t IdleSessions = 0;  // open sessions at the idle sample
};

/// What a run measured.
struct LoadResult {
    WorkerStats Stats;  // every thread's figures together
    std::size_t Clients = 0;
    std::size_t Keyed = 0;
    std::size_t ConnectFailed = 0;
    std::size_t LoggedIn = 0;
    std::size_t LoginFailed = 0;
    std::size_t ClosedByServer = 0;
    double ConnectSeconds = 0;   // first connect until every client was keyed or had failed
    double LoginSeconds = 0;     // first connect until every keyed client had its login answered
    double MeasuredSeconds = 0;  // the measured phase as it ran (shorter when interrupted)
    ServerMemory Memory;
    std::optional<CommitRate> ServerCommits;  // from the stats lines of the measured phase, where there were two
    bool Interrupted = false;
};

class LoadRun {
public:
    LoadRun(const LoadSetup& setup, const LoadPacing& pacing) : m_Setup(setup), m_Pacing(pacing) {}

    /// Runs every phase, writing progress lines to log; ends early once stop is set.
    LoadResult Run(const std::atomic<bool>& stop, std::ostream& log) const;

private:
    const LoadSetup& m_Setup;
    const LoadPacing m_Pacing;
};

}  // namespace loadgen
