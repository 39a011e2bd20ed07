// Using items: energy without a cap, satiety down to 0, gifts from an item
// list or a random group, and the refusals that take nothing.
#include <gtest/gtest.h>

#include <memory>

#include "server/game/ServerTables.h"
#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

// The service reads a gift's content from the item table, so each fixture here starts it with its
// own edited copy of the shipped tables. ItemUseTest covers plain pills and refusals, GiftListTest
// a fixed list of items, and GiftGroupTest a random group. The tests give items directly, use them
// by request, and compare the reply and the stored rows with the expected amounts.
constexpr int kJingLiDan = 20400011;  // +20 energy
constexpr int kXiaoShiWan = 20400021; // -10 satiety
constexpr int kLiBao = 20600011;      // a gift
constexpr int kQianKunDai = 20500011; // opened at the forge, not used from the bag

MsgUseItem Use(int itemId, int count) {
    MsgUseItem request;
    request.UseItemID = itemId;
    request.UseCount = count;
    return request;
}

/// The shipped tables with the gift item's UseParameter set to parameter.
std::unique_ptr<ConfigTables> TablesWithGift(const std::string& parameter) {
    // A fresh copy is loaded on each call, so the edit cannot reach the shared shipped tables. A
    // load failure throws, which means the result is never null.
    std::string error;
    auto tables = LoadServerTables(server_test::ContentDir(), error);
    if (!tables) throw std::runtime_error(error);
    for (::ItemCfg& item : tables->ItemCfg)
        if (item.ID == kLiBao) item.UseParameter = parameter;
    return tables;
}

// The gift names nothing here, a content fault the shipped tables no longer have.
class ItemUseTest : public EstateTest {
protected:
    // The tables are assigned inside the base initializer because the base needs them before any
    // ordinary member of this class exists. Being static, they also outlive the service that was
    // given a reference to them.
    ItemUseTest() : EstateTest({}, *(tables = TablesWithGift(""))) {}
    static inline std::unique_ptr<ConfigTables> tables;
};

TEST_F(ItemUseTest, GivenEnergyAndSatietyPills_WhenUsed_ThenTheEffectIsTheCountTimesTheAmount) {
    const Player p = NewPlayer();
    Give(p, kJingLiDan, 10);
    Give(p, kXiaoShiWan, 5);
    SetCharacter(p, "energy = 95, baoshidu = 35");
    ASSERT_EQ(h.Ask(p.Session, Use(kJingLiDan, 3))->Result, Result::Success);
    // 95 + 3 x 20 = 155.
    EXPECT_EQ(Character(p).Energy, 155) << "no cap";
    EXPECT_EQ(Held(p, kJingLiDan), 7);
    ASSERT_EQ(h.Ask(p.Session, Use(kXiaoShiWan, 2))->Result, Result::Success);
    EXPECT_EQ(Character(p).BaoShiDu, 15);
    ASSERT_EQ(h.Ask(p.Session, Use(kXiaoShiWan, 3))->Result, Result::Success);
    // 15 - 3 x 10 would be -15. The value stops at 0 and all 3 pills are still spent.
    EXPECT_EQ(Character(p).BaoShiDu, 0) << "not below 0";
    EXPECT_EQ(Held(p, kXiaoShiWan), 0);
}

TEST_F(ItemUseTest, GivenRefusedUses_ThenNothingIsTaken) {
    const Player p = NewPlayer();
    Give(p, kJingLiDan, 2);
    Give(p, kQianKunDai, 1);
    Give(p, kLiBao, 1);
    // Taken after the seeding and compared after the loop, so a change made by any of the refused
    // uses would show.
    const CharacterData before = Character(p);
    const struct {
        const char* why;
        MsgUseItem request;
    } cases[] = {
        {"more than held", Use(kJingLiDan, 3)},
        {"a count of 0", Use(kJingLiDan, 0)},
        {"no use button", Use(kQianKunDai, 1)},
        {"no such item", Use(99, 1)},
        {"a gift that names nothing", Use(kLiBao, 1)},
    };
    for (const auto& c : cases) {
        const auto reply = h.Ask(p.Session, c.request);
        // Stops the test before a missing reply is dereferenced on the next line.
        ASSERT_TRUE(reply) << c.why;
        EXPECT_EQ(reply->Result, Result::Failed) << c.why;
    }
    EXPECT_EQ(Character(p), before);
    EXPECT_EQ(Held(p, kJingLiDan), 2);
    EXPECT_EQ(Held(p, kLiBao), 1);
}

class GiftListTest : public EstateTest {
protected:
    // Pairs are item_count, separated by semicolons. Using 2 gifts gives 2 x 100 = 200 of the
    // first item and 2 x 2 = 4 of the second.
    GiftListTest() : EstateTest({}, *(tables = TablesWithGift("10010001_100;20400011_2"))) {}
    static inline std::unique_ptr<ConfigTables> tables;
};

TEST_F(GiftListTest, GivenAGiftOfAnItemList_WhenUsed_ThenEachPairTimesTheCountIsGivenAndListed) {
    const Player p = NewPlayer();
    Give(p, kLiBao, 3);
    const auto reply = h.Ask(p.Session, Use(kLiBao, 2));
    ASSERT_EQ(reply->Result, Result::Success);
    ASSERT_TRUE(reply->ItemList);
    // The whole map is compared, so an extra item in the reply would fail too.
    EXPECT_EQ(reply->ItemList->Items, (std::map<int, int>{{10010001, 200}, {kJingLiDan, 4}}));
    EXPECT_EQ(Held(p, 10010001), 200);
    EXPECT_EQ(Held(p, kJingLiDan), 4);
    EXPECT_EQ(Held(p, kLiBao), 1);
}

class GiftGroupTest : public EstateTest {
protected:
    GiftGroupTest() : EstateTest({}, *(tables = TablesWithGift("QKDR01"))) {}
    static inline std::unique_ptr<ConfigTables> tables;
};

TEST_F(GiftGroupTest, GivenAGiftOfARandomGroup_WhenUsed_ThenWhatWasRolledIsGivenAndListed) {
    const Player p = NewPlayer();
    Give(p, kLiBao, 5);
    const auto reply = h.Ask(p.Session, Use(kLiBao, 5));
    ASSERT_EQ(reply->Result, Result::Success);
    ASSERT_TRUE(reply->ItemList);
    // The roll is random, so the reply itself supplies the expected counts. The match also relies
    // on the character holding none of these items beforehand.
    for (const auto& [itemId, count] : reply->ItemList->Items) EXPECT_EQ(Held(p, itemId), count) << itemId;
    // Equipment is looked up by its index; at() throws if a listed piece was not stored.
    for (const EquipData& piece : reply->ItemList->EquipDatas)
        EXPECT_EQ(LoadEquips(Db(), p.Id).at(piece.Index), piece);
    EXPECT_EQ(Held(p, kLiBao), 0);
}

}  // namespace
