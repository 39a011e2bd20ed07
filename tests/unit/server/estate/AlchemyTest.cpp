// Alchemy: a known recipe in an open room turns materials and energy into
// pills, every batch yielding one of the recipe's listed amounts; refusals
// take nothing.
#include <gtest/gtest.h>

#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

// Each test seeds a fresh character's items and fields straight into the database, sends
// MsgLianDan requests through the service and reads the stored rows back, so the reply and the
// lasting state are checked separately. Refine builds the request and Alchemist gives the stock of
// 100 of each material that the expected remainders are counted from.
constexpr int kHerb = 10030001;
constexpr int kWood = 10040001;
constexpr int kJuQiDan = 20200011;
// Recipe 1 (a starter recipe): 5 herbs and 2 wood and 5 energy a batch, yields 1, 2 or 3 聚气丹.
constexpr int kJuQiRecipe = 1;

MsgLianDan Refine(int recipe, int batches) {
    MsgLianDan request;
    request.PeiFangID = recipe;
    request.LianDanCount = batches;
    return request;
}

class AlchemyTest : public EstateTest {
protected:
    Player Alchemist() {
        const Player p = NewPlayer();
        Give(p, kHerb, 100);
        Give(p, kWood, 100);
        return p;
    }
};

TEST_F(AlchemyTest, GivenMaterialsAndEnergy_WhenRefining_ThenTheStoreChangesAsTheClientMirrorsIt) {
    const Player p = Alchemist();
    const CharacterData before = Character(p);
    const auto reply = h.Ask(p.Session, Refine(kJuQiRecipe, 3));
    ASSERT_EQ(reply->Result, Result::Success);
    ASSERT_EQ(reply->DanyaoDic.size(), 1u);
    // The reply's total is random, so it is bounded here and then used as the expected stored
    // count: 3 batches of 1 to 3 pills make 3 to 9.
    const int made = reply->DanyaoDic.at(kJuQiDan);
    EXPECT_GE(made, 3);
    EXPECT_LE(made, 9);
    EXPECT_EQ(Held(p, kJuQiDan), made);
    // 3 batches take 3 x 5 = 15 herbs and 3 x 2 = 6 wood from the 100 of each.
    EXPECT_EQ(Held(p, kHerb), 85);
    EXPECT_EQ(Held(p, kWood), 94);
    EXPECT_EQ(Character(p).Energy, before.Energy - 15);
    // The task counter advances by batches, not by pills made.
    EXPECT_EQ(Count("SELECT progress FROM task_counter WHERE cid = ? AND task_type = 102001", p), 3);
}

TEST_F(AlchemyTest, GivenManyBatches_ThenEveryYieldComesFromTheRecipesList) {
    const Player p = NewPlayer();
    Give(p, kHerb, 5 * 999);
    Give(p, kWood, 2 * 999);
    // 999 batches need 4995 energy, so energy does not limit this request.
    SetCharacter(p, "energy = 5000");
    const auto reply = h.Ask(p.Session, Refine(kJuQiRecipe, 999));
    ASSERT_EQ(reply->Result, Result::Success);
    const int made = reply->DanyaoDic.at(kJuQiDan);
    // Both bounds are strict: a total of 999 would mean that every batch yielded 1, and 2997 that
    // every batch yielded 3.
    EXPECT_GT(made, 999) << "not every batch yields 1";
    EXPECT_LT(made, 3 * 999) << "not every batch yields 3";
    EXPECT_EQ(Held(p, kHerb), 0);
}

TEST_F(AlchemyTest, GivenRefusedRefinings_ThenNothingIsTaken) {
    const Player p = Alchemist();
    const struct {
        const char* why;
        MsgLianDan request;
        const char* setup;
    } cases[] = {
        {"no batch", Refine(kJuQiRecipe, 0), nullptr},
        {"too many batches", Refine(kJuQiRecipe, 1000), nullptr},
        {"a recipe not yet known (level 10)", Refine(2, 1), nullptr},
        {"no such recipe", Refine(99, 1), nullptr},
        {"materials for 20 batches only", Refine(kJuQiRecipe, 21), "energy = 1000"},
        {"energy for 2 batches only", Refine(kJuQiRecipe, 3), "energy = 14"},
    };
    // All cases share one character and a setup stays in force for later cases, so each refusal
    // must leave the 100 herbs whole for the next. 21 batches need 105 herbs, and the 1000 energy
    // makes sure that only materials fall short.
    for (const auto& c : cases) {
        if (c.setup) SetCharacter(p, c.setup);
        // Read after the setup, which may have just changed the energy.
        const int energy = Character(p).Energy;
        const auto reply = h.Ask(p.Session, c.request);
        ASSERT_TRUE(reply) << c.why;
        EXPECT_EQ(reply->Result, Result::Failed) << c.why;
        EXPECT_TRUE(reply->DanyaoDic.empty()) << c.why;
        EXPECT_EQ(Character(p).Energy, energy) << c.why;
        EXPECT_EQ(Held(p, kHerb), 100) << c.why;
    }
    EXPECT_EQ(Count("SELECT count(*) FROM task_counter WHERE cid = ?", p), 0);
}

TEST_F(AlchemyTest, GivenTheAlchemyRoomLocked_ThenNothingIsRefinedUntilItOpens) {
    const Player p = Alchemist();
    Db().Execute("UPDATE building SET stage = 0 WHERE cid = ? AND type = 7", {p.Id});
    EXPECT_EQ(h.Ask(p.Session, Refine(kJuQiRecipe, 1))->Result, Result::Failed);
    // The same request succeeds once the stage is 1, which shows that the stage alone caused the
    // refusal.
    Db().Execute("UPDATE building SET stage = 1 WHERE cid = ? AND type = 7", {p.Id});
    EXPECT_EQ(h.Ask(p.Session, Refine(kJuQiRecipe, 1))->Result, Result::Success);
}

}  // namespace
