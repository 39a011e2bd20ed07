// The forge as a player meets it, headless on the boot scene with the forge
// scene loaded: the walker walks onto the fire sources, the anvil and the
// workbench; the windows are tapped by element path; the server's replies
// are handed to the request layer as they would arrive.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "engine/anim/Animator.h"
#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "estate/door/DongFuDoorItem.h"
#include "estate/scene/BuildingSys.h"
#include "gear/forge/DuanZaoChooseItem.h"
#include "gear/forge/DuanZaoEquipWnd.h"
#include "gear/forge/DuanZaoFangWnd.h"
#include "gear/forge/DuanZaoFangWorkWnd.h"
#include "gear/forge/DuanZaoHuoYuanItem.h"
#include "gear/forge/TieZhanItem.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/gear/ForgeWalk.h"
#include "tools/screens/Screens.h"

using engine::Vec2;
using namespace forge_walk;
using NetWork::EquipData;

namespace {

constexpr int kXuanTie = 10050001;  // 玄铁: 3 per tier-1 piece
constexpr int kLingShi = 10010001;  // 灵石: 100 per tier-1 piece
constexpr int kHanTie = 10050002;   // 寒铁: 3 per tier-2 piece (and 5 玄铁, 300 灵石)
constexpr int kSword = 40111001;    // 青锋剑, resolves into 2 玄铁 and 50 灵石
constexpr int kBag = 20500011;      // 乾坤袋: one seal-breaking stone a bag
constexpr int kStone = 20100061;    // 破封石
constexpr int kBigBag = 20500021;   // 玄天乾坤袋, listed before the plain bag
const char* const kTips = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";
const char* const kEquipWnd = "GameRoot/Canvas/Function/DuanZaoEquipWnd";
const char* const kHallWnd = "GameRoot/Canvas/Function/DuanZaoFangWnd";
const char* const kWorkWnd = "GameRoot/Canvas/Function/DuanZaoFangWorkWnd";
const char* const kAwardWnd = "GameRoot/Canvas/Popup/GetItemWnd";
const std::string kRows = std::string(kEquipWnd) + "/Panel/List/Viewport/ContentObj";
const std::string kChosen = std::string(kHallWnd) + "/ResolveEquipObj/Panel/Chosen/Viewport/ContentObj";
const std::string kKnapsack = std::string(kHallWnd) + "/ResolveEquipObj/Panel/Knapsack/Viewport/ContentObj";
const std::string kBagPanel = std::string(kWorkWnd) + "/OpenQianKunDaiObj/Panel";

/// `text` without its colour tags.
std::string Plain(std::string text) {
    // Cuts from each '<' through the next '>', so every tag has to be closed.
    // "<color=#ff0000>3</color>" becomes "3</color>" and then "3".
    for (size_t open; (open = text.find('<')) != std::string::npos;) text.erase(open, text.find('>', open) - open + 1);
    return text;
}

// The defaults give a piece that may be resolved: unlocked and not worn. `index` is what tells
// pieces apart in the store, as all of them are the same sword.
EquipData Piece(int index, bool locked = false, NetWork::BoundState bound = NetWork::BoundState::Bound) {
    EquipData piece;
    piece.CharacterID = 1001;
    piece.Index = index;
    piece.ItemID = kSword;
    piece.Level = 1;
    piece.LockState = locked;
    piece.EquipBoundState = bound;
    return piece;
}

class ForgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        // All three fire sources are open by default; a test that needs locked ones calls Unlock
        // again before EnterForge.
        Unlock(3);
        // Starts with none of the forging materials, so a test has to say what it can pay with.
        Hold({{kXuanTie, 0}, {kLingShi, 0}, {kHanTie, 0}});
    }
    void TearDown() override { NetManager::Instance().Shutdown(); }  // drops the reply listeners

    DataSvc& Store() { return *DataSvc::Instance; }
    void Unlock(int fireSources) {
        NetWork::PlotData plot;
        plot.Id = 3;
        plot.ResType = NetWork::BaseResType::DuanZaoFangHuoYuan;
        plot.Level = 1;
        // Counts the open sources from the first: with 1, source 0 is open while 1 and 2 are
        // locked. This only writes the store; a forge already loaded follows once UnLockPlot is
        // broadcast.
        plot.CurrentUnLockPosition = fireSources;
        Store().SetPlotData(plot);
    }
    // Sets the counts rather than adding to them, so a test can call it again between cases to
    // start from known numbers.
    void Hold(const std::map<int, int>& counts) {
        std::vector<NetWork::ItemData> items;
        for (const auto& [item, num] : counts) items.push_back({1001, item, num});
        Store().SetItemDataList(items);
    }
    int Held(int item) { return Store().GetItemNum(item); }

    /// Loads the forge as a login into it does, the walker where the store says it stood.
    void EnterForge() {
        // EnterScene takes no argument, so the store has to name the forge before the call.
        Store().CharacterData()->StayScene = NetWork::StayScene::DuanZaoFang;
        BuildingSys::Instance->EnterScene();
        // The scene comes up over later frames; a player to steer is the sign that it is ready. A
        // failed ASSERT here leaves only this helper, not the test.
        ASSERT_TRUE(bot.Until([] { return BuildingSys::Instance->GetPlayer() != nullptr; }, 10, 30));
        WalkTo({0, -5});
    }
    Vec2 Walker() { return BuildingSys::Instance->GetPlayerPos(); }
    /// Walks the character to `to` in a straight line, as the wheel would, and stops there.
    void WalkTo(Vec2 to) {
        // SteerToward is called again on each poll until it reports arrival. The walker really
        // crosses the ground between, so the route matters: whatever lies on it is stepped on too.
        const bool arrived = bot.Until([&] { return forge_walk::SteerToward(to); }, 10);
        // The stop comes before the assertion, so that a walk that ran out of time doesn't leave
        // the walker moving through the steps that follow.
        BuildingSys::Instance->SetMoveDir({});
        app.Frames(2);
        ASSERT_TRUE(arrived) << "the walker never reached (" << to.x << ", " << to.y << ") from " << Walker().x << ", "
                             << Walker().y;
    }
    /// Steps onto a piece of the forge from below the anvil and back.
    void StepOn(Vec2 spot) {
        // Going below the anvil first takes the walker off whatever it stands on, so stepping on
        // the same spot twice counts as two entries. It is left standing on `spot`.
        WalkTo(kBelowAnvil);
        WalkTo(spot);
    }

    // A missing element gives a marker instead of ending the test, so the comparison fails and
    // prints it. Plain would strip this marker to nothing, as it looks like a tag.
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    // The assertion returns from Tap alone; the calling test carries on after a failed tap.
    void Tap(const std::string& path) { ASSERT_TRUE(bot.Click(path)) << path; }
    std::string Tip() { return Text(kTips); }
    /// True once `text` is the floating tip shown (tips queue up behind each other).
    bool TipShows(const std::string& text) {
        // Waits instead of reading once, since an earlier tip may still be on show.
        return bot.Until([&] { return Tip() == text; }, 10);
    }
    /// Taps the mask of a window just below the screen's top edge, outside every panel.
    void TapOutside() {
        // On this 270 by 480 screen the tap lands at (135, 476); y grows upwards. The frame after
        // it lets the window react before the caller looks.
        bot.ClickAt({kScreen.x / 2.0f, kScreen.y - 4.0f});
        app.Frames(1);
    }
    std::string FireText(int i) { return Text("MapRoot/HuoYuan" + std::to_string(i) + "/Canvas/ActionText"); }
    engine::Animator& Anvil() { return *bot.Find("MapRoot/TieZhan")->Get<engine::Animator>(); }
    // `i` counts from 0 within the list, so Row(1) is the second row.
    std::string Row(int i) { return kRows + "/DuanZaoChooseItem[" + std::to_string(i) + "]"; }
    /// The rows of the forging page shown now.
    std::vector<engine::Node*> ShownRows() {
        // Hidden rows stay among the list's children, so the child count alone would not tell what
        // the player sees. A list that isn't found gives no rows.
        std::vector<engine::Node*> rows;
        engine::Node* list = bot.Find(kRows);
        for (size_t i = 0; list && i < list->ChildCount(); ++i)
            if (list->Child(i)->ActiveSelf()) rows.push_back(list->Child(i));
        return rows;
    }
    DuanZaoEquipWnd& EquipWnd() { return *bot.Find(kEquipWnd)->Get<DuanZaoEquipWnd>(); }

    /// The server's answer to a forging of `pieces` new swords.
    void ServerForges(NetWork::Result result, int pieces) {
        NetWork::MsgDuanZaoEquip reply;
        reply.Result = result;
        // The indexes run from 100, so two pieces are 100 and 101, clear of the 1 to 4 that the
        // hall's tests use.
        for (int i = 0; i < pieces; ++i) reply.EquipDataList.push_back(Piece(100 + i));
        // Handed over as if received. It has an effect only when the window has sent its request
        // before.
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgDuanZaoEquip, reply);
    }

    // Declared before the app and so constructed first; it captures from the app's start to its
    // end.
    engine::LogCapture log;
    static constexpr engine::Vec2i kScreen{270, 480};
    engine::testing::TestApp app{kScreen};
    // Built on the app, so it must stay declared below it.
    engine::Automation bot{app.app()};
};

// ----- fire sources and the anvil -----

TEST_F(ForgeTest, GivenTwoFiresLit_WhenSteppingOnTheAnvil_ThenTierTwoOpensAndOneFirePutOutGivesTierOne) {
    EnterForge();
    // SetUp has opened all three sources, so they read dark here and not locked.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FireText(i), DuanZaoHuoYuanItem::kDarkText) << "every visit starts dark";
    StepOn(kFire[0]);
    StepOn(kFire[1]);
    EXPECT_EQ(FireText(0), DuanZaoHuoYuanItem::kLitText);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kLitText);
    EXPECT_EQ(FireText(2), DuanZaoHuoYuanItem::kDarkText);
    EXPECT_TRUE(Shown("MapRoot/HuoYuan0/ActionObj"));
    // Each source has its own flame under the anvil, by the same number.
    EXPECT_TRUE(Shown("MapRoot/TieZhan/Flames/HuoYuan1"));
    EXPECT_FALSE(Shown("MapRoot/TieZhan/Flames/HuoYuan2"));

    // The tier offered is the number of fires burning: two lit here open tier 2, and one left
    // after the next step opens tier 1.
    StepOn(kAnvil);
    ASSERT_TRUE(Shown(kEquipWnd));
    EXPECT_FALSE(Shown(std::string(kEquipWnd) + "/IntroduceWnd_Obj")) << "opens without the detail panel";
    const auto tierTwo = ShownRows();
    EXPECT_EQ(tierTwo.size(), 3u) << "the three tier-2 weapons";
    for (engine::Node* row : tierTwo) EXPECT_EQ(bot.TextOn(*row->FindDescendant("LevelTextg")), "2阶");
    // The window is dismissed before the walk, so the next step on the anvil has to open it again.
    TapOutside();

    // The walker has left this source since lighting it, so this is a new entry and switches the
    // fire back.
    StepOn(kFire[1]);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kDarkText) << "a second step puts it out";
    EXPECT_FALSE(Shown("MapRoot/HuoYuan1/ActionObj"));
    StepOn(kAnvil);
    ASSERT_TRUE(Shown(kEquipWnd));
    EXPECT_EQ(EquipWnd().m_CurrentLevel, 1);
    for (engine::Node* row : ShownRows()) EXPECT_EQ(bot.TextOn(*row->FindDescendant("LevelTextg")), "1阶");
}

TEST_F(ForgeTest, GivenNoFireBurning_WhenSteppingOnTheAnvil_ThenOnlyTheTipShows) {
    EnterForge();
    // No fire would mean tier 0, for which there is nothing to forge, so the anvil gives a tip
    // instead of the window.
    StepOn(kAnvil);
    EXPECT_FALSE(Shown(kEquipWnd));
    EXPECT_TRUE(TipShows(TieZhanItem::kNoFireTip));
}

TEST_F(ForgeTest, GivenALockedFireSource_WhenSteppedOn_ThenItStaysDarkUntilItsPlotIsUnlocked) {
    // Replaces the three that SetUp opened, and comes before EnterForge so the sources start out
    // from it.
    Unlock(1);
    EnterForge();
    EXPECT_EQ(FireText(0), DuanZaoHuoYuanItem::kDarkText);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kLockedText);
    StepOn(kFire[1]);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kLockedText);
    EXPECT_FALSE(Shown("MapRoot/TieZhan/Flames/HuoYuan1"));

    // The store is written first and the event sent second, because the event names only the kind
    // of plot; the number of open sources comes from the store.
    Unlock(2);
    EventCenter::Broadcast(EventSysType::UnLockPlot, NetWork::BaseResType::DuanZaoFangHuoYuan);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kDarkText);
    EXPECT_EQ(FireText(2), DuanZaoHuoYuanItem::kLockedText);
    // The walker still stands on this source from before, and unlocking didn't light it; it takes
    // a new step.
    StepOn(kFire[1]);
    EXPECT_EQ(FireText(1), DuanZaoHuoYuanItem::kLitText);
}

// ----- choosing pieces -----

TEST_F(ForgeTest, GivenARowsButtons_WhenTapped_ThenWholePiecesOfMaterialsMoveOrTheTipSaysWhy) {
    // `taps` are pressed in order on the first row. The counts before are what is held on opening,
    // the `Left` ones what remains while the pieces are chosen. An empty `tip` skips that check.
    struct Case {
        const char* name;
        int xuanTie, lingShi;
        std::vector<const char*> taps;
        int chosen;
        int xuanTieLeft, lingShiLeft;
        std::string tip;
    };
    // Tips are compared as they are, with their colour tags and spaces, unlike the chosen count,
    // which goes through Plain.
    const std::string shortOfLingShi = "<color=#ff0000>灵石 </color> 材料不够了";
    // A piece costs 3 玄铁 and 100 灵石. With 10 and 350 both allow three, so max leaves 10 - 9 = 1
    // and 350 - 300 = 50. With 99 灵石 not even one piece can be paid, though the 玄铁 would do for
    // three, so the tip names 灵石 alone.
    const Case cases[] = {
        {"max takes three pieces at once", 10, 350, {"MaxNumButton"}, 3, 1, 50, ""},
        {"plus takes one", 10, 350, {"AddNumButton"}, 1, 7, 250, ""},
        {"minus gives one back", 10, 350, {"AddNumButton", "AddNumButton", "ReductNumButton"}, 1, 7, 250, ""},
        {"minus at nothing chosen", 10, 350, {"ReductNumButton"}, 0, 10, 350, DuanZaoChooseItem::kNothingChosenTip},
        {"plus short of stones", 10, 99, {"AddNumButton"}, 0, 10, 99, shortOfLingShi},
        {"max short of stones", 10, 99, {"MaxNumButton"}, 0, 10, 99, shortOfLingShi},
    };
    EnterForge();
    // Lit once for all cases: the anvil doesn't put the fire out, so each case opens on tier 1.
    StepOn(kFire[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set while the window is closed, so nothing is set aside at that moment and the counts
        // are whole.
        Hold({{kXuanTie, c.xuanTie}, {kLingShi, c.lingShi}});
        StepOn(kAnvil);
        ASSERT_TRUE(Shown(kEquipWnd));
        for (const char* button : c.taps) Tap(Row(0) + "/" + button);
        // The colour tags are taken off, so the check is on the number alone.
        EXPECT_EQ(Plain(Text(Row(0) + "/ChooseNumText")), std::to_string(c.chosen));
        EXPECT_EQ(Held(kXuanTie), c.xuanTieLeft);
        EXPECT_EQ(Held(kLingShi), c.lingShiLeft);
        if (!c.tip.empty()) {
            EXPECT_TRUE(TipShows(c.tip)) << c.tip;
        }
        TapOutside();
        // Choosing takes the materials from the store at once, not on forging, so closing without
        // forging has to put them back.
        EXPECT_EQ(Held(kXuanTie), c.xuanTie) << "the mask gives everything back";
        EXPECT_EQ(Held(kLingShi), c.lingShi);
    }
}

TEST_F(ForgeTest, GivenPiecesChosenOnTwoPages_WhenTheMaskCloses_ThenExactlyTheirMaterialsComeBack) {
    Hold({{kXuanTie, 40}, {kLingShi, 1000}});
    EnterForge();
    // Any single fire gives tier 1; the third does as well as the first.
    StepOn(kFire[2]);
    StepOn(kAnvil);
    Tap(Row(1) + "/AddNumButton");  // a bow
    Tap(std::string(kEquipWnd) + "/Panel/HuJiaToggle");
    EXPECT_EQ(ShownRows().size(), 1u) << "one armour of tier 1";
    Tap(Row(0) + "/AddNumButton");
    Tap(Row(0) + "/AddNumButton");
    // One bow and two armours are three pieces over two pages: 3 x 3 = 9 玄铁 and 3 x 100 = 300 灵石.
    EXPECT_EQ(Held(kXuanTie), 40 - 9);
    EXPECT_EQ(Held(kLingShi), 1000 - 300);
    // Back on the weapon page the bow has to be counted still, or closing could not return its
    // share.
    Tap(std::string(kEquipWnd) + "/Panel/WuQiToggle");
    EXPECT_EQ(Text(Row(1) + "/ChooseNumText"), "1") << "counts of other pages stay";

    TapOutside();
    EXPECT_FALSE(Shown(kEquipWnd));
    // The piece on the page not shown must be returned along with the others, and none of them
    // twice.
    EXPECT_EQ(Held(kXuanTie), 40);
    EXPECT_EQ(Held(kLingShi), 1000);
}

TEST_F(ForgeTest, GivenTheWindowLeftOnTheArmourPage_WhenOpenedAgain_ThenItStartsOnTheWeaponPageWithNothingChosen) {
    Hold({{kXuanTie, 40}, {kLingShi, 1000}});
    EnterForge();
    StepOn(kFire[0]);
    StepOn(kAnvil);
    // Leaves the window in the state that must not survive: the other page, with a piece chosen on
    // it.
    Tap(std::string(kEquipWnd) + "/Panel/HuJiaToggle");
    Tap(Row(0) + "/AddNumButton");
    TapOutside();
    StepOn(kAnvil);
    ASSERT_TRUE(Shown(kEquipWnd));
    // The toggles are checked besides the rows, since the marked page and the listed page could
    // differ.
    EXPECT_TRUE(EquipWnd().WuQiToggle->IsOn());
    EXPECT_FALSE(EquipWnd().HuJiaToggle->IsOn());
    EXPECT_EQ(ShownRows().size(), 3u) << "the weapons";
    for (engine::Node* row : ShownRows()) EXPECT_EQ(bot.TextOn(*row->FindDescendant("ChooseNumText")), "0");
}

TEST_F(ForgeTest, GivenARowsDetail_WhenTapped_ThenItShowsThePieceAndItsMaterialsPerPiece) {
    // Too little of one material and plenty of the other, so both ways of writing a cost show: 1
    // of 3 玄铁 in red, 100 灵石 plain.
    Hold({{kXuanTie, 1}, {kLingShi, 500}});
    EnterForge();
    StepOn(kFire[0]);
    StepOn(kAnvil);
    Tap(Row(0) + "/MessageButton");
    const std::string panel = std::string(kEquipWnd) + "/IntroduceWnd_Obj";
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(Text(panel + "/Panel/PinJieText"), "1阶");
    EXPECT_NE(Text(panel + "/Panel/IntroduceText").find("青钢长剑"), std::string::npos);
    const std::string cells = panel + "/Panel/ConsumeGroupObj/ItemGroup";
    EXPECT_EQ(Text(cells + "/ItemNumText"), "<color=#ff0000>3</color>") << "玄铁: 1 of 3 held";
    EXPECT_EQ(Text(cells + "[1]/ItemNumText"), "100");
    // The detail panel lies over the window, so the first tap outside closes only the panel and
    // leaves the window open.
    TapOutside();
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(kEquipWnd));
}

// ----- forging -----

TEST_F(ForgeTest, GivenNothingChosen_WhenStarting_ThenTheTipShowsAndTheWindowStays) {
    EnterForge();
    StepOn(kFire[0]);
    StepOn(kAnvil);
    // A fire burns and the window is open, so the empty choice is the only thing that can stop the
    // start.
    Tap(std::string(kEquipWnd) + "/Panel/StartDuanZaoButton");
    EXPECT_TRUE(TipShows(DuanZaoEquipWnd::kNothingToForgeTip));
    EXPECT_TRUE(Shown(kEquipWnd));
}

TEST_F(ForgeTest, GivenAForgingSucceeds_ThenForFiveSecondsTheAnvilAndDoorIgnoreThePlayerThenThePiecesShow) {
    // Exactly two pieces' worth, 2 x 3 玄铁 and 2 x 100 灵石, so max empties both counts.
    Hold({{kXuanTie, 6}, {kLingShi, 200}});
    EnterForge();
    StepOn(kFire[0]);
    StepOn(kAnvil);
    Tap(Row(0) + "/MaxNumButton");
    Tap(std::string(kEquipWnd) + "/Panel/StartDuanZaoButton");
    EXPECT_FALSE(Shown(kEquipWnd)) << "sent and closed";
    EXPECT_EQ(Held(kXuanTie), 0) << "the set-aside materials stay taken";

    ServerForges(NetWork::Result::Success, 2);
    // Read before another frame runs, so the time until the reward list shows is counted from the
    // reply itself.
    const double replied = app->GetClock().Time();
    // The pieces are in the store as soon as the reply is handled; only showing them waits. 101 is
    // the second of the two.
    EXPECT_TRUE(Store().equipDataDic()->contains(101));
    EXPECT_TRUE(Anvil().GetBool("StartDuanZao"));
    // Off and on again, to give the anvil a new entry to ignore. Both walks run inside the five
    // seconds, so they have to stay short for the checks below to fall within the forging.
    WalkTo(kBelowAnvil);
    WalkTo(kAnvil);
    EXPECT_FALSE(Shown(kEquipWnd)) << "the anvil is busy";
    DongFuDoorItem& door = *bot.Find("MapRoot/DongFuDoor")->Get<DongFuDoorItem>();
    EXPECT_FALSE(door.canOpen) << "the door stays shut while the pieces are made";
    EXPECT_FALSE(Shown(kAwardWnd));

    ASSERT_TRUE(bot.Until([&] { return Shown(kAwardWnd); }, 6));
    // Measured from the reply, so the time spent walking is part of it. kForgingMs is in
    // milliseconds and the clock in seconds.
    EXPECT_NEAR(app->GetClock().Time() - replied, TieZhanItem::kForgingMs / 1000, 0.1);
    EXPECT_TRUE(door.canOpen);
    EXPECT_FALSE(Anvil().GetBool("StartDuanZao"));
    TapOutside();
    // The walker has stood on the anvil since before the end, so it must leave and come back for
    // the window to open.
    WalkTo(kBelowAnvil);
    WalkTo(kAnvil);
    EXPECT_TRUE(Shown(kEquipWnd)) << "the anvil takes the player again";
}

TEST_F(ForgeTest, GivenAForgingFails_ThenTheErrorIsLoggedAndTheMaterialsStayTaken) {
    // Enough for one piece exactly, so a count of 0 below shows that the failure gave nothing
    // back.
    Hold({{kXuanTie, 3}, {kLingShi, 100}});
    EnterForge();
    StepOn(kFire[0]);
    StepOn(kAnvil);
    Tap(Row(0) + "/AddNumButton");
    Tap(std::string(kEquipWnd) + "/Panel/StartDuanZaoButton");
    ServerForges(NetWork::Result::Failed, 0);
    EXPECT_TRUE(log.Contains(DuanZaoEquipWnd::kForgeFailedLog, engine::LogLevel::Error));
    EXPECT_FALSE(Anvil().GetBool("StartDuanZao"));
    EXPECT_EQ(Held(kXuanTie), 0);
    // Longer than the five seconds of a forging, so a reward list that was merely delayed would
    // have appeared by now.
    app.Seconds(5.5);
    EXPECT_FALSE(Shown(kAwardWnd));
}

// ----- resolving at the forge hall -----

class ForgeHallTest : public ForgeTest {
protected:
    void SetUp() override {
        // Stages the boot scene, without which there is no store to fill and no hall to open.
        ForgeTest::SetUp();
        std::map<int, EquipData> pieces;
        // Four of the same sword: 1 and 2 free to resolve, 3 locked, 4 worn. They go in before the
        // hall opens, so its list can show them.
        for (const EquipData& piece : {Piece(1), Piece(2), Piece(3, true), Piece(4, false, NetWork::BoundState::InUse)})
            pieces[piece.Index] = piece;
        Store().SetEquipDataList(pieces);
        // `true` stands for the player coming to the entrance and `false` for leaving it, which
        // closes the window.
        ASSERT_TRUE(BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, true))
            << "the forge hall's entrance opens the window";
        app.Frames(2);
        ASSERT_TRUE(Shown(kHallWnd));
        Tap(std::string(kHallWnd) + "/ButtonGroupObj/OpenResolveButton");
    }
    /// The knapsack cell of the piece with `index` (the list is sorted, so looked up by its record).
    std::string Cell(int index) {
        engine::Node* list = bot.Find(kKnapsack);
        for (size_t i = 0; list && i < list->ChildCount(); ++i) {
            const auto* cell = list->Child(i)->Get<ItemGroup>();
            // Hidden cells are passed over, so a piece counts as listed only if the player could
            // tap it.
            if (cell && cell->m_EquipItem && cell->m_EquipItem->Index == index && list->Child(i)->ActiveSelf())
                return kKnapsack + "/ItemGroup[" + std::to_string(i) + "]/ClickButton";
        }
        // Begins with '<', which no real path does: Tap fails on it and prints it, and a test can
        // tell a found cell by its first character.
        return "<no cell for " + std::to_string(index) + ">";
    }
    bool InStore(int index) { return Store().equipDataDic()->contains(index); }
    std::string Harvest() { return Text(std::string(kHallWnd) + "/ResolveEquipObj/Panel/Harvest/LingShiText"); }
};

TEST_F(ForgeHallTest, GivenAWornOrLockedPiece_WhenTapped_ThenItIsRefusedAndStaysInTheStore) {
    EXPECT_FALSE(Shown(std::string(kHallWnd) + "/ButtonGroupObj"));
    struct Case {
        int index;
        std::string tip;
    };
    for (const Case& c : {Case{3, "该装备已锁定，无法分解"}, Case{4, "穿戴中的装备无法分解"}}) {
        // The piece is listed although it can't be resolved; the refusal comes on the tap.
        Tap(Cell(c.index));
        EXPECT_TRUE(TipShows(c.tip)) << c.tip;
        EXPECT_TRUE(InStore(c.index));
    }
    // Neither refused piece may have slipped into the choice, which the tip for an empty choice
    // confirms below.
    EXPECT_EQ(Harvest(), "   0");
    Tap(std::string(kHallWnd) + "/ResolveEquipObj/Panel/ResolveButton");
    EXPECT_TRUE(TipShows(DuanZaoFangWnd::kNothingChosenTip));
    EXPECT_TRUE(Shown(kHallWnd));
}

TEST_F(ForgeHallTest, GivenPiecesChosen_WhenOneIsTakenBack_ThenTheStoreAndTheHarvestLineFollow) {
    Tap(Cell(1));
    Tap(Cell(2));
    // A chosen piece leaves the store at once, before anything is sent, so the window has to
    // account for it until it is resolved or returned.
    EXPECT_FALSE(InStore(1));
    EXPECT_FALSE(InStore(2));
    EXPECT_EQ(Harvest(), "  +  100") << "two swords, 50 stones each";
    // Equal swords share one cell with a count, though each keeps its own index behind it.
    EXPECT_EQ(Text(kChosen + "/ItemGroup/ItemNumText"), "2");

    // One tap gives back a single piece of the two in the cell, so the harvest drops from 100 to
    // 50.
    Tap(kChosen + "/ItemGroup/ClickButton");
    EXPECT_TRUE(InStore(1)) << "the first chosen comes back first";
    EXPECT_FALSE(InStore(2));
    EXPECT_EQ(Harvest(), "  +  50");
    EXPECT_NE(Cell(1).front(), '<') << "listed again";

    // Piece 1 is back already, so only piece 2 is left for the window to return on closing.
    TapOutside();
    EXPECT_FALSE(Shown(kHallWnd));
    EXPECT_TRUE(InStore(2)) << "dismissing the panel returns every chosen piece";
}

TEST_F(ForgeHallTest, GivenPiecesChosen_WhenThePlayerWalksAwayFromTheHall_ThenEveryPieceIsBackInTheBag) {
    Tap(Cell(1));
    Tap(Cell(2));
    ASSERT_FALSE(InStore(1));
    // Leaving the hall closes the window by another way than the mask, and must return the pieces
    // all the same.
    BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, false);
    EXPECT_FALSE(Shown(kHallWnd));
    EXPECT_TRUE(InStore(1));
    EXPECT_TRUE(InStore(2));

    // Opened again in the same scene, so anything the window had kept of the last choice would
    // show in the harvest line.
    BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, true);
    Tap(std::string(kHallWnd) + "/ButtonGroupObj/OpenResolveButton");
    EXPECT_EQ(Harvest(), "   0") << "nothing stays chosen from the last visit";
}

TEST_F(ForgeHallTest, GivenAPieceChosen_WhenResolved_ThenTheServersHarvestShowsOrTheTipOnFailure) {
    struct Case {
        NetWork::Result result;
        bool awarded;
    };
    for (const Case& c : {Case{NetWork::Result::Success, true}, Case{NetWork::Result::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // SetUp has opened the panel for the first round; sending closes it, so the second round
        // has to open it again.
        if (!Shown(kHallWnd)) {
            BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, true);
            Tap(std::string(kHallWnd) + "/ButtonGroupObj/OpenResolveButton");
        }
        // The first round uses up piece 1, so the failing round needs another.
        const int index = c.awarded ? 1 : 2;
        Tap(Cell(index));
        Tap(std::string(kHallWnd) + "/ResolveEquipObj/Panel/ResolveButton");
        // The window closes on sending and doesn't wait for the reply, which is only played below.
        EXPECT_FALSE(Shown(kHallWnd));
        NetWork::MsgResolveEquip reply;
        reply.Result = c.result;
        if (c.awarded) reply.ResolveHarvestDic = {{kXuanTie, 2}, {kLingShi, 50}};
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgResolveEquip, reply);
        EXPECT_EQ(Shown(kAwardWnd), c.awarded);
        if (!c.awarded) {
            EXPECT_TRUE(TipShows(DuanZaoFangWnd::kResolveFailedTip));
        }
        EXPECT_FALSE(InStore(index)) << "a failed resolve does not put the piece back";
        // The list must be gone before the failing round, which checks that none is shown.
        if (c.awarded) TapOutside();
    }
    // SetUp left 0 灵石, so the 50 come from the one successful reply.
    EXPECT_EQ(Held(kLingShi), 50);
}

// ----- the workbench -----

TEST_F(ForgeTest, GivenTheWorkbench_WhenChoosingBags_ThenTheCountAndStonesLinesFollowAndARefusalIsLogged) {
    // More bags than stones, so the count can be raised past what the stones allow. None of the
    // bigger bags, so the first cell tapped below is the plain bag's.
    Hold({{kBag, 5}, {kBigBag, 0}, {kStone, 3}});
    EnterForge();
    EXPECT_FALSE(Shown("MapRoot/GongZuoTai/Worker"));
    WalkTo(kBench);
    ASSERT_TRUE(Shown(kWorkWnd));
    EXPECT_TRUE(Shown("MapRoot/GongZuoTai/Worker")) << "the bench's worker stands at it";
    Tap(std::string(kWorkWnd) + "/ButtonGroupObj/QianKunDaiButton");
    ASSERT_TRUE(Shown(kBagPanel));
    EXPECT_EQ(Text(kBagPanel + "/Stones/JieFengShiText"), "3");
    EXPECT_FALSE(Shown(kBagPanel + "/Choice/ChooseCountFunctionObj"));
    EXPECT_FALSE(Shown(kBagPanel + "/KnapsackTipObj"));

    Tap(kBagPanel + "/Bags/Viewport/ContentObj/ItemGroup/ClickButton");
    EXPECT_TRUE(Shown(kBagPanel + "/Choice/ChooseCountFunctionObj"));
    EXPECT_EQ(Text(kBagPanel + "/Choice/UseItemNameText"), "乾坤袋");
    EXPECT_TRUE(Shown(kBagPanel + "/Contents/Viewport/ContentObj/ItemGroup")) << "what a bag may give";
    const std::string count = kBagPanel + "/Choice/ChooseCountFunctionObj/";
    // A null `button` checks the lines as they stand right after choosing the bag, before any tap.
    struct Step {
        const char* button;
        std::string counted, stones;
    };
    // One stone a bag: the second number of each line is what is held, 5 bags and 3 stones. At 4
    // bags the stones line turns red, yet the count may still go there.
    for (const Step& s : {Step{nullptr, "使用: 1 / 5", "1 / 3"}, Step{"AddCountButton", "使用: 2 / 5", "2 / 3"},
                          Step{"AddCountButton", "使用: 3 / 5", "3 / 3"},
                          Step{"AddCountButton", "使用: 4 / 5", "<color=#ff0000>4 / 3</color>"},
                          Step{"ReduceCountButton", "使用: 3 / 5", "3 / 3"}}) {
        if (s.button) Tap(count + s.button);
        EXPECT_EQ(Text(count + "ChooseCountText"), s.counted);
        EXPECT_EQ(Text(kBagPanel + "/Stones/JieFengShiText"), s.stones);
    }

    // The count is back at 3 by now, which the 3 stones cover, so the request does go out.
    Tap(kBagPanel + "/OpenQianKunDaiButton");
    NetWork::MsgUnlockQianKunDai reply;
    reply.Result = NetWork::Result::Failed;
    reply.UseItemID = kBag;
    reply.UseCount = 3;
    NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgUnlockQianKunDai, reply);
    // back() needs an entry, so an empty list has to stop the test here.
    ASSERT_FALSE(Store().LogErrorDatas().empty());
    EXPECT_EQ(Store().LogErrorDatas().back().Function, DuanZaoFangWorkWnd::kFailedFunction);
    EXPECT_EQ(Store().LogErrorDatas().back().Condition, DuanZaoFangWorkWnd::kFailedCondition);
    // Bags are not set aside when chosen, unlike forging materials, so after a failure all five
    // are still held.
    EXPECT_EQ(Held(kBag), 5);

    WalkTo(kBelowAnvil);
    EXPECT_FALSE(Shown(kWorkWnd)) << "walking away closes it";
    EXPECT_FALSE(Shown("MapRoot/GongZuoTai/Worker"));
}

TEST_F(ForgeTest, GivenTooFewStones_WhenOpening_ThenNothingIsAsked) {
    Hold({{kBag, 5}, {kBigBag, 0}, {kStone, 1}});
    EnterForge();
    WalkTo(kBench);
    Tap(std::string(kWorkWnd) + "/ButtonGroupObj/QianKunDaiButton");
    Tap(kBagPanel + "/Bags/Viewport/ContentObj/ItemGroup/ClickButton");
    // Raises the count from 1 to 2, one more than the single stone allows.
    Tap(kBagPanel + "/Choice/ChooseCountFunctionObj/AddCountButton");
    Tap(kBagPanel + "/OpenQianKunDaiButton");
    NetWork::MsgUnlockQianKunDai reply;
    // A success on purpose: had the request gone out, this reply could change the count or open
    // the reward list.
    reply.Result = NetWork::Result::Success;
    NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgUnlockQianKunDai, reply);
    EXPECT_EQ(Held(kBag), 5) << "no request, so a reply changes nothing";
    EXPECT_FALSE(Shown(kAwardWnd));
}

}  // namespace
