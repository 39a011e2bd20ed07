#include "tools/loadgen/LoadClient.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "net/proto/Messages.h"

namespace loadgen {

using NetWork::MsgBase;
using NetWork::ProtocolEnum;
using Clock = std::chrono::steady_clock;

namespace {

// The game client pings after 31 s of silence; an idle load client does the same a little sooner.
constexpr std::chrono::seconds kKeepAliveAfter{30};

// Falls back to the number when the enum table has no name for the value, so an unknown result
// code such as 42 is reported as "42" and not as an empty text.
template <class E>
std::string NameOf(E value) {
    const std::string_view name = EnumInfoOf(value).NameOf(static_cast<int>(value));
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

// Rows of Kinds are joined by position, so both sides must come from the same mix. The shorter
// list grows first, which lets an empty total take in a worker's rows. Problems are added up by
// their exact text.
void WorkerStats::Merge(const WorkerStats& other) {
    Connect.Merge(other.Connect);
    Login.Merge(other.Login);
    Register.Merge(other.Register);
    Create.Merge(other.Create);
    Prepare.Merge(other.Prepare);
    if (Kinds.size() < other.Kinds.size()) Kinds.resize(other.Kinds.size());
    for (std::size_t i = 0; i < other.Kinds.size(); ++i) Kinds[i].Merge(other.Kinds[i]);
    for (const auto& [why, count] : other.Problems) Problems[why] += count;
}

// Touches neither the network nor the timer; Start does that. The setup's Mode must already be
// set, because its mix sizes m_KindSent, which holds one send counter per mix row.
LoadClient::LoadClient(asio::io_context& io, std::size_t index, const LoadSetup& setup, WorkerStats& stats,
                       LoadProgress& progress)
    : m_Socket(io),
      m_Timer(io),
      m_Index(index),
      m_Setup(setup),
      m_Stats(stats),
      m_Progress(progress),
      m_Who{setup.AccountPrefix + std::to_string(index), setup.Password, CharacterName(setup.AccountPrefix, index)},
      m_Schedule(index, setup.Clients, setup.Rate),
      m_KindSent(setup.Mode->Mix.size(), 0) {}

void LoadClient::Start(Clock::time_point connectAt) {
    m_Timer.expires_at(connectAt);
    // Cancelling a timer cannot recall a handler that is already queued with success, so the phase
    // is checked as well: after Finish the client must not open a socket.
    m_Timer.async_wait([this](const asio::error_code& error) {
        if (!error && m_Phase == Phase::Waiting) Connect();
    });
}

void LoadClient::Connect() {
    m_Phase = Phase::Connecting;
    // The Connect sample runs from here until OnSecret has the session key, so it covers the TCP
    // connect and the key exchange together.
    m_ConnectStart = Clock::now();
    asio::error_code error;
    m_Socket.open(asio::ip::tcp::v4(), error);
    if (error) return Abandon("socket: " + error.message(), false);
    // Binding needs an open socket, hence the explicit open above. Port 0 lets the system choose
    // the local port, while the client's index and PerAddress select the source address.
    if (m_Setup.BindSource) {
        const asio::ip::address_v4 source(SourceAddress(m_Index, m_Setup.PerAddress));
        m_Socket.bind({source, 0}, error);
        if (error) return Abandon("bind " + source.to_string() + ": " + error.message(), false);
    }
    m_Socket.async_connect(m_Setup.Server, [this](const asio::error_code& failed) { OnConnected(failed); });
}

void LoadClient::OnConnected(const asio::error_code& error) {
    if (m_Phase != Phase::Connecting) return;
    if (error) return Abandon("connect: " + error.message(), false);
    asio::error_code ignored;
    // Turns off Nagle's algorithm, which could hold back small requests and distort the reply
    // times. A failure is ignored because the connection works without the option.
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    m_Phase = Phase::Exchanging;
    Receive();
    NetWork::MsgSecret request;
    request.BanBenHao = m_Setup.Version;
    Send(request, kExchange);
}

void LoadClient::Receive() {
    const std::span<std::uint8_t> free = m_ReadBuff.Free();
    m_Socket.async_read_some(asio::buffer(free.data(), free.size()),
                             [this](const asio::error_code& error, std::size_t bytes) { OnReceived(error, bytes); });
}

void LoadClient::OnReceived(const asio::error_code& error, std::size_t bytes) {
    if (m_Phase == Phase::Done) return;
    // Reads cut off by the client's own close arrive after the phase is Done and have returned
    // above, so an error here came while the client still wanted the connection.
    if (error) return Abandon(error == asio::error::eof ? "closed by the server" : "receive: " + error.message(), true);
    // The key is read per frame: frames after the key-exchange reply in the same read use the session key.
    const bool whole = m_Setup.Codec->OnBytesReceived(
        m_ReadBuff, static_cast<int>(bytes),
        [this] { return m_SessionKey.empty() ? m_Setup.PublicKey : m_SessionKey; },
        [this](std::unique_ptr<MsgBase> reply) {
            // One read can hold several frames, and handling the first may end the client; the
            // remaining ones must then not reach the statistics.
            if (m_Phase != Phase::Done) OnMessage(std::move(reply));
        });
    if (!whole) return Abandon("bad frame from the server", false);
    if (m_Phase != Phase::Done) Receive();
}

void LoadClient::OnMessage(std::unique_ptr<MsgBase> reply) {
    // Replies of one kind come in order; a ping may overtake a login that waits for its password hash.
    const auto match = std::find_if(m_Pending.begin(), m_Pending.end(),
                                    [&](const Pending& p) { return p.Kind == reply->Kind(); });
    if (match == m_Pending.end())
        return Abandon("unrequested " + std::string(NetWork::ProtocolName(reply->Kind())) + " from the server", false);
    const Pending sent = *match;
    m_Pending.erase(match);
    const Clock::duration took = Clock::now() - sent.SentAt;
    switch (sent.MixIndex) {
        case kExchange:
            return OnSecret(*reply);
        case kLogin:
            return OnLogin(*reply, took);
        case kRegister:
            return OnRegister(*reply, took);
        case kCreate:
            return OnCreate(*reply, took);
        case kPrepare:
            return OnPrepared(*reply, took);
        case kKeepAlive:
            return;
        default:
            break;
    }
    const auto row = static_cast<std::size_t>(sent.MixIndex);
    if (m_Setup.Mode->Mix[row].Succeeded(*reply))
        m_Stats.Kinds[row].Add(took);
    else
        m_Stats.Kinds[row].AddFailure();
    --m_Progress.Outstanding;
}

void LoadClient::OnSecret(const MsgBase& reply) {
    const auto& secret = static_cast<const NetWork::MsgSecret&>(reply);
    if (!secret.Srcret || secret.Srcret->empty()) return Abandon("key-exchange reply without a key", false);
    // From here on Send frames with this key and OnReceived decodes with it; until it is set, both
    // use the public key.
    m_SessionKey = *secret.Srcret;
    m_Stats.Connect.Add(Clock::now() - m_ConnectStart);
    ++m_Progress.Keyed;
    // Open is raised here and nowhere else in the client, so Abandon lowers it just for the phases
    // that follow the key exchange.
    ++m_Progress.Open;
    if (m_Setup.Mode->LogsIn)
        SendRegister();
    else
        BecomeIdle();
}

// Registering first spares the server a login that names an unknown account, which its throttle counts
// against the address; an account left by an earlier run is refused at once, before any hashing.
void LoadClient::SendRegister() {
    m_Phase = Phase::Registering;
    ArmKeepAlive();  // the reply may wait long behind others for its password hash
    NetWork::MsgRegister request;
    request.Account = m_Who.Account;
    request.Password = m_Who.Password;
    request.Code = m_Setup.RegisterCode;
    request.RegisterType = NetWork::RegisterType::Account;
    Send(request, kRegister);
}

void LoadClient::OnRegister(const MsgBase& reply, Clock::duration took) {
    const NetWork::RegisterResult result = static_cast<const NetWork::MsgRegister&>(reply).Result;
    if (result == NetWork::RegisterResult::AlreadyExist) {
        m_Stats.Register.Add(took);  // answered as asked: the account is there to log in to
        return SendLogin();
    }
    if (result != NetWork::RegisterResult::Success) {
        m_Stats.Register.AddFailure();
        return SetupFailed("register: " + NameOf(result));
    }
    m_Stats.Register.Add(took);
    LoggedIn(false);  // a registration logs in, and a new account has no character
}

void LoadClient::SendLogin() {
    m_Phase = Phase::LoggingIn;
    NetWork::MsgLogin login;
    login.Account = m_Who.Account;
    login.Password = m_Who.Password;
    login.LoginType = NetWork::LoginType::Account;
    Send(login, kLogin);
}

void LoadClient::OnLogin(const MsgBase& reply, Clock::duration took) {
    const auto& login = static_cast<const NetWork::MsgLogin&>(reply);
    if (login.Result != NetWork::LoginResult::Success) {
        m_Stats.Login.AddFailure();
        return SetupFailed("login: " + NameOf(login.Result));
    }
    m_Stats.Login.Add(took);
    LoggedIn(login.CharacterData.has_value());
}

// Goes straight to Ready when the mode needs no character or the account already has one.
// Otherwise the index varies the new characters: client 4 sends Sex false and LiHui 1, client 5
// sends true and 2.
void LoadClient::LoggedIn(bool hasCharacter) {
    if (!m_Setup.Mode->CreatesCharacter || hasCharacter) return Ready();
    m_Phase = Phase::Creating;
    NetWork::MsgCreateCharacter request;
    request.CharacterName = m_Who.CharacterName;
    request.Sex = m_Index % 2 == 1;
    request.LiHui = static_cast<int>(m_Index % 3);
    Send(request, kCreate);
}

void LoadClient::OnCreate(const MsgBase& reply, Clock::duration took) {
    if (!static_cast<const NetWork::MsgCreateCharacter&>(reply).Result) {
        m_Stats.Create.AddFailure();
        return SetupFailed("create character: refused (name taken, or the server has no character creation)");
    }
    m_Stats.Create.Add(took);
    Ready();
}

// Builds the list of requests to send before measuring. Its steps point into the mode's own
// Prepare and Mix lists, which must stay in place until the last step is answered. The lead-in
// shares m_KindSent with the measured sends, so numbering carries on: if client 5 sends a row once
// here, it uses number 5, and the first measured send of that row uses 6.
void LoadClient::Ready() {
    // For preparation, Weight is a repeat count and not a share: a weight of 3 queues the request
    // with the numbers 0, 1 and 2.
    for (const RequestKind& kind : m_Setup.Mode->Prepare)
        for (int n = 0; n < kind.Weight; ++n) m_Prep.push_back({&kind, static_cast<std::uint64_t>(n)});
    // A walk that starts inside a chain (a battle's drops) needs the chain's head sent first.
    for (const std::size_t row : LeadIn(m_Setup.Weights, m_Setup.Continues, m_Index))
        m_Prep.push_back({&m_Setup.Mode->Mix[row], m_Index + m_KindSent[row]++});
    SendNextPreparation();
}

// Sends one step at a time, and OnPrepared advances m_PrepDone only after a success, so m_PrepDone
// always names the step whose reply is awaited. An empty list counts as logged in at once.
void LoadClient::SendNextPreparation() {
    if (m_PrepDone == m_Prep.size()) {
        ++m_Progress.LoggedIn;
        return BecomeIdle();
    }
    m_Phase = Phase::Preparing;
    const PrepStep& step = m_Prep[m_PrepDone];
    Send(*step.Kind->Make(m_Who, step.Nth), kPrepare);
}

void LoadClient::OnPrepared(const MsgBase& reply, Clock::duration took) {
    const RequestKind& kind = *m_Prep[m_PrepDone].Kind;
    if (!kind.Succeeded(reply)) {
        m_Stats.Prepare.AddFailure();
        return SetupFailed("prepare: " + std::string(kind.Name) + " refused");
    }
    m_Stats.Prepare.Add(took);
    ++m_PrepDone;
    SendNextPreparation();
}

void LoadClient::SetupFailed(const std::string& why) {
    // Without its character a client's loads would only be refused: it leaves the run.
    if (m_Setup.Mode->CreatesCharacter) return Abandon(why, false);
    // Abandon is bypassed on this path, so the problem and the failed login are counted by hand.
    // The client then turns idle, and a later Abandon will not count the login again.
    ++m_Stats.Problems[why];
    ++m_Progress.LoginFailed;
    BecomeIdle();  // still keyed: the pings of the measured phase run on it all the same
}

// The phases in which keep-alive pings may go out besides Idle. The key exchange is left out, as
// no session key exists yet.
bool LoadClient::SettingUp() const {
    return m_Phase == Phase::Registering || m_Phase == Phase::LoggingIn || m_Phase == Phase::Creating ||
           m_Phase == Phase::Preparing;
}

void LoadClient::BecomeIdle() {
    m_Phase = Phase::Idle;
    ArmKeepAlive();
}

void LoadClient::ArmKeepAlive() {
    m_Timer.expires_after(kKeepAliveAfter);
    m_Timer.async_wait([this](const asio::error_code& error) {
        // Re-arming or cancelling the timer ends the old wait with an error, which stops that
        // chain of pings. The phase check catches a wait that had already expired when measuring
        // began.
        if (error || (m_Phase != Phase::Idle && !SettingUp())) return;
        Send(NetWork::MsgPing{}, kKeepAlive);
        ArmKeepAlive();
    });
}

void LoadClient::Measure(Clock::time_point start, Clock::time_point end) {
    // Taking the timer over from here also ends the keep-alive pings; BecomeIdle starts them again
    // when the phase is over.
    if (m_Phase != Phase::Idle) return;  // not keyed, or still logging in: it sits this phase out
    m_Phase = Phase::Measuring;
    m_MeasureStart = start;
    m_MeasureEnd = end;
    m_Sent = 0;
    ArmNextSend();
}

void LoadClient::ArmNextSend() {
    // The due time comes from the phase's start and the number already sent, not from the last
    // send, so one late wake-up does not push back the later requests. A time already past fires
    // at once. A request due exactly at the end is not sent.
    const Clock::time_point due = m_Schedule.SendTime(m_MeasureStart, m_Sent);
    if (due >= m_MeasureEnd) return BecomeIdle();
    m_Timer.expires_at(due);
    m_Timer.async_wait([this](const asio::error_code& error) {
        if (error || m_Phase != Phase::Measuring) return;
        SendMeasured();
        if (m_Phase == Phase::Measuring) ArmNextSend();
    });
}

void LoadClient::SendMeasured() {
    // The index offsets the walk through the weights, so clients do not all send the same kind
    // together: client 3 picks with 3, 4, 5 and client 4 with 4, 5, 6.
    const std::size_t row = PickWeighted(m_Setup.Weights, m_Index + m_Sent);
    ++m_Sent;
    // Raised before Send because a failed encoding abandons the client inside that call, and
    // FailPending lowers the count again.
    ++m_Progress.Outstanding;
    Send(*m_Setup.Mode->Mix[row].Make(m_Who, m_Index + m_KindSent[row]++), static_cast<int>(row));
}

void LoadClient::Send(const MsgBase& msg, int mixIndex) {
    m_Pending.push_back({msg.Kind(), Clock::now(), mixIndex});
    try {
        m_WriteQueue.push_back(m_Setup.Codec->Frame(msg, m_SessionKey.empty() ? m_Setup.PublicKey : m_SessionKey));
    } catch (const std::exception& e) {
        return Abandon(std::string("cannot encode a request: ") + e.what(), false);
    }
    if (m_WriteQueue.size() == 1) WriteHead();
}

void LoadClient::WriteHead() {
    // The asio buffer refers to this memory without copying it, so the frame stays at the head of
    // the queue until its write has completed.
    const std::vector<std::uint8_t>& head = m_WriteQueue.front();
    asio::async_write(m_Socket, asio::buffer(head), [this](const asio::error_code& error, std::size_t) {
        if (m_Phase == Phase::Done) return;
        if (error) return Abandon("send: " + error.message(), true);
        m_WriteQueue.pop_front();
        if (!m_WriteQueue.empty()) WriteHead();
    });
}

void LoadClient::Finish() {
    switch (m_Phase) {
        case Phase::Waiting:
        case Phase::Connecting:
            return Abandon("not connected when the run ended", false);
        case Phase::Exchanging:
            return Abandon("no key-exchange reply when the run ended", false);
        case Phase::Registering:
        case Phase::LoggingIn:
        case Phase::Creating:
            return Abandon("not ready (no login reply) when the run ended", false);
        case Phase::Preparing:
            return Abandon("not ready (no preparation reply) when the run ended", false);
        case Phase::Idle:
        case Phase::Measuring:
            // A normal end: the empty reason records no problem, though measured requests still
            // unanswered are counted as failures by FailPending.
            return Abandon({}, false);
        case Phase::Done:
            return;
    }
}

// The one way out for a client, whether by error or by Finish. Later calls return at once, so the
// first reason stands and no counter moves twice. The old phase tells which progress counts to
// adjust, so it is read before being overwritten.
void LoadClient::Abandon(const std::string& why, bool byServer) {
    if (m_Phase == Phase::Done) return;
    if (!why.empty()) ++m_Stats.Problems[why];
    if (byServer) ++m_Progress.ClosedByServer;
    switch (m_Phase) {
        case Phase::Waiting:
        case Phase::Connecting:
            // No request is pending before the connection stands, so the failure is recorded here.
            // In the Exchanging phase the pending key request carries it, and FailPending records
            // it.
            m_Stats.Connect.AddFailure();
            ++m_Progress.ConnectFailed;
            break;
        case Phase::Exchanging:
            ++m_Progress.ConnectFailed;
            break;
        case Phase::Registering:
        case Phase::LoggingIn:
        case Phase::Creating:
        case Phase::Preparing:
            ++m_Progress.LoginFailed;
            --m_Progress.Open;
            break;
        case Phase::Idle:
        case Phase::Measuring:
            --m_Progress.Open;
            break;
        case Phase::Done:
            break;
    }
    // Set before the timer and socket are closed, so handlers that this cancels find the client
    // Done and return without reporting a second problem.
    m_Phase = Phase::Done;
    FailPending();
    asio::error_code ignored;
    m_Timer.cancel();
    m_Socket.close(ignored);
}

// Charges each unanswered request to the statistic its reply would have gone to; pings have none
// and are dropped. With a ping and three measured requests pending, the rows gain three failures,
// Outstanding falls by three and the problem text is counted three times.
void LoadClient::FailPending() {
    std::uint64_t unanswered = 0;
    for (const Pending& sent : m_Pending) {
        switch (sent.MixIndex) {
            case kExchange:
                m_Stats.Connect.AddFailure();
                break;
            case kLogin:
                m_Stats.Login.AddFailure();
                break;
            case kRegister:
                m_Stats.Register.AddFailure();
                break;
            case kCreate:
                m_Stats.Create.AddFailure();
                break;
            case kPrepare:
                m_Stats.Prepare.AddFailure();
                break;
            case kKeepAlive:
                break;
            default:
                m_Stats.Kinds[static_cast<std::size_t>(sent.MixIndex)].AddFailure();
                --m_Progress.Outstanding;
                ++unanswered;
        }
    }
    m_Pending.clear();
    if (unanswered > 0) m_Stats.Problems["measured requests without a reply"] += unanswered;
}

}  // namespace loadgen
