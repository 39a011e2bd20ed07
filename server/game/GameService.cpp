/*
 * Calls from other threads become tasks in a mutex-guarded queue, and one logic thread drains it
 * in batches, so sessions, bindings and timers need no lock of their own. A batch is one
 * transaction: due timers run first, then the tasks in order of arrival, with handlers and timers
 * in savepoints of their own. What they send is split between m_Early, delivered before the
 * commit, and m_Outbox, delivered after it. A slow step leaves the thread for the worker pool and
 * comes back through the same queue as a FinishTask, while its session holds back later requests.
 */
#include "server/game/GameService.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"
#include "server/net/EventLog.h"
#include "server/game/RequestContext.h"

using NetWork::MsgBase;

namespace {

// Enough to share one commit among many requests, few enough that the first reply does not wait long.
constexpr std::size_t kMaxBatch = 256;
// Often enough to follow a load run, seldom enough to stay out of the way of the log's readers.
constexpr std::chrono::seconds kStatsEvery{5};
// Steady traffic never waits this long, so it never pays for a trim; a burst's memory still goes back soon.
constexpr std::chrono::seconds kIdleBeforeTrim{1};

/// Gives the heap's free pages back to the system, where the allocator can.
void TrimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

// The logic thread does not run yet: tasks handed over before Start stay queued until the start
// steps are done.
GameService::GameService(ServerWorld& world, HandlerRegistry handlers, ReplySink& sink, unsigned workerThreads)
    : m_World(world), m_Handlers(std::move(handlers)), m_Sink(sink), m_Pool(workerThreads) {}

// The join must come before the members go, since destroying a joinable std::thread ends the
// process. m_Stopping stays set, so jobs the pool still finishes while it is destroyed find Push
// closed to them.
GameService::~GameService() { Stop(); }

void GameService::Start() {
    if (m_Thread.joinable()) return;
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    // Both times are set before the thread exists, so Loop can read them without a lock.
    m_StartedAt = std::chrono::steady_clock::now();
    m_StatsDue = m_StartedAt + kStatsEvery;
    // The thread refers to a promise on this stack frame, so Start must not return before Loop has
    // set it; Loop does not touch it afterwards.
    m_Thread = std::thread([this, &started] { Loop(started); });
    ready.wait();
}

void GameService::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex: otherwise the logic thread could test its condition, miss the
        // notification that follows, and sleep on.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

// The bucket is put in place before the task is queued, and m_RateMutex is released before Push
// takes m_Mutex, so the two locks are not held together.
void GameService::Opened(std::uint64_t sessionId, std::string address) {
    const auto& rules = m_World.Settings.Connection;
    {
        std::lock_guard lock(m_RateMutex);
        m_Rates.insert_or_assign(sessionId, TokenBucket(static_cast<std::uint32_t>(rules.MessagesPerSecond),
                                                        static_cast<std::uint32_t>(rules.MessageBurst)));
    }
    Push(OpenedTask{sessionId, std::move(address)});
}

void GameService::Received(std::uint64_t sessionId, Reply request) {
    // The rate is charged on arrival, not when the batch runs, so a backlog on the logic thread
    // does not make a steady client look like a burst.
    const bool refused = !TakeRequest(sessionId);
    Push(RequestTask{sessionId, std::move(request), refused});
}

bool GameService::Heartbeat(std::uint64_t sessionId) {
    if (TakeRequest(sessionId)) return true;
    // The ping stands in as the request, so a refused heartbeat takes the same path as other
    // refusals: it is counted, and answered in its turn by the logic thread.
    Push(RequestTask{sessionId, std::make_unique<NetWork::MsgPing>(), true});
    return false;
}

void GameService::Closed(std::uint64_t sessionId) {
    {
        std::lock_guard lock(m_RateMutex);
        m_Rates.erase(sessionId);
    }
    Push(ClosedTask{sessionId});
}

bool GameService::TakeRequest(std::uint64_t sessionId) {
    std::lock_guard lock(m_RateMutex);
    const auto found = m_Rates.find(sessionId);
    // A connection without a bucket counts as within its rate. After Closed this does no harm, as
    // the request is dropped once its session is gone.
    return found == m_Rates.end() || found->second.Take(m_World.Clock.NowMs());
}

void GameService::Push(Task task) {
    {
        std::lock_guard lock(m_Mutex);
        // Late results of pool jobs end here too: once stopping has begun, a finished slow step is
        // dropped and its Finish does not run.
        if (m_Stopping) return;
        m_Tasks.push_back(std::move(task));
    }
    m_Wake.notify_one();
}

void GameService::Loop(std::promise<void>& started) {
    std::deque<Task> batch;
    // The start steps (a refund of what a crash left open, say) are stored before the first request.
    RunBatch(batch, true);
    started.set_value();
    for (;;) {
        // When this returns false the batch may still hold the last tasks, so it is run before the
        // loop ends.
        const bool more = TakeTasks(batch);
        const bool worked = !batch.empty();
        RunBatch(batch, false);
        batch.clear();
        TrimWhenIdle(worked);
        LogStats(!more);
        if (!more) return;
    }
}

// Can return true with an empty batch, when a timer check or the trim time ended the wait;
// RunBatch then only runs the timers that are due.
bool GameService::TakeTasks(std::deque<Task>& batch) {
    // Timers follow the server clock, which tests may move: a due time is looked at again every so often.
    constexpr std::chrono::milliseconds kTimerCheck{20};
    std::unique_lock lock(m_Mutex);
    const auto ready = [this] { return m_Stopping || !m_Tasks.empty(); };
    auto until = m_TrimDue.value_or(std::chrono::steady_clock::time_point::max());
    if (!m_Timers.empty()) {
        // A timer due in 500 ms gives a wait of 20 ms and another look, one due in 7 ms waits 7,
        // and an overdue one waits 0.
        const std::int64_t wait = std::clamp<std::int64_t>(m_Timers.begin()->first - m_World.Clock.NowMs(), 0,
                                                           kTimerCheck.count());
        until = std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(wait));
    }
    // Having no deadline gets a plain wait, because a wait_until at the largest time point can
    // overflow when the library converts it to another clock.
    if (until == std::chrono::steady_clock::time_point::max())
        m_Wake.wait(lock, ready);
    else
        m_Wake.wait_until(lock, until, ready);
    // What exceeds the limit stays queued, and the next call does not sleep. With 600 tasks at a
    // stop, the batches are 256, 256 and 88, and only the third returns false.
    while (!m_Tasks.empty() && batch.size() < kMaxBatch) {
        batch.push_back(std::move(m_Tasks.front()));
        m_Tasks.pop_front();
    }
    // Stopping: what was handed over is done first; timers not yet due are dropped.
    return !(m_Stopping && m_Tasks.empty());
}

void GameService::TrimWhenIdle(bool worked) {
    const auto now = std::chrono::steady_clock::now();
    if (worked) {
        // Work at 10.0 s sets the trim for 11.0 s; another task at 10.6 s moves it to 11.6 s.
        // Batches with timers alone do not move it.
        m_TrimDue = now + kIdleBeforeTrim;
    } else if (m_TrimDue && now >= *m_TrimDue) {
        TrimHeap();
        // Without a due time TakeTasks can sleep with no deadline again, so an idle server trims
        // once and not over and over.
        m_TrimDue.reset();
    }
}

void GameService::RunSteps(bool atStart) {
    const auto run = [this](const TimerFn& step) {
        const std::size_t mark = MarkStep();
        try {
            // Declared inside the try block, so a throwing step is rolled back before the catch
            // block drops its pushes and timers.
            Savepoint savepoint(m_World.Db);
            const std::int64_t changesBefore = m_World.Db.TotalChanges();
            ServiceContext context(m_World, *this);
            step(context);
            savepoint.Release();
            KeepStep();
            if (m_World.Db.TotalChanges() != changesBefore) ++m_BatchWrites;
        } catch (const std::exception& e) {
            DropStep(mark);
            LogEvent(engine::LogLevel::Error, "step_failed", {{"error", e.what()}});
        }
    };
    if (atStart)
        for (const TimerFn& step : m_Handlers.StartSteps()) run(step);
    // Read once for the whole loop: a step that keeps scheduling itself for a later time cannot
    // hold up the batch.
    const std::int64_t now = m_World.Clock.NowMs();
    while (!m_Timers.empty() && m_Timers.begin()->first <= now) {
        // Taken out of the map before it runs, because the step may add timers of its own; it also
        // means that a step that throws is not tried again.
        TimerFn step = std::move(m_Timers.begin()->second);
        m_Timers.erase(m_Timers.begin());
        run(step);
    }
}

void GameService::RunBatch(std::deque<Task>& tasks, bool atStart) {
    m_BatchWrites = 0;
    try {
        // Opened before the steps and tasks, so their savepoints nest inside it and one commit
        // stores them together.
        Transaction transaction(m_World.Db);
        RunSteps(atStart);
        for (Task& task : tasks) std::visit([this](auto& t) { Apply(t); }, task);
        // Replies that report no change need not wait for the disk.
        if (!m_Early.empty()) m_Sink.Deliver(std::exchange(m_Early, {}));
        transaction.Commit();
        // Added to the totals only after Commit returned, so a failed batch does not count; one
        // that changed nothing is not counted as a commit either.
        if (m_BatchWrites > 0) {
            ++m_Commits;
            m_Writes += m_BatchWrites;
        }
    } catch (const std::exception& e) {
        // Nothing of this batch is stored, so none of its replies may go out: the clients reconnect and ask again.
        LogEvent(engine::LogLevel::Error, "commit_failed", {{"requests", tasks.size()}, {"error", e.what()}});
        // Each entry becomes a close, pushes to other players included, since these too may report
        // a change that was not stored.
        for (Outgoing& out : m_Outbox) {
            out.Message.reset();
            out.CloseWhy = "the server could not store a change";
        }
    }
    m_Waiting.clear();
    if (!m_Outbox.empty()) m_Sink.Deliver(std::exchange(m_Outbox, {}));
}

void GameService::Apply(OpenedTask& task) {
    m_Sessions.insert_or_assign(task.SessionId, PlayerSession(task.SessionId, std::move(task.Address)));
}

void GameService::Apply(RequestTask& task) {
    const auto found = m_Sessions.find(task.SessionId);
    if (found == m_Sessions.end()) return;  // closed meanwhile: nobody waits for the reply
    PlayerSession& session = found->second;
    // Counted even while the session is busy and the failure reply has to wait, so a slow step
    // does not delay the close for abuse.
    if (task.Refused) CountRefusal(session, *task.Request);
    if (session.Busy)
        session.Waiting.push_back({std::move(task.Request), task.Refused});
    else if (task.Refused)
        Send(session.Id, FailureReply(*task.Request));
    else
        Handle(session, std::move(task.Request));
}

void GameService::CountRefusal(PlayerSession& session, const MsgBase& request) {
    // A refused request still gets its one reply, in its turn, so the client's listeners stay in step.
    ++session.Refused;
    // Only the first refusal writes an audit row, so a flood of requests does not become a flood
    // of inserts.
    if (session.Refused == 1) {
        try {
            // Its own savepoint: a failed audit line must not cost the batch its other requests.
            Savepoint savepoint(m_World.Db);
            RecordAudit(session, "request_rate", "over the rate with " + std::string(NetWork::ProtocolName(request.Kind())));
            savepoint.Release();
        } catch (const std::exception& e) {
            LogEvent(engine::LogLevel::Error, "audit_failed", {{"session", session.Id}, {"error", e.what()}});
        }
    }
    // Equality, not "at least", queues the close once: with a limit of 100, the 100th refusal
    // closes and the 101st adds nothing.
    if (session.Refused == m_World.Settings.Connection.AbuseBeforeClose)
        CloseAfterCommit(session.Id, "too many requests");
}

void GameService::Apply(ClosedTask& task) {
    const auto found = m_Sessions.find(task.SessionId);
    if (found == m_Sessions.end()) return;
    // Needs the session's ids, so it comes before the erase. Requests still in the session's
    // Waiting queue go with it unanswered.
    Unbind(found->second);
    m_Sessions.erase(found);
}

void GameService::Apply(FinishTask& task) {
    const auto found = m_Sessions.find(task.SessionId);
    if (found == m_Sessions.end()) return;  // closed while its slow step ran: its result is dropped unstored
    PlayerSession& session = found->second;
    // Cleared first, or ResumeWaiting would leave the held-back requests where they are.
    session.Busy = false;
    if (task.Finish) {
        RunStep(session, *task.Request, [&](RequestContext& context) { return task.Finish(context); });
    } else {
        Send(session.Id, FailureReply(*task.Request));
    }
    ResumeWaiting(session);
}

void GameService::Handle(PlayerSession& session, Reply request) {
    const HandlerRegistry::Entry* entry = m_Handlers.Find(request->Kind());
    if (entry == nullptr || !Contains(entry->Phases, session.State)) {
        Send(session.Id, FailureReply(*request));
        return;
    }
    std::optional<Deferred> deferred;
    // For a deferred outcome the null reply makes RunStep send nothing; the request's answer comes
    // later, from its FinishTask.
    RunStep(session, *request, [&](RequestContext& context) -> Reply {
        Outcome outcome = entry->Run(context, *request);
        if (auto* reply = std::get_if<Reply>(&outcome)) return std::move(*reply);
        deferred = std::move(std::get<Deferred>(outcome));
        return nullptr;
    });
    if (deferred) Defer(session, std::move(request), std::move(*deferred));
}

template <class Step>
void GameService::RunStep(PlayerSession& session, const MsgBase& request, Step&& step) {
    const std::size_t mark = MarkStep();
    try {
        const std::int64_t changesBefore = m_World.Db.TotalChanges();
        Savepoint savepoint(m_World.Db);
        RequestContext context(m_World, session, *this);
        Reply reply = step(context);
        savepoint.Release();
        KeepStep();
        // Compares the change count around the step, so a handler need not say whether it wrote. A
        // step that changed three rows still adds one to m_BatchWrites.
        const bool changed = m_World.Db.TotalChanges() != changesBefore;
        if (changed) ++m_BatchWrites;
        if (reply) Send(session.Id, std::move(reply), changed);
    } catch (const std::exception& e) {
        DropStep(mark);
        LogEvent(engine::LogLevel::Error, "request_failed",
                 {{"session", session.Id}, {"kind", NetWork::ProtocolName(request.Kind())}, {"error", e.what()}});
        // Not marked as waiting for the commit: the step's changes are undone, so there is nothing
        // to store first.
        Send(session.Id, FailureReply(request));
    }
}

void GameService::Defer(PlayerSession& session, Reply request, Deferred deferred) {
    session.Busy = true;
    // The job keeps the id, not the session, which may be closed and erased while the worker runs.
    const std::uint64_t id = session.Id;
    auto job = [this, id, request = std::move(request), deferred = std::move(deferred)]() mutable {
        // Finish is only carried along here: Work runs on the pool thread, Finish later on the
        // logic thread, where the database and the session may be used.
        FinishTask finish{id, std::move(request), std::move(deferred.Finish)};
        try {
            deferred.Work();
        } catch (const std::exception& e) {
            LogEvent(engine::LogLevel::Error, "request_failed",
                     {{"session", id}, {"kind", NetWork::ProtocolName(finish.Request->Kind())}, {"error", e.what()}});
            finish.Finish = nullptr;
        }
        Push(std::move(finish));
    };
    // A job must be copyable; the request it carries is not, so the job is shared.
    auto shared = std::make_shared<decltype(job)>(std::move(job));
    m_Pool.Post([shared] { (*shared)(); });
}

void GameService::ResumeWaiting(PlayerSession& session) {
    // Stops as soon as a request defers: if the second of three does, the third stays until that
    // one's FinishTask arrives.
    while (!session.Busy && !session.Waiting.empty()) {
        PlayerSession::WaitingRequest next = std::move(session.Waiting.front());
        session.Waiting.pop_front();
        if (next.Refused)
            Send(session.Id, FailureReply(*next.Request));
        else
            Handle(session, std::move(next.Request));
    }
}

void GameService::Send(std::uint64_t sessionId, Reply reply, bool afterCommit) {
    // A connection's replies keep their order: once one waits for the commit, the later ones wait too.
    if (afterCommit || m_Waiting.count(sessionId) != 0) {
        // If a connection sends a change and then a load, both replies go to m_Outbox; another
        // connection's load in the same batch still goes out early.
        m_Waiting.insert(sessionId);
        m_Outbox.push_back(Outgoing{sessionId, std::move(reply), {}});
    } else {
        m_Early.push_back(Outgoing{sessionId, std::move(reply), {}});
    }
}

void GameService::CloseAfterCommit(std::uint64_t sessionId, std::string why) {
    m_Waiting.insert(sessionId);
    // The null message marks a close. As the connection now counts as waiting, its later replies
    // in this batch queue behind it.
    m_Outbox.push_back(Outgoing{sessionId, nullptr, std::move(why)});
}

void GameService::LogStats(bool final) {
    const auto now = std::chrono::steady_clock::now();
    if (!final && now < m_StatsDue) return;
    // Counted from now, not from the missed time, so a long idle spell is followed by one line,
    // not by a row of overdue ones.
    m_StatsDue = now + kStatsEvery;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_StartedAt).count();
    LogEvent(engine::LogLevel::Info, "stats", {{"commits", m_Commits}, {"writes", m_Writes}, {"ms", ms}});
}

void GameService::BindAccount(PlayerSession& session, std::int64_t accountId, std::string_view name,
                              std::int64_t characterId) {
    const auto previous = m_AccountSessions.find(accountId);
    // The same session may bind again, as StartPlaying does; only another connection is logged out
    // and closed.
    if (previous != m_AccountSessions.end() && previous->second != session.Id) {
        const auto older = m_Sessions.find(previous->second);
        if (older != m_Sessions.end()) {
            // Looks the bindings up by the older session's ids, so it has to run before LogOut.
            Unbind(older->second);
            older->second.LogOut();
            LogEvent(engine::LogLevel::Info, "login_replaced",
                     {{"session", older->first}, {"account", accountId}, {"by_session", session.Id}});
            CloseAfterCommit(older->first, "the account logged in on another connection");
        }
    }
    // Must come before the ids below are overwritten, or the entry for a former account or
    // character would stay behind.
    Unbind(session);
    session.AccountId = accountId;
    // StartPlaying passes a view of this same string, so a separate copy is built before the
    // assignment.
    session.AccountName = std::string(name);
    session.CharacterId = characterId;
    // Character id 0 means none chosen yet: the session stays in the account phase and gets no
    // character entry, so pushes do not find it.
    session.State = characterId != 0 ? Phase::Playing : Phase::Account;
    m_AccountSessions[accountId] = session.Id;
    if (characterId != 0) m_CharacterSessions[characterId] = session.Id;
    LogEvent(engine::LogLevel::Info, "login", {{"session", session.Id}, {"account", accountId}, {"character", characterId}});
}

void GameService::Unbind(const PlayerSession& session) {
    const auto account = m_AccountSessions.find(session.AccountId);
    // After account 7 moved from session 4 to session 9, closing 4 must leave the entry alone, as
    // it now belongs to 9.
    if (account != m_AccountSessions.end() && account->second == session.Id) m_AccountSessions.erase(account);
    const auto character = m_CharacterSessions.find(session.CharacterId);
    if (character != m_CharacterSessions.end() && character->second == session.Id) m_CharacterSessions.erase(character);
}

void GameService::PushTo(std::int64_t characterId, const MsgBase& msg) {
    const auto found = m_CharacterSessions.find(characterId);
    if (found == m_CharacterSessions.end()) return;
    // A copy by the field table: the caller keeps its message, and every kind copies the same way.
    NetWork::DecodeResult copy = NetWork::DecodeMessage(msg.Kind(), NetWork::EncodeMessage(msg));
    // Thrown inside the step that pushes, so that step is undone and fails as a whole.
    if (!copy) throw std::runtime_error("a pushed message cannot be copied: " + copy.Error);
    // Held for the commit even if nothing has changed yet: in m_Outbox, DropStep can still take it
    // back should the step throw later.
    Send(found->second, std::move(copy.Message), true);
}

void GameService::Schedule(std::int64_t dueMs, TimerFn step) { m_StepTimers.emplace_back(dueMs, std::move(step)); }

std::size_t GameService::MarkStep() {
    // One list is enough because steps do not run inside one another.
    m_StepTimers.clear();
    return m_Outbox.size();
}

void GameService::KeepStep() {
    // Timers run before a batch's tasks, so one scheduled by a request runs in the next batch at
    // the earliest, even with no delay.
    for (auto& [due, step] : m_StepTimers) m_Timers.emplace(due, std::move(step));
    m_StepTimers.clear();
}

void GameService::DropStep(std::size_t outboxMark) {
    // Pushes about a change that was undone would tell players of something that never happened. A close
    // stays: the session it ends was already logged out.
    const auto from = m_Outbox.begin() + static_cast<std::ptrdiff_t>(outboxMark);
    // With 3 entries at the mark and then two pushes and a close from the step, 4 remain.
    // Recipients of dropped pushes stay in m_Waiting, which only makes their replies wait for the
    // commit.
    m_Outbox.erase(std::remove_if(from, m_Outbox.end(), [](const Outgoing& out) { return out.Message != nullptr; }),
                   m_Outbox.end());
    m_StepTimers.clear();
}

// The row belongs to the open savepoint and vanishes if the step throws, while the log line stays.
// A character id of 0 is stored as NULL.
void GameService::RecordAudit(const PlayerSession& session, std::string_view kind, std::string_view detail) {
    m_World.Db.Execute("INSERT INTO audit(cid, account_id, at, kind, detail) VALUES (?, ?, ?, ?, ?)",
                       {SqlOrNull(session.CharacterId != 0 ? std::optional(session.CharacterId) : std::nullopt), session.AccountId,
                        m_World.Clock.NowMs(), std::string(kind), std::string(detail)});
    LogEvent(engine::LogLevel::Warn, "audit", {{"session", session.Id}, {"kind", kind}, {"detail", detail}});
}

void ServiceContext::Push(std::int64_t characterId, const NetWork::MsgBase& msg) { m_Service.PushTo(characterId, msg); }

void ServiceContext::After(std::int64_t delayMs, TimerFn step) {
    // Turns the delay into a server clock time: 250 ms asked for at 5000 is due at 5250.
    m_Service.Schedule(NowMs() + delayMs, std::move(step));
}

void RequestContext::LogIn(std::int64_t accountId, std::string_view accountName, std::int64_t characterId) {
    m_Service.BindAccount(Session, accountId, accountName, characterId);
}

void RequestContext::StartPlaying(std::int64_t characterId) {
    m_Service.BindAccount(Session, Session.AccountId, Session.AccountName, characterId);
}

void RequestContext::Audit(std::string_view kind, std::string_view detail) {
    m_Service.RecordAudit(Session, kind, detail);
}
