// The developer messages: refused and audited for players, honoured for
// developer accounts and with the server's developer switch, within the
// limits the client mirrors.
#include "net/proto/Messages.h"
#include "tests/unit/server/tasks/TasksTestSupport.h"

using namespace NetWork;

namespace {

constexpr int kTreasure = 50100055;  // ItemCfg Type 5 with a FaBaoCfg row
constexpr int kWeapon = 40111001;    // ItemCfg Type 4

// ItemDic maps an item id to the amount asked for.
MsgGMGetItem Items(std::map<int, int> items) {
    MsgGMGetItem request;
    request.ItemDic = std::move(items);
    return request;
}

MsgGMAddFaBao Treasures(std::map<int, int> items) {
    MsgGMAddFaBao request;
    request.ItemDic = std::move(items);
    return request;
}

class DeveloperHandlersTest : public tasks_test::TasksTest {
protected:
    // Starts the service with the developer switch on, so the requests are honoured without is_dev
    // being set on the account.
    void AsDeveloper() {
        ServerSettings settings;
        settings.Developer = true;
        Start(settings);
    }
    std::int64_t Level() { return Number("SELECT level FROM character WHERE id = ?"); }
    std::int64_t ZhiWu() { return Number("SELECT zhiwu FROM character WHERE id = ?"); }
};

TEST_F(DeveloperHandlersTest, GivenAPlayerAccount_ThenEveryDeveloperMessageFailsAndIsAudited) {
    EXPECT_EQ(Ask(Items({{10010001, 100}}))->Result, Result::Failed);
    EXPECT_EQ(Ask(Treasures({{kTreasure, 1}}))->Result, Result::Failed);
    EXPECT_EQ(Ask(MsgGMUpLevel{})->Result, Result::Failed);
    EXPECT_EQ(Ask(MsgGMUpZhiWu{})->Result, Result::Failed);
    // A failed reply is not enough; the stored state has to be unchanged as well.
    EXPECT_EQ(Held(10010001), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM fabao WHERE cid = ?"), 0);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(ZhiWu(), 1);
    std::vector<std::string> audited;
    // Ordered by id, so the audit rows must name the four messages in the order in which they were
    // sent above.
    h->Peek().Query("SELECT detail FROM audit WHERE kind = 'developer_refused' AND cid = ? ORDER BY id", {cid},
                    [&](const SqlRow& row) { audited.push_back(row.Text(0)); });
    EXPECT_EQ(audited, (std::vector<std::string>{"MsgGMGetItem", "MsgGMAddFaBao", "MsgGMUpLevel", "MsgGMUpZhiWu"}));
}

TEST_F(DeveloperHandlersTest, GivenADeveloperAccount_ThenItemsAreGrantedExactlyAndBadListsAreRefused) {
    // Sets only the flag on the account and leaves the server's switch off, so this covers the
    // other way to be let in.
    Run("UPDATE account SET is_dev = 1 WHERE id = (SELECT account_id FROM character WHERE id = ?)");
    EXPECT_EQ(Ask(Items({{10010001, 100}, {10030001, 7}}))->Result, Result::Success);
    EXPECT_EQ(Held(10010001), 100);
    EXPECT_EQ(Held(10030001), 7);
    std::map<int, int> tooMany;
    // Makes a list of 33 entries, ids 10010001 to 10010033, with one of each.
    for (int i = 0; i < 33; ++i) tooMany[10010001 + i] = 1;
    // Each list breaks a rule: empty, equipment, a treasure, an id not in the tables, an amount of
    // zero, an amount over a million, and too many entries.
    const std::vector<std::map<int, int>> refused = {
        {},
        {{kWeapon, 1}},  // the client would count a piece as a plain item
        {{kTreasure, 1}},
        {{99999999, 1}},
        {{10010001, 0}},
        {{10010001, 1'000'001}},
        tooMany,
    };
    for (const auto& items : refused) EXPECT_EQ(Ask(Items(items))->Result, Result::Failed) << items.size();
    EXPECT_EQ(Held(10010001), 100);
    // The one row belongs to the grant that succeeded; the refused lists leave none of this kind.
    EXPECT_EQ(Number("SELECT count(*) FROM audit WHERE kind = 'developer' AND cid = ?"), 1);
}

TEST_F(DeveloperHandlersTest, GivenTheDeveloperSwitch_ThenLevelAndRankRiseByOneUpToTheirTopsAndTreasuresAreMade) {
    AsDeveloper();
    EXPECT_EQ(Ask(MsgGMUpLevel{})->Result, Result::Success);
    EXPECT_EQ(Level(), 2);
    // Jumps straight to the top level, where a further request still succeeds but changes nothing.
    Run("UPDATE character SET level = 72 WHERE id = ?");
    EXPECT_EQ(Ask(MsgGMUpLevel{})->Result, Result::Success) << "the client shows its highest-realm tip";
    EXPECT_EQ(Level(), 72);

    // A new character starts at 1, so five requests lead through 2 to 6. The sixth, after the
    // loop, succeeds and leaves it at 6.
    for (int rank = 2; rank <= 6; ++rank) {
        ASSERT_EQ(Ask(MsgGMUpZhiWu{})->Result, Result::Success);
        EXPECT_EQ(ZhiWu(), rank);
    }
    EXPECT_EQ(Ask(MsgGMUpZhiWu{})->Result, Result::Success);
    EXPECT_EQ(ZhiWu(), 6);

    // An amount of 2 makes two separate treasures with indexes 1 and 2, not one entry with a
    // count.
    const auto made = Ask(Treasures({{kTreasure, 2}}));
    ASSERT_EQ(made->Result, Result::Success);
    ASSERT_EQ(made->FaBaoDataList.size(), 2u);
    EXPECT_EQ(made->FaBaoDataList[0].ItemID, kTreasure);
    EXPECT_EQ(made->FaBaoDataList[0].Index, 1);
    EXPECT_EQ(made->FaBaoDataList[1].Index, 2);
    EXPECT_EQ(Number("SELECT count(*) FROM fabao WHERE cid = ?"), 2);
    // A weapon, a plain item, an empty list and 101 pieces are all refused, and the count below
    // stays at the two made before.
    for (const auto& items : std::vector<std::map<int, int>>{{{kWeapon, 1}}, {{10010001, 1}}, {}, {{kTreasure, 101}}})
        EXPECT_EQ(Ask(Treasures(items))->Result, Result::Failed);
    EXPECT_EQ(Number("SELECT count(*) FROM fabao WHERE cid = ?"), 2);
}

}  // namespace
