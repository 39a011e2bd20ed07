// The character record: level, energy, satiety and rank changes with their
// events, the scene positions and the attribute totals.
#include "tests/unit/state/DataSvcTestSupport.h"

using NetWork::AttributeType;
using NetWork::StayScene;
using state_testing::DataSvcTest;
using state_testing::Events;
using state_testing::Piece;

namespace {

// Nothing is set in this test, so these are the values the service starts with: shop floor 1, the
// player in DongFu, and the first entry still ahead.
TEST_F(DataSvcTest, GivenStarted_ThenInstanceIsSetAndInitLogged) {
    EXPECT_EQ(DataSvc::Instance, store);
    EXPECT_TRUE(log.Contains("Init DataSvc...", engine::LogLevel::Info));
    EXPECT_EQ(store->GetShopFloorNum(), 1);
    EXPECT_TRUE(store->IsInDongFu());
    EXPECT_TRUE(store->FirstEnterGame());
}

TEST_F(DataSvcTest, GivenNoCharacter_WhenFirstSet_ThenNoLevelEvent) {
    NetWork::CharacterData character;
    character.Level = 3;
    store->SetCharacterData(character);
    EXPECT_EQ(store->CharacterData()->Level, 3);
    // A level event needs an earlier level to compare with. The first record has none, so it is
    // stored silently.
    EXPECT_EQ(Broadcasts(), Events{});
}

TEST_F(DataSvcTest, GivenCharacter_WhenReplaced_ThenLevelEventOnlyForAnotherLevel) {
    struct Case { int newLevel; Events expected; };
    // Any difference counts, not only a rise: from 10, both 11 and 9 send the event, while 10
    // again sends none.
    for (const Case& c : {Case{10, {}}, Case{11, {"ChangeLevel"}}, Case{9, {"ChangeLevel"}}}) {
        SCOPED_TRACE(c.newLevel);
        GiveCharacter(10);
        // Working on a copy leaves the stored record at level 10, so SetCharacterData can still
        // compare old and new. Changing the stored record in place would make both levels equal.
        NetWork::CharacterData replaced = *store->CharacterData();
        replaced.Level = c.newLevel;
        replaced.Energy = 7;
        store->SetCharacterData(replaced);
        EXPECT_EQ(Broadcasts(), c.expected);
        EXPECT_EQ(store->CharacterData()->Energy, 7) << "the new record is stored either way";
    }
}

TEST_F(DataSvcTest, GivenCharacter_WhenEnergyAndSatietyChange_ThenBoundsAndEventsFollowTheRules) {
    // Both values are checked after every change, so a case also shows that the other value stays
    // as it was. The event list has to match exactly: one event, and of the right kind.
    struct Case {
        const char* name;
        std::function<void(DataSvc&)> change;
        int energy;
        int baoShiDu;
        const char* event;
    };
    // Only satiety has a floor: 30 - 31 stops at 0, while energy 50 - 80 is kept as -30. Neither
    // has a ceiling here, so 50 + 1000 gives 1050 and 30 + 500 gives 530. A change that hits the
    // floor still sends its event.
    const Case cases[] = {
        {"energy down", [](DataSvc& s) { s.ReduceEnergy(20); }, 30, 30, "ChangeEnergy"},
        {"energy below zero", [](DataSvc& s) { s.ReduceEnergy(80); }, -30, 30, "ChangeEnergy"},
        {"energy up, no cap", [](DataSvc& s) { s.AddEnergy(1000); }, 1050, 30, "ChangeEnergy"},
        {"satiety down", [](DataSvc& s) { s.ReduceBaoShiDu(10); }, 50, 20, "ChangeBaoShiDu"},
        {"satiety down past zero stops at zero", [](DataSvc& s) { s.ReduceBaoShiDu(31); }, 50, 0, "ChangeBaoShiDu"},
        {"satiety up, no cap", [](DataSvc& s) { s.AddBaoShiDu(500); }, 50, 530, "ChangeBaoShiDu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveCharacter();  // energy 50, satiety 30
        c.change(*store);
        EXPECT_EQ(store->CharacterData()->Energy, c.energy);
        EXPECT_EQ(store->CharacterData()->BaoShiDu, c.baoShiDu);
        EXPECT_EQ(Broadcasts(), Events{c.event});
    }
}

TEST_F(DataSvcTest, GivenNoCharacter_WhenEnergyChanges_ThenLoggedAndNothingBroadcast) {
    // One call for each value, both without a record to change: they have to return without
    // touching anything, leave an error in the log and send no event.
    store->AddEnergy(5);
    store->ReduceBaoShiDu(5);
    EXPECT_EQ(Broadcasts(), Events{});
    EXPECT_TRUE(log.Contains("no character", engine::LogLevel::Error));
}

TEST_F(DataSvcTest, GivenRank_WhenUpZhiWu_ThenRisesByOneUpToFengZhu) {
    using NetWork::ZhiWuType;
    struct Case { ZhiWuType from, to; };
    // The cases are a step from ZaYi, the last step up to FengZhu, and FengZhu itself, where
    // another rise changes nothing.
    for (const Case& c : {Case{ZhiWuType::ZaYi, ZhiWuType::WaiMen}, Case{ZhiWuType::ZhangLao, ZhiWuType::FengZhu},
                          Case{ZhiWuType::FengZhu, ZhiWuType::FengZhu}}) {
        // GiveCharacter returns a reference to the record in the store, so the rank is written
        // straight into what UpZhiWu reads.
        GiveCharacter().ZhiWu = c.from;
        store->UpZhiWu();
        EXPECT_EQ(store->CharacterData()->ZhiWu, c.to);
    }
}

TEST_F(DataSvcTest, GivenFirstCallOfRun_ThenStartPositionDependsOnlyOnTheForge) {
    struct Case { StayScene stay; engine::Vec2 expected; };
    // The target is ZongMen in every round and only the stay scene varies: DuanZaoFang gives (0,
    // -2.3), the other two give the origin.
    for (const Case& c : {Case{StayScene::DuanZaoFang, {0.0f, -2.3f}}, Case{StayScene::DongFu, {0.0f, 0.0f}},
                          Case{StayScene::ZongMen, {0.0f, 0.0f}}}) {
        // Each round needs a new run, because GetPlayerScenePos uses up the first entry: the flag
        // is false afterwards, and the next call would answer by the scene pair instead.
        StartRun();
        GiveCharacter(10, c.stay);
        EXPECT_EQ(store->GetPlayerScenePos(StayScene::ZongMen), c.expected);
        EXPECT_FALSE(store->FirstEnterGame());
    }
}

TEST_F(DataSvcTest, GivenLaterCalls_ThenPositionFollowsCurrentAndTargetScene) {
    struct Case { StayScene current, target; engine::Vec2 expected; };
    // Each row reads current scene, target scene, position. The result depends on the pair: from
    // ZongMen the targets differ, and BoBing as target gives the same point as ZongMen itself.
    // With BoBing as the current scene both targets give the origin.
    const Case cases[] = {
        {StayScene::DongFu, StayScene::ZongMen, {-0.5f, -7.0f}},
        {StayScene::DongFu, StayScene::DuanZaoFang, {-6.0f, 8.5f}},
        {StayScene::DuanZaoFang, StayScene::ZongMen, {-4.0f, -1.0f}},
        {StayScene::DuanZaoFang, StayScene::DongFu, {0.5f, -5.5f}},
        {StayScene::ShangDian, StayScene::ZongMen, {4.0f, -4.0f}},
        {StayScene::ShangDian, StayScene::DongFu, {0.5f, -5.5f}},
        {StayScene::ZongMen, StayScene::ZongMen, {-0.5f, -7.0f}},
        {StayScene::ZongMen, StayScene::DongFu, {-6.0f, 8.5f}},
        {StayScene::ZongMen, StayScene::DuanZaoFang, {0.0f, -5.0f}},
        {StayScene::ZongMen, StayScene::ShangDian, {-0.5f, -4.0f}},
        {StayScene::ZongMen, StayScene::BoBing, {-0.5f, -7.0f}},
        {StayScene::BoBing, StayScene::ZongMen, {0.0f, 0.0f}},
        {StayScene::BoBing, StayScene::DongFu, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Packs both scenes into one number for the failure message: current 3 and target 12 would
        // read 30012. The two parts stay apart as long as the target is below 10000.
        SCOPED_TRACE(static_cast<int>(c.current) * 10000 + static_cast<int>(c.target));
        GiveCharacter(10, c.current);
        // Uses up the first call of the run. Without it the lookup would return the start position
        // and not the one from the table.
        PassFirstEntry();
        EXPECT_EQ(store->GetPlayerScenePos(c.target), c.expected);
    }
}

TEST_F(DataSvcTest, GivenStayScene_WhenChanged_ThenPositionIsSeenFromTheOldScene) {
    GiveCharacter(10, StayScene::ZongMen);
    PassFirstEntry();
    // (0, -5) is the table's entry for ZongMen to DuanZaoFang, so the position has to be worked
    // out before the stay scene is overwritten. The way back gives (-4, -1), the entry for the
    // opposite direction, which also shows that the first change was stored.
    EXPECT_EQ(store->ChangeStayScene(StayScene::DuanZaoFang), (engine::Vec2{0.0f, -5.0f}));
    EXPECT_EQ(store->GetStayScene(), StayScene::DuanZaoFang);
    EXPECT_EQ(store->ChangeStayScene(StayScene::ZongMen), (engine::Vec2{-4.0f, -1.0f}));
    EXPECT_EQ(store->GetStayScene(), StayScene::ZongMen);
}

TEST_F(DataSvcTest, GivenWornAndCarriedPieces_WhenAttributesSummed_ThenWornPiecesAndBaseRowCount) {
    using NetWork::BoundState;
    using state_testing::kPlainSword;
    using state_testing::kSword;
    GiveCharacter(10);
    // Pieces 1 and 4 are the same sword, one worn and one only carried. If the carried one
    // counted, attack would rise by another 111.
    store->SetEquipDataList({{1, Piece(1, kSword, 1, BoundState::InUse)},          // attack 101 + 10
                             {2, Piece(2, kPlainSword, 1, BoundState::InUse)},     // 0.88: 88 + 8
                             {3, Piece(3, kPlainSword, 2, BoundState::InUse)},     // hp 0.88 × 45 → 39
                             {4, Piece(4, kSword, 1, BoundState::Bound)}});        // carried, not worn
    struct Case { AttributeType type; int expected; };
    // Each total is the base value plus the worn pieces. Attack is 80 + 111 + 96 = 287. For HP,
    // 0.88 * 45 = 39.6 is cut to 39 before it is added, giving 1039. MP and defense get nothing
    // from these pieces and stay at their base values.
    const Case cases[] = {
        {AttributeType::Attack, 80 + 111 + 96},
        {AttributeType::HP, 1000 + 39},
        {AttributeType::MP, 200},
        {AttributeType::Defense, 40},
        {AttributeType::Speed, 7 + 6},  // equipment only: 7 and trunc(0.88 × 7)
        {AttributeType::Critical, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(store->GetAllAttribute(c.type), c.expected);
    }
}

TEST_F(DataSvcTest, GivenWornPieceWithoutEquipmentRow_WhenAttributesSummed_ThenLoggedAndSkipped) {
    GiveCharacter(10);
    // The piece is worn, so the sum does reach it, but 3003 has no equipment row. It adds nothing,
    // the base attack of 80 remains, and the error names the table.
    store->SetEquipDataList({{1, Piece(1, 3003, 1, NetWork::BoundState::InUse)}});
    EXPECT_EQ(store->GetAllAttribute(AttributeType::Attack), 80);
    EXPECT_TRUE(log.Contains("EquipCfg", engine::LogLevel::Error));
}

}  // namespace
