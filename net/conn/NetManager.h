#pragma once
// The one TCP connection between the client and the game server: connects,
// frames, encrypts and queues outgoing messages for one write at a time,
// reassembles and decodes incoming frames, keeps the line alive with a ping
// every 30 s and closes it after 60 s without a pong, and hands each
// received message to the one listener of its kind on the main thread, one
// message per frame. From the first Connect until Shutdown it keeps trying
// while there is no line: at once after a keyed line drops, then after waits
// on the game clock that double from about 1 s to at most 10 s (with
// jitter), one attempt at a time; a reconnected line logs in again with the
// saved token.
//
// Threads: the main thread (Update, CheckNet, Connect, requests), the socket
// layer's I/O thread (connect, receive and write completions), and per
// connection a message worker and a heartbeat worker. Each of the three
// lists has its own lock and no two are held together; the listener maps
// are guarded; listeners run on the main thread only (event listeners on
// whichever thread raises the event). All times come from the engine's clock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/core/Singleton.h"
#include "engine/platform/Random.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Routine.h"
#include "net/crypto/MessageCipher.h"
#include "net/proto/MsgBase.h"
#include "net/wire/ByteArray.h"
#include "net/wire/FrameCodec.h"
#include "net/wire/NetSettings.h"

class TcpLink;

enum class NetEvent : int { ConnectSucc = 1, ConnectFail = 2, Close = 3 };
using EventListener = std::function<void(const std::string&)>;
using ProtoListener = std::function<void(NetWork::MsgBase&)>;

class NetManager : public Singleton<NetManager> {
public:
    static constexpr std::int64_t m_PingInterval = 30;  // seconds
    /// True while there is no usable connection with the server (connecting, disconnected, or the key
    /// exchange not answered yet). Written by the network threads; the root reads it once per frame to
    /// keep the disconnect notice in step.
    static inline std::atomic<bool> IsPingTimeOut{false};

    /// Shows the version-mismatch notice with the server's version text (main thread).
    using VersionNotice = std::function<void(const std::string& serverVersion)>;
    /// Logs in again with the stored account and token after a reconnect (main thread).
    using TokenLogin = std::function<void(const std::string& account, const std::string& token)>;

    /// Default message key, used until the key exchange answers: 3 ASCII letters shared with the server.
    std::string PublicKey;

    NetManager();
    /// Ends the connection and its workers.
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    /// Sets the shared key, salt and IV and our own settings; call while no connection exists.
    void Configure(std::string publicKey, const MessageCipher::Block& salt, const MessageCipher::Block& iv,
                   NetSettings settings = {});
    /// What the layers above do for the connection, handed down at start: the version notice of the key
    /// exchange and the token login of a reconnect. Either may be left empty (nothing is shown, no
    /// re-login goes out).
    void SetVersionNotice(VersionNotice notice) { m_VersionNotice = std::move(notice); }
    void SetTokenLogin(TokenLogin login) { m_TokenLogin = std::move(login); }

    /// Starts an asynchronous connect to ip:port (main thread); from then on, until Shutdown, a failed
    /// attempt or a dropped line is followed by further attempts.
    void Connect(const std::string& ip, int port);
    /// Main-thread step, every frame: the connect attempt that is due, token re-login, dispatch of at
    /// most one message.
    void Update();
    /// The reachability watcher: a routine for the main thread that never ends; checks once a second.
    engine::Routine CheckNet();
    /// Frames, encrypts and queues msg (any thread); dropped when there is no usable connection.
    void SendMessage(const NetWork::MsgBase& msgBase);
    /// Makes listener the one listener of kind's replies, replacing any earlier one.
    void AddProtoListener(NetWork::ProtocolEnum protocolEnum, ProtoListener listener);
    /// Calls kind's listener with msg, if one is registered (main thread).
    void FirstProto(NetWork::ProtocolEnum protocolEnum, NetWork::MsgBase& msgBase);
    /// Adds a listener of a connection event; returns its id for RemoveEnentListener.
    int AddEventListener(NetEvent netEvent, EventListener listener);
    /// Removes the listener with that id; an event whose last listener goes loses its entry.
    void RemoveEnentListener(NetEvent netEvent, int listenerId);
    /// Closes at once, or after the queued frames are written. normal only picks the close event's text
    /// ("True" or "False"): either way the client then reconnects, and only Shutdown ends it for good.
    void Close(bool normal);
    /// Connects again to the last address, with the token re-login once keyed.
    void ReConnect();
    /// Sets the per-connection message key (the key-exchange reply).
    void SetKey(const std::string& key);
    /// The per-connection key; empty until the key exchange answers and after a close.
    std::string SecretKey() const;
    /// Seconds since 1970-01-01 00:00:00 UTC on the engine's clock, rounded to the nearest second.
    static std::int64_t GetTimeStamp();

    /// Ends any connection without raising events or reconnecting, joins every worker and forgets every
    /// listener and both hooks: application end (and between tests).
    void Shutdown();

    /// True while a socket exists and is connected.
    bool Connected() const;
    /// True while a connect attempt is on its way.
    bool Connecting() const { return m_Connecting.load(); }
    /// Decoded messages not yet consumed.
    int PendingMessages() const { return m_MsgCount.load(); }

private:
    // One connection's socket, buffers and workers' stop flag: replaced on every connect, kept alive by
    // the completions and workers that still refer to it.
    struct Connection {
        std::shared_ptr<TcpLink> Socket;
        ByteArray ReadBuff;
        std::mutex WriteLock;
        std::deque<ByteArray> WriteQueue;
        std::atomic<bool> Stop{false};
        std::atomic<bool> Closed{false};
        std::mutex HeartLock;
        std::condition_variable HeartWake;
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    ConnectionPtr Current() const;
    void InitState();
    void JoinWorkers();
    void OnConnected(const ConnectionPtr& conn, const std::string& error);
    void StartReceive(const ConnectionPtr& conn);
    void OnReceived(const ConnectionPtr& conn, const std::string& error, std::size_t bytes);
    void StartWrite(const ConnectionPtr& conn);
    void OnWritten(const ConnectionPtr& conn, const std::string& error, std::size_t bytes);
    void RealClose(bool normal);
    void KeepTrying();
    double RetryWaitSec();
    void MsgWorker(ConnectionPtr conn);
    void HeartWorker(ConnectionPtr conn);
    void MsgUpdata();
    void ReLogin();
    void SecretRequest();
    void OnSecretReply(NetWork::MsgBase& reply);
    void Raise(NetEvent netEvent, const std::string& text);
    std::string CurrentKey() const;

    NetSettings m_Settings;
    std::unique_ptr<MessageCipher> m_Cipher;
    std::unique_ptr<FrameCodec> m_Codec;

    mutable std::mutex m_KeyLock;
    std::string m_SecretKey;

    mutable std::mutex m_ConnLock;
    ConnectionPtr m_Socket;
    std::string m_Ip;
    int m_Port = 0;

    std::atomic<bool> m_Connecting{false};
    std::atomic<bool> m_Closing{false};
    // The last attempt failed or the line dropped: the main thread schedules the next attempt.
    std::atomic<bool> m_Diaoxian{false};
    // Main thread only: attempts since the last keyed line, and the game time of the next one.
    int m_Attempts = 0;
    std::optional<double> m_RetryAt;
    VersionNotice m_VersionNotice;
    TokenLogin m_TokenLogin;
    // The jitter that spreads clients' retries after a server comes back: seeded apart on every device,
    // and apart from the game's seeded numbers, whose sequence connection timing must not shift.
    engine::Random m_RetryJitter{std::random_device{}()};
    std::atomic<bool> m_IsConnectSuccessed{false};
    std::atomic<bool> m_ReConnect{false};
    std::atomic<std::int64_t> lastPongTime{0};
    std::atomic<std::int64_t> lastPingTime{0};
    engine::NetworkReachability m_CruNetWork = engine::NetworkReachability::NotReachable;

    std::mutex m_MsgListLock;
    std::condition_variable m_MsgReady;
    std::deque<std::unique_ptr<NetWork::MsgBase>> m_MsgList;
    std::mutex m_MainListLock;
    std::deque<std::unique_ptr<NetWork::MsgBase>> m_MainThreadMsgList;
    std::atomic<int> m_MsgCount{0};

    std::mutex m_WorkerLock;
    std::thread m_MsgThread;
    std::thread m_HearThread;

    std::mutex m_ListenerLock;
    std::map<NetEvent, std::map<int, EventListener>> m_ListenerDic;
    int m_NextListenerId = 1;
    std::mutex m_ProtoLock;
    std::map<NetWork::ProtocolEnum, ProtoListener> m_ProtoDic;
};
