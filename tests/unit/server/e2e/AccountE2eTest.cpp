// Registration and password login through the client's own requests against
// the server process: each row's answer, and what the client keeps of a
// successful login (the account and the token the re-login uses).
#include "engine/core/App.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;

namespace {

// Registered on another connection before every row.
const std::string kHeld = "Wanderer";

struct AccountRow {
    const char* name;
    bool registers;  // else a password login
    std::string account;
    std::string password = kPassword;
    bool wrongCode = false;
    int expected = 0;  // the RegisterResult or LoginResult
};

void PrintTo(const AccountRow& row, std::ostream* out) { *out << row.name; }

class AccountE2eTest : public E2eBench, public ::testing::WithParamInterface<AccountRow> {};

TEST_P(AccountE2eTest, GivenAHeldAccount_WhenTheClientRegistersOrLogsIn_ThenTheServerAnswersTheRowsResult) {
    const AccountRow& row = GetParam();
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, kHeld), RegisterResult::Success) << server.Log();

    engine::App& client = engine::App::Get();
    std::string token;
    std::optional<int> result;
    if (row.registers) {
        const auto registered = Register(row.account, row.wrongCode ? "0000" : registrationCode, &token);
        if (registered) result = static_cast<int>(*registered);
    } else {
        const auto login = Login(LoginType::Phone, row.account, row.password);
        if (login) result = static_cast<int>(*login);
        token = client.Secrets().Get("token").value_or("");
    }
    ASSERT_TRUE(result) << "no reply\n" << server.Log();
    EXPECT_EQ(*result, row.expected);

    if (row.expected != 0) {
        EXPECT_EQ(token, "") << "a refused request carries no token";
        EXPECT_EQ(client.Settings().GetString("Acct"), "");
        return;
    }
    EXPECT_GE(token.size(), 32u);
    if (!row.registers) {
        EXPECT_EQ(client.Settings().GetString("Acct"), row.account);
    }
    // The token is the account's: the client's re-login with it is let in.
    EXPECT_EQ(Login(LoginType::Token, row.account, token), LoginResult::Success);
}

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

}  // namespace
