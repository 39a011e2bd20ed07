#pragma once
// The game logic of the server: one thread that owns the database
// connection and answers every request the I/O side hands over (all but
// the key exchange and the heartbeat).
//
// Each request, and each heartbeat, takes one of its connection's rate
// budget as it is handed over; one over the rate gets its failure reply in
// its turn (a refused heartbeat too: the I/O side answers only those within
// the rate, which need nothing of the logic thread).
//
// It works in batches: it takes what has queued up, opens one write
// transaction, runs each request's handler in its own savepoint (a failed
// request is undone alone), commits, and only then hands the replies that
// report a change to the sink. So such a reply is never sent before its
// change is durable, and one disk flush serves many requests under load.
// Replies that change nothing (the loads, refusals) go out before the
// commit instead of waiting for the disk, unless an earlier reply of the
// same connection waits: replies of one connection keep the order of its
// requests.
//
// Every few seconds of activity, and once more when it stops, it logs its
// running totals ("event=stats commits=N writes=N ms=T"): commits that
// stored something, requests whose change they stored, and the
// milliseconds since it started, so that a load run can take their rates.
//
// Once it has had nothing to do for a second after some work, it hands the
// heap's free pages back to the system (glibc), so that the memory of a
// burst (closed connections' queued replies among it) does not stay with
// the process.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "server/auth/TokenBucket.h"
#include "server/auth/WorkerPool.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/PlayerSession.h"
#include "server/game/ServerWorld.h"
#include "server/net/RequestRouter.h"

class GameService : public RequestRouter {
public:
    /// Serves with handlers over world; workerThreads run the slow steps (0: one per core).
    GameService(ServerWorld& world, HandlerRegistry handlers, ReplySink& sink, unsigned workerThreads);
    ~GameService() override;
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    /// Starts the logic thread; returns once the registry's start steps are stored.
    void Start();
    /// Finishes what has been handed over, then ends the logic thread; later hand-overs are dropped.
    void Stop();

    // Hand-overs from the I/O side; any thread (the I/O thread, in the server).
    void Opened(std::uint64_t sessionId, std::string address) override;
    void Received(std::uint64_t sessionId, Reply request) override;
    void Closed(std::uint64_t sessionId) override;
    bool Heartbeat(std::uint64_t sessionId) override;

private:
    friend class RequestContext;
    friend class ServiceContext;

    struct OpenedTask {
        std::uint64_t SessionId;
        std::string Address;
    };
    struct RequestTask {
        std::uint64_t SessionId;
        Reply Request;
        bool Refused;  // over the connection's rate
    };
    struct ClosedTask {
        std::uint64_t SessionId;
    };
    struct FinishTask {
        std::uint64_t SessionId;
        Reply Request;  // for its failure reply
        std::function<Reply(RequestContext&)> Finish;  // null: the slow step failed
    };
    using Task = std::variant<OpenedTask, RequestTask, ClosedTask, FinishTask>;

    void Push(Task task);
    /// Takes one request of the connection's rate budget; false when it is over the rate.
    bool TakeRequest(std::uint64_t sessionId);
    void Loop(std::promise<void>& started);
    /// Takes the tasks handed over, waiting until there are some, the next timer is due or the heap is to be
    /// trimmed; false once stopping.
    bool TakeTasks(std::deque<Task>& batch);
    /// After a batch: schedules a trim when it held tasks (worked), or trims when the time since has passed.
    void TrimWhenIdle(bool worked);
    /// Runs the start steps and every timer that is due, each in its own savepoint.
    void RunSteps(bool atStart);
    void RunBatch(std::deque<Task>& tasks, bool atStart);
    /// Forgets session's account and character bindings (when they are still its own).
    void Unbind(const PlayerSession& session);
    void Apply(OpenedTask& task);
    void Apply(RequestTask& task);
    void Apply(ClosedTask& task);
    void Apply(FinishTask& task);
    void Handle(PlayerSession& session, Reply request);
    /// Counts a request over the session's rate: audited once, and the session closes when it goes on.
    void CountRefusal(PlayerSession& session, const NetWork::MsgBase& request);
    void Defer(PlayerSession& session, Reply request, Deferred deferred);
    /// Runs step in a savepoint and queues its reply, or the request's failure reply when it throws.
    template <class Step>
    void RunStep(PlayerSession& session, const NetWork::MsgBase& request, Step&& step);
    void ResumeWaiting(PlayerSession& session);
    /// Queues reply; afterCommit holds it until the batch is stored (it reports a change).
    void Send(std::uint64_t sessionId, Reply reply, bool afterCommit = false);
    void CloseAfterCommit(std::uint64_t sessionId, std::string why);
    /// Logs the running totals once the period has passed since the last line, or at once when final.
    void LogStats(bool final);
    /// What a step queued for others (pushes, timers) stands or falls with its savepoint: MarkStep before
    /// it runs, then KeepStep when it is released or DropStep when it threw.
    std::size_t MarkStep();
    void KeepStep();
    void DropStep(std::size_t outboxMark);

    // For the contexts.
    void PushTo(std::int64_t characterId, const NetWork::MsgBase& msg);
    void Schedule(std::int64_t dueMs, TimerFn step);
    void BindAccount(PlayerSession& session, std::int64_t accountId, std::string_view name, std::int64_t characterId);
    void RecordAudit(const PlayerSession& session, std::string_view kind, std::string_view detail);

    ServerWorld& m_World;
    const HandlerRegistry m_Handlers;
    ReplySink& m_Sink;

    std::mutex m_RateMutex;
    std::unordered_map<std::uint64_t, TokenBucket> m_Rates;  // each connection's requests beyond its rate are refused

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Task> m_Tasks;
    bool m_Stopping = false;
    std::thread m_Thread;

    // Logic thread only.
    std::unordered_map<std::uint64_t, PlayerSession> m_Sessions;
    std::unordered_map<std::int64_t, std::uint64_t> m_AccountSessions;    // account id -> its connection
    std::unordered_map<std::int64_t, std::uint64_t> m_CharacterSessions;  // character id -> its connection
    std::multimap<std::int64_t, TimerFn> m_Timers;                        // by due time, server clock ms
    std::vector<std::pair<std::int64_t, TimerFn>> m_StepTimers;           // scheduled by the running step
    std::vector<Outgoing> m_Early;             // replies that changed nothing: sent before the commit
    std::vector<Outgoing> m_Outbox;            // sent once the batch is stored
    std::unordered_set<std::uint64_t> m_Waiting;  // connections with something in m_Outbox
    std::uint64_t m_Commits = 0;               // commits that stored a change
    std::uint64_t m_Writes = 0;                // requests and steps whose change was stored
    std::uint64_t m_BatchWrites = 0;           // of them, in the batch that runs now
    std::chrono::steady_clock::time_point m_StartedAt;
    std::chrono::steady_clock::time_point m_StatsDue;
    std::optional<std::chrono::steady_clock::time_point> m_TrimDue;  // none: no work since the last trim

    WorkerPool m_Pool;  // last: its threads stop first, before what their jobs report to
};
