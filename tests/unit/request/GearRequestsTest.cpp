// Equipment pieces, treasures and the bag: each operation's request, reply rule and payload.
#include "tests/unit/request/RequestBench.h"

using namespace NetWork;
using namespace request_test;
using nlohmann::json;

namespace {

// Looks up by Index and not by ItemID: both of the bench's pieces have ItemID 4001, so only the
// index tells them apart. The piece is returned by value, so each check reads the store again.
EquipData PieceOf(DataSvc& store, int index) { return store.GetEquipItem(index); }
// The bench's two treasures share an ItemID as well, so they too are told apart by index.
FaBaoData TreasureOf(DataSvc& store, int index) { return store.GetFaBaoItem(index); }

// Most rows build on two pairs from the bench: piece 5 and treasure 7 are unbound and new, while
// piece 6 and treasure 8 are in use and not new. Both lock rows for equipment expect true in the
// failed callback, so that flag tells the piece's state only after a success.
const std::vector<RequestRow> kGearRows = {
    {"DressEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::DressEquip(5, r); },
     {{"Index", 5}},
     {{"Result", 0}, {"Index", 5}},
     "0",
     [](DataSvc& s) {
         // The reply carries only the result and the index, so the client itself has to work out
         // the new state.
         EXPECT_EQ(PieceOf(s, 5).EquipBoundState, BoundState::InUse);
         EXPECT_FALSE(PieceOf(s, 5).NewItem);
     },
     "1"},
    {"ChangeEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::ChangeEquip(6, 5, r); },
     {{"OldIndex", 6}, {"NewIndex", 5}},
     {{"Result", 0}, {"OldIndex", 6}, {"NewIndex", 5}},
     "0",
     [](DataSvc& s) {
         // The incoming piece ends up just as it would after DressEquip.
         EXPECT_EQ(PieceOf(s, 5).EquipBoundState, BoundState::InUse);
         EXPECT_FALSE(PieceOf(s, 5).NewItem);
         // The piece taken off stays Bound and does not return to UnBound. UnfixEquip follows the
         // same rule.
         EXPECT_EQ(PieceOf(s, 6).EquipBoundState, BoundState::Bound);
     },
     "1"},
    {"UnfixEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::UnfixEquip(6, r); },
     {{"Index", 6}},
     {{"Result", 0}, {"Index", 6}},
     "0",
     [](DataSvc& s) { EXPECT_EQ(PieceOf(s, 6).EquipBoundState, BoundState::Bound); },
     "1"},
    {"ClickNewEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::ClickNewEquip(5, r); },
     {{"Index", 5}},
     {{"Result", 0}, {"Index", 5}},
     "0",
     [](DataSvc& s) { EXPECT_FALSE(PieceOf(s, 5).NewItem); },
     "1"},
    {"LockEquip_LocksAnOpenPiece",
     {},
     [](const Recorder& r) { ProtocolMgr::LockEquip(5, r); },
     {{"Index", 5}},
     {{"Result", 0}, {"Index", 5}},
     "0 true",
     [](DataSvc& s) { EXPECT_TRUE(PieceOf(s, 5).LockState); },
     "1 true"},
    {"LockEquip_OpensALockedPiece",
     [](DataSvc& s) {
         // The bench's pieces start unlocked, so the lock is set here first. This also runs before
         // the failed reply, where the snapshot then shows that the lock stays on.
         EquipData piece = s.GetEquipItem(6);
         piece.LockState = true;
         s.ChangeEquipItem(piece);
     },
     [](const Recorder& r) { ProtocolMgr::LockEquip(6, r); },
     {{"Index", 6}},
     {{"Result", 0}, {"Index", 6}},
     "0 false",
     [](DataSvc& s) { EXPECT_FALSE(PieceOf(s, 6).LockState); },
     "1 true"},
    {"ResolveEquip",
     {},
     [](const Recorder& r) {
         // Pieces are grouped by item ID. The harvest in the reply is added to the 100 already
         // held, giving 107. After a failure the callback still receives the harvest, but the
         // store must not change.
         ProtocolMgr::ResolveEquip({{4001, {EquipData{}}}}, r);
     },
     {},
     {{"Result", 0}, {"ResolveHarvestDic", {{"1001", 7}}}},
     "0 {1001:7}",
     [](DataSvc& s) { EXPECT_EQ(s.GetItemNum(1001), 107); },
     "1 {1001:7}"},
    {"DuanZaoEquip",
     {},
     [](const Recorder& r) {
         // The map goes from item ID to the number of pieces to make, and the reply answers with
         // one record per piece.
         ProtocolMgr::DuanZaoEquip({{4001, 2}}, r);
     },
     {{"DuanZaoEquipDic", {{"4001", 2}}}},
     {{"Result", 0},
      {"EquipDataList", json::array({{{"ItemID", 4001}, {"Index", 20}}, {{"ItemID", 4001}, {"Index", 21}}})}},
     "0 {4001:2}",
     [](DataSvc& s) {
         // Indexes 20 and 21 come from the reply, and the bench has no pieces there, so finding
         // them shows that both records were added.
         EXPECT_EQ(PieceOf(s, 20).ItemID, 4001);
         EXPECT_EQ(PieceOf(s, 21).ItemID, 4001);
     },
     "1 {}"},
    {"UpEquipLevel",
     {},
     [](const Recorder& r) {
         // The second argument is the cost by item ID. The row checks only Index in the request,
         // and the cost shows up in the store once the reply succeeds.
         ProtocolMgr::UpEquipLevel(5, {{1001, 30}, {1002, 2}}, r);
     },
     {{"Index", 5}},
     {{"Result", 0}, {"Index", 5}},
     "0",
     [](DataSvc& s) {
         // The reply names no level, so the client raises it by one, from 1 to 2.
         EXPECT_EQ(PieceOf(s, 5).Level, 2);
         // The cost passed to the call is taken off: 100 - 30 = 70 here, and 10 - 2 = 8 for item
         // 1002.
         EXPECT_EQ(s.GetItemNum(1001), 70);
         EXPECT_EQ(s.GetItemNum(1002), 8);
     },
     "1"},
    {"UnlockQianKunDai",
     {},
     [](const Recorder& r) { ProtocolMgr::UnlockQianKunDai(2003, 2, r); },
     {{"UseItemID", 2003}, {"UseCount", 2}},
     {{"Result", 0}, {"ItemList", {{"Items", {{"3001", 6}}}}}},
     "0 {3001:6}",
     [](DataSvc& s) {
         // Two of the four bags are used up.
         EXPECT_EQ(s.GetItemNum(2003), 2);
         // ConsumeCount "1001_2;1002_1" is multiplied by the use count of 2: 100 - 4 = 96 and 10 -
         // 2 = 8.
         EXPECT_EQ(s.GetItemNum(1001), 96) << "2 per bag";
         EXPECT_EQ(s.GetItemNum(1002), 8) << "1 per bag";
         // The six items come from the reply, as the player starts with none.
         EXPECT_EQ(s.GetItemNum(3001), 6);
     },
     "1 none"},
    {"DressFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::DressFaBao(7, 2, r); },
     {{"Index", 7}, {"DressPosition", 2}},
     {{"Result", 0}, {"Index", 7}},
     "0",
     [](DataSvc& s) {
         // Dressing takes the treasure straight from UnBound to InUse.
         EXPECT_EQ(TreasureOf(s, 7).BoundState, BoundState::InUse);
         // UseIndex takes the dress position from the call, since the reply does not repeat it.
         EXPECT_EQ(TreasureOf(s, 7).UseIndex, 2);
         EXPECT_FALSE(TreasureOf(s, 7).NewItem);
     },
     "1"},
    {"ChangeFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::ChangeFaBao(8, 7, 1, r); },
     {{"OldIndex", 8}, {"NewIndex", 7}, {"DressPosition", 1}},
     {{"Result", 0}, {"OldIndex", 8}, {"NewIndex", 7}},
     "0",
     [](DataSvc& s) {
         EXPECT_EQ(TreasureOf(s, 7).BoundState, BoundState::InUse);
         // Treasure 7 gets position 1 from the call, the same position that treasure 8 held.
         EXPECT_EQ(TreasureOf(s, 7).UseIndex, 1);
         // The treasure taken off becomes Bound, the same rule as for equipment.
         EXPECT_EQ(TreasureOf(s, 8).BoundState, BoundState::Bound);
     },
     "1"},
    {"UnfixFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::UnfixFaBao(8, r); },
     {{"Index", 8}},
     {{"Result", 0}, {"Index", 8}},
     "0",
     [](DataSvc& s) { EXPECT_EQ(TreasureOf(s, 8).BoundState, BoundState::Bound); },
     "1"},
    {"ClickNewFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::ClickNewFaBao(7, r); },
     {{"Index", 7}},
     {{"Result", 0}, {"Index", 7}},
     "0",
     [](DataSvc& s) { EXPECT_FALSE(TreasureOf(s, 7).NewItem); },
     "1"},
    {"LockFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::LockFaBao(7, r); },
     {{"Index", 7}},
     {{"Result", 0}, {"Index", 7}},
     "0 true",
     [](DataSvc& s) { EXPECT_TRUE(TreasureOf(s, 7).LockState); },
     "1 true"},
    {"UseItem_AddsEnergy",
     {},
     [](const Recorder& r) { ProtocolMgr::UseItem(2001, 2, r); },
     {{"UseItemID", 2001}, {"UseCount", 2}},
     {{"Result", 0}},
     "0 none",
     [](DataSvc& s) {
         // Two of the three pills are used.
         EXPECT_EQ(s.GetItemNum(2001), 1);
         // Item 2001 has UseParameter "20", so 90 + 2 * 20 = 130. The Energy of 100 in the bench's
         // CharacterAttributeCfg does not cap it.
         EXPECT_EQ(s.CharacterData()->Energy, 130) << "20 a pill, no upper bound";
     },
     "1 none",
     {"使用道具", "使用道具ID： 2001"}},
    {"UseItem_LowersSatiety",
     {},
     [](const Recorder& r) { ProtocolMgr::UseItem(2002, 3, r); },
     {},
     {{"Result", 0}},
     "0 none",
     [](DataSvc& s) { EXPECT_EQ(s.CharacterData()->BaoShiDu, 0) << "45 taken from 40 leaves 0"; },
     "1 none",
     {"使用道具", "使用道具ID： 2002"}},
    {"UseItem_GrantsItems",
     {},
     [](const Recorder& r) { ProtocolMgr::UseItem(2003, 1, r); },
     {},
     {{"Result", 0}, {"ItemList", {{"Items", {{"3001", 2}}}}}},
     "0 {3001:2}",
     [](DataSvc& s) {
         // One of four is used, and the items granted are the ones listed in the reply.
         EXPECT_EQ(s.GetItemNum(2003), 3);
         EXPECT_EQ(s.GetItemNum(3001), 2);
     },
     "1 none",
     {"使用道具", "使用道具ID： 2003"}},
};

INSTANTIATE_TEST_SUITE_P(Gear, RequestRows, ::testing::ValuesIn(kGearRows), RowName);
// Only the UseItem rows name a failedLog entry. For the other rows here, a failed reply must leave
// the error log empty.
INSTANTIATE_TEST_SUITE_P(Gear, FailedRequestRows, ::testing::ValuesIn(WithFailure(kGearRows)), RowName);

}  // namespace
