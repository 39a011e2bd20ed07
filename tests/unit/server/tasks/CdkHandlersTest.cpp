// Redeem codes: the reward of a good code once per character, the server's
// tip for every refusal, and the failure throttle of each account.
#include "net/proto/Messages.h"
#include "server/game/tasks/CdkCodes.h"
#include "tests/unit/server/tasks/TasksTestSupport.h"

using namespace NetWork;

namespace {

constexpr std::int64_t kMinuteMs = 60'000;
constexpr int kEquipItem = 40111001;  // a weapon of ItemCfg (Type 4)

class CdkHandlersTest : public tasks_test::TasksTest {
protected:
    // Writes through a second connection to the same file while the service is running, so the
    // service has to find the code in the database and not in something it loaded at the start.
    void Add(CdkCode code) {
        SqliteDatabase db = h->Peek();
        ASSERT_EQ(AddCdkCode(db, server_test::ShippedTables(), code), "") << code.Code;
    }
    static CdkCode Code(const std::string& text, const std::string& reward = "10010001_100;10000011_5") {
        CdkCode code;
        code.Code = text;
        code.Reward = reward;
        return code;
    }
    std::unique_ptr<MsgDuiHuanCDK> Redeem(const std::string& typed) {
        MsgDuiHuanCDK request;
        request.CDKCode = typed;
        return Ask(request);
    }
};

TEST_F(CdkHandlersTest, GivenAGoodCode_WhenRedeemedTwice_ThenTheRewardComesOnceAndTheSecondTimeIsRefused) {
    Add(Code("WELCOME"));
    // The blanks around the typed code are trimmed before the lookup, although a stored code may
    // not contain them.
    const auto first = Redeem("  WELCOME ");
    EXPECT_EQ(first->Result, CDKResult::Success);
    EXPECT_EQ(first->ResultTip, "兑换成功");
    ASSERT_TRUE(first->ItemList);
    // The map is ordered by item id, so the order of the items in the reward text does not matter.
    EXPECT_EQ(first->ItemList->Items, (std::map<int, int>{{10000011, 5}, {10010001, 100}}));
    EXPECT_EQ(Held(10010001), 100);
    // Two counts move together: the uses by this character, which refuse the second try, and the
    // uses by everyone, which are held against MaxTotal.
    EXPECT_EQ(Number("SELECT times FROM cdk_use WHERE cid = ? AND code = 'WELCOME'"), 1);
    EXPECT_EQ(h->Peek().QueryInt("SELECT used_total FROM cdk_code WHERE code = 'WELCOME'"), 1);

    const auto second = Redeem("WELCOME");
    EXPECT_EQ(second->Result, CDKResult::Failed);
    EXPECT_EQ(second->ResultTip, "兑换码已使用");
    EXPECT_FALSE(second->ItemList);
    EXPECT_EQ(Held(10010001), 100);
}

TEST_F(CdkHandlersTest, GivenCodesThatCannotBeRedeemed_ThenEachGetsItsTipAndNothingIsGranted) {
    const std::int64_t now = 1'700'000'000'000;
    h->Clock().Freeze(now);
    CdkCode expired = Code("OLD");
    // The clock only moves on from here, and OLD is tried 55 minutes later, well past its end.
    expired.ValidToMs = now;
    CdkCode early = Code("SOON");
    // Starts a day ahead, which is 1440 minutes. SOON is tried after 66, so it is still too early
    // and gets the same tip as an expired code.
    early.ValidFromMs = now + 24 * 60 * kMinuteMs;
    CdkCode spent = Code("FIRST10");
    spent.MaxTotal = 1;
    for (const CdkCode& code : {expired, early, spent}) Add(code);
    // Marks the single use as spent without a second character having to redeem it.
    h->Peek().Execute("UPDATE cdk_code SET used_total = 1 WHERE code = 'FIRST10'");

    const struct {
        std::string typed;
        const char* tip;
    } cases[] = {
        {"NOPE", "兑换码不存在"},  {"welcome", "兑换码不存在"},         {"", "兑换码不存在"},
        {"   ", "兑换码不存在"},   {std::string(33, 'A'), "兑换码不存在"}, {"OLD", "兑换码已过期"},
        {"SOON", "兑换码已过期"}, {"FIRST10", "兑换次数已达上限"},
    };
    for (const auto& c : cases) {
        // The pointer difference is the index of the case, so the tries lie 11 minutes apart. At
        // one fixed time the sixth and later cases would get the throttle's tip instead of their
        // own.
        h->Clock().Freeze(now + 11 * kMinuteMs * (&c - cases));  // one failure in any ten minutes
        const auto reply = Redeem(c.typed);
        EXPECT_EQ(reply->Result, CDKResult::Failed) << c.typed;
        EXPECT_EQ(reply->ResultTip, c.tip) << c.typed;
    }
    // A refusal must leave neither a use on record nor an item behind.
    EXPECT_EQ(Number("SELECT count(*) FROM cdk_use WHERE cid = ?"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM item WHERE cid = ?"), 0);
}

TEST_F(CdkHandlersTest, GivenFiveFailuresInTenMinutes_ThenEvenAGoodCodeWaitsUntilTheWindowHasPassed) {
    h->Clock().Freeze(1'700'000'000'000);
    Add(Code("WELCOME"));
    // With the clock frozen, all five failures fall on the same instant and fill the window.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Redeem("GUESS" + std::to_string(i))->ResultTip, "兑换码不存在");
    // The code itself is good, so the refusal comes from the throttle, which is checked before a
    // code can succeed.
    const auto held = Redeem("WELCOME");
    EXPECT_EQ(held->Result, CDKResult::Failed);
    EXPECT_EQ(held->ResultTip, "尝试次数过多，请稍后再试");
    EXPECT_EQ(Held(10010001), 0);

    // Exactly ten minutes after the failures they no longer count. The success also shows that the
    // throttled try did not use up the code.
    h->Clock().Freeze(1'700'000'000'000 + 10 * kMinuteMs);
    EXPECT_EQ(Redeem("WELCOME")->Result, CDKResult::Success);
}

TEST_F(CdkHandlersTest, GivenARewardOfEquipment_ThenThePiecesComeInTheItemList) {
    Add(Code("BLADES", std::to_string(kEquipItem) + "_2"));
    const auto reply = Redeem("BLADES");
    ASSERT_EQ(reply->Result, CDKResult::Success);
    // Must stop the test on a wrong size, since the next lines index into the list.
    ASSERT_EQ(reply->ItemList->EquipDatas.size(), 2u);
    // Each piece gets an index of its own, numbered from 1 for a character without equipment.
    EXPECT_EQ(reply->ItemList->EquipDatas[0].Index, 1);
    EXPECT_EQ(reply->ItemList->EquipDatas[1].Index, 2);
    EXPECT_EQ(Number("SELECT count(*) FROM equip WHERE cid = ?"), 2);
}

}  // namespace
