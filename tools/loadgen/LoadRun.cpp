/*
 * Drives a load run from the calling thread, while the clients work on the I/O threads it starts.
 * It hands work to them by posting to their io_contexts and follows them by polling the shared
 * atomic counters. Each phase ends when its counters add up, when progress stalls or when stop is
 * set, and later phases are then skipped or cut short. The per-thread figures are merged only
 * after their thread has been joined, so they need no lock.
 */
#include "tools/loadgen/LoadRun.h"

#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "tools/loadgen/ProcessMemory.h"

namespace loadgen {

using Clock = std::chrono::steady_clock;

namespace {

// A phase that has made no progress for this long is over: what is missing will not come.
constexpr std::chrono::seconds kStall{20};
// Time for the server to settle once every session is in, before its memory is read.
constexpr std::chrono::seconds kSettle{2};
// Time for the last measured replies to arrive after the phase ends.
constexpr std::chrono::seconds kGrace{5};
// Also bounds how late a wait notices stop, give or take the scheduler.
constexpr std::chrono::milliseconds kPoll{10};

// The clients of one I/O thread.
struct Worker {
    // Declared first so that it is destroyed last: the guard and the clients' sockets and timers
    // belong to it. Clients likewise go before the Stats they refer to.
    asio::io_context Io;
    // Keeps run() from returning while no client has anything pending, as when the thread starts
    // before the first post.
    asio::executor_work_guard<asio::io_context::executor_type> Guard{asio::make_work_guard(Io)};
    WorkerStats Stats;
    std::vector<std::unique_ptr<LoadClient>> Clients;
    std::thread Thread;
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Waits until done holds, stop is set, deadline passes or the count of progress stays the same for kStall;
// whether done holds.
bool WaitFor(const std::function<bool()>& done, const std::function<std::size_t()>& progress,
             const std::atomic<bool>& stop, Clock::time_point deadline = Clock::time_point::max()) {
    std::size_t seen = progress();
    Clock::time_point lastChange = Clock::now();
    while (!done() && !stop && Clock::now() < deadline && Clock::now() - lastChange < kStall) {
        std::this_thread::sleep_for(kPoll);
        // Any change counts as progress, up or down: the outstanding requests are watched as they
        // fall to 0.
        if (const std::size_t now = progress(); now != seen) {
            seen = now;
            lastChange = Clock::now();
        }
    }
    // Asks again, so a condition met just as the time ran out or stop was set still counts.
    return done();
}

// Sleeps for span unless stop is set first.
void Pause(Clock::duration span, const std::atomic<bool>& stop) {
    const Clock::time_point end = Clock::now() + span;
    while (!stop && Clock::now() < end) std::this_thread::sleep_for(kPoll);
}

// Runs each of worker's clients through f on the worker's thread and waits until all have.
void OnEveryClient(std::vector<std::unique_ptr<Worker>>& workers, const std::function<void(LoadClient&)>& f) {
    // Posts to every worker before waiting for any, so they run side by side. The handlers hold f
    // and the worker by reference, which works because this returns only after the last promise is
    // set; the threads must be running, or the wait never ends.
    std::vector<std::future<void>> done;
    for (auto& worker : workers) {
        auto finished = std::make_shared<std::promise<void>>();
        done.push_back(finished->get_future());
        asio::post(worker->Io, [&worker = *worker, &f, finished] {
            for (auto& client : worker.Clients) f(*client);
            finished->set_value();
        });
    }
    for (auto& d : done) d.wait();
}

}  // namespace

LoadResult LoadRun::Run(const std::atomic<bool>& stop, std::ostream& log) const {
    LoadResult result;
    result.Clients = m_Setup.Clients;
    LoadProgress progress;
    const auto memory = [this] { return m_Pacing.ServerPid > 0 ? ReadVmRssKb(m_Pacing.ServerPid) : std::nullopt; };
    result.Memory.BeforeKb = memory();

    std::vector<std::unique_ptr<Worker>> workers;
    // At least one worker, since the client index is taken modulo their number below.
    for (unsigned t = 0; t < std::max(1u, m_Pacing.Threads); ++t) {
        workers.push_back(std::make_unique<Worker>());
        workers.back()->Stats.Kinds.resize(m_Setup.Mode->Mix.size());
    }
    // Filled before the threads start, so no thread reads Clients while it grows.
    for (std::size_t i = 0; i < m_Setup.Clients; ++i) {
        Worker& worker = *workers[i % workers.size()];
        worker.Clients.push_back(std::make_unique<LoadClient>(worker.Io, i, m_Setup, worker.Stats, progress));
    }
    for (auto& worker : workers) worker->Thread = std::thread([&io = worker->Io] { io.run(); });

    const Clock::time_point first = Clock::now() + std::chrono::milliseconds(50);
    for (std::size_t i = 0; i < m_Setup.Clients; ++i) {
        Worker& worker = *workers[i % workers.size()];
        // Undoes the round-robin placement above: with 4 workers, client 9 is on worker 1 (9 % 4)
        // at position 2 (9 / 4).
        LoadClient& client = *worker.Clients[i / workers.size()];
        // At 1000 per second, client 250 starts 250 ms after first.
        const auto at = first + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(static_cast<double>(i) / m_Pacing.RampPerSecond));
        asio::post(worker.Io, [&client, at] { client.Start(at); });
    }
    log << "connecting " << m_Setup.Clients << " clients at " << m_Pacing.RampPerSecond << "/s\n";
    const auto settled = [&] { return progress.Keyed + progress.ConnectFailed; };
    WaitFor([&] { return settled() >= m_Setup.Clients; }, settled, stop);
    result.ConnectSeconds = SecondsSince(first);
    log << "keyed " << progress.Keyed << ", failed " << progress.ConnectFailed << " in " << result.ConnectSeconds
        << " s\n";

    if (m_Setup.Mode->LogsIn && !stop) {
        // Only keyed clients can log in, so their number is the target here, not all clients.
        const auto answered = [&] { return progress.LoggedIn + progress.LoginFailed; };
        WaitFor([&] { return answered() >= progress.Keyed; }, answered, stop);
        result.LoginSeconds = SecondsSince(first);
        log << "ready " << progress.LoggedIn << ", failed " << progress.LoginFailed << " in "
            << result.LoginSeconds << " s\n";
    }

    Pause(kSettle, stop);
    result.Memory.IdleKb = memory();
    result.Memory.IdleSessions = progress.Open;

    if (!stop && progress.Open > 0) {
        // The lead lets the clients receive their schedule before the first send is due.
        const Clock::time_point start = Clock::now() + std::chrono::milliseconds(100);
        const Clock::time_point end =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_Pacing.Seconds));
        OnEveryClient(workers, [start, end](LoadClient& client) { client.Measure(start, end); });
        log << "measuring for " << m_Pacing.Seconds << " s on " << progress.Open << " sessions\n";
        Pause(start - Clock::now(), stop);
        // Taken once the phase has begun, so stats lines logged while connecting and logging in
        // stay out of the commit rate.
        const std::uintmax_t logFrom = LogSize(m_Pacing.ServerLog);
        Pause(end - Clock::now(), stop);
        if (!m_Pacing.ServerLog.empty())
            result.ServerCommits = RateOf(LogPart(m_Pacing.ServerLog, logFrom, LogSize(m_Pacing.ServerLog)));
        // Capped at end, because the pause may overshoot and reading the log takes time; an early
        // stop gives the shorter time.
        result.MeasuredSeconds = std::chrono::duration<double>(std::min(Clock::now(), end) - start).count();
        const auto outstanding = [&] { return progress.Outstanding.load(); };
        // The grace deadline is shorter than kStall, so it is what ends this wait when replies
        // stay out.
        WaitFor([&] { return outstanding() == 0; }, outstanding, stop, Clock::now() + kGrace);
    }
    // Sampled before Finish closes the connections, so the sessions still weigh on the server.
    result.Memory.EndKb = memory();
    result.Interrupted = stop;

    // Must come before the contexts stop, since it runs on their threads.
    OnEveryClient(workers, [](LoadClient& client) { client.Finish(); });
    for (auto& worker : workers) {
        // stop() makes run() return even with handlers still queued, and join() must precede Merge
        // because the thread writes these Stats.
        worker->Guard.reset();
        worker->Io.stop();
        worker->Thread.join();
        result.Stats.Merge(worker->Stats);
    }
    // Copied after the joins, when no client can change the counters any more.
    result.Keyed = progress.Keyed;
    result.ConnectFailed = progress.ConnectFailed;
    result.LoggedIn = progress.LoggedIn;
    result.LoginFailed = progress.LoginFailed;
    result.ClosedByServer = progress.ClosedByServer;
    return result;
}

}  // namespace loadgen
