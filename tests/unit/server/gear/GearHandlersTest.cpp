// Equipment, treasures, forging, spirit bags and loadout plans through the
// game service: the stored rows after each request are what the client's own
// copy becomes on the same reply.
#include <gtest/gtest.h>

#include <string>

#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::ServiceHarness;

namespace {

// Plays a new character's gear requests through the service and reads the stored rows back after
// them. The starter items fix which piece or treasure has which index, and the tests name them by
// that number. Ask returns just the result, while h.Ask is used where the rest of the reply
// matters. State builds up within a test, so the order of requests and table cases counts. The
// plan tests at the end share this setup and first ask for a dungeon's data, whose record holds
// the loadout plans.
constexpr int kStone = 10010001;    // spirit stones
constexpr int kIron = 10050001;     // forging and upgrade material
constexpr int kBag = 20500011;      // a spirit bag
constexpr int kSeal = 20100061;     // the bag's seal-breaking stone
// Starter pieces, granted in item order: swords 1-3, bow 4 (weapons, grade 1), a grade-2 sword 5 needing
// realm 10, armour 6. Treasures: 1 feijian, 2 leihuo, 3 feijian, 4 husheng.
ServerSettings GearSettings() {
    ServerSettings settings;
    // Adding a piece or treasure here shifts the indexes of those granted after it. The 1000
    // stones and 20 iron are the starting point of the cost sums below.
    settings.Character.StarterItems = {{40111001, 3}, {40112002, 1}, {40121003, 1}, {40211001, 1},
                                       {50100011, 1}, {50100021, 1}, {50100055, 1}, {50200011, 1},
                                       {kStone, 1000}, {kIron, 20},  {kBag, 3},     {kSeal, 3}};
    return settings;
}

// Fits the requests that name one piece or treasure by Index, including the plan requests, which
// InPlan then completes.
template <class M>
M Indexed(int index) {
    M request;
    request.Index = index;
    return request;
}

class GearHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = h.Register("smith");
        MsgCreateCharacter create;
        create.CharacterName = "铁匠";
        create.Sex = true;
        ASSERT_TRUE(h.Ask(session, create)->Result);
        // The database is new and holds this one character, so the query needs no condition.
        cid = db.QueryInt("SELECT id FROM character").value();
    }
    template <class M>
    Result Ask(const M& request) {
        const auto reply = h.Ask(session, request);
        // Throws because gtest's fatal assertions cannot be used in a function that returns a
        // value. The exception still ends the test before the null reply is read.
        if (!reply) throw std::runtime_error("no reply");
        return reply->Result;
    }
    // Loads the rows again on every call, so it shows the state after the latest request. at()
    // throws if the piece is gone, which is why a resolved piece cannot be read this way.
    EquipData Piece(int index) { return LoadEquips(db, cid).at(index); }
    FaBaoData Treasure(int index) { return LoadFaBaos(db, cid).at(index); }
    std::int64_t Held(int item) { return HeldCount(db, cid, item); }
    // The statement must have two placeholders, the character id first and the index second.
    void Set(const std::string& sql, int index) { db.Execute(sql, {cid, std::int64_t{index}}); }

    ServiceHarness h{GearSettings()};
    // Opened from the harness, so h has to be declared before it. Tests use it both to check rows
    // and to set up states directly.
    SqliteDatabase db = h.Peek();
    std::uint64_t session = 0;
    std::int64_t cid = 0;
};

TEST_F(GearHandlersTest, GivenPiecesOfOneSlot_WhenDressedChangedAndTakenOff_ThenOnePieceIsWornAtATime) {
    EXPECT_EQ(Ask(Indexed<MsgDressEquip>(1)), Result::Success);
    EXPECT_EQ(Piece(1).EquipBoundState, BoundState::InUse);
    EXPECT_FALSE(Piece(1).NewItem);
    // Pieces 1 and 2 are both swords. Dressing never pushes out a worn piece; that takes a change
    // request.
    EXPECT_EQ(Ask(Indexed<MsgDressEquip>(2)), Result::Failed) << "the weapon slot is taken";
    EXPECT_EQ(Ask(Indexed<MsgDressEquip>(6)), Result::Success) << "armour is another slot";

    // A bow may replace a sword because both fill the weapon slot.
    MsgChangeEquip change;
    change.OldIndex = 1;
    change.NewIndex = 4;
    const auto reply = h.Ask(session, change);
    EXPECT_EQ(reply->Result, Result::Success);
    EXPECT_EQ(reply->OldIndex, 1);
    EXPECT_EQ(reply->NewIndex, 4);
    // Taking a piece off does not make it unbound again; it goes from InUse back to Bound.
    EXPECT_EQ(Piece(1).EquipBoundState, BoundState::Bound);
    EXPECT_EQ(Piece(4).EquipBoundState, BoundState::InUse);

    change.OldIndex = 4;
    change.NewIndex = 6;
    EXPECT_EQ(Ask(change), Result::Failed) << "armour cannot replace a weapon";
    // Still names the worn bow 4 as the old piece, so the sword's realm need is what refuses the
    // change.
    change.NewIndex = 5;
    EXPECT_EQ(Ask(change), Result::Failed) << "the grade-2 sword needs realm 10";

    EXPECT_EQ(Ask(Indexed<MsgUnfixEquip>(4)), Result::Success);
    EXPECT_EQ(Piece(4).EquipBoundState, BoundState::Bound);
    EXPECT_EQ(Ask(Indexed<MsgUnfixEquip>(4)), Result::Failed) << "no longer worn";
    EXPECT_EQ(Ask(Indexed<MsgDressEquip>(99)), Result::Failed) << "not owned";
    // Asked through the harness this time, because Ask drops everything but the result.
    EXPECT_EQ(h.Ask(session, Indexed<MsgDressEquip>(99))->Index, 99) << "a failure echoes the index";
}

TEST_F(GearHandlersTest, GivenAPiece_WhenLockedTwiceAndLookedAt_ThenTheLockFlipsBackAndTheMarkClears) {
    EXPECT_EQ(Ask(Indexed<MsgLockEquip>(2)), Result::Success);
    EXPECT_TRUE(Piece(2).LockState);
    // The same request locks and unlocks; there is no separate one for unlocking.
    EXPECT_EQ(Ask(Indexed<MsgLockEquip>(2)), Result::Success);
    EXPECT_FALSE(Piece(2).LockState);
    EXPECT_EQ(Ask(Indexed<MsgClickNewEquip>(2)), Result::Success);
    EXPECT_FALSE(Piece(2).NewItem);
    EXPECT_EQ(Ask(Indexed<MsgLockFaBao>(1)), Result::Success);
    EXPECT_TRUE(Treasure(1).LockState);
    EXPECT_EQ(Ask(Indexed<MsgClickNewFaBao>(1)), Result::Success);
    EXPECT_FALSE(Treasure(1).NewItem);
    EXPECT_EQ(Ask(Indexed<MsgLockEquip>(42)), Result::Failed);
    EXPECT_EQ(Ask(Indexed<MsgClickNewFaBao>(42)), Result::Failed);
}

TEST_F(GearHandlersTest, GivenAPiece_WhenUpgraded_ThenItsRowsCostIsTakenUntilTheTopLevel) {
    EXPECT_EQ(Ask(Indexed<MsgUpEquipLevel>(1)), Result::Success);
    EXPECT_EQ(Piece(1).Level, 2);
    EXPECT_EQ(Held(kStone), 1000 - 50);  // the level-1 row: 10010001_50;10050001_1
    EXPECT_EQ(Held(kIron), 20 - 1);

    // Leaves 10 stones against a cost of 100 while 19 iron remain, so the refusal can be checked
    // for taking part of the price.
    db.Execute("UPDATE item SET num = 10 WHERE cid = ? AND item_id = ?", {cid, std::int64_t{kStone}});
    EXPECT_EQ(Ask(Indexed<MsgUpEquipLevel>(1)), Result::Failed) << "the level-2 row asks 100 stones";
    EXPECT_EQ(Piece(1).Level, 2);
    EXPECT_EQ(Held(kIron), 19) << "a refused upgrade takes nothing";

    Set("UPDATE equip SET level = 20 WHERE cid = ? AND idx = ?", 2);
    EXPECT_EQ(Ask(Indexed<MsgUpEquipLevel>(2)), Result::Failed);
}

TEST_F(GearHandlersTest, GivenTreasures_WhenWorn_ThenPositionsAndKindsStayUnique) {
    struct Case {
        const char* what;
        int index;
        int position;
        Result result;
    };
    // The cases run in order on the same character. The first puts treasure 1 at position 0, which
    // is why treasure 3 of the same kind and then position 0 are refused. Positions run from 0 to
    // 5: -1 and 6 fail and 5 works.
    const Case cases[] = {
        {"a free position", 1, 0, Result::Success},
        {"the same kind elsewhere", 3, 1, Result::Failed},
        {"a taken position", 2, 0, Result::Failed},
        {"past the last position", 2, 6, Result::Failed},
        {"a negative position", 2, -1, Result::Failed},
        {"worn already", 1, 1, Result::Failed},
        {"another kind", 2, 5, Result::Success},
    };
    for (const Case& c : cases) {
        MsgDressFaBao dress;
        dress.Index = c.index;
        dress.DressPosition = c.position;
        EXPECT_EQ(Ask(dress), c.result) << c.what;
    }
    EXPECT_EQ(Treasure(2).UseIndex, 5);
    EXPECT_EQ(Treasure(2).BoundState, BoundState::InUse);

    MsgChangeFaBao change;
    // Treasure 3 shares its kind with treasure 1 and was refused beside it above. As a replacement
    // it is fine, since the old one leaves in the same request.
    change.OldIndex = 1;
    change.NewIndex = 3;
    change.DressPosition = 1;
    // Treasure 1 sits at position 0, so a request that names position 1 does not match the stored
    // state.
    EXPECT_EQ(Ask(change), Result::Failed) << "the old one is not at that position";
    change.DressPosition = 0;
    EXPECT_EQ(Ask(change), Result::Success) << "a treasure of the same kind replaces it at its own position";
    EXPECT_EQ(Treasure(1).BoundState, BoundState::Bound);
    EXPECT_EQ(Treasure(3).BoundState, BoundState::InUse);
    // The new treasure takes over the old one's position instead of choosing one.
    EXPECT_EQ(Treasure(3).UseIndex, 0);
    EXPECT_FALSE(Treasure(3).NewItem);

    EXPECT_EQ(Ask(Indexed<MsgUnfixFaBao>(3)), Result::Success);
    EXPECT_EQ(Treasure(3).BoundState, BoundState::Bound);
    EXPECT_EQ(Ask(Indexed<MsgUnfixFaBao>(3)), Result::Failed);
}

TEST_F(GearHandlersTest, GivenLitFireSources_WhenForging_ThenMaterialsBecomePiecesWithinTheTier) {
    // The family with res_type 3 sets the tier that may be forged. At position 1, row 1 is allowed
    // and row 11 is not.
    db.Execute("UPDATE plot SET current_unlock_position = 1 WHERE cid = ? AND res_type = 3", {cid});
    MsgDuanZaoEquip forge;
    // A count of 0 is accepted beside a real order and yields nothing. An order made up of zeros
    // alone is refused further down.
    forge.DuanZaoEquipDic = {{1, 2}, {2, 0}};  // two swords (10050001_3;10010001_100 each), no bow
    const auto reply = h.Ask(session, forge);
    ASSERT_EQ(reply->Result, Result::Success);
    ASSERT_EQ(reply->EquipDataList.size(), 2u);
    for (const EquipData& piece : reply->EquipDataList) {
        EXPECT_EQ(piece.ItemID, 40111001);
        // The piece in the reply must equal the stored row in full, index included, because the
        // client keeps what the reply says.
        EXPECT_EQ(Piece(piece.Index), piece);
    }
    // Two swords at 3 iron and 100 stones each cost 6 iron and 200 stones.
    EXPECT_EQ(Held(kIron), 20 - 6);
    EXPECT_EQ(Held(kStone), 1000 - 200);

    struct Case {
        const char* what;
        std::map<int, int> order;
    };
    // After the first forging 14 iron are left. Five swords need 15, so they fail for iron
    // although 800 stones would cover the 500 asked.
    const Case cases[] = {
        {"a tier above the lit sources", {{11, 1}}},
        {"nothing", {{1, 0}}},
        {"an unknown row", {{999, 1}}},
        {"a negative count", {{1, -1}}},
        {"more than the materials", {{1, 5}}},
        {"more than a hundred pieces", {{1, 101}}},
    };
    for (const Case& c : cases) {
        forge.DuanZaoEquipDic = c.order;
        EXPECT_EQ(Ask(forge), Result::Failed) << c.what;
    }
    EXPECT_EQ(Held(kIron), 14) << "refused forgings take nothing";
    // Six starter pieces and the two forged ones; the refused orders added none.
    EXPECT_EQ(LoadEquips(db, cid).size(), 8u);
}

TEST_F(GearHandlersTest, GivenPiecesInAPlan_WhenResolved_ThenTheyGiveTheirHarvestAndLeaveThePlan) {
    // Asks for the dungeon first, as the plan request below works on its record.
    ASSERT_TRUE(h.Ask(session, [] { MsgGetFuBenData r; r.FuBenID = "FB01"; return r; }()));
    MsgDressFuBenEquip plan;
    plan.EquipIndex = 2;
    plan.FuBenID = "FB01";
    plan.HardLevel = 1;
    ASSERT_EQ(Ask(plan), Result::Success);

    MsgResolveEquip resolve;
    // Pieces are listed under their item id, and 2 and 3 are both swords of this id. Piece reads
    // their current rows, so the request carries the data as stored.
    resolve.ResolveEquipDic[40111001] = {Piece(2), Piece(3)};
    const auto reply = h.Ask(session, resolve);
    ASSERT_EQ(reply->Result, Result::Success);
    // Two swords give 4 iron and 100 stones together, which brings the bag from 20 to 24 and from
    // 1000 to 1100.
    EXPECT_EQ(reply->ResolveHarvestDic, (std::map<int, int>{{kIron, 4}, {kStone, 100}}));
    EXPECT_EQ(Held(kIron), 24);
    EXPECT_EQ(Held(kStone), 1100);
    EXPECT_EQ(LoadEquips(db, cid).count(2), 0u);
    // Piece 2 was in the plan. Leaving it there would keep an index for which no piece exists any
    // more.
    EXPECT_TRUE(LoadFuBen(db, cid, "FB01", 0)->FangAnItemList.at(1).at(0).FangAnByEquip.empty());

    // Locks piece 1 and marks bow 4 as worn directly in the rows, so both refusals can be tried
    // without further requests.
    Set("UPDATE equip SET locked = 1 WHERE cid = ? AND idx = ?", 1);
    Set("UPDATE equip SET bound_state = 2 WHERE cid = ? AND idx = ?", 4);
    struct Case {
        const char* what;
        std::map<int, std::vector<EquipData>> listed;
    };
    // The armour is filed under the swords' id to show that the listed id has to match. The piece
    // resolved already is built by hand, because its row is gone and Piece(2) would throw.
    const Case cases[] = {
        {"locked", {{40111001, {Piece(1)}}}},
        {"worn", {{40112002, {Piece(4)}}}},
        {"under another item id", {{40111001, {Piece(6)}}}},
        {"resolved already", {{40111001, {[] { EquipData e; e.Index = 2; e.ItemID = 40111001; return e; }()}}}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        resolve.ResolveEquipDic = c.listed;
        EXPECT_EQ(Ask(resolve), Result::Failed) << c.what;
    }
    // Six starter pieces less the two resolved ones.
    EXPECT_EQ(LoadEquips(db, cid).size(), 4u);
}

TEST_F(GearHandlersTest, GivenBagsAndSeals_WhenOpened_ThenBothArePaidAndTheRollIsStored) {
    // The roll may hold stones too, so the count before opening is needed to check what was added.
    const std::int64_t stonesBefore = Held(kStone);
    MsgUnlockQianKunDai open;
    open.UseItemID = kBag;
    open.UseCount = 2;
    const auto reply = h.Ask(session, open);
    ASSERT_EQ(reply->Result, Result::Success);
    ASSERT_TRUE(reply->ItemList.has_value());
    // Two openings take two bags and two seals, one of each per opening, from the three held.
    EXPECT_EQ(Held(kBag), 1);
    EXPECT_EQ(Held(kSeal), 1);
    // What a bag yields is rolled, so the expected amounts come from the reply and are compared
    // with the bag. An item that is not in the roll counts as 0.
    const auto gained = [&](int item) {
        const auto found = reply->ItemList->Items.find(item);
        return found == reply->ItemList->Items.end() ? 0 : found->second;
    };
    EXPECT_EQ(Held(kStone), stonesBefore + gained(kStone));
    EXPECT_EQ(Held(kIron), 20 + gained(kIron));

    struct Case {
        const char* what;
        int item;
        int count;
    };
    // One bag and one seal are left at this point, so asking for 2 or 3 is more than can be paid.
    const Case cases[] = {
        {"more seals than held", kBag, 2},
        {"no bag", kBag, 0},
        {"not a bag", kStone, 1},
        {"more bags than held", kBag, 3},
    };
    for (const Case& c : cases) {
        open.UseItemID = c.item;
        open.UseCount = c.count;
        EXPECT_EQ(Ask(open), Result::Failed) << c.what;
    }
    EXPECT_EQ(Held(kBag), 1);
}

class GearPlanTest : public GearHandlersTest {
protected:
    // The base setup comes first because it creates the session and character that this request
    // needs. Afterwards FB01 has a stored record, which Plan relies on.
    void SetUp() override {
        GearHandlersTest::SetUp();
        MsgGetFuBenData get;
        get.FuBenID = "FB01";
        ASSERT_EQ(Ask(get), Result::Success);
    }
    // Looks a plan up by difficulty, then by its index within that difficulty. Either one missing
    // throws and fails the test.
    FangAnItem Plan(int hard, int index) { return LoadFuBen(db, cid, "FB01", 0)->FangAnItemList.at(hard).at(index); }
    template <class M>
    M InPlan(M request, int hard = 1, int plan = 0) {
        request.FuBenID = "FB01";
        request.HardLevel = hard;
        request.FangAnIndex = plan;
        return request;
    }
};

TEST_F(GearPlanTest, GivenADifficulty_WhenPlansAreAdded_ThenItHoldsFiveAtMost) {
    MsgAddFuBenFangAn add;
    add.FuBenID = "FB01";
    add.HardLevel = 1;
    // One plan exists from the start, so four additions, i = 1 to 4, bring it to five and the next
    // is refused.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Ask(add), Result::Success);
    EXPECT_EQ(Ask(add), Result::Failed);
    EXPECT_EQ(LoadFuBen(db, cid, "FB01", 0)->FangAnItemList.at(1).size(), 5u);
    // Plans are numbered from 0, so the fifth has index 4, both as its place in the list and as
    // its own Index.
    EXPECT_EQ(Plan(1, 4).Index, 4);
    add.HardLevel = 2;
    EXPECT_EQ(Ask(add), Result::Failed) << "difficulty 2 is locked";
    add.FuBenID = "FB99";
    EXPECT_EQ(Ask(add), Result::Failed);
}

TEST_F(GearPlanTest, GivenAPlan_WhenEquipmentIsPutInSwappedAndTakenOut_ThenThePlanFollowsTheClientsOrder) {
    MsgDressFuBenEquip dress = InPlan(MsgDressFuBenEquip{});
    dress.EquipIndex = 99;
    EXPECT_EQ(Ask(dress), Result::Failed) << "not owned";
    dress.EquipIndex = 1;
    EXPECT_EQ(Ask(dress), Result::Success);
    // Putting a piece into a plan binds it and clears the new mark, but does not count as wearing
    // it.
    EXPECT_EQ(Piece(1).EquipBoundState, BoundState::Bound);
    EXPECT_FALSE(Piece(1).NewItem);
    EXPECT_EQ(Ask(dress), Result::Failed) << "already in the plan";
    // Bow 4 and sword 1 share the weapon slot, and a plan keeps to one piece per slot just as the
    // character does.
    dress.EquipIndex = 4;
    EXPECT_EQ(Ask(dress), Result::Failed) << "the plan's weapon slot is taken";
    dress.EquipIndex = 6;
    EXPECT_EQ(Ask(dress), Result::Success);
    dress.EquipIndex = 5;
    EXPECT_EQ(Ask(dress), Result::Failed) << "grade 2 is above the difficulty's limit";
    // The list keeps the order in which pieces went in, and the refused ones left no trace.
    EXPECT_EQ(Plan(1, 0).FangAnByEquip, (std::vector<int>{1, 6}));

    MsgChangeFuBenEquip change = InPlan(MsgChangeFuBenEquip{});
    change.OldIndex = 1;
    change.NewIndex = 6;
    EXPECT_EQ(Ask(change), Result::Failed) << "already in the plan";
    change.NewIndex = 4;
    const auto reply = h.Ask(session, change);
    EXPECT_EQ(reply->Result, Result::Success);
    EXPECT_EQ(reply->NewIndex, 4);
    // A change removes the old piece and appends the new one: {1, 6} without 1 is {6}, and adding
    // 4 gives {6, 4}. Writing 4 into the old place would give {4, 6} and differ from the client's
    // copy.
    EXPECT_EQ(Plan(1, 0).FangAnByEquip, (std::vector<int>{6, 4}));
    EXPECT_FALSE(Piece(4).NewItem);

    EXPECT_EQ(Ask(InPlan(Indexed<MsgUnfixFuBenEquip>(6))), Result::Success);
    EXPECT_EQ(Ask(InPlan(Indexed<MsgUnfixFuBenEquip>(6))), Result::Failed);
    // Piece 4 is in plan 0, so the plan index is the wrong part of this request.
    EXPECT_EQ(Ask(InPlan(Indexed<MsgUnfixFuBenEquip>(4), 1, 1)), Result::Failed) << "there is no plan 1";
    EXPECT_EQ(Plan(1, 0).FangAnByEquip, (std::vector<int>{4}));
    EXPECT_EQ(Piece(4).EquipBoundState, BoundState::Bound) << "taking it out of a plan keeps it bound";
}

TEST_F(GearPlanTest, GivenAPlan_WhenTreasuresArePutIn_ThenItsSlotsAndKindsAreKept) {
    // Marks treasure 4 as worn at position 0 of the character, to show that wearing and planning
    // do not block each other.
    Set("UPDATE fabao SET bound_state = 2, use_index = 0 WHERE cid = ? AND idx = ?", 4);
    struct Case {
        const char* what;
        int index;
        int position;
        Result result;
    };
    // These cases build on one another as well. Difficulty 1 offers positions 0 and 1, treasure 1
    // takes the first, and the refusals of treasures 2 and 3 follow from that.
    const Case cases[] = {
        {"a free position", 1, 0, Result::Success},
        {"beyond the difficulty's two", 2, 2, Result::Failed},
        {"the same kind", 3, 1, Result::Failed},
        {"a taken position", 2, 0, Result::Failed},
        {"worn by the character too", 4, 1, Result::Success},
    };
    for (const Case& c : cases) {
        MsgDressFuBenFaBao dress = InPlan(Indexed<MsgDressFuBenFaBao>(c.index));
        dress.DressPosition = c.position;
        EXPECT_EQ(Ask(dress), c.result) << c.what;
    }
    // Maps a treasure's index to its position in the plan. Treasure 4 is at 1 here although the
    // character wears it at 0.
    EXPECT_EQ(Plan(1, 0).FangAnByFaBaoDic, (std::map<int, int>{{1, 0}, {4, 1}}));
    EXPECT_EQ(Treasure(1).BoundState, BoundState::Bound);
    EXPECT_EQ(Treasure(4).BoundState, BoundState::InUse) << "a worn treasure stays worn";

    MsgChangeFuBenFaBao change = InPlan(MsgChangeFuBenFaBao{});
    change.OldIndex = 1;
    change.NewIndex = 3;
    // Position 1 belongs to treasure 4, so treasure 1 is not found there and nothing is replaced.
    change.DressPosition = 1;
    EXPECT_EQ(Ask(change), Result::Failed) << "the old one is not at that position";
    change.DressPosition = 0;
    EXPECT_EQ(Ask(change), Result::Success);
    // Treasure 3 inherits position 0 from treasure 1, and the entry of treasure 4 is untouched.
    EXPECT_EQ(Plan(1, 0).FangAnByFaBaoDic, (std::map<int, int>{{3, 0}, {4, 1}}));

    EXPECT_EQ(Ask(InPlan(Indexed<MsgUnfixFuBenFaBao>(4))), Result::Success);
    // The first request removed treasure 4 from the plan, so repeating it finds nothing to take
    // out.
    EXPECT_EQ(Ask(InPlan(Indexed<MsgUnfixFuBenFaBao>(4))), Result::Failed);
    EXPECT_EQ(Plan(1, 0).FangAnByFaBaoDic, (std::map<int, int>{{3, 0}}));
}

}  // namespace
