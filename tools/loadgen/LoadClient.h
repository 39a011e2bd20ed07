#pragma once
// One simulated game client of a load run: connects from its own loopback
// source address, exchanges keys like the game client (the reply under the
// default key, everything after it under the session key), optionally
// registers (logging in instead when the account exists, so no login ever
// names an unknown account) and creates its character, sends the mode's
// preparation one request at a time, keeps the session alive with pings
// while idle or waiting for its login, and in the measured phase sends its
// share of the mix on a fixed schedule. Replies of a kind
// come in order, so the oldest waiting request of the reply's kind is the
// one it answers. Every member runs on the thread
// of the client's io_context; the controller only posts to it.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/MsgBase.h"
#include "net/wire/ByteArray.h"
#include "net/wire/FrameCodec.h"
#include "tools/loadgen/LatencyStats.h"
#include "tools/loadgen/LoadPlan.h"
#include "tools/loadgen/RequestMix.h"

namespace loadgen {

/// What every client of a run shares; read-only once the run starts.
struct LoadSetup {
    const FrameCodec* Codec = nullptr;
    std::string PublicKey;     // default message key until the key exchange
    std::string RegisterCode;  // from the build settings
    std::string Version;       // the client version the key exchange announces
    std::string AccountPrefix;
    std::string Password;
    asio::ip::tcp::endpoint Server;
    bool BindSource = false;  // bind loopback source addresses (only when the server is on loopback)
    std::size_t PerAddress = 8;
    std::size_t Clients = 0;
    double Rate = 0;  // measured requests per second, all clients together
    const LoadMode* Mode = nullptr;
    std::vector<int> Weights;     // of Mode's mix
    std::vector<bool> Continues;  // of Mode's mix
};

/// The figures of the clients of one thread; merged after the threads stop.
struct WorkerStats {
    LatencyStats Connect;              // connect and key exchange
    LatencyStats Login;                // login replies
    LatencyStats Register;             // registration replies
    LatencyStats Create;               // character creation replies
    LatencyStats Prepare;              // replies to the mode's preparation
    std::vector<LatencyStats> Kinds;   // the mode's mix, in table order
    std::map<std::string, std::uint64_t> Problems;  // what went wrong, how often

    /// Adds other's figures to these.
    void Merge(const WorkerStats& other);
};

/// Counters the controller polls while the clients run (any thread).
struct LoadProgress {
    std::atomic<std::size_t> Keyed{0};
    std::atomic<std::size_t> ConnectFailed{0};
    std::atomic<std::size_t> LoggedIn{0};     // ready: logged in, with a character and prepared as the mode wants
    std::atomic<std::size_t> LoginFailed{0};  // could not get ready
    std::atomic<std::size_t> ClosedByServer{0};
    std::atomic<std::size_t> Open{0};         // keyed sessions not closed yet
    std::atomic<std::size_t> Outstanding{0};  // measured requests without a reply yet
};

class LoadClient {
public:
    LoadClient(asio::io_context& io, std::size_t index, const LoadSetup& setup, WorkerStats& stats,
               LoadProgress& progress);

    /// Connects at connectAt (post to the client's io_context).
    void Start(std::chrono::steady_clock::time_point connectAt);
    /// Sends the mix on the schedule from start until end, then stops sending.
    void Measure(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end);
    /// Counts measured requests still without a reply as failures and closes the connection.
    void Finish();

private:
    enum class Phase {
        Waiting,
        Connecting,
        Exchanging,
        Registering,
        LoggingIn,
        Creating,
        Preparing,
        Idle,
        Measuring,
        Done
    };
    struct Pending {
        NetWork::ProtocolEnum Kind;
        std::chrono::steady_clock::time_point SentAt;
        int MixIndex;  // the row of the mix, or a negative value for requests outside the measured phase
    };
    static constexpr int kLogin = -1;
    static constexpr int kRegister = -2;
    static constexpr int kKeepAlive = -3;
    static constexpr int kExchange = -4;
    static constexpr int kCreate = -5;
    static constexpr int kPrepare = -6;
    /// One request of the preparation: a row of the mode's Prepare, or of the mix leading in to the first turn.
    struct PrepStep {
        const RequestKind* Kind;
        std::uint64_t Nth;
    };

    void Connect();
    void OnConnected(const asio::error_code& error);
    void Receive();
    void OnReceived(const asio::error_code& error, std::size_t bytes);
    void OnMessage(std::unique_ptr<NetWork::MsgBase> reply);
    void OnSecret(const NetWork::MsgBase& reply);
    void OnLogin(const NetWork::MsgBase& reply, std::chrono::steady_clock::duration took);
    void OnRegister(const NetWork::MsgBase& reply, std::chrono::steady_clock::duration took);
    void OnCreate(const NetWork::MsgBase& reply, std::chrono::steady_clock::duration took);
    void SendRegister();
    void SendLogin();
    /// Logged in: creates the character when the mode wants one and the account has none, else is ready.
    void LoggedIn(bool hasCharacter);
    /// Ready but for the preparation: plans it and sends its first request.
    void Ready();
    void SendNextPreparation();
    void OnPrepared(const NetWork::MsgBase& reply, std::chrono::steady_clock::duration took);
    void BecomeIdle();
    void ArmKeepAlive();
    void ArmNextSend();
    void SendMeasured();
    void Send(const NetWork::MsgBase& msg, int mixIndex);
    void WriteHead();
    void SetupFailed(const std::string& why);
    bool SettingUp() const;
    /// Ends the connection for why (nothing to report when empty), counting what it leaves unfinished.
    void Abandon(const std::string& why, bool byServer);
    void FailPending();

    asio::ip::tcp::socket m_Socket;
    asio::steady_timer m_Timer;  // the connect time, then the keep-alive or the next measured send
    const std::size_t m_Index;
    const LoadSetup& m_Setup;
    WorkerStats& m_Stats;
    LoadProgress& m_Progress;
    const ClientIdentity m_Who;
    const SendSchedule m_Schedule;

    Phase m_Phase = Phase::Waiting;
    std::string m_SessionKey;  // empty until the key exchange
    std::chrono::steady_clock::time_point m_ConnectStart;
    ByteArray m_ReadBuff;
    std::deque<std::vector<std::uint8_t>> m_WriteQueue;  // the head is being written
    std::deque<Pending> m_Pending;                       // sent, reply not yet read
    std::chrono::steady_clock::time_point m_MeasureStart;
    std::chrono::steady_clock::time_point m_MeasureEnd;
    std::uint64_t m_Sent = 0;            // measured requests sent
    std::vector<std::uint64_t> m_KindSent;  // of them, per row of the mix (and the lead-in)
    std::vector<PrepStep> m_Prep;
    std::size_t m_PrepDone = 0;  // steps answered
};

}  // namespace loadgen
