// Pieces and treasures leaving a player: gone from the bag and from every plan.
#include "server/game/gear/PieceRemoval.h"

#include <gtest/gtest.h>

#include "server/game/player/CharacterStore.h"
#include "tests/unit/server/player/PlayerWorld.h"

using namespace NetWork;

namespace {

// Checks how owned pieces are taken from a character: RemovePieces deletes them from the bag and
// from the stored plans and returns the removed records, while FreeListedPieces only decides
// whether a list of pieces is acceptable. Each test runs on a fresh character whose equip and
// fabao rows are wiped, so the counts start from nothing. Pieces are added through the store's own
// functions, and results are read back with the loads or with plain row counts. SetUp must have
// set cid before PlanHolds or Count is used.
class PieceRemovalTest : public player_test::PlayerWorldTest {
protected:
    void SetUp() override {
        cid = NewCharacter();
        db.Execute("DELETE FROM equip WHERE cid = ?", {cid});
        db.Execute("DELETE FROM fabao WHERE cid = ?", {cid});
    }
    // Puts one piece and one treasure into plan 0 of the dungeon at difficulty 1. INSERT OR IGNORE
    // lets a second call for the same dungeon add to the plan that is already there.
    void PlanHolds(const char* fuben, int equipIdx, int fabaoIdx) {
        db.Execute("INSERT OR IGNORE INTO fangan(cid, fuben_id, hard_level, plan_index) VALUES (?, ?, 1, 0)",
                   {cid, std::string(fuben)});
        // The sequence number is the count of the character's plan pieces so far, over all
        // dungeons, so three calls give 0, 1 and 2 and no two rows share one.
        db.Execute(
            "INSERT INTO fangan_equip(cid, fuben_id, hard_level, plan_index, seq, equip_idx) VALUES (?, ?, 1, 0, "
            "(SELECT COUNT(*) FROM fangan_equip WHERE cid = ?), ?)",
            {cid, std::string(fuben), cid, std::int64_t{equipIdx}});
        db.Execute(
            "INSERT INTO fangan_fabao(cid, fuben_id, hard_level, plan_index, fabao_idx, position) VALUES (?, ?, 1, 0, "
            "?, 0)",
            {cid, std::string(fuben), std::int64_t{fabaoIdx}});
    }
    std::int64_t Count(const char* sql) { return Column(sql, cid); }

    std::int64_t cid = 0;
};

TEST_F(PieceRemovalTest, GivenPiecesInTwoPlans_WhenRemoved_ThenTheyLeaveTheBagAndEveryPlan) {
    const EquipData kept = AddEquipPiece(db, cid, 40111001);
    const EquipData gone = AddEquipPiece(db, cid, 40111001);
    const FaBaoData treasure = AddFaBaoPiece(db, cid, 50100011);
    PlanHolds("1", gone.Index, treasure.Index);
    PlanHolds("2", gone.Index, treasure.Index);
    // The treasure index here belongs to no owned treasure. Its row must survive, which shows that
    // rows are removed by index and that a plan is not emptied as a whole.
    PlanHolds("2", kept.Index, treasure.Index + 100);

    const RemovedPieces removed = RemovePieces(db, cid, {gone.Index}, {treasure.Index});

    ASSERT_EQ(removed.Equips.size(), 1u);
    EXPECT_EQ(removed.Equips[0], gone);
    ASSERT_EQ(removed.FaBaos.size(), 1u);
    EXPECT_EQ(removed.FaBaos[0], treasure);
    EXPECT_EQ(LoadEquips(db, cid).count(gone.Index), 0u);
    EXPECT_EQ(LoadEquips(db, cid).count(kept.Index), 1u);
    EXPECT_TRUE(LoadFaBaos(db, cid).empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM fangan_equip WHERE cid = ?"), 1);  // only the kept piece
    EXPECT_EQ(Count("SELECT COUNT(*) FROM fangan_fabao WHERE cid = ?"), 1);
}

TEST_F(PieceRemovalTest, GivenAPieceNotOwnedOrListedTwice_WhenRemoved_ThenItThrows) {
    const EquipData piece = AddEquipPiece(db, cid, 40111001);
    EXPECT_THROW(RemovePieces(db, cid, {piece.Index + 1}, {}), std::runtime_error);
    // The first mention is valid and only the repeat is wrong, so the size check at the end also
    // proves that a failed call leaves the piece in the bag.
    EXPECT_THROW(RemovePieces(db, cid, {piece.Index, piece.Index}, {}), std::runtime_error);
    EXPECT_THROW(RemovePieces(db, cid, {}, {1}), std::runtime_error);
    EXPECT_EQ(LoadEquips(db, cid).size(), 1u);
}

TEST_F(PieceRemovalTest, GivenListedPieces_WhenChecked_ThenOnlyOwnedFreeOnesOfTheirItemPass) {
    const EquipData free = AddEquipPiece(db, cid, 40111001);
    const EquipData locked = AddEquipPiece(db, cid, 40111001);
    const EquipData worn = AddEquipPiece(db, cid, 40111001);
    const EquipData bound = AddEquipPiece(db, cid, 40111001);
    db.Execute("UPDATE equip SET locked = 1 WHERE cid = ? AND idx = ?", {cid, std::int64_t{locked.Index}});
    db.Execute("UPDATE equip SET bound_state = 2 WHERE cid = ? AND idx = ?", {cid, std::int64_t{worn.Index}});
    db.Execute("UPDATE equip SET bound_state = 1 WHERE cid = ? AND idx = ?", {cid, std::int64_t{bound.Index}});
    // Index of a real piece but another item's ID: the list agrees with itself, and only a
    // comparison with the stored row can reject it.
    EquipData other = free;
    other.ItemID = 40211001;
    EquipData stranger = free;
    stranger.Index = 999;
    struct Case {
        const char* what;
        std::map<int, std::vector<EquipData>> listed;
        bool passes;
    };
    const Case cases[] = {
        {"free and bound", {{40111001, {free, bound}}}, true},
        {"locked", {{40111001, {locked}}}, false},
        {"worn", {{40111001, {worn}}}, false},
        {"twice", {{40111001, {free, free}}}, false},
        {"under another item", {{40211001, {other}}}, false},
        {"not owned", {{40111001, {stranger}}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeListedPieces(db, cid, c.listed).has_value(), c.passes) << c.what;
}

}  // namespace
