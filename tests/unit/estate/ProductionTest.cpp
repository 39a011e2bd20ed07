// The estate's production, played in the estate scene: herbs ripen and are
// picked by walking onto them up to the carry cap; a ripe tree offers the
// chopping game through the main window's chop button, a chop in the
// gauge's critical zone taking 50 of its life and one outside 20, one chop
// per half second; a felled tree drops wood that flies to the player; a
// storage unloads one piece per 0.05 s while the player stands in it and
// reports what was unloaded once, when the player has nothing left or
// steps out.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "estate/production/LingCaoItem.h"
#include "estate/production/LingMuItem.h"
#include "estate/production/LingShuItem.h"
#include "estate/scene/BuildingSys.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "tests/unit/estate/EstateSceneBench.h"

namespace {

using engine::Vec2;
using NetWork::BaseResType;

// The inventory item that unloaded herbs turn into; while carried or being unloaded they are
// counted by resource type instead.
constexpr int kHerb = 10030001;
// At one piece per 0.05 s a full load takes about 15 s to unload, so the storage times below fit a
// cap of about 300 and must change with it.
constexpr int kCap = BuildingSys::kCarryCap;
// Where the walker stands for its collider to be in each place (its circle sits 0.35 above its feet).
const Vec2 kAway{0, -2};
// Feet at -4.85 put the circle's centre at -4.5, and at the tree -9.55 puts it at -9.2.
const Vec2 kInHerbStorage{-3, -4.85f};
const Vec2 kAtTree1{4, -9.55f};
const Vec2 kOnField0{-8, -8.35f};  // touching the field's middle plants
constexpr double kRipeSec = 5.1;   // plants ripen 3 s after the scene loads, trees 5 s

// The tests run the clock to ripen plants and trees, place the walker and read the outcome from
// the store and the scene. Reports are answered by hand, and the hook on the task check counts
// what a successful answer sets off.
class ProductionTest : public EstateSceneBench {
protected:
    // The base stages the boot scene first, and the store is filled after that. Only field 0 is
    // open, which gives the 16 plants the tests count on, and the collect data starts blank.
    void SetUp() override {
        EstateSceneBench::SetUp();
        NetWork::PlotData herbs;
        herbs.ResType = BaseResType::LingCao;
        herbs.CurrentUnLockPosition = 1;
        herbs.PlotItemLockDic[0] = true;
        Store().SetPlotData(herbs);
        Store().SetTaskCollectData(NetWork::TaskCollectData{});
        BuildingSys::CheckTaskOver = [this] { ++m_TaskChecks; };
    }
    // The hook is static and captures this fixture, so it must be cleared before the fixture goes;
    // otherwise a later call would reach a destroyed object.
    void TearDown() override {
        BuildingSys::CheckTaskOver = nullptr;
        EstateSceneBench::TearDown();
    }
    DataSvc& Store() { return *DataSvc::Instance; }
    // The main window is switched on after the scene is entered, because the tree tests look for
    // its chop button and click it.
    YangChengMgr& EnterEstate() {
        YangChengMgr& mgr = Enter(NetWork::StayScene::DongFu, kAway);
        MainSys::Instance->SetMainWndStage(true);
        return mgr;
    }
    // What the walker still has on him.
    int Carried(BaseResType type) { return Store().GetPlayerGetItemCount(type); }
    // What has been unloaded but not yet reported. A report sets it back to 0, so it tells whether
    // one has gone out.
    int Collected(BaseResType type) { return Store().GetShouJiItemCount(type); }
    // Counts nodes by exact name across the scene. Those already marked for destruction are left
    // out, since they can still be in the tree although the game is done with them.
    int Count(const std::string& name) {
        int count = 0;
        app->GetWorld().SceneRoot().ForEach([&](engine::Node& n) { count += n.Name() == name && !n.DestroyPending(); });
        return count;
    }
    int RipePlants() {
        int ripe = 0;
        app->GetWorld().SceneRoot().ForEach([&](engine::Node& n) {
            if (const LingCaoItem* plant = n.Get<LingCaoItem>()) ripe += plant->IsChengShu;
        });
        return ripe;
    }
    // The reference belongs to the loaded scene, so it has to be fetched again after each
    // EnterEstate.
    LingShuItem& Tree1() { return *app->GetWorld().FindPath("MapRoot/Tree1")->Get<LingShuItem>(); }
    bool ChopButtonShown() { return bot.IsActive("MainWnd.KanShuButton"); }
    // Answers the newest unloading report with a yes; a storage must have sent one first.
    void ServerAcceptsTheReport() {
        NetWork::MsgAddResItem reply;
        reply.Result = NetWork::Result::Success;
        ServerSays(NetWork::ProtocolEnum::MsgAddResItem, reply);
    }
    /// Holds the gauge's marker inside (or well outside) the critical zone, as a player times a chop.
    void AimMarker(LingShuItem& tree, bool inside) {
        // Stops the marker, so the frames that run between aiming and the click cannot carry it
        // away again.
        tree.MoveSpeed = 0;
        const float zone = tree.CriticalAreaObj->LocalPosition().y;
        // Picks the end of the gauge farther from the zone: a zone centred a quarter of the way up
        // puts the marker at the top, one at three quarters puts it at 0.
        const float outside = zone < LingShuItem::kGaugeTop / 2 ? LingShuItem::kGaugeTop : 0;
        tree.MoveObj->SetLocalPosition({0, inside ? zone : outside, 0});
    }

    /// The pieces a felled tree dropped, as its log line counts them.
    static int DroppedPieces(const engine::LogCapture& log) {
        // Only a line that begins with this prefix counts, both spaces included, and the number is
        // read from right behind it: "count:  7" gives 7. Without such a line the result is 0,
        // which fails the callers' lower bound of 5.
        const std::string kCount = "count:  ";
        for (const engine::LogCapture::Line& line : log.Lines())
            if (line.text.rfind(kCount, 0) == 0) return std::stoi(line.text.substr(kCount.size()));
        return 0;
    }

    int m_TaskChecks = 0;
};

// ----- herbs -----

TEST_F(ProductionTest, GivenAnOpenField_WhenItsHerbsRipenAndTheWalkerStepsOnThem_ThenTheTouchedOnesArePickedAndRegrow) {
    const YangChengMgr& mgr = EnterEstate();
    EXPECT_EQ(RipePlants(), 0);
    app.Seconds(3.1);
    EXPECT_EQ(RipePlants(), 16) << "three seconds after planting";
    PutWalker(mgr, kOnField0);
    // Read from the store and not fixed, since it depends on how many plants the walker's circle
    // touches; the ripe ones must drop by the same number.
    const int picked = Carried(BaseResType::LingCao);
    EXPECT_GT(picked, 1) << "every plant under the walker";
    EXPECT_EQ(RipePlants(), 16 - picked);
    EXPECT_TRUE(bot.IsActive("YangChengPlayer/Canvas/Counters/LingCaoItemObj"));
    EXPECT_EQ(bot.TextOf("YangChengPlayer.LingCaoCountText").value_or(""), std::to_string(picked));
    const LingCaoItem* plant = nullptr;
    // Everything was ripe a moment ago, so any unripe plant is one just picked; the last one found
    // is kept to watch it regrow.
    app->GetWorld().SceneRoot().ForEach([&](engine::Node& n) {
        if (const LingCaoItem* p = n.Get<LingCaoItem>(); p && !p->IsChengShu) plant = p;
    });
    ASSERT_NE(plant, nullptr);
    EXPECT_FALSE(plant->LingCaoImage->ActiveSelf());
    EXPECT_EQ(plant->Ani->GetInt("JieDuan"), LingCaoItem::kPicked);
    app.Seconds(10);
    EXPECT_TRUE(plant->LingCaoImage->ActiveSelf()) << "growing again after ten seconds";
    EXPECT_EQ(plant->Ani->GetInt("JieDuan"), LingCaoItem::kGrowing);
}

TEST_F(ProductionTest, GivenTheCarryCap_WhenPickingUp_ThenAHerbStaysRipeAndAWoodPieceIsLost) {
    const YangChengMgr& mgr = EnterEstate();
    app.Seconds(3.1);
    // Despite its name this call adds to the count. It starts at 0 here, so the walker ends one
    // short of the cap and has room for a single herb.
    Store().SetPlayerGetItemCount(BaseResType::LingCao, kCap - 1);
    PutWalker(mgr, kOnField0);
    EXPECT_EQ(Carried(BaseResType::LingCao), kCap);
    EXPECT_EQ(RipePlants(), 15) << "one picked; the others under the walker stay ripe";

    for (const int carried : {0, kCap}) {
        SCOPED_TRACE(carried);
        // The difference is passed because the call adds: the first round adds 0, the second goes
        // from the 1 piece just picked up to the cap.
        Store().SetPlayerGetItemCount(BaseResType::LingMu, carried - Carried(BaseResType::LingMu));
        engine::Node* piece =
            ResSvc::Instance->LoadTemplate(LingShuItem::kWoodTemplate, true, app->GetWorld().FindPath("MapRoot"));
        piece->SetWorldPosition(mgr.GetPlayer()->WorldPosition());
        app.Frames(2);
        EXPECT_EQ(Count("LingMuItem"), 0) << "the piece is gone either way";
        // From 0 the count goes to 1; from the cap, cap + 1 is cut back to the cap.
        EXPECT_EQ(Carried(BaseResType::LingMu), std::min(carried + 1, kCap));
    }
}

// ----- storages -----

TEST_F(ProductionTest, GivenAFullLoadOfHerbs_WhenStandingInTheStorage_ThenItUnloadsIn15SecondsAndReportsOnce) {
    const YangChengMgr& mgr = EnterEstate();
    // The stock before unloading, so the checks hold whatever the player starts with.
    const int held = Store().GetItemNum(kHerb);
    Store().SetPlayerGetItemCount(BaseResType::LingCao, kCap);
    PutWalker(mgr, kInHerbStorage);
    int last = 0;
    // Fourteen whole seconds, about 20 pieces in each. A report sent early would set the collected
    // count back to 0 and break the steady rise.
    for (int second = 1; second < 15; ++second) {
        app.Seconds(1);
        EXPECT_GT(Collected(BaseResType::LingCao), last) << "nothing reported before the end, at " << second << " s";
        last = Collected(BaseResType::LingCao);
    }
    EXPECT_GT(Count("LingCaoUIItem"), 0) << "the herbs fly into the storage";
    // A piece changes from carried to collected at once, not when its picture lands, so the two
    // always add up to the load.
    EXPECT_EQ(Carried(BaseResType::LingCao) + Collected(BaseResType::LingCao), kCap);
    app.Seconds(0.9);
    EXPECT_GT(Carried(BaseResType::LingCao), 0) << "one piece per 0.05 s: 14.9 s are not enough";
    app.Seconds(0.2);
    EXPECT_EQ(Carried(BaseResType::LingCao), 0);
    EXPECT_EQ(Collected(BaseResType::LingCao), 0) << "reported as a whole";
    // The inventory is credited when the report is sent; the server's yes, handed over further
    // down, only moves the task count and the task check.
    EXPECT_EQ(Store().GetItemNum(kHerb), held + kCap);
    // Compares only the start of the label, the new stock and the slash, so the storage's capacity
    // does not matter.
    EXPECT_EQ(bot.TextOf("MapRoot/LingCaoCangKu/Canvas/CapacityText")
                  .value_or("")
                  .rfind(std::to_string(held + kCap) + "/", 0),
              0u);
    EXPECT_FALSE(bot.IsActive("YangChengPlayer/Canvas/Counters/LingCaoItemObj"));

    // Taken before the yes that raises it. A negative answer counts as 0, so the expected value is
    // then 1.
    const int gathered = Store().GetTask(NetWork::TaskType::GetLingCaoTimes, {});
    ServerAcceptsTheReport();
    EXPECT_EQ(Store().GetTask(NetWork::TaskType::GetLingCaoTimes, {}), std::max(gathered, 0) + 1);
    EXPECT_EQ(m_TaskChecks, 1);
    app.Seconds(2);
    EXPECT_EQ(Count("LingCaoUIItem"), 0) << "gone on arrival";
}

TEST_F(ProductionTest,
       GivenHerbsBeingUnloaded_WhenTheWalkerStepsOutHalfway_ThenWhatWasUnloadedIsReportedAndTheRestStaysCarried) {
    const YangChengMgr& mgr = EnterEstate();
    const int held = Store().GetItemNum(kHerb);
    Store().SetPlayerGetItemCount(BaseResType::LingCao, kCap);
    PutWalker(mgr, kInHerbStorage);
    // 7.5 s at 0.05 s a piece is 150 pieces, about half the load; the tolerance of 3 allows for
    // the frames around entering and leaving.
    app.Seconds(7.5);
    PutWalker(mgr, kAway);
    // Leaving has already reported and cleared the collected count, so the unloaded number is
    // taken from the growth of the inventory.
    const int unloaded = Store().GetItemNum(kHerb) - held;
    EXPECT_NEAR(unloaded, kCap / 2, 3);
    EXPECT_EQ(Collected(BaseResType::LingCao), 0) << "reported on leaving";
    EXPECT_EQ(Carried(BaseResType::LingCao), kCap - unloaded);
    app.Seconds(1);
    EXPECT_EQ(Carried(BaseResType::LingCao), kCap - unloaded) << "nothing more unloads outside";
}

// ----- trees -----

struct Chops {
    const char* name;
    bool inside;
    // Chops needed to use up a life of 100: two at 50 each, or five at 20 each.
    int toFell;
};

TEST_F(ProductionTest, GivenARipeTree_WhenChoppedInsideOrOutsideTheCriticalZone_ThenItFallsAfterTwoOrFiveChops) {
    for (const Chops& c : {Chops{"critical", true, 2}, Chops{"plain", false, 5}}) {
        SCOPED_TRACE(c.name);
        // Loads the scene anew for each case, so the second starts with a fresh tree that has to
        // ripen again.
        const YangChengMgr& mgr = EnterEstate();
        app.Seconds(kRipeSec);
        LingShuItem& tree = Tree1();
        ASSERT_TRUE(tree.IsChengShu);
        PutWalker(mgr, kAtTree1);
        ASSERT_TRUE(ChopButtonShown());
        ASSERT_TRUE(tree.GameObj->ActiveSelf());
        for (int chop = 1; chop <= c.toFell; ++chop) {
            AimMarker(tree, c.inside);
            ASSERT_TRUE(bot.Click("MainWnd.KanShuButton")) << chop;
            // The third plain chop, for example, leaves 100 - 3 * 20 = 40, and the life bar then
            // stands at a scale of 0.4.
            EXPECT_FLOAT_EQ(tree.CurrentHp, std::max(0.0f, 100 - chop * (c.inside ? 50.0f : 20.0f)));
            EXPECT_NEAR(tree.HpObj->LocalScale().x, tree.CurrentHp / tree.MaxHp, 1e-5f);
            // Waits out the cooldown, or the next click would be ignored. There is no wait after
            // the last chop, because the 100 ms before the win are checked next.
            if (chop < c.toFell) app.Seconds(0.5);
        }
        EXPECT_FALSE(ChopButtonShown()) << "felled";
        EXPECT_TRUE(tree.IsChengShu) << "until the win, 100 ms later";
        // Must be open before the win, since the number of dropped pieces is read from the line
        // logged at that moment.
        engine::LogCapture log;
        app.Seconds(0.12);
        const int pieces = DroppedPieces(log);
        EXPECT_GE(pieces, 5);
        EXPECT_LE(pieces, 11);
        EXPECT_FALSE(tree.IsChengShu);
        EXPECT_EQ(tree.Ani->GetInt("JieDuan"), LingShuItem::kFelled);
        EXPECT_FALSE(tree.GameObj->ActiveSelf());
        EXPECT_FLOAT_EQ(tree.CurrentHp, 100);
        EXPECT_FLOAT_EQ(tree.HpObj->LocalScale().x, 1);
        ASSERT_TRUE(bot.Until([&] { return Count("LingMuItem") == 0; }, 3)) << "the wood flies to the walker";
        EXPECT_EQ(Carried(BaseResType::LingMu), pieces);
        // The carried count lives in the store and outlasts the scene, so it is taken back to 0 by
        // adding the negative, or the second case would start with the first one's wood.
        Store().SetPlayerGetItemCount(BaseResType::LingMu, -pieces);
    }
}

TEST_F(ProductionTest, GivenAChop_WhenAnotherComesWithinHalfASecond_ThenItIsIgnoredAndTheCooldownShows) {
    const YangChengMgr& mgr = EnterEstate();
    app.Seconds(kRipeSec);
    LingShuItem& tree = Tree1();
    PutWalker(mgr, kAtTree1);
    AimMarker(tree, false);
    ASSERT_TRUE(bot.Click("MainWnd.KanShuButton"));
    EXPECT_FLOAT_EQ(tree.CurrentHp, 80);
    app.Seconds(0.2);
    // Called directly to see the refusal itself; the click after it shows that the button's path
    // leaves the life at 80 as well.
    EXPECT_FALSE(tree.KanShuHandle()) << "cooling down";
    ASSERT_TRUE(bot.Click("MainWnd.KanShuButton"));
    EXPECT_FLOAT_EQ(tree.CurrentHp, 80);
    // The label shows the seconds left. A missing label reads as 0 and fails the check below.
    const float left = std::stof(bot.TextOf("MainWnd.KanShuText").value_or("0"));
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 0.5f);
    app.Seconds(0.3);
    EXPECT_EQ(bot.TextOf("MainWnd.KanShuText").value_or("?"), "") << "over";
    bot.PressKey(engine::Key::Space);
    EXPECT_FLOAT_EQ(tree.CurrentHp, 60) << "the space key chops too";
}

TEST_F(ProductionTest, GivenTheChoppingGame_ThenTheMarkerRunsTheGaugeAndTheButtonShowsOnlyAtARipeTree) {
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kAtTree1);
    EXPECT_FALSE(ChopButtonShown()) << "not ripe yet";
    PutWalker(mgr, kAway);
    app.Seconds(kRipeSec);
    LingShuItem& tree = Tree1();
    const float zone = tree.CriticalAreaObj->LocalScale().y;
    EXPECT_GE(zone, 0.2f);
    EXPECT_LE(zone, 0.5f);
    // The centre keeps half the zone's length from either end, so the zone lies wholly on the
    // gauge: a length of 0.4 allows centres from 0.2 up to 0.2 below the top.
    EXPECT_GE(tree.CriticalAreaObj->LocalPosition().y, zone / 2);
    EXPECT_LE(tree.CriticalAreaObj->LocalPosition().y, LingShuItem::kGaugeTop - zone / 2);

    PutWalker(mgr, kAtTree1);
    EXPECT_TRUE(ChopButtonShown());
    EXPECT_EQ(BuildingSys::Instance->SceneMgr()->CurrentLingShu, &tree);
    // Each starts at the opposite end from the one it looks for, so only the marker's own movement
    // can bring it there.
    float highest = 0, lowest = 1;
    for (int step = 0; step < 150; ++step) {  // two and a half seconds: up, down and up again
        app.Frames(1);
        highest = std::max(highest, tree.MoveObj->LocalPosition().y);
        lowest = std::min(lowest, tree.MoveObj->LocalPosition().y);
    }
    // The marker is sampled once a frame and may turn between two samples, hence the tolerance at
    // both ends.
    EXPECT_NEAR(highest, LingShuItem::kGaugeTop, 0.05f);
    EXPECT_NEAR(lowest, 0, 0.05f);

    // Stepping away ends the game: the button and the gauge hide and the scene forgets its tree,
    // so a chop asked for afterwards is refused.
    PutWalker(mgr, kAway);
    EXPECT_FALSE(ChopButtonShown());
    EXPECT_FALSE(tree.GameObj->ActiveSelf());
    EXPECT_EQ(BuildingSys::Instance->SceneMgr()->CurrentLingShu, nullptr);
    EXPECT_FALSE(BuildingSys::Instance->OnClickKanShuButtonHandle()) << "no tree to chop";
}

}  // namespace
