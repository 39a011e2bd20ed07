// The pill and tribulation windows played headless on the screens' fixture
// store, through their elements by path: eating pills passes sub-levels
// one per pill but never the top one, satiety is taken at once and given
// back on a refusal, and the tribulation takes pills into the attempt,
// shows the chance and applies the server's outcome (given here as it
// would arrive).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cultivation/DanYaoItem.h"
#include "cultivation/DuJieWnd.h"
#include "cultivation/XiuXingSys.h"
#include "engine/automation/Automation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "mainscreen/MainSys.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

using NetWork::DanYaoType;
using NetWork::DuJieResult;
using NetWork::Result;

namespace {

// The sums in the tests are worked out by hand from these table values, so a change to a pill or
// realm row in the tables has to be followed here and in the expectations.
constexpr int kPill = 20200011;       // 聚气丹: +40 points, 10 satiety, realm 1
constexpr int kBetterPill = 20200012;  // 聚气丹·上: +90 points, 12 satiety, realm 1, higher quality
constexpr int kDuJieDan = 20300011;    // +10 % chance, realm 1
constexpr int kEighth = 8;             // 练气八重: XiuWei 366, satiety cap 100
constexpr int kTop = 9;                // 练气九重: XiuWei 400, Rate 80, RateIncrease 10, 3 pills allowed

const char* const kPills = "GameRoot/Canvas/Function/UseDanYaoWnd";
const char* const kDuJie = "GameRoot/Canvas/Function/DuJieWnd";

// Each test sets realm and stock in the store, opens a window, taps, and then plays the server
// with ServerEats or ServerDuJie. Between tap and reply the test can look at what the client
// changed on its own.
class PillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        // The fixture store may already hold pills. Setting every cultivation and tribulation pill
        // to zero makes a later Hold the whole stock, so row numbers and counts are predictable.
        for (const char* kind : {"xiuweidan", "dujiedan"})
            for (const ItemCfg* pill : ResSvc::Instance->GetItemCfgList(kind)) Hold(pill->ID, 0);
    }
    // Runs while `app` is still alive, so the tables can be written to. The row is found again by
    // the saved ID.
    void TearDown() override {
        NetManager::Instance().Shutdown();  // drops the reply listeners left
        if (changedRow) Row(changedRow->ID) = *changedRow;
    }

    static DataSvc& store() { return *DataSvc::Instance; }
    static NetWork::CharacterData& hero() { return *store().CharacterData(); }
    // Writes straight to the store and redraws nothing, so call it before opening a window.
    // `failures` is the count of failed tribulations, which raises the next chance.
    void SetRealm(int level, int points, int satiety, int failures = 0) {
        hero().Level = level;
        hero().XiuWeiZhi = points;
        hero().BaoShiDu = satiety;
        hero().DuJieTimes = failures;
    }
    // Sets an absolute count by adding the difference: with 2 held, a count of 5 adds 3 and a
    // count of 0 adds -2.
    void Hold(int itemId, int count) { store().AddItemNum(itemId, count - store().GetItemNum(itemId)); }
    // Returns the live table row, not a copy, so writing to it changes what the game reads. The
    // level must exist in the table, as the result of the search is dereferenced unchecked.
    static XiuLianCfg& Row(int level) {
        std::vector<XiuLianCfg>& rows = ResSvc::Instance->XiuLianCfg;
        return *std::find_if(rows.begin(), rows.end(), [level](const XiuLianCfg& r) { return r.ID == level; });
    }
    /// Changes a level's row for one test; TearDown puts it back.
    XiuLianCfg& ChangeRow(int level) {
        // The copy is taken before the caller can write to the row. There is room for one saved
        // row, so a test may change just one.
        changedRow = Row(level);
        return Row(level);
    }

    // The frame after opening lets the new rows start listening; a tap without it could go
    // unheard.
    void OpenPills() {
        XiuXingSys::Instance->SetUseDanYaoWndStage(true);
        app.Frames(1);
        ASSERT_TRUE(bot.IsActive(kPills));
    }
    // Goes through the pill window's tribulation button, which shows at a full top sub-level, so
    // set the realm to kTop with at least 400 points first.
    void OpenDuJie() {
        OpenPills();
        ASSERT_TRUE(bot.Click("UseDanYaoWnd.DuJieButton"));
        ASSERT_TRUE(bot.IsActive(kDuJie));
    }
    /// Taps the eat button of row `row`.
    void Eat(int row = 0) { ASSERT_TRUE(bot.Click("UseDanYaoWnd.UseButton[" + std::to_string(row) + "]")); }
    // The reply carries nothing but the result, so the points, level and stock checked afterwards
    // are the client's own reckoning. It must follow an Eat, whose request is what waits for it.
    void ServerEats(Result result) {
        NetWork::MsgUseXiuWeiDan reply;
        reply.Result = result;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgUseXiuWeiDan, reply);
        app.Frames(1);
    }
    void PutIn() { ASSERT_TRUE(bot.Click("DuJieWnd.UseDanYao_Button")); }
    // The test picks the outcome the server would have rolled. As with ServerEats, the request
    // must have been sent by a tap first.
    void ServerDuJie(DuJieResult result) {
        NetWork::MsgDuJie reply;
        reply.Result = result;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgDuJie, reply);
        app.Frames(1);
    }

    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<none>"); }
    /// The tip on show after a frame, or "" when none shows.
    std::string Tip() {
        app.Frames(1);
        return bot.IsActive("DynamicWnd.txtTips") ? Text("DynamicWnd.txtTips") : "";
    }
    // This window's progress bar is an image with a fill amount, not a Slider as on the character
    // panel.
    float Fill() { return bot.Find("UseDanYaoWnd.XiuWeiZhiSlider")->Get<engine::Image>()->FillAmount; }

    engine::testing::TestApp app{engine::Vec2i{540, 960}};
    engine::Automation bot{app.app()};
    // Empty unless ChangeRow was called, in which case TearDown has a row to restore.
    std::optional<XiuLianCfg> changedRow;
};

TEST_F(PillsTest, GivenPillsHeld_WhenOpened_ThenRealmProgressSatietyAndRowsBestFirstShow) {
    // 183 is exactly half of 366, hence the fill of 0.5 below.
    SetRealm(kEighth, 183, 33);
    Hold(kPill, 4);
    Hold(kBetterPill, 1);
    Hold(20200021, 2);  // a pill of the next realm is not listed
    OpenPills();
    EXPECT_EQ(Text("UseDanYaoWnd.LevelText"), "练气八重");
    EXPECT_EQ(Text("UseDanYaoWnd.XiuWeiZhiNumText"), "183 / 366");
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FALSE(bot.IsActive("UseDanYaoWnd.DuJieButton"));
    EXPECT_EQ(Text("UseDanYaoWnd.BaoShiDuText"), "修为丹饱食度： 33%");
    // The better pill comes first although fewer are held and it was added later, so the order
    // follows quality. The missing third row shows that the next realm's pill was left out.
    EXPECT_EQ(Text("UseDanYaoWnd.ItemNameText[0]"), "聚气丹·上");
    EXPECT_EQ(Text("UseDanYaoWnd.AddXiuWeiZhiText[0]"), "修为 +90");
    EXPECT_EQ(Text("UseDanYaoWnd.ItemNameText[1]"), "聚气丹");
    EXPECT_FALSE(bot.IsActive("UseDanYaoWnd.ItemNameText[2]"));
}

struct EatCase {
    const char* name;
    int level, points;
    int levelAfter, pointsAfter;
};

TEST_F(PillsTest, GivenARealm_WhenAPillIsEatenAndGranted_ThenAtMostOneSubLevelPassesAndTheRestCarries) {
    // A pill adds 40. From 361 that makes 401, less 366 leaves 35 on the next level. From 1000 it
    // leaves 674, which is more than the next need of 400, yet the level stops there. At the top,
    // 380 becomes 420 and nothing is taken off.
    const EatCase cases[] = {
        {"below the need", kEighth, 100, kEighth, 140},
        {"passes a sub-level, remainder carries", kEighth, 361, kTop, 35},
        {"far above the need still one level", kEighth, 1000, kTop, 674},
        {"the top sub-level is never passed", kTop, 380, kTop, 420},
    };
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Satiety goes back to 0 on each pass, so the cap cannot refuse a pill. The window stays
        // open from the pass before, and opening it again must show the new realm.
        SetRealm(c.level, c.points, 0);
        Hold(kPill, 2);
        OpenPills();
        Eat();
        ServerEats(Result::Success);
        EXPECT_EQ(hero().Level, c.levelAfter);
        EXPECT_EQ(hero().XiuWeiZhi, c.pointsAfter);
        EXPECT_EQ(store().GetItemNum(kPill), 1);
        EXPECT_EQ(Text("UseDanYaoWnd.XiuWeiZhiNumText"),
                  std::to_string(c.pointsAfter) + " / " +
                      std::to_string(ResSvc::Instance->GetXiuLianCfg(c.levelAfter)->XiuWei));
    }
}

TEST_F(PillsTest, GivenTheTopSubLevelFull_WhenEating_ThenRefusedAndTheTribulationIsOffered) {
    SetRealm(kTop, 380, 0);
    Hold(kPill, 3);
    OpenPills();
    EXPECT_FALSE(bot.IsActive("UseDanYaoWnd.DuJieButton"));
    Eat();
    ServerEats(Result::Success);
    ASSERT_EQ(hero().XiuWeiZhi, 420);
    // The button appears while the window stays open, so the reply itself must have redrawn it.
    // The realm's name changes too, and 420 of 400 fills the bar to no more than 1.
    EXPECT_TRUE(bot.IsActive("UseDanYaoWnd.DuJieButton"));
    EXPECT_EQ(Text("UseDanYaoWnd.LevelText"), "练气圆满");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // No reply follows, because the client refuses this pill before asking. The satiety of 10 and
    // the stock of 2 are what the first pill left.
    Eat();
    EXPECT_EQ(Tip(), DanYaoItem::kDuJieSoonTip);
    EXPECT_EQ(hero().BaoShiDu, 10) << "a refused pill takes no satiety";
    EXPECT_EQ(store().GetItemNum(kPill), 2);
}

TEST_F(PillsTest, GivenSatietyJustBelowTheCap_WhenEating_ThenOneMorePillGoesAboveItAndTheNextIsRefused) {
    // The check looks at satiety before the pill: 99 is under the cap of 100, so the pill is taken
    // and makes 109. At 109 the next one is refused. The text shows the true 109%, not a value
    // held at 100.
    SetRealm(kEighth, 0, 99);
    Hold(kPill, 3);
    OpenPills();
    Eat();
    EXPECT_EQ(hero().BaoShiDu, 109) << "satiety is taken before the reply";
    ServerEats(Result::Success);
    EXPECT_EQ(Text("UseDanYaoWnd.BaoShiDuText"), "修为丹饱食度： 109%");
    Eat();
    EXPECT_EQ(Tip(), DanYaoItem::kTooFullTip);
    EXPECT_EQ(hero().BaoShiDu, 109);
    EXPECT_EQ(store().GetItemNum(kPill), 2);
}

TEST_F(PillsTest, GivenAPillRequest_WhenTheServerRefuses_ThenTheSatietyComesBackAndNothingElseChanges) {
    SetRealm(kEighth, 50, 20);
    Hold(kPill, 2);
    OpenPills();
    Eat();
    // 20 + 10 is taken at the tap and the refusal returns exactly that 10. The pill and its points
    // wait for the server's yes, so there is nothing of them to undo.
    ASSERT_EQ(hero().BaoShiDu, 30);
    ServerEats(Result::Failed);
    EXPECT_EQ(hero().BaoShiDu, 20);
    EXPECT_EQ(hero().XiuWeiZhi, 50);
    EXPECT_EQ(store().GetItemNum(kPill), 2);
}

TEST_F(PillsTest, GivenTheCharacterPanel_WhenItsPillButtonOpensThePillWindow_ThenTheWindowIsOnTopAndItsRowsAnswer) {
    SetRealm(kEighth, 0, 20);
    Hold(kPill, 2);
    // Opens the windows by the player's own route, so the panel is really there when the pill
    // window comes up. OpenPills would skip it and could not show which window a tap reaches.
    XiuXingSys::Instance->SetXiuXingWndStage(true);
    app.Frames(1);
    ASSERT_TRUE(bot.Click("CharacterMessageWnd.UseDanYaoButton"));
    app.Frames(1);
    ASSERT_TRUE(bot.IsActive(kPills));
    Eat();
    EXPECT_EQ(hero().BaoShiDu, 30) << "the tap reached the row, not a window left over it";
    ServerEats(Result::Success);
    ASSERT_TRUE(bot.Click("UseDanYaoWnd.CloseButton"));
    app.Frames(1);
    EXPECT_FALSE(bot.IsActive(kPills));
}

TEST_F(PillsTest, GivenTheAllowanceOfThree_WhenAFourthIsPutIn_ThenRefusedAndReturningGivesAllBack) {
    SetRealm(kTop, 400, 0);
    Hold(kDuJieDan, 5);
    OpenDuJie();
    EXPECT_FALSE(bot.IsActive(kPills)) << "opened from the pill window, it takes its place";
    EXPECT_EQ(Text("DuJieWnd.LevelText"), "练气圆满");
    EXPECT_EQ(Text("DuJieWnd.AddProbability_Text"), "+10%");
    EXPECT_FALSE(bot.IsActive("DuJieWnd.DanYao2")) << "the realm has one tribulation pill";
    // 80 + 3 × 10 gives 110: the shown chance is not held at 100. Each pill leaves the stock as it
    // is put in, so 5 becomes 2.
    for (int i = 0; i < 3; ++i) PutIn();
    EXPECT_EQ(Text("DuJieWnd.UseDanYaoNumText"), "3 / 3");
    EXPECT_EQ(Text("DuJieWnd.DuJieProbabilityText"), "突破练气成功率：110%");
    EXPECT_EQ(store().GetItemNum(kDuJieDan), 2);
    PutIn();
    EXPECT_EQ(Tip(), DuJieWnd::kFullTip);
    EXPECT_EQ(store().GetItemNum(kDuJieDan), 2);
    // Returning without an attempt gives the three pills back, 2 + 3 = 5, and brings the pill
    // window up again.
    ASSERT_TRUE(bot.Click("DuJieWnd.ReturnButton"));
    EXPECT_EQ(store().GetItemNum(kDuJieDan), 5);
    EXPECT_FALSE(bot.IsActive(kDuJie));
    EXPECT_TRUE(bot.IsActive(kPills));
}

TEST_F(PillsTest, GivenNoTribulationPillHeld_WhenPuttingOneIn_ThenRefusedAndTheKindIsMasked) {
    SetRealm(kTop, 400, 0);
    Hold(kDuJieDan, 0);
    OpenDuJie();
    EXPECT_TRUE(bot.IsActive("DuJieWnd.Mask_Obj"));
    // The mask marks the kind as not held but does not swallow the tap, so the player still gets a
    // tip saying why.
    PutIn();
    EXPECT_EQ(Tip(), DuJieWnd::kNoPillTip);
    EXPECT_EQ(Text("DuJieWnd.UseDanYaoNumText"), "0 / 3");
}

TEST_F(PillsTest, GivenTwoFailuresAtRate30Increase5_WhenOpenedWithoutPills_ThenTheChanceIs40) {
    // The row is changed before the window opens, so the chance is worked out from the new rates:
    // 30 + 2 × 5 = 40.
    XiuLianCfg& row = ChangeRow(kTop);
    row.Rate = 30;
    row.RateIncrease = 5;
    SetRealm(kTop, 400, 0, 2);
    OpenDuJie();
    EXPECT_EQ(Text("DuJieWnd.DuJieProbabilityText"), "突破练气成功率：40%");
}

TEST_F(PillsTest, GivenPillsPutIn_WhenTheTribulationFails_ThenPillsAreSpentAndTheNextChanceRises) {
    SetRealm(kTop, 400, 0);
    Hold(kDuJieDan, 2);
    OpenDuJie();
    PutIn();
    // The main window has to be on show with its cultivation tab lit, or there would be no tab for
    // the failure to turn off.
    MainSys::Instance->SetMainWndStage(true);
    engine::Toggle& tab = *bot.Find("GameRoot/Canvas/Base/MainWnd/SceneTabs/XiuXingToggle")->Get<engine::Toggle>();
    tab.SetIsOnWithoutNotify(true);  // as when the player came through the main window's cultivation tab
    ASSERT_TRUE(bot.Click("DuJieWnd.DuJieButton"));
    ServerDuJie(DuJieResult::DuJieFailed);
    EXPECT_EQ(Tip(), DuJieWnd::kFailedTip);
    EXPECT_EQ(hero().DuJieTimes, 1);
    EXPECT_EQ(hero().Level, kTop);
    EXPECT_EQ(store().GetItemNum(kDuJieDan), 1) << "the pill put in is spent";
    EXPECT_FALSE(bot.IsActive(kDuJie));
    EXPECT_FALSE(bot.IsActive(kPills)) << "the cultivation windows are not shown again";
    EXPECT_FALSE(tab.IsOn()) << "so the main window's cultivation tab goes back to the scene";
    // The failure raises the chance by RateIncrease, 80 + 10 = 90. The spent pill counts neither
    // in the chance nor in the number put in.
    OpenDuJie();
    EXPECT_EQ(Text("DuJieWnd.DuJieProbabilityText"), "突破练气成功率：90%");
    EXPECT_EQ(Text("DuJieWnd.UseDanYaoNumText"), "0 / 3");
}

TEST_F(PillsTest, GivenAnAttempt_WhenTheServerAnswersOtherwise_ThenNothingChangesButTheWindowCloses) {
    // Starting with one failure lets the test tell an untouched count from one reset to 0 or
    // raised to 2.
    SetRealm(kTop, 400, 0, 1);
    OpenDuJie();
    ASSERT_TRUE(bot.Click("DuJieWnd.DuJieButton"));
    ServerDuJie(DuJieResult::XiuWeiBuGou);
    EXPECT_EQ(hero().DuJieTimes, 1);
    EXPECT_EQ(hero().Level, kTop);
    EXPECT_FALSE(bot.IsActive(kDuJie));
}

TEST_F(PillsTest, GivenATribulation_WhenItSucceeds_ThenLevelEnergyAndRecipesRiseOnce) {
    // Success takes the need off the points, 430 - 400 = 30, and clears the two failures.
    SetRealm(kTop, 430, 0, 2);
    // Energy grows by as much as its cap does, 40 + 10 = 50; it is not refilled.
    hero().Energy = 40;
    // Of the recipes the new level brings, 2 is already known and must not be listed twice, while
    // 4 is new and joins the tribulation pills.
    store().SetPeifangDic({{DanYaoType::XiuWeiDan, {1, 2}}, {DanYaoType::DuJieDan, {3}}});  // holds 1_2 already
    OpenDuJie();
    ASSERT_TRUE(bot.Click("DuJieWnd.DuJieButton"));
    ServerDuJie(DuJieResult::Success);
    EXPECT_EQ(Tip(), DuJieWnd::kSuccessTip);
    EXPECT_EQ(hero().Level, kTop + 1);
    EXPECT_EQ(hero().XiuWeiZhi, 30);
    EXPECT_EQ(hero().DuJieTimes, 0);
    EXPECT_EQ(hero().Energy, 50) << "the energy cap rose from 100 to 110";
    EXPECT_EQ(*store().GetPeiFangList(DanYaoType::XiuWeiDan), (std::vector<int>{1, 2}));
    EXPECT_EQ(*store().GetPeiFangList(DanYaoType::DuJieDan), (std::vector<int>{3, 4}));
    EXPECT_FALSE(bot.IsActive(kDuJie));
}

}  // namespace
