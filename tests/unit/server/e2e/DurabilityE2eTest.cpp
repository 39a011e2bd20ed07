// What the server keeps when it ends: after a hard kill in the middle of a
// burst of registrations (each on a bare connection of its own), every one
// it acknowledged is in its database file; after a clean stop, likewise.
#include <algorithm>
#include <memory>

#include "server/storage/SqliteDatabase.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;
using server_test::RawClient;

namespace {

constexpr int kRegistrations = 200;
constexpr std::size_t kAcknowledgedBeforeKill = 24;

// One registration on a connection of its own: a connection registers one account, as the login window does.
struct Registration {
    Registration(int port, std::string name) : Client(port), Key(KeyExchange(Client)), Name(std::move(name)) {}
    RawClient Client;
    std::string Key;
    std::string Name;
    bool Acknowledged = false;
    std::string Trouble;

    void Send(const std::string& code) { Client.Send(RegistrationOf(Name, code), Key); }
    /// Takes the reply if it is there, or waits budgetSec for it (a close ends the wait).
    void Take(double budgetSec) {
        if (Acknowledged || !Trouble.empty()) return;
        const auto reply = Client.Receive(Key, budgetSec);
        if (!reply) return;
        if (reply->ProtoType == ProtocolEnum::MsgRegister &&
            static_cast<const MsgRegister&>(*reply).Result == RegisterResult::Success)
            Acknowledged = true;
        else
            Trouble = Name + " was answered but not registered";
    }
};

class DurabilityE2eTest : public E2eBench {};

TEST_F(DurabilityE2eTest, GivenABurstOfRegistrations_WhenTheServerIsKilled_ThenEveryAcknowledgedAccountIsStored) {
    const nlohmann::json generous = {{"login", {{"registrations_per_hour", 100000}}},
                                     {"connection", {{"max_per_address", 1000}}}};
    ServerProcess server(Options(generous));
    ASSERT_TRUE(server.Start()) << server.Log();

    std::vector<std::unique_ptr<Registration>> burst;
    for (int n = 0; n < kRegistrations; ++n) {
        burst.push_back(std::make_unique<Registration>(server.Port(), "pilgrim" + std::to_string(n)));
        ASSERT_FALSE(burst.back()->Key.empty()) << server.Log();
    }
    for (auto& registration : burst) registration->Send(registrationCode);
    const auto acknowledged = [&] {
        return static_cast<std::size_t>(
            std::count_if(burst.begin(), burst.end(), [](const auto& r) { return r->Acknowledged; }));
    };
    ASSERT_TRUE(server_test::Poll(
        [&] {
            for (auto& registration : burst) registration->Take(0);
            return acknowledged() >= kAcknowledgedBeforeKill;
        },
        kBudgetSec))
        << server.Log();
    server.Kill();
    for (auto& registration : burst) {
        registration->Take(kBudgetSec);  // a reply on its way when the server died
        EXPECT_EQ(registration->Trouble, "");
    }
    ASSERT_LT(acknowledged(), static_cast<std::size_t>(kRegistrations)) << "the kill came after the burst";

    std::string last;
    {
        SqliteDatabase db((server.DataDir() / "lumt.db").string());
        for (const auto& registration : burst) {
            if (!registration->Acknowledged) continue;
            const auto hash = db.QueryText("SELECT password_hash FROM account WHERE name = ?", {registration->Name});
            ASSERT_TRUE(hash) << registration->Name << " was acknowledged but is not stored";
            EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << "the password is kept only as its hash";
            last = registration->Name;
        }
    }

    ASSERT_TRUE(server.Restart()) << server.Log();
    ASSERT_TRUE(Connect(server)) << server.Log();
    EXPECT_EQ(Login(LoginType::Phone, last, kPassword), LoginResult::Success) << server.Log();
}

TEST_F(DurabilityE2eTest, GivenARegisteredAccount_WhenTheServerIsAskedToStop_ThenItEndsCleanlyAndKeepsTheAccount) {
    ServerProcess server(Options());
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, "Wanderer"), RegisterResult::Success) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_EQ(server.Count("event=stopped"), 1u) << server.Log();

    ASSERT_TRUE(Connect(server)) << server.Log();
    EXPECT_EQ(Login(LoginType::Phone, "Wanderer", kPassword), LoginResult::Success) << server.Log();
}

}  // namespace
