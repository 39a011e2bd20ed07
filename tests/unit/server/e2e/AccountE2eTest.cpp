// Registration and password login through the client's own requests against
// the server process: each row's answer, and what the client keeps of a
// successful login (the account and the token the re-login uses). Then whom
// failed logins keep out, with bare connections from several loopback
// addresses: the guessers, never the owner's token.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;

namespace {

// Registered on another connection before every row.
const std::string kHeld = "Wanderer";

// One request and the answer it must get. RegisterResult and LoginResult are both stored as int so
// that one test body can serve either kind of row.
struct AccountRow {
    const char* name;
    bool registers;  // else a password login
    std::string account;
    // Read by login rows alone; the Register call is not handed it.
    std::string password = kPassword;
    // Read by registration rows alone, where it swaps the right code for "0000".
    bool wrongCode = false;
    int expected = 0;  // the RegisterResult or LoginResult
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AccountRow; a failing row then prints its name instead of its raw bytes.
void PrintTo(const AccountRow& row, std::ostream* out) { *out << row.name; }

class AccountE2eTest : public E2eBench, public ::testing::WithParamInterface<AccountRow> {};

TEST_P(AccountE2eTest, GivenAHeldAccount_WhenTheClientRegistersOrLogsIn_ThenTheServerAnswersTheRowsResult) {
    const AccountRow& row = GetParam();
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, kHeld), RegisterResult::Success) << server.Log();

    engine::App& client = engine::App::Get();
    std::string token;
    // Empty means no reply came, which must stay distinct from 0, the value the rows' success is
    // compared with below.
    std::optional<int> result;
    if (row.registers) {
        const auto registered = Register(row.account, row.wrongCode ? "0000" : registrationCode, &token);
        if (registered) result = static_cast<int>(*registered);
    } else {
        const auto login = Login(LoginType::Phone, row.account, row.password);
        if (login) result = static_cast<int>(*login);
        // A login hands back no token here, so it is read from where the client keeps it. A
        // missing entry becomes "", which lets the refusal check below treat both kinds of row
        // alike.
        token = client.Secrets().Get("token").value_or("");
    }
    ASSERT_TRUE(result) << "no reply\n" << server.Log();
    EXPECT_EQ(*result, row.expected);

    // Relies on Success being 0 in both enums: a refused row ends here, before the checks that
    // need a token.
    if (row.expected != 0) {
        EXPECT_EQ(token, "") << "a refused request carries no token";
        EXPECT_EQ(client.Settings().GetString("Acct"), "");
        return;
    }
    EXPECT_GE(token.size(), 32u);
    // The name is kept as typed, not as registered: the row that logs in as "wANDERER" expects
    // that spelling, though the account is "Wanderer".
    if (!row.registers) {
        EXPECT_EQ(client.Settings().GetString("Acct"), row.account);
    }
    // The token is the account's: the client's re-login with it is let in.
    EXPECT_EQ(Login(LoginType::Token, row.account, token), LoginResult::Success);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccountE2eTest,
    ::testing::Values(
        AccountRow{"RegisterNew", true, "Pilgrim", kPassword, false, static_cast<int>(RegisterResult::Success)},
        AccountRow{"RegisterWrongCode", true, "Pilgrim", kPassword, true, static_cast<int>(RegisterResult::WrongCode)},
        AccountRow{"RegisterHeldInOtherCase", true, "WANDERER", kPassword, false,
                   static_cast<int>(RegisterResult::AlreadyExist)},
        AccountRow{"LoginRightPassword", false, kHeld, kPassword, false, static_cast<int>(LoginResult::Success)},
        AccountRow{"LoginInOtherCase", false, "wANDERER", kPassword, false, static_cast<int>(LoginResult::Success)},
        AccountRow{"LoginWrongPassword", false, kHeld, "lotus-pond-8", false, static_cast<int>(LoginResult::WrongPwd)},
        AccountRow{"LoginUnknownUser", false, "Stranger", kPassword, false,
                   static_cast<int>(LoginResult::UserNotExist)}),
    [](const ::testing::TestParamInfo<AccountRow>& info) { return info.param.name; });

/// A bare, keyed connection from one loopback address that logs in by hand.
class Peer {
public:
    // The key exchange runs during construction; a failed one leaves the key empty, so callers
    // check Keyed() before they log in.
    Peer(const ServerProcess& server, const char* address)
        : m_Client(server.Port(), address), m_Key(KeyExchange(m_Client)) {}

    bool Keyed() const { return !m_Key.empty(); }
    /// The login's result; none when no reply came.
    std::optional<LoginResult> Login(LoginType type, const std::string& account, const std::string& secret) {
        MsgLogin request;
        request.LoginType = type;
        request.Account = account;
        request.Password = secret;
        m_Client.Send(request, m_Key);
        const auto reply = m_Client.Receive(m_Key, kBudgetSec);
        // The type is checked before the cast below, and another message counts as no reply. An
        // empty optional equals no LoginResult, so a missing answer fails the caller's comparison.
        if (!reply || reply->ProtoType != ProtocolEnum::MsgLogin) return std::nullopt;
        return static_cast<const MsgLogin&>(*reply).Result;
    }

private:
    // Must stay declared above m_Key: members are initialised in declaration order, and the key
    // exchange already uses this connection.
    server_test::RawClient m_Client;
    std::string m_Key;
};

class LockoutE2eTest : public E2eBench {};

TEST_F(LockoutE2eTest, GivenAStrangerGuessingFromAnotherAddress_WhenTheOwnerLogsInFromHis_ThenOnlyTheStrangerWaits) {
    ServerProcess server(Options());
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, kHeld), RegisterResult::Success) << server.Log();

    Peer stranger(server, "127.0.0.2");
    ASSERT_TRUE(stranger.Keyed()) << server.Log();
    // Guesses 0 to 4 are judged and found wrong; 5 to 7 get Failed, the answer of a blocked
    // address.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(stranger.Login(LoginType::Account, kHeld, "guess-" + std::to_string(i)),
                  i < 5 ? LoginResult::WrongPwd : LoginResult::Failed)
            << "guess " << i;
    EXPECT_EQ(stranger.Login(LoginType::Account, kHeld, kPassword), LoginResult::Failed)
        << "the stranger is blocked, whatever he sends";

    Peer owner(server, "127.0.0.1");
    ASSERT_TRUE(owner.Keyed()) << server.Log();
    EXPECT_EQ(owner.Login(LoginType::Account, kHeld, kPassword), LoginResult::Success) << server.Log();
}

TEST_F(LockoutE2eTest, GivenAGuessSpreadOverManyAddresses_ThenPasswordsWaitBrieflyWhileTheOwnersTokenGetsIn) {
    // The limit of 12 equals 3 addresses times 4 guesses, and the 2-second block is short enough
    // for the poll at the end to outlast.
    const nlohmann::json shortAccountBlock = {
        {"login",
         {{"account_failures_before_block", 12}, {"account_block_seconds", 2}, {"account_longest_block_seconds", 2}}}};
    ServerProcess server(Options(shortAccountBlock));
    ASSERT_TRUE(server.Start()) << server.Log();
    std::string token;
    ASSERT_EQ(RegisterElsewhere(server, kHeld, &token), RegisterResult::Success) << server.Log();

    // Four guesses from each of three addresses: none is blocked on its own, together they reach the limit.
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        Peer guesser(server, address);
        ASSERT_TRUE(guesser.Keyed()) << server.Log();
        // Four stays below the five wrong passwords that block one address in the test above. The
        // twelfth guess overall is still answered WrongPwd; the block shows from the next password
        // on.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(guesser.Login(LoginType::Account, kHeld, "guess-" + std::to_string(i)), LoginResult::WrongPwd)
                << address << " guess " << i;
    }

    Peer owner(server, "127.0.0.1");
    // Shares the owner's address, so the token, not the address, makes the difference; being a
    // separate connection, it leaves owner not logged in for the later password tries.
    Peer ownerWithToken(server, "127.0.0.1");
    ASSERT_TRUE(owner.Keyed() && ownerWithToken.Keyed()) << server.Log();
    EXPECT_EQ(owner.Login(LoginType::Account, kHeld, kPassword), LoginResult::Failed) << "blocked for everyone";
    EXPECT_EQ(ownerWithToken.Login(LoginType::Token, kHeld, token), LoginResult::Success) << server.Log();
    // Refusals before and after the token login show that it got in during the block and did not
    // lift it. All three logins must therefore fit within the 2 seconds.
    EXPECT_EQ(owner.Login(LoginType::Account, kHeld, kPassword), LoginResult::Failed) << "the block still held";

    EXPECT_TRUE(server_test::Poll(
        [&] {
            // Spaces out the tries, each a real password login with the right password; success in
            // the end also shows that refused tries do not keep the block alive.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return owner.Login(LoginType::Account, kHeld, kPassword) == LoginResult::Success;
        },
        kBudgetSec))
        << "the account's block is short\n"
        << server.Log();
}

}  // namespace
