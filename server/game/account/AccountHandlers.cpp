/*
 * Answers registration, login and echo requests through one shared desk object, which holds the
 * registration code and the failure throttles. Password work is returned as a Deferred pair: the
 * first function only hashes or verifies captured text, and the second receives its own request
 * context and does the database and session work. Because other requests can run between the two,
 * the registration's second half repeats its checks and the login's reads the account again.
 * Successful logins end in Admit, while a registration logs its own connection in. New tokens come
 * from IssueToken, which stores a hash and hands the text to the client.
 */
#include "server/game/account/AccountHandlers.h"

#include <memory>
#include <string_view>
#include <utility>

#include "server/net/EventLog.h"
#include "net/proto/Messages.h"
#include "server/auth/LoginThrottle.h"
#include "server/auth/LoginToken.h"
#include "server/auth/NameRules.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/Sodium.h"
#include "server/game/RequestContext.h"
#include "server/game/account/AccountStore.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"

using NetWork::LoginResult;
using NetWork::LoginType;
using NetWork::MsgLogin;
using NetWork::MsgRegister;
using NetWork::MsgTest;
using NetWork::RegisterResult;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 24 * kHourMs;
constexpr std::size_t kMaxPlatformIdBytes = 64;
constexpr std::size_t kMaxEchoBytes = 256;

/// A copy of a secret that is wiped when it goes.
class SecretText {
public:
    explicit SecretText(std::string_view text) : m_Text(text) {}
    ~SecretText() { WipeSecret(m_Text); }
    // Not copyable, so the text has one owner and one wipe. The deferred steps share it through a
    // shared_ptr, and the wipe runs when the last holder lets go.
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

/// The reply to a login the server turns down, logged for the operator (the session, never the name typed).
Reply LoginRefused(const RequestContext& c, LoginResult result) {
    LogEvent(engine::LogLevel::Info, "login_refused",
             {{"session", c.Session.Id}, {"result", NetWork::EnumInfoFor<LoginResult>().NameOf(static_cast<int>(result))}});
    auto reply = ReplyOf<MsgLogin>();
    reply->Result = result;
    return reply;
}

Reply RegisterReply(RegisterResult result) {
    auto reply = ReplyOf<MsgRegister>();
    reply->Result = result;
    return reply;
}

// Accepts 1 to 64 bytes, each from '!' to '~', so spaces, control characters and every byte of a
// multi-byte UTF-8 character are turned down. Such a byte fails the first test where char is
// signed (it is negative) and the second where it is unsigned.
bool ValidPlatformId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPlatformIdBytes) return false;
    for (const char c : id)
        if (c <= ' ' || c > '~') return false;
    return true;
}

/// The longest start of text within limit bytes that does not cut a UTF-8 sequence.
std::string_view Capped(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut lies inside a character, so it moves back. With limit 256 and a three-byte character in
    // bytes 255 to 257, end goes from 256 to 255, a lead byte, and 255 bytes are kept.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

/// The password throttle's rules from the login settings; the blocks per account and address and per address
/// keep the throttle's own lengths (a minute, doubling up to an hour).
PasswordThrottleRules ThrottleRules(const ServerSettings::LoginRules& rules) {
    PasswordThrottleRules throttle;
    throttle.guesser.maxFailures = static_cast<std::size_t>(rules.FailuresBeforeBlock);
    // The settings are in seconds and the throttle takes milliseconds. Each value is widened to 64
    // bits before the multiplication: 30 days is 2,592,000 s, and its 2,592,000,000 ms would not
    // fit a 32-bit int.
    throttle.guesser.failureWindowMs = std::int64_t{rules.FailureWindowSeconds} * 1000;
    throttle.account.maxFailures = static_cast<std::size_t>(rules.AccountFailuresBeforeBlock);
    throttle.account.failureWindowMs = std::int64_t{rules.AccountFailureWindowSeconds} * 1000;
    throttle.account.firstBlockMs = std::int64_t{rules.AccountBlockSeconds} * 1000;
    throttle.account.longestBlockMs = std::int64_t{rules.AccountLongestBlockSeconds} * 1000;
    return throttle;
}

// One desk serves every connection, so the failure counts are shared between them. The deferred
// steps capture this without owning it, so the desk must still exist when they run; the handlers
// keep it through their shared_ptr copies. The hasher is held by reference and must outlive the
// desk.
class AccountDesk {
public:
    // The token throttle takes just the guesser part of the rules, because token failures are
    // counted per address and have no per-account block.
    AccountDesk(const PasswordHasher& hasher, std::string registrationCode, const ServerSettings::LoginRules& rules)
        : m_Hasher(hasher),
          m_RegistrationCode(std::move(registrationCode)),
          m_Passwords(ThrottleRules(rules)),
          m_Tokens(ThrottleRules(rules).guesser) {}

    // The checks run before any hashing is queued, so a refused request costs no worker time.
    // Their order picks the answer: a wrong code together with a taken name gives WrongCode.
    Outcome Register(RequestContext& c, const MsgRegister& m) {
        const std::string name = m.Account.value_or("");
        auto password = std::make_shared<SecretText>(m.Password.value_or(""));
        if (m.Code.value_or("") != m_RegistrationCode) return RegisterReply(RegisterResult::WrongCode);
        if (m.RegisterType != NetWork::RegisterType::Account) return RegisterReply(RegisterResult::Failed);
        if (!ValidAccountName(name) || !ValidPassword(password->Text())) return RegisterReply(RegisterResult::Failed);
        if (const auto refused = Refusal(c, name)) return RegisterReply(*refused);
        // The box through which the worker's step hands the hash to the finishing step. The
        // closures own everything they use, since c and m are references belonging to this call;
        // the second step is given its own context.
        auto hash = std::make_shared<std::string>();
        return Deferred{[this, password, hash] { *hash = m_Hasher.Hash(password->Text()); },
                        [this, name, hash](RequestContext& c) { return FinishRegister(c, name, *hash); }};
    }

    Outcome Login(RequestContext& c, const MsgLogin& m) {
        switch (m.LoginType) {
            case LoginType::Phone:
            case LoginType::Account:
                return PasswordLogin(c, m);
            case LoginType::Token:
                return TokenLogin(c, m);
            case LoginType::TapTap:
                return PlatformLogin(c, m);
            // The type comes from the client, so a value with no case above is refused like any
            // other failed login.
            default:
                return LoginRefused(c, LoginResult::Failed);
        }
    }

    // Without developer rights the reply still goes out, with RecContent left unset and nothing
    // audited.
    Reply Test(RequestContext& c, const MsgTest& m) {
        auto reply = ReplyOf<MsgTest>();
        if (DeveloperAllowed(c)) {
            reply->RecContent = std::string(Capped(m.ReqContent.value_or(""), kMaxEchoBytes));
            c.Audit("developer_test", "echo");
        }
        return reply;
    }

private:
    /// Why name cannot be registered from this connection now, if it cannot.
    static std::optional<RegisterResult> Refusal(RequestContext& c, const std::string& name) {
        // The name is looked up first, so a taken name answers AlreadyExist even when the address
        // has used up its allowance, and leaves no audit entry.
        if (AccountStore::Find(c.Db(), name)) return RegisterResult::AlreadyExist;
        // A sliding hour, not a clock hour. With a limit of 3, the fourth registration is refused
        // as long as three rows from the address are younger than an hour.
        if (AccountStore::RegisteredFrom(c.Db(), c.Session.Address, c.NowMs() - kHourMs) >=
            c.World.Settings.Login.RegistrationsPerHour) {
            c.Audit("registration_limit", "address " + c.Session.Address);
            return RegisterResult::Forbidden;
        }
        return std::nullopt;
    }

    // The second half of Register. The account row has to exist before its token can be stored
    // under the id, and the login comes last, with character 0 because a new account has none yet.
    Reply FinishRegister(RequestContext& c, const std::string& name, const std::string& hash) {
        // Other registrations may have taken the name or the address's allowance while this one was hashing.
        if (const auto refused = Refusal(c, name)) return RegisterReply(*refused);
        const std::int64_t id = AccountStore::CreatePassword(c.Db(), name, hash, c.Session.Address, c.NowMs());
        auto reply = ReplyOf<MsgRegister>();
        reply->Result = RegisterResult::Success;
        reply->Token = IssueToken(c, id);
        AccountStore::TouchLogin(c.Db(), id, c.NowMs());
        LogEvent(engine::LogLevel::Info, "register", {{"session", c.Session.Id}, {"account", id}});
        c.LogIn(id, name, 0);
        return reply;
    }

    Outcome PasswordLogin(RequestContext& c, const MsgLogin& m) {
        const std::string name = m.Account.value_or("");
        auto password = std::make_shared<SecretText>(m.Password.value_or(""));
        // The block check and the later failure or success report use this same key, so they
        // concern the same throttle entry.
        const std::string nameKey = NameKey(name);
        // A blocked attempt ends here, before any account lookup or hashing.
        if (m_Passwords.Blocked(nameKey, c.Session.Address, c.NowMs())) return LoginRefused(c, LoginResult::Failed);
        // A name that breaks the naming rules is never looked up and counts as unknown. So does a
        // platform account's name, since such an account has no password hash to verify against.
        const auto account = ValidAccountName(name) ? AccountStore::Find(c.Db(), name) : std::nullopt;
        if (!account || account->Kind != AuthKind::Password) {
            m_Passwords.UnknownAccount(c.Session.Address, c.NowMs());
            return LoginRefused(c, LoginResult::UserNotExist);
        }
        // Neither of these refusals is reported to the throttle as a failure, and both come before
        // the hashing is queued.
        if (account->Banned) return LoginRefused(c, LoginResult::Failed);
        if (LoggedInElsewhere(c, account->Id)) return LoginRefused(c, LoginResult::OnLine);

        struct Check {
            bool Matches = false;
            std::string NewHash;  // set when the stored hash was made under an older cost
        };
        // Written by the worker's step and read by the finishing step, which is why both closures
        // share it.
        auto check = std::make_shared<Check>();
        const std::string storedHash = account->PasswordHash;
        return Deferred{
            [this, password, storedHash, check] {
                check->Matches = m_Hasher.Verify(storedHash, password->Text());
                // A new hash needs the plain password, which is at hand only here, and must not be
                // made before the password has matched.
                if (check->Matches && m_Hasher.NeedsRehash(storedHash)) check->NewHash = m_Hasher.Hash(password->Text());
            },
            [this, id = account->Id, nameKey, check](RequestContext& c) -> Reply {
                if (!check->Matches) {
                    m_Passwords.WrongPassword(nameKey, c.Session.Address, c.NowMs());
                    return LoginRefused(c, LoginResult::WrongPwd);
                }
                m_Passwords.RightPassword(nameKey, c.Session.Address);
                // The row is read again because the account may have changed or gone while the
                // worker was busy. Admit then works from the fresh row.
                const auto account = AccountStore::FindById(c.Db(), id);
                if (!account) return LoginRefused(c, LoginResult::UserNotExist);
                if (!check->NewHash.empty()) AccountStore::SetPasswordHash(c.Db(), id, check->NewHash);
                return Admit(c, *account, IssueToken(c, id));
            }};
    }

    /// A token cannot be guessed, so no password block applies: the owner's client always gets back in. Token
    /// failures have their own count per address, which keeps names from being probed this way.
    Reply TokenLogin(RequestContext& c, const MsgLogin& m) {
        const std::string& address = c.Session.Address;
        if (m_Tokens.Blocked(address, c.NowMs())) return LoginRefused(c, LoginResult::Failed);
        // The client sends its token in the password field.
        const SecretText token(m.Password.value_or(""));
        const auto account = AccountStore::Find(c.Db(), m.Account.value_or(""));
        if (!account) {
            m_Tokens.Failed(address, c.NowMs());
            return LoginRefused(c, LoginResult::UserNotExist);
        }
        const auto stored = AccountStore::TokenOf(c.Db(), account->Id);
        // A missing token, an expired one and a wrong one all answer TimeoutToken and count as a
        // failure. A token whose expiry equals the current millisecond still passes. Hashes are
        // compared because the database holds no token text.
        if (!stored || stored->ExpiresAtMs < c.NowMs() ||
            !LoginToken::SameHash(stored->Hash, LoginToken::TokenHash(token.Text()))) {
            m_Tokens.Failed(address, c.NowMs());
            return LoginRefused(c, LoginResult::TimeoutToken);
        }
        if (account->Banned) return LoginRefused(c, LoginResult::Failed);
        if (LoggedInElsewhere(c, account->Id)) return LoginRefused(c, LoginResult::OnLine);
        // The token itself stays the same and its expiry moves on, so a client that returns within
        // TokenDays keeps its login going. The reply repeats the token the client sent.
        AccountStore::RenewToken(c.Db(), account->Id, TokenExpiry(c));
        return Admit(c, *account, token.Text());
    }

    Reply PlatformLogin(RequestContext& c, const MsgLogin& m) {
        const std::string platformId = m.Account.value_or("");
        if (!c.World.Settings.Login.AllowPlatformLogin || !ValidPlatformId(platformId))
            return LoginRefused(c, LoginResult::Failed);
        auto account = AccountStore::FindPlatform(c.Db(), platformId);
        if (!account) {
            // The first login of a platform id creates its account. The row is then read back,
            // because CreatePlatform returns just the id and the steps below need the whole
            // AccountRow.
            AccountStore::CreatePlatform(c.Db(), platformId, c.Session.Address, c.NowMs());
            account = AccountStore::FindPlatform(c.Db(), platformId);
        }
        if (account->Banned) return LoginRefused(c, LoginResult::Failed);
        if (LoggedInElsewhere(c, account->Id)) return LoginRefused(c, LoginResult::OnLine);
        return Admit(c, *account, IssueToken(c, account->Id));
    }

    /// The success reply: the token, and the character when there is one, ready for a new game day.
    Reply Admit(RequestContext& c, const AccountRow& account, const std::string& token) {
        auto reply = ReplyOf<MsgLogin>();
        reply->Result = LoginResult::Success;
        reply->Token = token;
        const std::optional<std::int64_t> character = CharacterOf(c.Db(), account.Id);
        if (character) {
            // Must come before LoadCharacter, so that the reply carries the character as prepared
            // and not its earlier state.
            PrepareForLogin(c.World, *character);
            reply->CharacterData = LoadCharacter(c.Db(), *character);
        }
        AccountStore::TouchLogin(c.Db(), account.Id, c.NowMs());
        // Character 0 stands for an account that has no character yet.
        c.LogIn(account.Id, account.Name, character.value_or(0));
        return reply;
    }

    // Storing the new hash ends any older token of the account, so the text returned here is the
    // one that works from now on.
    std::string IssueToken(RequestContext& c, std::int64_t accountId) {
        std::string token = LoginToken::NewToken();
        AccountStore::StoreToken(c.Db(), accountId, LoginToken::TokenHash(token), c.NowMs(), TokenExpiry(c));
        return token;
    }

    static std::int64_t TokenExpiry(const RequestContext& c) {
        return c.NowMs() + std::int64_t{c.World.Settings.Login.TokenDays} * kDayMs;
    }

    /// True when this connection is logged in to another account than accountId.
    static bool LoggedInElsewhere(const RequestContext& c, std::int64_t accountId) {
        // Account id 0 means the connection is not logged in. A connection on account 5 may log in
        // to 5 again, but a login to 8 is answered OnLine.
        return c.Session.AccountId != 0 && c.Session.AccountId != accountId;
    }

    const PasswordHasher& m_Hasher;
    const std::string m_RegistrationCode;
    PasswordThrottle m_Passwords;
    LoginThrottle m_Tokens;  // token failures per address
};

}  // namespace

// The server-wide setting is tested first and applies even before login. Otherwise the account row
// is looked up on each call, so a changed developer flag counts from the next request.
bool DeveloperAllowed(RequestContext& c) {
    if (c.World.Settings.Developer) return true;
    if (c.Session.AccountId == 0) return false;
    const auto account = AccountStore::FindById(c.Db(), c.Session.AccountId);
    return account && account->IsDev;
}

void RegisterAccountHandlers(HandlerRegistry& registry, const PasswordHasher& hasher, std::string registrationCode,
                             const ServerSettings& settings) {
    auto desk = std::make_shared<AccountDesk>(hasher, std::move(registrationCode), settings.Login);
    registry.On<MsgRegister>(static_cast<PhaseMask>(Phase::Keyed),
                             [desk](RequestContext& c, const MsgRegister& m) { return desk->Register(c, m); });
    // Accepted in any phase, so a connection that is already logged in can send it again;
    // LoggedInElsewhere then holds it to the same account.
    registry.On<MsgLogin>(kAnyPhase, [desk](RequestContext& c, const MsgLogin& m) { return desk->Login(c, m); });
    registry.On<MsgTest>(kAnyPhase, [desk](RequestContext& c, const MsgTest& m) -> Outcome { return desk->Test(c, m); });
}
