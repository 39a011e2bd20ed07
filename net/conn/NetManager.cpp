/*
 * Runs one connection at a time through asynchronous socket completions, two worker threads and a
 * per-frame main-thread step. Received bytes go from OnReceived through m_Codec into m_MsgList;
 * MsgWorker drops pings there and moves the rest to m_MainThreadMsgList, from which MsgUpdata
 * hands them to FirstProto. Sent messages are framed in SendMessage and leave through the
 * connection's WriteQueue, which StartWrite and OnWritten drain in turn. Completions compare their
 * connection with Current(), so one left over from a replaced connection does nothing. Configure
 * must run before the first Connect, since there is no codec until then.
 */
#include "net/conn/NetManager.h"

#include <algorithm>
#include <cmath>

#include "base/core/Constants.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "net/conn/TcpLink.h"
#include "net/proto/Messages.h"

using NetWork::MsgBase;
using NetWork::ProtocolEnum;

namespace {

// Between checks the heartbeat worker sleeps this long (real time), well under a second.
constexpr std::chrono::milliseconds kHeartbeatPause{50};

}  // namespace

NetManager::NetManager() { TcpLink::StartIoThread(); }

NetManager::~NetManager() { Shutdown(); }

void NetManager::Configure(std::string publicKey, const MessageCipher::Block& salt, const MessageCipher::Block& iv,
                           NetSettings settings) {
    PublicKey = std::move(publicKey);
    m_Settings = settings;
    // The codec is built on *m_Cipher, so the cipher has to be made first.
    m_Cipher = std::make_unique<MessageCipher>(salt, iv);
    m_Codec = std::make_unique<FrameCodec>(*m_Cipher, settings.MaxFrameBytes);
}

std::int64_t NetManager::GetTimeStamp() { return engine::App::Get().GetClock().UnixNowSec(); }

// Hands out a copy of the shared pointer, so a caller can go on using the connection after
// InitState or Shutdown has swapped it out.
NetManager::ConnectionPtr NetManager::Current() const {
    std::lock_guard lock(m_ConnLock);
    return m_Socket;
}

bool NetManager::Connected() const {
    const ConnectionPtr conn = Current();
    return conn && conn->Socket->Connected();
}

std::string NetManager::SecretKey() const {
    std::lock_guard lock(m_KeyLock);
    return m_SecretKey;
}

void NetManager::SetKey(const std::string& key) {
    std::lock_guard lock(m_KeyLock);
    m_SecretKey = key;
}

// Falls back to PublicKey until OnSecretReply stores a key, and again after RealClose empties it;
// this is what lets the key request itself be framed.
std::string NetManager::CurrentKey() const {
    std::lock_guard lock(m_KeyLock);
    return m_SecretKey.empty() ? PublicKey : m_SecretKey;
}

// ----- connecting -----

void NetManager::Connect(const std::string& ip, int port) {
    IsPingTimeOut = true;
    if (Connected()) {
        engine::Log::Error("连接失败，已经连接了！");
        return;
    }
    if (m_Connecting) {
        engine::Log::Error("连接失败，正在连接中！");
        return;
    }
    InitState();
    // InitState clears this flag, so it is raised only afterwards, yet before the socket's
    // Connect, whose completion lowers it on the I/O thread.
    m_Connecting = true;
    ++m_Attempts;
    m_Ip = ip;
    m_Port = port;
    const ConnectionPtr conn = Current();
    conn->Socket->Connect(ip, port, [this, conn](const std::string& error, std::size_t) { OnConnected(conn, error); });
}

// Joins the workers before resetting anything, so that a worker of the old connection cannot touch
// the cleared lists or m_MsgCount afterwards. The caller must have ruled out an open line, because
// a worker may run on while its socket is connected.
void NetManager::InitState() {
    JoinWorkers();
    auto conn = std::make_shared<Connection>();
    conn->Socket = TcpLink::Create();
    ConnectionPtr old;
    {
        std::lock_guard lock(m_ConnLock);
        old = std::exchange(m_Socket, conn);
    }
    if (old) old->Socket->Close();  // a failed attempt's socket
    m_Connecting = false;
    m_Closing = false;
    m_Diaoxian = false;
    m_RetryAt.reset();
    {
        std::lock_guard lock(m_MsgListLock);
        m_MsgList.clear();
    }
    {
        std::lock_guard lock(m_MainListLock);
        m_MainThreadMsgList.clear();
    }
    m_MsgCount = 0;
    // Both stamps restart here, or the times of the previous line could make HeartWorker give up
    // the new one at once.
    lastPongTime = GetTimeStamp();
    lastPingTime = GetTimeStamp();
}

// Moves the handles out under the lock and joins them outside it, so the lock is not held for as
// long as a worker takes to finish. Must not run on either worker, which would then wait for
// itself. Handles that are empty are skipped, so a repeated call is harmless.
void NetManager::JoinWorkers() {
    std::thread msgThread;
    std::thread hearThread;
    {
        std::lock_guard lock(m_WorkerLock);
        msgThread = std::move(m_MsgThread);
        hearThread = std::move(m_HearThread);
    }
    if (msgThread.joinable()) msgThread.join();
    if (hearThread.joinable()) hearThread.join();
}

void NetManager::OnConnected(const ConnectionPtr& conn, const std::string& error) {
    if (conn != Current()) return;
    if (!error.empty()) {
        engine::Log::Error("socket connect fail:" + error);
        Raise(NetEvent::ConnectFail, error);
        m_Diaoxian = true;
        m_Connecting = false;  // last: the attempt counts as on its way until its failure is told
        return;
    }
    Raise(NetEvent::ConnectSucc, "");
    m_IsConnectSuccessed = true;
    {
        // Held over both starts: once m_Connecting is down, the main thread may begin another
        // attempt if the line has dropped, and its JoinWorkers must wait here to find both
        // threads. The flag falls before HeartWorker starts because SendMessage and Close do
        // nothing while it is up.
        std::lock_guard lock(m_WorkerLock);
        m_MsgThread = std::thread(&NetManager::MsgWorker, this, conn);
        m_Connecting = false;
        m_HearThread = std::thread(&NetManager::HeartWorker, this, conn);
    }
    // Has to follow the clearing of m_Connecting, or SendMessage would refuse the request.
    SecretRequest();
    StartReceive(conn);
    if (!SecretKey().empty()) engine::Log::Info("socket connect success");
}

void NetManager::ReConnect() {
    Connect(m_Ip, m_Port);
    m_ReConnect = true;
}

// ----- receiving -----

void NetManager::StartReceive(const ConnectionPtr& conn) {
    const std::span<std::uint8_t> free = conn->ReadBuff.Free();
    conn->Socket->ReceiveSome(free.data(), free.size(), [this, conn](const std::string& error, std::size_t bytes) {
        OnReceived(conn, error, bytes);
    });
}

void NetManager::OnReceived(const ConnectionPtr& conn, const std::string& error, std::size_t bytes) {
    if (conn != Current() || conn->Closed) return;
    if (!error.empty()) {
        engine::Log::Error("socket ReceiveCallBack fail:" + error);
        Close(true);
        return;
    }
    if (bytes == 0) {
        Close(true);
        return;
    }
    // The key is passed as a function, so the codec can pick up one that the main thread has
    // stored since the last receive.
    const bool whole = m_Codec->OnBytesReceived(
        conn->ReadBuff, static_cast<int>(bytes), [this] { return CurrentKey(); },
        [this](std::unique_ptr<MsgBase> msg) {
            {
                std::lock_guard lock(m_MsgListLock);
                m_MsgList.push_back(std::move(msg));
            }
            // Counts a message across both lists until it is consumed: MsgWorker takes off the
            // pings, MsgUpdata the others.
            ++m_MsgCount;
            m_MsgReady.notify_one();
        });
    if (!whole) {
        Close(true);
        return;
    }
    StartReceive(conn);
}

// ----- sending -----

void NetManager::SendMessage(const MsgBase& msgBase) {
    const ConnectionPtr conn = Current();
    if (!conn || !conn->Socket->Connected()) return;
    if (m_Connecting) {
        engine::Log::Error("正在连接服务器中，无法发送消息！");
        return;
    }
    if (m_Closing) {
        engine::Log::Error("正在关闭连接中，无法发送消息");
        return;
    }
    // Framing happens on the caller's thread, and an exception from it ends in a log line and a
    // Close instead of reaching the caller.
    try {
        ByteArray frame(m_Codec->Frame(msgBase, CurrentKey()));
        std::size_t queued = 0;
        {
            std::lock_guard lock(conn->WriteLock);
            conn->WriteQueue.push_back(std::move(frame));
            queued = conn->WriteQueue.size();
        }
        // A length of 1 means the queue was empty, so no write is running and this call starts
        // one. A second sender that finds 2 leaves its frame to OnWritten, which keeps writes from
        // overlapping.
        if (queued == 1) StartWrite(conn);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SendMessage error:") + e.what());
        Close(true);
    }
}

void NetManager::StartWrite(const ConnectionPtr& conn) {
    std::span<const std::uint8_t> unread;
    {
        std::lock_guard lock(conn->WriteLock);
        if (conn->WriteQueue.empty()) return;
        unread = conn->WriteQueue.front().Unread();  // deque elements stay put while others are appended
    }
    conn->Socket->WriteSome(unread.data(), unread.size(), [this, conn](const std::string& error, std::size_t bytes) {
        OnWritten(conn, error, bytes);
    });
}

void NetManager::OnWritten(const ConnectionPtr& conn, const std::string& error, std::size_t bytes) {
    if (conn != Current() || !conn->Socket->Connected()) return;
    if (!error.empty()) {
        engine::Log::Error("SendMessage error:" + error);
        Close(true);
        return;
    }
    bool more = false;
    {
        std::lock_guard lock(conn->WriteLock);
        ByteArray& head = conn->WriteQueue.front();
        // A write may be partial: after 60 bytes of a 100-byte frame ReadIdx has moved by 60, and
        // the frame stays at the head for StartWrite to send the remaining 40.
        head.ReadIdx += static_cast<int>(bytes);
        if (head.Length() == 0) conn->WriteQueue.pop_front();
        more = !conn->WriteQueue.empty();
    }
    if (more) {
        StartWrite(conn);  // the rest of a partial write, or the next frame
    } else if (m_Closing) {
        // The queue has run empty, so the close that Close() put off is carried out now.
        RealClose(true);
    }
}

// ----- closing -----

void NetManager::Close(bool normal) {
    const ConnectionPtr conn = Current();
    // While an attempt is on its way OnConnected settles its outcome, so a close is ignored here.
    if (!conn || conn->Closed || m_Connecting) return;
    bool pending = false;
    {
        std::lock_guard lock(conn->WriteLock);
        pending = !conn->WriteQueue.empty();
    }
    if (pending) {
        // From here SendMessage refuses new frames, so the queue can only shrink.
        m_Closing = true;
        return;
    }
    RealClose(normal);
}

// Joins no thread, because it can run on HeartWorker itself; it only signals both workers to stop,
// and the next InitState or Shutdown joins them.
void NetManager::RealClose(bool normal) {
    const ConnectionPtr conn = Current();
    if (!conn || conn->Closed.exchange(true)) return;  // a close from two threads finishes once
    SetKey("");
    conn->Socket->Close();
    Raise(NetEvent::Close, normal ? "True" : "False");
    // Set after the listeners have run, so they hear of the close before KeepTrying schedules the
    // next attempt.
    m_Diaoxian = true;
    conn->Stop = true;
    m_MsgReady.notify_all();
    conn->HeartWake.notify_all();
    IsPingTimeOut = true;
    engine::Log::Info("Close Socket");
}

// Takes the connection out of m_Socket first, so completions that start from now on return at
// once. CloseAndWait then lets a running OnConnected finish starting its workers, so that
// JoinWorkers finds them. Must not be called from a completion or a worker, since it waits for
// both.
void NetManager::Shutdown() {
    ConnectionPtr conn;
    {
        std::lock_guard lock(m_ConnLock);
        conn = std::exchange(m_Socket, nullptr);
    }
    if (conn) {
        // Marking it closed here, without RealClose, raises no Close event and leaves m_Diaoxian
        // alone.
        conn->Closed = true;
        conn->Stop = true;
        conn->Socket->CloseAndWait();
        m_MsgReady.notify_all();
        conn->HeartWake.notify_all();
    }
    JoinWorkers();
    m_Connecting = false;
    m_Closing = false;
    m_Diaoxian = false;
    m_IsConnectSuccessed = false;
    m_ReConnect = false;
    m_Attempts = 0;
    m_RetryAt.reset();
    m_VersionNotice = nullptr;
    m_TokenLogin = nullptr;
    SetKey("");
    {
        std::lock_guard lock(m_MsgListLock);
        m_MsgList.clear();
    }
    {
        std::lock_guard lock(m_MainListLock);
        m_MainThreadMsgList.clear();
    }
    m_MsgCount = 0;
    {
        std::lock_guard lock(m_ProtoLock);
        m_ProtoDic.clear();
    }
    std::lock_guard lock(m_ListenerLock);
    m_ListenerDic.clear();
}

// ----- workers -----

void NetManager::MsgWorker(ConnectionPtr conn) {
    while (!conn->Stop && conn->Socket->Connected()) {
        std::unique_ptr<MsgBase> msg;
        {
            std::unique_lock lock(m_MsgListLock);
            // The lock is given up while waiting, so OnReceived can append. Stop is tested again
            // afterwards because a wake-up may mean the end of the connection with the list still
            // empty.
            m_MsgReady.wait(lock, [&] { return conn->Stop || !m_MsgList.empty(); });
            if (conn->Stop) return;
            msg = std::move(m_MsgList.front());
            m_MsgList.pop_front();
        }
        // An answered ping only refreshes the pong time and never reaches the main thread or a
        // listener.
        if (msg->Kind() == ProtocolEnum::MsgPing) {
            lastPongTime = GetTimeStamp();
            --m_MsgCount;
            continue;
        }
        std::lock_guard lock(m_MainListLock);
        m_MainThreadMsgList.push_back(std::move(msg));
    }
}

void NetManager::HeartWorker(ConnectionPtr conn) {
    while (!conn->Stop && conn->Socket->Connected()) {
        const std::int64_t now = GetTimeStamp();
        // Stamps are whole seconds and the test is strict: after a ping at 100 the next one is due
        // at 131, not 130. Likewise a last pong at 100 ends the line at 161.
        if (now - lastPingTime > m_PingInterval) {
            SendMessage(NetWork::MsgPing{});
            lastPingTime = now;
        }
        if (now - lastPongTime > 2 * m_PingInterval) {
            engine::Log::Error("心跳超时");
            Close(false);
            return;
        }
        std::unique_lock lock(conn->HeartLock);
        // Stop cuts the pause short, and since the wait is timed, a missed notification delays the
        // exit by one pause at most.
        conn->HeartWake.wait_for(lock, kHeartbeatPause, [&] { return conn->Stop.load(); });
    }
}

// ----- main thread -----

void NetManager::Update() {
    KeepTrying();
    // Waits for the key so that the login is framed with it and not with PublicKey. The key
    // arrives through MsgUpdata below, so the login goes out a frame later at the earliest.
    if (m_ReConnect && !SecretKey().empty() && Connected()) {
        ReLogin();
        m_ReConnect = false;
    }
    MsgUpdata();
}

void NetManager::KeepTrying() {
    // Nothing is due while an attempt is on its way or a line is open (a close that raced the start of
    // an attempt may leave the flag up until then).
    if (!m_Diaoxian || m_Connecting || Connected()) return;
    const double now = engine::App::Get().GetClock().Time();
    // Fixed once per wait, so the jitter is not drawn again every frame. A wait of 0 falls through
    // and connects in this same frame; InitState then empties m_RetryAt for the next round.
    if (!m_RetryAt) m_RetryAt = now + RetryWaitSec();  // the end of the last attempt or line, just noticed
    if (now < *m_RetryAt) return;
    // Stays false until a first line has been made, so retries of the very first connect ask for
    // no token login.
    if (m_IsConnectSuccessed) m_ReConnect = true;
    Connect(m_Ip, m_Port);
}

double NetManager::RetryWaitSec() {
    // A keyed line that drops is most often a passing fault: straight back. Each failed attempt since
    // then doubles the wait, so a server that is down is not hammered.
    if (m_Attempts == 0) return 0;
    // With a first wait of 1 s and a cap of 10 s, attempts 1 to 5 give 1, 2, 4, 8 and 10 s. Jitter
    // comes after the cap: at 0.2, the 10 s become 8 to 12 s.
    const double wait = std::min(std::ldexp(m_Settings.RetryFirstSec, m_Attempts - 1), m_Settings.RetryMaxSec);
    const double jitter = m_Settings.RetryJitter;
    return wait * m_RetryJitter.Range(static_cast<float>(1 - jitter), static_cast<float>(1 + jitter));
}

void NetManager::MsgUpdata() {
    // Messages left when a line drops are not delivered; they stay queued until InitState or
    // Shutdown clears them.
    if (!Connected() || m_MsgCount == 0) return;
    std::unique_ptr<MsgBase> msg;
    {
        std::lock_guard lock(m_MainListLock);
        if (m_MainThreadMsgList.empty()) return;  // still with the message worker: next frame
        msg = std::move(m_MainThreadMsgList.front());
        m_MainThreadMsgList.pop_front();
    }
    --m_MsgCount;
    FirstProto(msg->Kind(), *msg);
}

// Sends nothing when the account, the token or the hook is missing. Update lowers m_ReConnect
// either way, so this is tried once per reconnect.
void NetManager::ReLogin() {
    engine::App& app = engine::App::Get();
    const std::string account = app.Settings().GetString("Acct");
    const std::string token = app.Secrets().Get("token").value_or("");
    if (account.empty() || token.empty() || !m_TokenLogin) return;
    m_TokenLogin(account, token);
}

engine::Routine NetManager::CheckNet() {
    m_CruNetWork = engine::App::Get().Reachability();
    for (;;) {
        co_await engine::WaitSeconds{1.0};
        const engine::NetworkReachability now = engine::App::Get().Reachability();
        if (!m_IsConnectSuccessed || now == m_CruNetWork) continue;
        // The old route is gone with the old network: an open socket would only make the connect fail.
        if (Connected()) {
            // No Connect is needed here: the close raises m_Diaoxian, and KeepTrying makes the
            // next attempt.
            Close(false);
        } else if (!m_Connecting) {  // a new network is worth an attempt at once, not after the wait
            Connect(m_Ip, m_Port);
            m_ReConnect = true;
        }
        m_CruNetWork = now;
    }
}

// ----- key exchange -----

void NetManager::SecretRequest() {
    NetWork::MsgSecret request;
    request.BanBenHao = Constants::BanBen;
    SendMessage(request);
    AddProtoListener(ProtocolEnum::MsgSecret, [this](MsgBase& reply) { OnSecretReply(reply); });
}

void NetManager::OnSecretReply(MsgBase& reply) {
    // The cast holds because this handler is registered for MsgSecret only and FirstProto looks
    // listeners up by Kind().
    const auto& secret = static_cast<const NetWork::MsgSecret&>(reply);
    // A reply without a key leaves the stored one empty, so CurrentKey stays with PublicKey.
    SetKey(secret.Srcret.value_or(""));
    m_Attempts = 0;  // the line is made: the waits start over
    const std::string serverVersion = secret.BanBenHao.value_or("");
    if (serverVersion != Constants::BanBen && m_VersionNotice) m_VersionNotice(serverVersion);
    IsPingTimeOut = false;
    engine::Log::Info("获取秘钥：");
}

// ----- listeners -----

void NetManager::AddProtoListener(ProtocolEnum protocolEnum, ProtoListener listener) {
    std::lock_guard lock(m_ProtoLock);
    m_ProtoDic[protocolEnum] = std::move(listener);
}

void NetManager::FirstProto(ProtocolEnum protocolEnum, MsgBase& msgBase) {
    ProtoListener listener;
    {
        std::lock_guard lock(m_ProtoLock);
        const auto found = m_ProtoDic.find(protocolEnum);
        // A message nobody listens for is dropped, as MsgUpdata has already taken it off the list.
        if (found == m_ProtoDic.end()) return;
        listener = found->second;  // a copy: the listener may register another
    }
    engine::GuardedCall("NetManager reply listener", [&] { listener(msgBase); });
}

int NetManager::AddEventListener(NetEvent netEvent, EventListener listener) {
    std::lock_guard lock(m_ListenerLock);
    // One counter serves all events and Shutdown does not reset it, so an old id cannot hit a
    // later listener.
    const int id = m_NextListenerId++;
    m_ListenerDic[netEvent].emplace(id, std::move(listener));
    return id;
}

void NetManager::RemoveEnentListener(NetEvent netEvent, int listenerId) {
    std::lock_guard lock(m_ListenerLock);
    const auto found = m_ListenerDic.find(netEvent);
    if (found == m_ListenerDic.end()) return;
    found->second.erase(listenerId);
    if (found->second.empty()) m_ListenerDic.erase(found);
}

// Copies the listeners and calls them without the lock, so a listener may add or remove others.
// One removed during the calls can still run this once. They run in order of id, which is the
// order of registration.
void NetManager::Raise(NetEvent netEvent, const std::string& text) {
    std::vector<EventListener> listeners;
    {
        std::lock_guard lock(m_ListenerLock);
        const auto found = m_ListenerDic.find(netEvent);
        if (found == m_ListenerDic.end()) return;
        for (const auto& entry : found->second) listeners.push_back(entry.second);
    }
    for (const EventListener& listener : listeners) engine::GuardedCall("NetManager event listener", [&] { listener(text); });
}
