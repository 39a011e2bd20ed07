// Registration and login through the game service, as the client sends
// them: results, tokens, throttling and the newest login winning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::ServiceHarness;

namespace {

// Drives registration and login requests through a ServiceHarness and checks both the typed
// replies and what they leave in the database. The usual path is to open a session, optionally
// from a chosen address, send a request on it with Ask and read the result; Peek then queries the
// stored rows, and the clock offset moves time without waiting. Sessions carry state, since one
// that has logged in answers differently from a fresh one, so most steps open their own. Failures
// and registrations are counted per address, so the addresses and the number of attempts in a test
// are part of what it checks.
MsgRegister Registration(const std::string& name, const std::string& password = "secret1",
                         const std::string& code = ServiceHarness::kCode,
                         RegisterType type = RegisterType::Account) {
    MsgRegister request;
    request.Account = name;
    request.Password = password;
    request.Code = code;
    request.RegisterType = type;
    return request;
}

// The token travels in the Password field; only LoginType tells the server to check it as a token
// and not as a password.
MsgLogin TokenLogin(const std::string& name, const std::string& token) {
    MsgLogin request;
    request.Account = name;
    request.Password = token;
    request.LoginType = LoginType::Token;
    return request;
}

// A missing reply is folded into Failed, so an expectation of another result fails cleanly instead
// of dereferencing null. A test that has to tell silence from a refusal calls Ask itself and
// asserts the reply first.
LoginResult LoginResultOf(ServiceHarness& h, std::uint64_t session, const MsgLogin& request) {
    const auto reply = h.Ask(session, request);
    return reply ? reply->Result : LoginResult::Failed;
}

constexpr std::int64_t kMinuteMs = 60'000;

}  // namespace

TEST(AccountHandlersTest, GivenAFreeName_WhenRegistering_ThenATokenComesBackAndOnlyAHashIsStored) {
    ServiceHarness h;
    const auto session = h.Open();
    const auto reply = h.Ask(session, Registration("tester1", "password9"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, RegisterResult::Success);
    ASSERT_TRUE(reply->Token);
    EXPECT_EQ(reply->Token->size(), 43u);

    auto db = h.Peek();
    const auto hash = db.QueryText("SELECT password_hash FROM account WHERE name = 'tester1'");
    ASSERT_TRUE(hash);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the result is 0 or npos.
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(hash->find("password9"), std::string::npos);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM login_token"), 1);

    // The registration logged the connection in: it cannot register again.
    EXPECT_EQ(h.Ask(session, Registration("tester2"))->Result, RegisterResult::Failed);
}

TEST(AccountHandlersTest, GivenBadRegistrations_ThenEachGetsItsResult) {
    ServiceHarness h;
    h.Register("Taken");
    struct Case {
        const char* what;
        MsgRegister request;
        RegisterResult want;
    };
    // All the requests come from one address, yet none expects Forbidden, because that answer
    // belongs to an address that has already registered three accounts. Each uses a session of its
    // own, as a logged-in one could not register at all. Apart from the taken name, the names are
    // free and the other fields valid, so just the fault named in the case can cause the refusal.
    const Case cases[] = {
        {"wrong code", Registration("fresh1", "secret1", "0000"), RegisterResult::WrongCode},
        {"phone registration", Registration("fresh2", "secret1", ServiceHarness::kCode, RegisterType::Phone),
         RegisterResult::Failed},
        {"name too short", Registration("ab"), RegisterResult::Failed},
        {"name with a blank", Registration("a b c"), RegisterResult::Failed},
        {"password too short", Registration("fresh3", "12345"), RegisterResult::Failed},
        {"name taken in another case", Registration("tAKEN"), RegisterResult::AlreadyExist},
    };
    for (const Case& c : cases) {
        const auto reply = h.Ask(h.Open("10.0.0.9"), c.request);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->Result, c.want) << c.what;
        EXPECT_FALSE(reply->Token) << c.what;
    }
}

TEST(AccountHandlersTest, GivenThreeRegistrationsFromOneAddress_WhenAFourthComesWithinTheHour_ThenItIsForbidden) {
    ServiceHarness h;
    for (const char* name : {"first", "second", "third"}) h.Register(name, "secret1", "10.1.1.1");
    EXPECT_EQ(h.Ask(h.Open("10.1.1.1"), Registration("fourth"))->Result, RegisterResult::Forbidden);
    EXPECT_EQ(h.Ask(h.Open("10.1.1.2"), Registration("elsewhere"))->Result, RegisterResult::Success);
    // The three successes lie 61 minutes back now, just outside the hour. The name "fourth" is
    // still free, since the forbidden attempt stored no account.
    h.Clock().SetOffsetMs(61 * kMinuteMs);
    EXPECT_EQ(h.Ask(h.Open("10.1.1.1"), Registration("fourth"))->Result, RegisterResult::Success);
}

TEST(AccountHandlersTest, GivenRegistrationsFromOneAddressAtOnce_ThenStillOnlyThreeSucceed) {
    // All of them pass the first check before any password is hashed; the limit must hold at the insert.
    ServiceHarness h;
    std::vector<std::uint64_t> sessions;
    // The requests are sent without waiting for replies, which Ask would do, so that they overlap
    // in the server. The replies are collected afterwards, session by session, and which three
    // succeed is left open.
    for (int i = 0; i < 5; ++i) {
        sessions.push_back(h.Open("10.1.2.3"));
        h.Send(sessions.back(), Registration("burst" + std::to_string(i)));
    }
    int succeeded = 0;
    for (const auto session : sessions) {
        const auto reply = h.Sink().Next(session);
        ASSERT_TRUE(reply);
        if (static_cast<const MsgRegister&>(*reply).Result == RegisterResult::Success) ++succeeded;
    }
    EXPECT_EQ(succeeded, 3);
    // The rows must agree with the replies: a registration refused at the insert may not leave an
    // account behind.
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM account"), 3);
}

TEST(AccountHandlersTest, GivenAnAccount_WhenLoggingIn_ThenEachMistakeGetsItsResult) {
    ServiceHarness h;
    h.Register("player", "rightpass");
    struct Case {
        const char* what;
        MsgLogin request;
        LoginResult want;
    };
    // Name and password are right here, so the login type alone makes this case fail.
    MsgLogin mail = ServiceHarness::PasswordLogin("player", "rightpass");
    mail.LoginType = LoginType::Mail;
    // The order and number of cases matter. None names an address, so their failures add up in one
    // place, and five failures would block it and turn the final Success into Failed. Keep the
    // failing cases before it below that.
    const Case cases[] = {
        {"wrong password", ServiceHarness::PasswordLogin("player", "wrongpass"), LoginResult::WrongPwd},
        {"unknown account", ServiceHarness::PasswordLogin("nobody", "rightpass"), LoginResult::UserNotExist},
        {"malformed name", ServiceHarness::PasswordLogin("", "rightpass"), LoginResult::UserNotExist},
        {"mail login", mail, LoginResult::Failed},
        {"name in another case", ServiceHarness::PasswordLogin("PLAYER", "rightpass"), LoginResult::Success},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginResultOf(h, h.Open(), c.request), c.want) << c.what;
}

TEST(AccountHandlersTest, GivenALoginWithoutACharacter_ThenTheReplyLeavesTheCharacterOut) {
    ServiceHarness h;
    h.Register("player", "rightpass");
    const auto reply = h.Ask(h.Open(), ServiceHarness::PasswordLogin("player", "rightpass"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, LoginResult::Success);
    // The optional fields are checked for absence, not for empty values: the account has no
    // character yet, and the password sent in the request must not come back in the reply.
    EXPECT_FALSE(reply->CharacterData);
    EXPECT_FALSE(reply->Password);
}

TEST(AccountHandlersTest, GivenAPasswordLogin_ThenOnlyItsNewTokenLogsInAgain) {
    ServiceHarness h;
    const auto first = h.Open();
    const auto registered = h.Ask(first, Registration("player", "rightpass"));
    const auto login = h.Ask(h.Open(), ServiceHarness::PasswordLogin("player", "rightpass"));
    ASSERT_TRUE(login && login->Token);
    EXPECT_NE(*login->Token, *registered->Token);

    // The password login replaced the token issued at registration, so the older one is refused
    // although it is far from the end of its life.
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("player", *registered->Token)), LoginResult::TimeoutToken);
    const auto again = h.Ask(h.Open(), TokenLogin("player", *login->Token));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Result, LoginResult::Success);
    EXPECT_EQ(again->Token, login->Token);  // a token login keeps the token
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("player", "made-up")), LoginResult::TimeoutToken);
    // The token itself is valid, but for another account; the unknown name decides the answer
    // before the token matters.
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("nobody", *login->Token)), LoginResult::UserNotExist);
}

TEST(AccountHandlersTest, GivenATokenUnusedForLongerThanItsLife_ThenItNoLongerLogsIn) {
    ServiceHarness h;
    const auto registered = h.Ask(h.Open(), Registration("player"));
    // The offsets are 29, 58 and 89 days, so the token rests for 29, 29 and then 31 days between
    // uses. The refusal after 31 days shows that a life is shorter than that, so the login on day
    // 58 can succeed only because the one on day 29 renewed the token.
    h.Clock().SetOffsetMs(29LL * 24 * 60 * kMinuteMs);
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("player", *registered->Token)), LoginResult::Success);
    // Using it renewed it for another full life.
    h.Clock().SetOffsetMs(58LL * 24 * 60 * kMinuteMs);
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("player", *registered->Token)), LoginResult::Success);
    h.Clock().SetOffsetMs(89LL * 24 * 60 * kMinuteMs);
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("player", *registered->Token)), LoginResult::TimeoutToken);
}

TEST(AccountHandlersTest, GivenFiveWrongPasswordsFromAStranger_ThenOnlyHisAddressWaitsUntilTheBlockEnds) {
    ServiceHarness h;
    h.Register("player", "rightpass");
    // Each guess comes on a new session, so the count has to follow the address and not the
    // connection.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LoginResultOf(h, h.Open("10.2.0.1"), ServiceHarness::PasswordLogin("player", "guess" + std::to_string(i))),
                  LoginResult::WrongPwd);
    // Even the right password gets Failed here: during a block the login is answered without being
    // checked.
    EXPECT_EQ(LoginResultOf(h, h.Open("10.2.0.1"), ServiceHarness::PasswordLogin("player", "rightpass")),
              LoginResult::Failed);
    EXPECT_EQ(LoginResultOf(h, h.Open("10.2.0.2"), ServiceHarness::PasswordLogin("player", "rightpass")),
              LoginResult::Success)
        << "the owner at his own address is not kept out";
    h.Clock().SetOffsetMs(2 * kMinuteMs);
    EXPECT_EQ(LoginResultOf(h, h.Open("10.2.0.1"), ServiceHarness::PasswordLogin("player", "rightpass")),
              LoginResult::Success);
}

TEST(AccountHandlersTest, GivenPasswordLoginsBlocked_WhenTheOwnerUsesHisToken_ThenHeGetsIn) {
    ServerSettings settings;
    // Lowered so that two addresses with four guesses each reach it, 2 x 4 = 8, while each address
    // stays below its own limit of five.
    settings.Login.AccountFailuresBeforeBlock = 8;
    ServiceHarness h(settings);
    const std::string home = "10.4.0.1";
    const auto registered = h.Ask(h.Open(home), Registration("player", "rightpass"));
    ASSERT_TRUE(registered && registered->Token);
    const auto passwordFrom = [&](const std::string& address, const std::string& password) {
        return LoginResultOf(h, h.Open(address), ServiceHarness::PasswordLogin("player", password));
    };

    // Someone behind the owner's own address blocks it by probing names.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LoginResultOf(h, h.Open(home), ServiceHarness::PasswordLogin("nobody" + std::to_string(i), "x")),
                  LoginResult::UserNotExist);
    // This refused login must count nowhere. If it counted against the account, the seventh guess
    // below would already reach eight, and the last one would get Failed instead of WrongPwd.
    EXPECT_EQ(passwordFrom(home, "rightpass"), LoginResult::Failed);
    EXPECT_EQ(LoginResultOf(h, h.Open(home), TokenLogin("player", *registered->Token)), LoginResult::Success);

    // A guess spread over two more addresses reaches the account's own limit.
    for (const char* address : {"10.4.1.1", "10.4.1.2"})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(passwordFrom(address, "guess" + std::to_string(i)), LoginResult::WrongPwd);
    // This address has no failures of its own, so the refusal can come only from the account's
    // count.
    EXPECT_EQ(passwordFrom("10.4.0.9", "rightpass"), LoginResult::Failed) << "the account is blocked for everyone";
    EXPECT_EQ(LoginResultOf(h, h.Open(home), TokenLogin("player", *registered->Token)), LoginResult::Success);

    h.Clock().SetOffsetMs(5 * kMinuteMs);
    EXPECT_EQ(passwordFrom("10.4.0.9", "rightpass"), LoginResult::Success) << "the account's block is short";
}

TEST(AccountHandlersTest, GivenALoggedInConnection_WhenTheAccountLogsInElsewhere_ThenTheOlderClosesAndCannotReturn) {
    ServiceHarness h;
    h.Register("player", "rightpass");
    const auto a = h.Open("10.3.0.1");
    const auto loginA = h.Ask(a, ServiceHarness::PasswordLogin("player", "rightpass"));
    ASSERT_EQ(loginA->Result, LoginResult::Success);

    const auto b = h.Open("10.3.0.2");
    EXPECT_EQ(LoginResultOf(h, b, ServiceHarness::PasswordLogin("player", "rightpass")), LoginResult::Success);
    // The reason is compared as a whole string, so rewording it in the server breaks this check.
    EXPECT_EQ(h.Sink().ClosedWhy(a), "the account logged in on another connection");

    // A's client reconnects and tries its token: B's login revoked it, so A stays out.
    EXPECT_EQ(LoginResultOf(h, h.Open("10.3.0.1"), TokenLogin("player", *loginA->Token)), LoginResult::TimeoutToken);
}

TEST(AccountHandlersTest, GivenAConnectionLoggedInToOneAccount_WhenItLogsInToAnother_ThenItHearsOnLine) {
    ServiceHarness h;
    // Register returns the session it used, still logged in to "first". The login below uses
    // correct credentials, so the refusal comes from the state of that session.
    const auto session = h.Register("first");
    h.Register("second", "secret2");
    EXPECT_EQ(LoginResultOf(h, session, ServiceHarness::PasswordLogin("second", "secret2")), LoginResult::OnLine);
}

TEST(AccountHandlersTest, GivenPlatformLogin_ThenItWorksOnlyWhenTheSettingsAllowIt) {
    {
        ServiceHarness h;
        MsgLogin request;
        request.Account = "tap-user-1";
        request.LoginType = LoginType::TapTap;
        EXPECT_EQ(LoginResultOf(h, h.Open(), request), LoginResult::Failed);
    }
    ServerSettings settings;
    settings.Login.AllowPlatformLogin = true;
    ServiceHarness h(settings);
    MsgLogin request;
    request.Account = "tap-user-1";
    request.LoginType = LoginType::TapTap;
    const auto first = h.Ask(h.Open(), request);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Result, LoginResult::Success);
    EXPECT_EQ(LoginResultOf(h, h.Open(), request), LoginResult::Success);
    // Two logins but one row: the first creates the account and the second finds it again.
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM account WHERE auth_kind = 1"), 1);
    // A platform account is never reachable with a password, nor a password account by the platform.
    EXPECT_EQ(LoginResultOf(h, h.Open(), ServiceHarness::PasswordLogin("platform:tap-user-1", "")),
              LoginResult::UserNotExist);
}

TEST(AccountHandlersTest, GivenTheDeveloperEcho_ThenItAnswersOnlyWithTheDeveloperSetting) {
    MsgTest echo;
    // Longer than the 256 characters that come back, so the last check also covers the cut.
    echo.ReqContent = std::string(300, 'x');
    {
        ServiceHarness h;
        const auto reply = h.Ask(h.Open(), echo);
        ASSERT_TRUE(reply);
        // The request is still answered without the setting; the content may be either absent or
        // empty.
        EXPECT_FALSE(reply->RecContent && !reply->RecContent->empty());
    }
    ServerSettings settings;
    settings.Developer = true;
    ServiceHarness h(settings);
    const auto reply = h.Ask(h.Open(), echo);
    ASSERT_TRUE(reply && reply->RecContent);
    EXPECT_EQ(*reply->RecContent, std::string(256, 'x'));
}

TEST(AccountHandlersTest, GivenARestart_ThenTheAccountAndItsTokenRemain) {
    ServiceHarness h;
    const auto registered = h.Ask(h.Open(), Registration("keeper", "secret1"));
    h.Restart();
    // The token goes first because a password login issues a new one and revokes it; in the other
    // order this check would fail.
    EXPECT_EQ(LoginResultOf(h, h.Open(), TokenLogin("keeper", *registered->Token)), LoginResult::Success);
    EXPECT_EQ(LoginResultOf(h, h.Open(), ServiceHarness::PasswordLogin("keeper", "secret1")), LoginResult::Success);
}
