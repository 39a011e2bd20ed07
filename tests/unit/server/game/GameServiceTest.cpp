// The game service's batching rules with handlers made for the test: a
// failed request is undone alone, replies keep the order of the requests
// even around slow steps, every request gets exactly one reply (pings share
// the rate of the others), and the stats line counts only the commits and
// requests that stored something, and a step that fails takes back the
// pushes and timers it queued.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "engine/core/Log.h"
#include "server/game/RequestContext.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::CapturingSink;

namespace {

// Runs a GameService over a temporary database file and a capturing sink, with handlers that the
// tests supply themselves. A test fills a registry and calls Start, which hands it to the service
// and opens one connection; Send then queues requests and Next takes the replies in the order they
// left. Settings and the first clock freeze come before Start, while later freezes move time under
// the running service. Stored effects are read through m_Db, and tests that count rows at their
// end destroy the service first, so that its work is finished.
class GameServiceTest : public ::testing::Test {
protected:
    // The tables must exist before any handler runs, since the tests' handlers insert into audit.
    // The burst of 1000 keeps tests that send a handful of messages clear of the rate limit; the
    // rate tests lower it again before Start.
    GameServiceTest() {
        ApplyMigrations(m_Db, GameMigrations());
        m_Settings.Connection.MessagesPerSecond = 1;
        m_Settings.Connection.MessageBurst = 1000;
    }
    // The service goes first, while the world, sink and database it works with are still alive.
    // After a test that has already reset it, this does nothing.
    ~GameServiceTest() override { m_Service.reset(); }

    // Register every handler before this call: the registry is moved into the service. The
    // connection is opened after the service has started, and it is not logged in.
    void Start(HandlerRegistry registry) {
        m_Service = std::make_unique<GameService>(m_World, std::move(registry), m_Sink, 1);
        m_Service->Start();
        m_Service->Opened(kSession, "10.0.0.1");
    }
    /// An echo service on a stopped clock: a connection's burst of two is all it gets, the third refusal closes.
    void StartEchoWithBurstOfTwo();
    template <class M>
    void Send(const M& request) {
        // The service takes ownership of a heap copy, so the caller's request stays usable
        // afterwards.
        m_Service->Received(kSession, std::make_unique<M>(request));
    }
    // Takes the next message of the connection, or null when none arrives or it is of another
    // kind. A message of another kind is used up by the call, so a null result also means one step
    // further in the stream.
    template <class M>
    std::unique_ptr<M> Next() {
        auto reply = m_Sink.Next(kSession);
        if (!reply || reply->ProtoType != M::kKind) return nullptr;
        // The kind check above is what makes this downcast valid; release hands the message over
        // without a second owner.
        return std::unique_ptr<M>(static_cast<M*>(reply.release()));
    }

    static constexpr std::uint64_t kSession = 7;
    // Members are built in this order: the directory before the database file in it, and both
    // before the world that uses them. Keep m_World below everything its initializer names.
    platform_test::TempDir m_Dir;
    SqliteDatabase m_Db{(m_Dir.Path() / "lumt.db").string()};
    ServerSettings m_Settings;
    ServerClock m_Clock;
    engine::Random m_Random{1};
    ServerWorld m_World{m_Db, server_test::ShippedTables(), m_Settings, m_Clock, m_Random};
    CapturingSink m_Sink;
    std::unique_ptr<GameService> m_Service;
};

MsgTest Echo(const std::string& text) {
    MsgTest m;
    m.ReqContent = text;
    return m;
}

// Success is recognised by RecContent: this reply fills it from the request, while a failure reply
// leaves it empty.
Reply EchoReply(const MsgTest& m) {
    auto reply = ReplyOf<MsgTest>();
    reply->RecContent = m.ReqContent;
    return reply;
}

}  // namespace

TEST_F(GameServiceTest, GivenAHandlerThatWritesThenThrows_ThenItsWriteIsUndoneAndOthersAreKept) {
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [](RequestContext& c, const MsgTest& m) -> Outcome {
        c.Db().Execute("INSERT INTO audit(at, kind, detail) VALUES (0, 'test', ?)", {*m.ReqContent});
        // The throw comes after the insert, so there is a written row to undo; thrown earlier, the
        // test would prove nothing about the rollback.
        if (*m.ReqContent == "boom") throw std::runtime_error("the handler broke");
        return EchoReply(m);
    });
    Start(std::move(registry));
    Send(Echo("kept1"));
    Send(Echo("boom"));
    Send(Echo("kept2"));
    EXPECT_EQ(Next<MsgTest>()->RecContent, "kept1");
    EXPECT_FALSE(Next<MsgTest>()->RecContent);  // the failure reply: nothing echoed
    EXPECT_EQ(Next<MsgTest>()->RecContent, "kept2");
    m_Service.reset();
    // The two rows are kept1 and kept2, so the failure between them took neither neighbour with
    // it.
    EXPECT_EQ(m_Db.QueryInt("SELECT count(*) FROM audit WHERE kind = 'test'"), 2);
    EXPECT_EQ(m_Db.QueryInt("SELECT count(*) FROM audit WHERE detail = 'boom'"), 0);
}

TEST_F(GameServiceTest, GivenASlowStep_ThenLaterRequestsOfThatConnectionWaitForItsReply) {
    std::promise<void> release;
    // A shared future can be copied into the handler and again into its slow step, which a plain
    // future cannot.
    std::shared_future<void> released = release.get_future().share();
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [released](RequestContext&, const MsgTest& m) -> Outcome {
        if (*m.ReqContent != "slow") return EchoReply(m);
        // The first function is the slow step and gets no context; the second builds the reply
        // once it is done. The message is captured by value because the second function runs after
        // the handler has returned.
        return Deferred{[released] { released.wait(); },
                        [m](RequestContext&) { return EchoReply(m); }};
    });
    Start(std::move(registry));
    Send(Echo("slow"));
    Send(Echo("quick"));
    // The silence covers both requests: "slow" is blocked on the promise, and "quick", which could
    // be answered at once, must not overtake it.
    EXPECT_FALSE(m_Sink.Next(kSession, std::chrono::milliseconds(100)));
    release.set_value();
    EXPECT_EQ(Next<MsgTest>()->RecContent, "slow");
    EXPECT_EQ(Next<MsgTest>()->RecContent, "quick");
}

TEST_F(GameServiceTest, GivenAWriteThenAReadInOneBatch_ThenTheReadStillComesAfterTheWrite) {
    // The read changes nothing, so alone it would leave before the commit; behind the write it must wait.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [released](RequestContext& c, const MsgTest& m) -> Outcome {
        if (*m.ReqContent == "slow")
            return Deferred{[released] { released.wait(); }, [m](RequestContext&) { return EchoReply(m); }};
        // The "read" text skips this insert and so leaves nothing to commit, which makes it the
        // reply that could leave early.
        if (*m.ReqContent == "write") c.Db().Execute("INSERT INTO audit(at, kind) VALUES (0, 'write')");
        return EchoReply(m);
    });
    Start(std::move(registry));
    // The slow step holds the connection, so the write and the read queue behind it and run in one batch.
    Send(Echo("slow"));
    Send(Echo("write"));
    Send(Echo("read"));
    release.set_value();
    // If the read were answered before the commit, "read" would arrive ahead of "write" and fail
    // the second round.
    for (const char* want : {"slow", "write", "read"}) {
        const auto reply = Next<MsgTest>();
        ASSERT_TRUE(reply) << want;
        EXPECT_EQ(reply->RecContent, want);
    }
}

TEST_F(GameServiceTest, GivenASlowStepThatThrows_ThenTheRequestGetsItsFailureReply) {
    HandlerRegistry registry;
    registry.On<MsgDressEquip>(kAnyPhase, [](RequestContext&, const MsgDressEquip&) -> Outcome {
        // The slow step fails at once, so the reply expected below cannot come from the second
        // function, which would return null.
        return Deferred{[] { throw std::runtime_error("no memory"); }, [](RequestContext&) -> Reply { return nullptr; }};
    });
    Start(std::move(registry));
    MsgDressEquip dress;
    dress.Index = 5;
    Send(dress);
    const auto reply = Next<MsgDressEquip>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, Result::Failed);
    // No code in the handler copies the index; the failure reply takes it over from the request.
    EXPECT_EQ(reply->Index, 5);
}

TEST_F(GameServiceTest, GivenAKindWithoutAHandlerOrInAnotherPhase_ThenItGetsTheFailureReplyWithItsEchoes) {
    HandlerRegistry registry;
    // MsgTest is served while playing only, and this connection never logs in, so it meets the
    // wrong phase. MsgChangeEquip has no handler at all.
    registry.On<MsgTest>(static_cast<PhaseMask>(Phase::Playing),
                         [](RequestContext&, const MsgTest& m) -> Outcome { return EchoReply(m); });
    Start(std::move(registry));
    MsgChangeEquip change;
    change.OldIndex = 3;
    change.NewIndex = 4;
    Send(change);
    Send(Echo("too early"));
    const auto changed = Next<MsgChangeEquip>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Result, Result::Failed);
    EXPECT_EQ(changed->OldIndex, 3);
    EXPECT_EQ(changed->NewIndex, 4);
    EXPECT_FALSE(Next<MsgTest>()->RecContent);
}

TEST_F(GameServiceTest, GivenAConnectionThatClosesDuringASlowStep_ThenItsResultIsDroppedUnstored) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The counter is shared between the handler's copies and the test, and atomic because the
    // service may raise it on another thread.
    auto finished = std::make_shared<std::atomic<int>>(0);
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [released, finished](RequestContext&, const MsgTest& m) -> Outcome {
        return Deferred{[released] { released.wait(); }, [m, finished](RequestContext&) {
                            ++*finished;
                            return EchoReply(m);
                        }};
    });
    Start(std::move(registry));
    Send(Echo("slow"));
    // The close is reported while the slow step is still blocked, so its result comes back to a
    // connection that has gone. Releasing first would let the reply win the race.
    m_Service->Closed(kSession);
    release.set_value();
    m_Service->Stop();
    // Zero means the finishing function never ran, so a handler that stores its result there would
    // have stored nothing.
    EXPECT_EQ(finished->load(), 0);
    EXPECT_FALSE(m_Sink.Next(kSession, std::chrono::milliseconds(0)));
}

// With the clock stopped no time passes, so the refill of one message per second adds nothing and
// the burst of two stays the whole budget. Settings and clock are set before Start.
void GameServiceTest::StartEchoWithBurstOfTwo() {
    m_Settings.Connection.MessageBurst = 2;
    m_Settings.Connection.AbuseBeforeClose = 3;
    m_Clock.Freeze(1'000'000);
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [](RequestContext&, const MsgTest& m) -> Outcome { return EchoReply(m); });
    Start(std::move(registry));
}

TEST_F(GameServiceTest, GivenRequestsOverTheRate_ThenEachStillGetsAFailureReplyAndAbuseCloses) {
    StartEchoWithBurstOfTwo();
    // "a" and "b" spend the budget, "c" and "d" are the first and second refusals. The limit is
    // three, so the connection is still open until "e" below.
    for (const char* text : {"a", "b", "c", "d"}) Send(Echo(text));
    EXPECT_EQ(Next<MsgTest>()->RecContent, "a");
    EXPECT_EQ(Next<MsgTest>()->RecContent, "b");
    EXPECT_FALSE(Next<MsgTest>()->RecContent);
    EXPECT_FALSE(Next<MsgTest>()->RecContent);
    EXPECT_EQ(m_Sink.ClosedWhy(kSession, std::chrono::milliseconds(0)), "");
    Send(Echo("e"));
    EXPECT_EQ(m_Sink.ClosedWhy(kSession), "too many requests");
    m_Service.reset();
    // Three refusals leave a single audit row, not one per refused request.
    EXPECT_EQ(m_Db.QueryInt("SELECT count(*) FROM audit WHERE kind = 'request_rate'"), 1);
}

TEST_F(GameServiceTest, GivenPingsAmongRequests_ThenTheyShareTheRateAndThoseOverItAreRefusedInTurn) {
    StartEchoWithBurstOfTwo();
    // The calls count in order: this ping and "a" use up the two, the next ping and "b" are
    // refusals one and two, and the last ping is the third, which closes.
    EXPECT_TRUE(m_Service->Heartbeat(kSession)) << "within the rate: the transport answers it";
    Send(Echo("a"));
    EXPECT_FALSE(m_Service->Heartbeat(kSession)) << "the budget of two is spent";
    Send(Echo("b"));
    EXPECT_EQ(Next<MsgTest>()->RecContent, "a");
    EXPECT_TRUE(Next<MsgPing>()) << "a refused ping still gets its one reply, a pong, in its turn";
    EXPECT_FALSE(Next<MsgTest>()->RecContent);
    EXPECT_EQ(m_Sink.ClosedWhy(kSession, std::chrono::milliseconds(0)), "");
    EXPECT_FALSE(m_Service->Heartbeat(kSession));
    EXPECT_EQ(m_Sink.ClosedWhy(kSession), "too many requests");
    m_Service.reset();
    EXPECT_EQ(m_Db.QueryInt("SELECT count(*) FROM audit WHERE kind = 'request_rate' AND detail LIKE '%MsgPing'"), 1);
}

TEST_F(GameServiceTest, GivenAStartStep_ThenItIsStoredOnceBeforeTheFirstRequest) {
    HandlerRegistry registry;
    // The step has no request behind it, so it gets a ServiceContext. Its row must be visible as
    // soon as Start returns, as the first check reads it right away.
    registry.AtStart([](ServiceContext& c) { c.Db().Execute("INSERT INTO audit(at, kind) VALUES (0, 'start')"); });
    registry.On<MsgTest>(kAnyPhase, [](RequestContext& c, const MsgTest&) -> Outcome {
        auto reply = ReplyOf<MsgTest>();
        reply->RecContent = std::to_string(*c.Db().QueryInt("SELECT count(*) FROM audit WHERE kind = 'start'"));
        return reply;
    });
    Start(std::move(registry));
    EXPECT_EQ(m_Db.QueryInt("SELECT count(*) FROM audit WHERE kind = 'start'"), 1) << "even with no request yet";
    Send(Echo("count"));
    Send(Echo("count"));
    // Both requests see one row; a start step repeated per request or batch would show 2 the
    // second time.
    EXPECT_EQ(Next<MsgTest>()->RecContent, "1");
    EXPECT_EQ(Next<MsgTest>()->RecContent, "1");
}

TEST_F(GameServiceTest, GivenATimerThatPushes_ThenThePushComesWhenTheServerClockReachesIt) {
    constexpr std::int64_t kStart = 5'000'000;
    m_Clock.Freeze(kStart);
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [](RequestContext& c, const MsgTest& m) -> Outcome {
        // Logging in as character 42 gives this connection the id that the timer's push is
        // addressed to.
        c.LogIn(1, "player", 42);
        c.After(1000, [](ServiceContext& later) {
            later.Push(42, MsgBoBingStartGame{});
            later.Push(99, MsgBoBingStartGame{});  // nobody plays 99: dropped
        });
        return EchoReply(m);
    });
    Start(std::move(registry));
    Send(Echo("arm"));
    ASSERT_TRUE(Next<MsgTest>());
    EXPECT_FALSE(m_Sink.Next(kSession, std::chrono::milliseconds(100))) << "the clock has not moved";
    // The timer was set at 5,000,000 with a delay of 1000, so 5,001,000 is the first moment it is
    // due. No request is sent here: the service has to notice the time itself.
    m_Clock.Freeze(kStart + 1000);
    EXPECT_TRUE(Next<MsgBoBingStartGame>());
}

TEST_F(GameServiceTest, GivenAStepThatPushesAndSchedulesThenThrows_ThenItsPushesAndTimersAreUndoneWithIt) {
    constexpr std::int64_t kStart = 5'000'000;
    m_Clock.Freeze(kStart);
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [](RequestContext& c, const MsgTest& m) -> Outcome {
        c.LogIn(1, "player", 42);
        const std::string text = *m.ReqContent;
        c.Push(42, MsgBoBingStartGame{});
        // The text is copied because the timer runs after the request is gone. Its own push and
        // follow-up timer are queued before it throws, so there is something to take back.
        c.After(1000, [text](ServiceContext& later) {
            later.Push(42, MsgBoBingStartGame{});
            later.After(1000, [](ServiceContext& again) { again.Push(42, MsgBoBingStartGame{}); });
            if (text == "the timer breaks") throw std::runtime_error("the timer broke");
        });
        if (text == "the request breaks") throw std::runtime_error("the handler broke");
        return EchoReply(m);
    });
    Start(std::move(registry));

    Send(Echo("the request breaks"));
    const auto failed = Next<MsgTest>();
    ASSERT_TRUE(failed) << "the failure reply comes first: the request's push is gone";
    EXPECT_FALSE(failed->RecContent);
    // This is when the first request's timer would have fired, had it survived the failure.
    m_Clock.Freeze(kStart + 1000);
    EXPECT_FALSE(m_Sink.Next(kSession, std::chrono::milliseconds(100))) << "its timer is gone too";

    Send(Echo("the timer breaks"));
    EXPECT_TRUE(Next<MsgBoBingStartGame>()) << "the request itself succeeded, push and all";
    EXPECT_EQ(Next<MsgTest>()->RecContent, "the timer breaks");
    // The second request was sent at kStart + 1000, so its timer is due at kStart + 2000 and the
    // one set inside that at kStart + 3000. Both moments must stay silent.
    for (const std::int64_t at : {kStart + 2000, kStart + 3000}) {
        m_Clock.Freeze(at);
        EXPECT_FALSE(m_Sink.Next(kSession, std::chrono::milliseconds(100))) << "neither the broken timer's push "
                                                                                "nor the timer it set, at " << at;
    }
}

TEST_F(GameServiceTest, GivenWritesAReadAndAFailure_WhenStopped_ThenTheLastStatsLineCountsWhatWasStored) {
    HandlerRegistry registry;
    registry.On<MsgTest>(kAnyPhase, [](RequestContext& c, const MsgTest& m) -> Outcome {
        // "boom" inserts as well and then throws, so its write is undone and must not be counted.
        if (*m.ReqContent != "read") c.Db().Execute("INSERT INTO audit(at, kind) VALUES (0, 'test')");
        if (*m.ReqContent == "boom") throw std::runtime_error("the handler broke");
        return EchoReply(m);
    });
    // The capture starts before the service and outlives it, so the line written at shutdown is
    // caught.
    engine::LogCapture log;
    Start(std::move(registry));
    // Each request waits for its reply, so each runs in a batch of its own.
    for (const char* text : {"write", "read", "boom", "write"}) {
        Send(Echo(text));
        ASSERT_TRUE(Next<MsgTest>()) << text;
    }
    m_Service.reset();
    // Of the four requests, "read" stores nothing and "boom" is undone, which leaves the two
    // writes, each with its own commit.
    EXPECT_TRUE(log.Contains("event=stats commits=2 writes=2 ms=", engine::LogLevel::Info));
}
