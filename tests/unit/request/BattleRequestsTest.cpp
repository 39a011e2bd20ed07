// Battles, abyss caves, dungeons and their loadout plans: each operation's request, reply rule and payload,
// with the dungeon difficulty unlock and the abyss floor cap.
#include "tests/unit/request/RequestBench.h"

using namespace NetWork;
using namespace request_test;
using nlohmann::json;

namespace {

// The returned reference is dereferenced without a check, so the store must hold an "FB01" record.
// GivePlayer puts one there with difficulty 1 unlocked and a single plan.
const FuBenData& Dungeon(DataSvc& s) { return *s.GetFuBenData("FB01"); }
// The floor rows read their result through this. NanJiang starts at 5: winning floor 5 (map 50005)
// gives 6, while winning floor 4 (map 50004) leaves 5. BeiYuan starts at 72, and winning floor 72
// (map 50072) leaves it there.
int Abyss(DataSvc& s, ShenYuanType area) { return s.GetShenYuanMap(area); }
// Copies the whole record, changes one field and writes it back, so the dungeon's plans and
// challenge count stay as the bench set them.
void SetUnlocked(DataSvc& s, int hardLevel) {
    FuBenData fuBen = Dungeon(s);
    fuBen.UnLockHardLevel = hardLevel;
    s.SetFuBenData(fuBen);
}
// Changes one area in a copy of the map record and stores the copy, which keeps the other areas'
// floors. One row lowers NanJiang to 2 and then wins floor 5: the record becomes 3, one step up,
// and not 6.
void SetAbyss(DataSvc& s, ShenYuanType area, int floor) {
    MapData map = *s.GetMapData();
    map.ShenYuanMapDic[area] = floor;
    s.SetMpaData(map);
}

// Values in a row follow RequestRow's field order: name, given, call, request, reply, answer,
// expect, failedAnswer, failedLog. An empty request means that no sent field is checked, and a row
// without failedAnswer runs only with a successful reply. Expected numbers count from the player
// in GivePlayer and the tables in kTables, so a change there can break rows here.
const std::vector<RequestRow> kBattleRows = {
    {"KuangShiDrop",
     {},
     [](const Recorder& r) { ProtocolMgr::KuangShiDrop(12, 3, r); },
     {{"ResourceID", 12}, {"PositionID", 3}},
     {{"DropItemDic", {{"1001", 2}}}},
     "{1001:2}"},
    {"MonsterDrop",
     {},
     [](const Recorder& r) { ProtocolMgr::MonsterDrop("R7", r); },
     {{"RandomID", "R7"}},
     {{"DropItemDic", {{"3001", 1}}}},
     "{3001:1}"},
    {"BattleGameOver_DungeonWonAtTheHighestDifficultyUnlocksTheNext",
     {},
     [](const Recorder& r) {
         // MapCfg gives map 30101 the type 2, and FuBenCfg ties it to FB01 at difficulty 1. That
         // is the highest difficulty the player has unlocked, which is why this win opens the next
         // one.
         ProtocolMgr::BattleGameOver(true, 30101, {{3001, 4}}, r);
     },
     {{"GameResult", true}, {"MapID", 30101}, {"ItemDic", {{"3001", 4}}}},
     {{"Result", 0}, {"GameResult", true}, {"ItemList", {{"Items", {{"3001", 4}}}}}},
     "0 true {3001:4}",
     [](DataSvc& s) {
         // The unlocked difficulty goes from 1 to 2. In the failed run the reply still says that
         // the game was won and still lists the loot, yet the callback must get false and an empty
         // map.
         EXPECT_EQ(Dungeon(s).UnLockHardLevel, 2);
         EXPECT_EQ(Dungeon(s).ChallengeCount, 1);
         // Request and reply both name four of item 3001, and the player starts with none, so 4
         // and not 8 shows that the loot is added once. The lost battle below sends an empty map
         // and still ends with 4, so the count comes from the reply.
         EXPECT_EQ(s.GetItemNum(3001), 4);
     },
     "1 false {}"},
    {"BattleGameOver_DungeonWonBelowTheHighestOnlyCounts",
     [](DataSvc& s) { SetUnlocked(s, 2); },
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(true, 30101, {}, r); },
     {},
     {{"Result", 0}, {"GameResult", true}},
     "0 true {}",
     [](DataSvc& s) {
         // The record was raised to 2 beforehand, and map 30101 is difficulty 1, so the win leaves
         // the unlock alone.
         EXPECT_EQ(Dungeon(s).UnLockHardLevel, 2);
         // The challenge is counted for a win at a lower difficulty too.
         EXPECT_EQ(Dungeon(s).ChallengeCount, 1);
     }},
    {"BattleGameOver_LostKeepsTheRecordButGivesTheLoot",
     {},
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(false, 30101, {}, r); },
     {{"GameResult", false}},
     {{"Result", 0}, {"GameResult", false}, {"ItemList", {{"Items", {{"3001", 4}}}}}},
     "0 false {3001:4}",
     [](DataSvc& s) {
         // Map 30101 is the highest unlocked difficulty here as well, so only the lost result
         // keeps the unlock at 1.
         EXPECT_EQ(Dungeon(s).UnLockHardLevel, 1);
         // A defeat does not use up a challenge.
         EXPECT_EQ(Dungeon(s).ChallengeCount, 0);
         EXPECT_EQ(s.GetItemNum(3001), 4);
     }},
    {"BattleGameOver_AbyssWonOnTheHighestFloorReachesTheNext",
     {},
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(true, 50005, {}, r); },
     {},
     {{"Result", 0}, {"GameResult", true}},
     "0 true {}",
     [](DataSvc& s) { EXPECT_EQ(Abyss(s, ShenYuanType::NanJiang), 6); },
     "1 false {}"},
    {"BattleGameOver_AbyssWonBelowTheHighestChangesNothing",
     {},
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(true, 50004, {}, r); },
     {},
     {{"Result", 0}, {"GameResult", true}},
     "0 true {}",
     [](DataSvc& s) { EXPECT_EQ(Abyss(s, ShenYuanType::NanJiang), 5); }},
    {"BattleGameOver_AbyssNeverPassesFloor72",
     {},
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(true, 50072, {}, r); },
     {},
     {{"Result", 0}, {"GameResult", true}},
     "0 true {}",
     [](DataSvc& s) { EXPECT_EQ(Abyss(s, ShenYuanType::BeiYuan), 72); }},
    {"BattleGameOver_AbyssAboveTheRecordRaisesItByOne",
     [](DataSvc& s) { SetAbyss(s, ShenYuanType::NanJiang, 2); },
     [](const Recorder& r) { ProtocolMgr::BattleGameOver(true, 50005, {}, r); },
     {},
     {{"Result", 0}, {"GameResult", true}},
     "0 true {}",
     [](DataSvc& s) { EXPECT_EQ(Abyss(s, ShenYuanType::NanJiang), 3); }},
    {"ChallengeShenYuan",
     {},
     [](const Recorder& r) { ProtocolMgr::ChallengeShenYuan(50005, r); },
     {{"MapID", 50005}},
     {{"Result", 0}},
     "0",
     {},
     "1"},
    {"GetMapData",
     {},
     [](const Recorder& r) { ProtocolMgr::GetMapData(r); },
     {},
     {{"Result", 0}, {"MapData", {{"ShenYuanMapDic", {{"DongHai", 9}}}}}},
     "0",
     [](DataSvc& s) {
         // DongHai is not in the bench's map record, so this 9 can only come from the reply.
         EXPECT_EQ(Abyss(s, ShenYuanType::DongHai), 9);
         // The player starts with NanJiang at 5 and the reply leaves that area out. Merging the
         // two records would still give 5.
         EXPECT_EQ(Abyss(s, ShenYuanType::NanJiang), 0) << "replaced whole";
     },
     "1"},
    {"GetFuBenData",
     {},
     [](const Recorder& r) { ProtocolMgr::GetFuBenData("FB02", r); },
     {{"FuBenID", "FB02"}},
     {{"Result", 0}, {"FuBenData", {{"FuBenID", "FB02"}, {"UnLockHardLevel", 3}}}},
     "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetFuBenData("FB02")->UnLockHardLevel, 3); },
     "1"},
    {"ChallengeFuBen",
     {},
     [](const Recorder& r) { ProtocolMgr::ChallengeFuBen("FB01", 2, r); },
     {{"FuBenID", "FB01"}, {"ChallengeHardLevel", 2}},
     {{"Result", 0}},
     "0",
     {},
     "1"},
    {"AddFuBenFangAn",
     {},
     [](const Recorder& r) { ProtocolMgr::AddFuBenFangAn("FB01", 1, r); },
     {{"FuBenID", "FB01"}, {"HardLevel", 1}},
     {{"Result", 0}},
     "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetFuBenFangAnCount("FB01", 1), 2); },
     "1"},
    {"DressFuBenEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::DressFuBenEquip(5, "FB01", 1, 0, r); },
     {{"EquipIndex", 5}, {"FuBenID", "FB01"}, {"HardLevel", 1}, {"FangAnIndex", 0}},
     {{"Result", 0}, {"EquipIndex", 5}},
     "0",
     [](DataSvc& s) {
         // Piece 5 starts unbound and new. Putting it in a dungeon plan binds it but does not mark
         // it as worn, unlike DressEquip, which ends in InUse.
         EXPECT_EQ(s.GetEquipItem(5).EquipBoundState, BoundState::Bound);
         EXPECT_FALSE(s.GetEquipItem(5).NewItem);
         // The plan already held piece 6, and the new piece goes after it. The comparison is
         // sensitive to order.
         EXPECT_EQ(*s.GetFuBenEquipList("FB01", 1, 0), (std::vector<int>{6, 5}));
     },
     "1"},
    {"ChangeFuBenEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::ChangeFuBenEquip(6, 5, "FB01", 1, 0, r); },
     {{"OldIndex", 6}, {"NewIndex", 5}, {"FuBenID", "FB01"}, {"HardLevel", 1}, {"FangAnIndex", 0}},
     {{"Result", 0}, {"NewIndex", 5}},
     "0",
     [](DataSvc& s) {
         // The piece coming in changes from UnBound to Bound, as it does when added to a plan.
         EXPECT_EQ(s.GetEquipItem(5).EquipBoundState, BoundState::Bound);
         // Piece 6 is both worn by the player and listed in the plan. Leaving the plan must not
         // touch the worn state.
         EXPECT_EQ(s.GetEquipItem(6).EquipBoundState, BoundState::InUse) << "a worn piece stays worn";
         // Piece 5 replaces piece 6, so the plan keeps its length of one.
         EXPECT_EQ(*s.GetFuBenEquipList("FB01", 1, 0), (std::vector<int>{5}));
     },
     "1"},
    {"UnfixFuBenEquip",
     {},
     [](const Recorder& r) { ProtocolMgr::MsgUnfixFuBenEquip(6, "FB01", 1, 0, r); },
     {{"Index", 6}, {"FuBenID", "FB01"}, {"HardLevel", 1}, {"FangAnIndex", 0}},
     {{"Result", 0}},
     "0",
     [](DataSvc& s) { EXPECT_TRUE(s.GetFuBenEquipList("FB01", 1, 0)->empty()); },
     "1"},
    {"DressFuBenFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::DressFuBenFaBao(7, 2, "FB01", 1, 0, r); },
     {{"Index", 7}, {"DressPosition", 2}, {"FuBenID", "FB01"}, {"HardLevel", 1}, {"FangAnIndex", 0}},
     {{"Result", 0}, {"Index", 7}},
     "0",
     [](DataSvc& s) {
         // As with equipment, a plan binds the treasure without making it InUse.
         EXPECT_EQ(s.GetFaBaoItem(7).BoundState, BoundState::Bound);
         EXPECT_FALSE(s.GetFaBaoItem(7).NewItem);
         // Keys are treasure indexes and values are dress positions: treasure 7 joins at position
         // 2 while treasure 8 stays at position 1.
         EXPECT_EQ(*s.GetFuBenFaBaoDic("FB01", 1, 0), (std::map<int, int>{{7, 2}, {8, 1}}));
     },
     "1"},
    {"ChangeFuBenFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::ChangeFuBenFaBao(8, 7, 1, "FB01", 1, 0, r); },
     {{"OldIndex", 8},
      {"NewIndex", 7},
      {"DressPosition", 1},
      {"FuBenID", "FB01"},
      {"HardLevel", 1},
      {"FangAnIndex", 0}},
     {{"Result", 0}, {"NewIndex", 7}},
     "0",
     [](DataSvc& s) {
         // The old key 8 has to go, and treasure 7 takes the position passed in the call, which is
         // 1.
         EXPECT_EQ(*s.GetFuBenFaBaoDic("FB01", 1, 0), (std::map<int, int>{{7, 1}}));
     },
     "1"},
    {"UnfixFuBenFaBao",
     {},
     [](const Recorder& r) { ProtocolMgr::UnfixFuBenFaBao(8, "FB01", 1, 0, r); },
     {{"Index", 8}, {"FuBenID", "FB01"}, {"HardLevel", 1}, {"FangAnIndex", 0}},
     {{"Result", 0}},
     "0",
     [](DataSvc& s) { EXPECT_TRUE(s.GetFuBenFaBaoDic("FB01", 1, 0)->empty()); },
     "1"},
};

// Row names become part of the test names, so they must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Battle, RequestRows, ::testing::ValuesIn(kBattleRows), RowName);
// Rows with an empty failedAnswer are dropped here, such as KuangShiDrop, whose reply has no
// Result to turn into a failure.
INSTANTIATE_TEST_SUITE_P(Battle, FailedRequestRows, ::testing::ValuesIn(WithFailure(kBattleRows)), RowName);

}  // namespace
