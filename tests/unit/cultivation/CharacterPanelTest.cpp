// The cultivation window and the character panel as a player meets them,
// headless on the boot scene with a logged-in character and nothing else in
// the store (no equipment list until one is set or fetched): opened from
// the estate's cultivation hall (walk in, tap) and from the main window's
// cultivation tab, pages and panel tabs tapped by element path, the
// server's equipment list handed to the request layer as it would arrive.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "base/config/LaunchOptions.h"
#include "base/events/EventCenter.h"
#include "cultivation/XiuXingSys.h"
#include "cultivation/panel/AttributeChangeItem.h"
#include "cultivation/panel/CharacterMessageWnd.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "mainscreen/MainSys.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"
#include "tables/CharacterItemCfgs.h"
#include "tests/unit/engine/support/TestApp.h"

using engine::Vec2;
using NetWork::BoundState;
using NetWork::EquipData;
using NetWork::FaBaoData;

namespace {

// The window and the character panel are siblings under Function, not parent and child, so the
// tests check the visibility of each one separately.
const char* const kWnd = "GameRoot/Canvas/Function/XiuXingWnd";
const char* const kPanel = "GameRoot/Canvas/Function/CharacterMessageWnd";
const char* const kTips = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";
const std::string kMessage = std::string(kPanel) + "/MessageGroupObj";
const std::string kEquip = std::string(kPanel) + "/EquipGroupObj";
const std::string kFaBao = std::string(kPanel) + "/FaBaoGroupObj/FaBaoItemList";
const char* const kMainTabs = "GameRoot/Canvas/Base/MainWnd/SceneTabs";

// The expected texts and sums below rest on the table rows of these four items, so another id here
// means new numbers in the tests that use it.
constexpr int kSword = 40111001;       // 青锋剑, a weapon (slot 1)
constexpr int kArmour = 40211003;      // 镶铁布甲, an armour (slot 2)
constexpr int kActive = 50100055;      // 青冥剑葫, an active treasure
constexpr int kPassive = 50200025;     // 玄光护身镜, a passive treasure
// Both points share the same x, so moving a player between them only steps over the hall's
// threshold.
const Vec2 kHallDoor{-6, 0.6f};        // in the cultivation hall's entrance
const Vec2 kBeforeTheHall{-6, -1.5f};  // on the path in front of it

// Builds one row of the store's equipment list. `index` is the key the piece is held under,
// `itemId` names its table row, and `bound` decides whether it counts as worn: InUse is worn,
// Bound is merely owned.
EquipData Piece(int index, int itemId, BoundState bound) {
    EquipData piece;
    piece.CharacterID = 1001;
    piece.Index = index;
    piece.ItemID = itemId;
    piece.Level = 1;
    piece.EquipBoundState = bound;
    return piece;
}

// `useIndex` is the position on the treasure page, 0 to 3. It takes effect for a treasure that is
// InUse; a Bound one with a position still leaves that place empty.
FaBaoData Treasure(int index, int itemId, int useIndex, BoundState bound) {
    FaBaoData treasure;
    treasure.CharacterID = 1001;
    treasure.Index = index;
    treasure.ItemID = itemId;
    treasure.UseIndex = useIndex;
    treasure.BoundState = bound;
    return treasure;
}

// Boots the game for each test with one character in the store. Tests change the store through
// Character() and Store(), open the window, and read the result back by element path. A reply from
// the server is played by ServerSendsEquipment, since nothing connects.
class CharacterPanelTest : public ::testing::Test {
protected:
    // The order matters: old event listeners go first, the options are emptied before the boot
    // scene can act on them, and the components are registered before the scene that is built from
    // them loads. The store is filled after the first frame, because the services do not run
    // before it.
    void SetUp() override {
        EventCenter::Clear();
        LaunchOptions::Set({});  // no server: nothing connects
        GameRoot::IsPingTimeOut = false;  // a test with a server before may have raised the notice
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(app->Scenes().Load("Boot"));
        app.Frames(1);  // the root starts the services
        NetWork::CharacterData character;
        character.CharacterId = 1001;
        character.Name = "青云子";
        character.Level = 12;
        character.StayScene = NetWork::StayScene::DongFu;
        Store().SetCharacterData(character);
        MainSys::Instance->SetMainWndStage(true);
        app.Frames(1);
    }
    // The two hooks are static and outlive a test, while the lambdas put in them capture that
    // test's local vectors by reference. Clearing them keeps a later test from calling into a dead
    // stack frame.
    void TearDown() override {
        CharacterMessageWnd::OpenEquipWnd = nullptr;
        CharacterMessageWnd::OpenUseFaBaoWnd = nullptr;
        NetManager::Instance().Shutdown();  // drops the reply listeners
    }

    DataSvc& Store() { return *DataSvc::Instance; }
    // A reference into the store itself, so an assignment changes the character at once but draws
    // nothing. The tests follow it with an opening of the window or with an event.
    NetWork::CharacterData& Character() { return *Store().CharacterData(); }
    // A failed ASSERT here leaves Tap but not the calling test, which goes on to its own checks;
    // the streamed path tells which tap it was.
    void Tap(const std::string& path) {
        app.Frames(1);  // a window opened this frame starts before its buttons listen
        ASSERT_TRUE(bot.Click(path)) << path;
        app.Frames(1);
    }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    // Polls for the exact text, up to the limit of 10, instead of reading once, so the tip need
    // not be up in the very frame of the tap.
    bool TipShows(const std::string& text) {
        return bot.Until([&] { return Text(kTips) == text; }, 10);
    }
    // Needs the main window on show, which SetUp takes care of, and the cultivation tab off, so
    // that the tap turns it on.
    void OpenFromMainWnd() {
        Tap(std::string(kMainTabs) + "/XiuXingToggle");
        ASSERT_TRUE(Shown(kWnd));
    }
    engine::Toggle& MainTab(const char* name) {
        return *bot.Find(std::string(kMainTabs) + "/" + name)->Get<engine::Toggle>();
    }
    CharacterMessageWnd& Panel() { return *bot.Find(kPanel)->Get<CharacterMessageWnd>(); }
    std::string Attribute(const char* row) { return Text(kMessage + "/AttributeGroupObj/" + row + "/Num_Text"); }
    std::string Sprite(const std::string& path) { return bot.Find(path)->Get<engine::Image>()->SpritePath; }
    // The slot name occurs twice in the path: "WuQi" gives WuQiSlot/WuQiEquipItem under the
    // equipment page. The cell must exist, because the result of Find is dereferenced without a
    // check.
    ItemGroup& SlotCell(const char* slot) {
        return *bot.Find(kEquip + "/" + slot + "Slot/" + slot + "EquipItem")->Get<ItemGroup>();
    }
    std::string FaBaoSlot(int k) { return kFaBao + "/FaBao" + std::to_string(k); }
    // Hands a reply to the request layer as if it had come from the network. The page must have
    // asked beforehand, or no listener is waiting for it. Pieces are keyed by their Index, so of
    // two with the same Index the last one stays.
    void ServerSendsEquipment(NetWork::Result result, const std::vector<EquipData>& pieces) {
        NetWork::MsgGetEquipData reply;
        reply.Result = result;
        for (const EquipData& piece : pieces) reply.EquipData[piece.Index] = piece;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgGetEquipData, reply);
        app.Frames(1);
    }

    // `bot` is built from `app`, so `app` has to be declared first; it is then also destroyed
    // last.
    engine::testing::TestApp app{engine::Vec2i{270, 480}};
    engine::Automation bot{app.app()};
};

// ----- opening and the pages -----

TEST_F(CharacterPanelTest, GivenTheCultivationHall_WhenWalkedInAndTapped_ThenTheWindowOpensAndLeavingClosesIt) {
    Character().StayScene = NetWork::StayScene::DongFu;
    ASSERT_TRUE(app->Scenes().Load("DongFu_ZaYi"));
    app.Frames(1);
    // The estate's manager exists only once its scene is loaded, so it is looked up after Load and
    // a frame.
    YangChengMgr& mgr = *app->GetWorld().FindWithTag("MapRoot")->Get<YangChengMgr>();
    mgr.Init(kBeforeTheHall);
    app.Frames(2);
    // The player is set down inside the doorway instead of being walked there. Starting outside at
    // kBeforeTheHall makes this a real entry, and the frames let the scene notice it before the
    // tap.
    mgr.GetPlayer()->SetWorldPosition({kHallDoor, 0});
    app.Frames(2);
    ASSERT_TRUE(bot.Click("MapRoot/FuDiDoor/ClickObj"));
    app.Seconds(0.7);  // the entrance's ring shrinks away
    ASSERT_TRUE(Shown(kWnd));
    EXPECT_EQ(Text(std::string(kWnd) + "/TopBar/NameText"), "青云子");
    EXPECT_TRUE(Shown(kPanel)) << "the window opens on the character panel";

    // No button is tapped here: leaving the entrance must by itself close both the window and the
    // separate panel.
    mgr.GetPlayer()->SetWorldPosition({kBeforeTheHall, 0});
    app.Frames(2);
    EXPECT_FALSE(Shown(kWnd)) << "walking out of the hall closes the window";
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(CharacterPanelTest, GivenTheWindowOpen_WhenPagesAreSwitched_ThenThePanelShowsOnlyOnTheMessagePage) {
    OpenFromMainWnd();
    // These are element names and must match the window's own spelling. Each pass returns to the
    // Message page, so each of the four pages is entered from there.
    for (const char* page : {"AttribugeToggle", "EquipToggle", "SkillToggle", "LingGenToggle"}) {
        SCOPED_TRACE(page);
        Tap(std::string(kWnd) + "/Pages/" + page);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_TRUE(Shown(kWnd));
        Tap(std::string(kWnd) + "/Pages/MessageToggle");
        EXPECT_TRUE(Shown(kPanel));
    }
    // Closes the window while the Skill page is on. The reopening goes straight through
    // XiuXingSys, with no tab tapped, so the return to the Message page has to come from the
    // opening itself.
    Tap(std::string(kWnd) + "/Pages/SkillToggle");
    XiuXingSys::Instance->SetXiuXingWndStage(false);
    XiuXingSys::Instance->SetXiuXingWndStage(true);
    app.Frames(1);
    EXPECT_TRUE(Shown(kPanel)) << "every opening starts on the Message page";
    EXPECT_TRUE(bot.Find(std::string(kWnd) + "/Pages/MessageToggle")->Get<engine::Toggle>()->IsOn());
}

TEST_F(CharacterPanelTest, GivenTheWindowOpenedFromTheMainWindow_WhenReturnIsTapped_ThenItClosesAndTheSceneTabIsOn) {
    struct Case {
        NetWork::StayScene stay;
        const char* sceneTab;
    };
    // Return must light the tab of the place the character stays in, so the same steps run once
    // for each place. The second pass relies on the first having closed the window and turned the
    // cultivation tab off.
    for (const Case& c :
         {Case{NetWork::StayScene::DongFu, "DongFuToggle"}, Case{NetWork::StayScene::ZongMen, "ZongMenToggle"}}) {
        SCOPED_TRACE(c.sceneTab);
        Character().StayScene = c.stay;
        MainSys::Instance->SetMainWndStage(true);
        OpenFromMainWnd();
        EXPECT_TRUE(MainTab("XiuXingToggle").IsOn());
        Tap(std::string(kWnd) + "/TopBar/ReturnButton");
        EXPECT_FALSE(Shown(kWnd));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_FALSE(MainTab("XiuXingToggle").IsOn()) << "the cultivation tab goes off";
        EXPECT_TRUE(MainTab(c.sceneTab).IsOn());
    }
}

// ----- the message page -----

TEST_F(CharacterPanelTest, GivenARealmAndItsPoints_WhenThePanelOpens_ThenTheRealmLineProgressAndWayOnFollow) {
    struct Case {
        int level;
        int points;
        std::string levelText;
        std::string pointsText;
        float fill;  // the slider holds at most 1
        bool pills;
        bool tribulation;
    };
    // The order of the rows counts. At 200 of 800 the fill is 0.25, and 500 of 366 is held at 1.
    // The last level has no further need to show, so its points text and fill are those the row
    // before it left behind; moving either row breaks the expectation.
    const Case cases[] = {
        {12, 200, "筑基三重", "200 / 800", 0.25f, true, false},
        {9, 399, "练气九重", "399 / 400", 399 / 400.0f, true, false},   // top sub-level, points short
        {9, 400, "练气圆满", "400 / 400", 1, false, true},              // top sub-level, points full
        {8, 500, "练气八重", "500 / 366", 1, true, false},              // full below the top: still pills
        {72, 100, "大乘九重(最大境界)", "500 / 366", 1, false, false},  // the line is left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        Character().Level = c.level;
        Character().XiuWeiZhi = c.points;
        // Each pass opens the window anew and closes it at the end, so the new level and points
        // are drawn by an opening.
        XiuXingSys::Instance->SetXiuXingWndStage(true);
        app.Frames(1);
        EXPECT_EQ(Text(kMessage + "/LevelText"), c.levelText);
        EXPECT_EQ(Text(kMessage + "/XiuWeiZhiText"), c.pointsText);
        EXPECT_NEAR(Panel().LevelSlider->Value(), c.fill, 1e-4);
        EXPECT_EQ(Shown(kMessage + "/UseDanYaoButton"), c.pills);
        EXPECT_EQ(Shown(kMessage + "/DuJieButton"), c.tribulation);
        XiuXingSys::Instance->SetXiuXingWndStage(false);
    }
}

TEST_F(CharacterPanelTest, GivenTheMajorRealm_WhenThePanelOpens_ThenItsAuraStandsBehindThePortrait) {
    for (const auto& [level, aura] :
         std::map<int, std::string>{{1, "UI/Realm/1"}, {12, "UI/Realm/2"}, {72, "UI/Realm/8"}}) {
        // The window is not closed between the levels, so SetXiuXingWndStage(true) has to redraw
        // the panel even when it is already open. Level 12 is the third step of the second realm
        // and takes aura 2.
        Character().Level = level;
        XiuXingSys::Instance->SetXiuXingWndStage(true);
        app.Frames(1);
        EXPECT_EQ(Sprite(std::string(kPanel) + "/RealmImage"), aura) << level;
    }
}

TEST_F(CharacterPanelTest, GivenSexAndPortraitNumber_WhenThePanelOpens_ThenThatPortraitShows) {
    struct Case {
        bool sex;
        int liHui;
        const char* portrait;
    };
    // The sprite path joins the sex and the number: true with 2 gives Boy_2, false with 1 gives
    // Girl_1.
    for (const Case& c : {Case{true, 0, "UI/Character/Boy_0"}, Case{true, 2, "UI/Character/Boy_2"},
                          Case{false, 1, "UI/Character/Girl_1"}}) {
        Character().Sex = c.sex;
        Character().LiHui = c.liHui;
        XiuXingSys::Instance->SetXiuXingWndStage(true);
        app.Frames(1);
        EXPECT_EQ(Sprite(std::string(kPanel) + "/CharacterImage"), c.portrait);
        XiuXingSys::Instance->SetXiuXingWndStage(false);
    }
}

TEST_F(CharacterPanelTest, GivenAWornPiece_WhenThePanelOpens_ThenTheAttributesAreTheBaseRowPlusIt) {
    Character().Level = 12;
    // The base values are read from the table instead of written out, so the test checks what the
    // piece adds and holds when the base row is retuned.
    const AttributeCfg& base = *ResSvc::Instance->GetAttributeCfg(12, 0);
    // The sword is in the store but merely Bound, so the four attributes must equal the base row.
    Store().SetEquipDataList({{1, Piece(1, kSword, BoundState::Bound)}});
    OpenFromMainWnd();
    EXPECT_EQ(Attribute("Attack"), std::to_string(base.Attack)) << "an unworn piece adds nothing";
    EXPECT_EQ(Attribute("Defense"), std::to_string(base.Defense));
    EXPECT_EQ(Attribute("Hp"), std::to_string(base.HP));
    EXPECT_EQ(Attribute("ZhenYuan"), std::to_string(base.MP));

    // The list is exchanged while the window is closed, so the next opening works out the
    // attributes with the sword now worn.
    XiuXingSys::Instance->SetXiuXingWndStage(false);
    Store().SetEquipDataList({{1, Piece(1, kSword, BoundState::InUse)}});
    XiuXingSys::Instance->SetXiuXingWndStage(true);
    app.Frames(1);
    // The sword's first grade row, attack 11 and life 25, times 0.88 for its quality 1.
    EXPECT_EQ(Attribute("Attack"), std::to_string(base.Attack + 9));
    // Life is 25 × 0.88 = 22 exactly. The attack above is 11 × 0.88 = 9.68 and shows as 9, so the
    // fraction is cut off, not rounded.
    EXPECT_EQ(Attribute("Hp"), std::to_string(base.HP + 22));
    EXPECT_EQ(Attribute("Defense"), std::to_string(base.Defense));
}

TEST_F(CharacterPanelTest, GivenThePillWindowClosing_WhenThePanelIsOpen_ThenTheMessagePageIsRedrawn) {
    Character().Level = 12;
    Character().XiuWeiZhi = 200;
    OpenFromMainWnd();
    Character().XiuWeiZhi = 440;  // pills were eaten
    // The event is sent directly, without a pill window, and no frame runs before the check. The
    // panel must therefore redraw inside the broadcast.
    EventCenter::Broadcast(EventSysType::CloseUseDanYaoWnd);
    EXPECT_EQ(Text(kMessage + "/XiuWeiZhiText"), "440 / 800");
}

// ----- the equipment page -----

TEST_F(CharacterPanelTest, GivenNoEquipmentInTheStore_WhenTheEquipPageOpens_ThenItIsFetchedAndAFailureTips) {
    // The list must be absent, not just empty: a missing list is what makes the page ask the
    // server.
    ASSERT_FALSE(Store().equipDataDic());
    OpenFromMainWnd();
    Tap(std::string(kPanel) + "/Tabs/EquipToggle");
    EXPECT_FALSE(Shown(kEquip)) << "not before the list arrives";
    EXPECT_FALSE(Shown(kMessage));
    // The failed reply must leave the store without a list, since the second visit to the page
    // below depends on asking again.
    ServerSendsEquipment(NetWork::Result::Failed, {});
    EXPECT_TRUE(TipShows(CharacterMessageWnd::kGetEquipFailedTip));
    EXPECT_FALSE(Shown(kEquip));

    // Leaving the page and coming back sends a new request, which the next reply answers.
    Tap(std::string(kPanel) + "/Tabs/MessageToggle");
    Tap(std::string(kPanel) + "/Tabs/EquipToggle");
    ServerSendsEquipment(NetWork::Result::Success, {Piece(3, kArmour, BoundState::InUse)});
    ASSERT_TRUE(Shown(kEquip));
    EXPECT_TRUE(Shown(kEquip + "/HuJiaSlot/HuJiaEquipItem"));
    // The piece has index 3 but lands in the armour slot, so the slot comes from the item and the
    // index is carried along unchanged.
    EXPECT_EQ(SlotCell("HuJia").m_EquipItem->Index, 3);

    Tap(std::string(kPanel) + "/Tabs/MessageToggle");
    EXPECT_FALSE(Shown(kEquip));
    // No reply is handed in this time, so the page can only be showing the list it got before.
    Tap(std::string(kPanel) + "/Tabs/EquipToggle");
    EXPECT_TRUE(Shown(kEquip)) << "a held list shows at once, without asking again";
}

TEST_F(CharacterPanelTest, GivenPiecesOwnedAndWorn_WhenTheSlotsAreTapped_ThenOwnedSlotsOpenTheEquipmentWindow) {
    Store().SetEquipDataList({{1, Piece(1, kSword, BoundState::InUse)}, {2, Piece(2, kArmour, BoundState::Bound)}});
    std::vector<int> opened;
    // The hook stands in for the equipment window and records the slot numbers it is asked to
    // open.
    CharacterMessageWnd::OpenEquipWnd = [&](int slot) { opened.push_back(slot); };
    OpenFromMainWnd();
    Tap(std::string(kPanel) + "/Tabs/EquipToggle");
    ASSERT_TRUE(Shown(kEquip));
    EXPECT_TRUE(Shown(kEquip + "/WuQiSlot/WuQiEquipItem"));
    EXPECT_EQ(SlotCell("WuQi").m_EquipItem->Index, 1);
    EXPECT_FALSE(Shown(kEquip + "/HuJiaSlot/HuJiaEquipItem")) << "an armour owned but not worn";
    // The list holds the sword alone; the armour is owned but not worn.
    ASSERT_EQ(Panel().UseEquipList.size(), 1u);

    Tap(kEquip + "/WuQiSlot/WuQiClickButton");
    Tap(kEquip + "/HuJiaSlot/HuJiaClickButton");
    EXPECT_EQ(opened, (std::vector<int>{1, 2})) << "worn or only owned, the slot opens";
    // No shoes are owned at all, so the tap gives a tip naming the type and the hook is not
    // called; `opened` stays at two entries.
    Tap(kEquip + "/XieZiSlot/XieZiClickButton");
    EXPECT_TRUE(TipShows("没有鞋子类型的装备"));
    EXPECT_EQ(opened.size(), 2u);

    // With the hook unset the panel must check before calling it, since calling an empty
    // std::function throws.
    CharacterMessageWnd::OpenEquipWnd = nullptr;
    Tap(kEquip + "/WuQiSlot/WuQiClickButton");
    EXPECT_TRUE(Shown(kPanel)) << "without the equipment window a tap does nothing";
}

// ----- the treasure page -----

TEST_F(CharacterPanelTest, GivenTreasuresWorn_WhenTheTreasurePageOpens_ThenEachShowsAtItsPositionInOrder) {
    // Position 0 holds the passive treasure and position 2 the active one. Treasure 9 names
    // position 1 but is not in use, so 1 stays empty, as does 3. The keys run in another order
    // than the positions.
    Store().SetFaBaoDataList({{7, Treasure(7, kActive, 2, BoundState::InUse)},
                              {8, Treasure(8, kPassive, 0, BoundState::InUse)},
                              {9, Treasure(9, kActive, 1, BoundState::Bound)}});
    std::vector<std::pair<int, int>> opened;  // (position, treasure index or -1)
    // `worn` is empty when the tapped position has no treasure; -1 records that, as no index here
    // is negative.
    CharacterMessageWnd::OpenUseFaBaoWnd = [&](const std::optional<FaBaoData>& worn, int position) {
        opened.emplace_back(position, worn ? worn->Index : -1);
    };
    OpenFromMainWnd();
    Tap(std::string(kPanel) + "/Tabs/FaBaoToggle");
    const std::string tips[] = {"被动", "未装备", "主动", "未装备"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Text(FaBaoSlot(k) + "/UseTipText"), tips[k]);
        // The cell and the empty place's button exclude each other: a filled position shows the
        // first, an empty one the second.
        EXPECT_EQ(Shown(FaBaoSlot(k) + "/FaBaoCell"), tips[k] != "未装备");
        EXPECT_EQ(Shown(FaBaoSlot(k) + "/ClickButton"), tips[k] == "未装备");
    }
    EXPECT_EQ(Text(FaBaoSlot(2) + "/SkillObj/SkillLevelText"), "LV:5");

    // An empty position is tapped on its own button, a filled one on the button inside its cell.
    // Both reach the same hook, giving (1, -1) and (2, 7).
    Tap(FaBaoSlot(1) + "/ClickButton");
    Tap(FaBaoSlot(2) + "/FaBaoCell/ClickButton");
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{1, -1}, {2, 7}}));
}

// ----- the attribute line -----

TEST_F(CharacterPanelTest, GivenAttributeRows_WhenTheLineIsInitialised_ThenOldAndNewValuesShowWithTheirSigns) {
    // The line is tested apart from any window, so it gets a bare container of its own under the
    // canvas.
    engine::Node& list = bot.Find("GameRoot/Canvas/Function")->CreateChild("Lines");
    EquipAttributeCfg now;
    // Each entry is type_value, parted by semicolons, and the case's index picks the entry, not
    // the type: index 2 is 1_-5, life -5. Types 7 and 9 are shown as percentages.
    now.Attribute = "3_11;7_0;1_-5;9_15";
    EquipAttributeCfg next;
    next.Attribute = "3_14;7_2;1_-3;9_20";
    struct Case {
        int index;
        float quality;
        bool withNext;
        std::string oldText;
        std::string newText;
    };
    // Quality multiplies both values: 15 × 0.5 gives +7.5% and 20 × 0.5 gives +10%. Zero takes a
    // plus sign, and a negative value keeps its own minus.
    for (const Case& c :
         {Case{0, 1, true, "攻击 :  +11", "攻击 :  +14"}, Case{1, 1, true, "暴击 :  +0%", "暴击 :  +2%"},
          Case{2, 1, false, "生命 :  -5", ""}, Case{3, 0.5f, true, "暴伤 :  +7.5%", "暴伤 :  +10%"},
          Case{0, 0.5f, false, "攻击 :  +5.5", ""}}) {
        SCOPED_TRACE(c.oldText);
        ElementOps::FillList<AttributeChangeItem>(&list, 1, "Prefab/UIItem/AttributeChangeItem",
                                                  [&](AttributeChangeItem& line, size_t) {
                                                      // A null second row means there is nothing to
                                                      // compare with, so the new value and the image
                                                      // beside it must both be hidden.
                                                      line.Init(now, c.withNext ? &next : nullptr, c.index, c.quality);
                                                  });
        const std::string line = "GameRoot/Canvas/Function/Lines/AttributeChangeItem";
        EXPECT_EQ(Text(line + "/OldAttributeText"), c.oldText);
        EXPECT_EQ(Shown(line + "/NewAttributeText"), c.withNext);
        EXPECT_EQ(Shown(line + "/ImageObj"), c.withNext);
        if (c.withNext) {
            EXPECT_EQ(Text(line + "/NewAttributeText"), c.newText);
        }
    }
}

}  // namespace
