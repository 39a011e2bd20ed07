// The walk-in entrances of the walkable scenes and the sect's tapped
// buildings, loaded headless after the boot scene and played with the
// pointer and the walker: an entrance opens only when the player stands in
// its area and taps the building (not a window over it), after its ring has
// shrunk away; one entry per visit; leaving closes what it opened and stops
// a countdown. The estate's own doors change the stay scene; a tapped sect
// building runs its function; the bounty board is fetched once; an abyss
// challenge refused says so and one accepted starts the battle with what the
// character has in use.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "battle/flow/BattleSys.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "estate/building/BuildingEnterItem.h"
#include "estate/building/ZongMenBuildingItem.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/StayScenes.h"
#include "estate/scene/YangChengMgr.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

using engine::Vec2;
using NetWork::BuildingType;
using NetWork::StayScene;

namespace {

// The waits below are built from this value: 0.5 s falls before the end of a countdown and 0.65 s
// or 0.7 s after it. If a scene's entrance took another time, those checks would look at the wrong
// moment.
constexpr float kOpenDoorTime = 0.6f;  // every entrance of the shipped scenes
constexpr double kFrame = 0.02;

/// One entrance of the shipped scenes: where it is, and points in and out of its area.
struct Entrance {
    const char* scene;
    // Enter writes this into the character data before loading. For the three doors it differs
    // from leadsTo, so reading leadsTo back later proves a change.
    StayScene stay;
    // The node that carries the BuildingEnterItem. The helpers append ClickObj, InteractObj (the
    // hint) and OpenDoorObj (the ring) to it.
    const char* path;
    BuildingType type;
    // Both points belong to one scene's coordinates: Enter starts the walker at outside, and
    // PutWalker moves it between the two.
    Vec2 inside;
    Vec2 outside;
    StayScene leadsTo;  // a door's scene; the stay scene itself for other buildings
};

const Entrance kSectGate{"DongFu_ZaYi", StayScene::DongFu, "MapRoot/ZongMenDoor", BuildingType::ZongMen_Door,
                         {-6, 9}, {-6, 7}, StayScene::ZongMen};
const Entrance kForgeHall{"DongFu_ZaYi", StayScene::DongFu, "MapRoot/LianQiGeDoor", BuildingType::LianQiGe,
                          {6, 2}, {6, 0}, StayScene::DongFu};
const Entrance kCultivationHall{"DongFu_ZaYi", StayScene::DongFu, "MapRoot/FuDiDoor", BuildingType::FuDi,
                                {-6, 0.6f}, {-6, -1.5f}, StayScene::DongFu};
// The sect building and abyss tests also start from this entry: its outside point puts the walker
// in the courtyard without touching the exit's area.
const Entrance kSectExit{"ZongMen_WaiMen", StayScene::ZongMen, "MapRoot/ChuKouDoor", BuildingType::DF_Door,
                         {0, -10.5f}, {-0.5f, -7}, StayScene::DongFu};
const Entrance kShopExit{"DongFu_ShangDian", StayScene::ShangDian, "MapRoot/ChuKouDoor", BuildingType::DF_Door,
                         {0, -9.5f}, {0.5f, -5.5f}, StayScene::DongFu};
// Holds copies of the five entries above, so it must stay below them: objects in one source file
// are initialised in order of definition.
const Entrance kEntrances[] = {kSectGate, kForgeHall, kCultivationHall, kSectExit, kShopExit};

// Plays one visit in steps: Enter loads a scene with the walker outside, PutWalker crosses the
// area's edge, Tap clicks the building and app.Seconds lets the countdown run. The outcome is read
// from calls, from the hint and ring nodes, and from the DataSvc store. Server replies are handed
// to NetManager by the test itself, so no connection is needed.
class BuildingEntranceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        Find("GameRoot/Canvas/Base/LoginWnd")->SetActive(false);  // logged in: the scene is in view
    }
    // NetManager is reached through a static accessor and is not a member, so nothing here would
    // end it with the fixture. gtest runs TearDown before it destroys the members, so app still
    // exists at this point.
    void TearDown() override { NetManager::Instance().Shutdown(); }

    /// Loads the entrance's scene with the walker outside its area, its function recorded.
    void Enter(const Entrance& e, bool record = true) {
        // Set again on each call because tests loop over several entrances and an earlier pass may
        // have changed it: after the sect gate's pass in the doors test the store says ZongMen,
        // after the exit's pass DongFu, and the shop needs ShangDian.
        DataSvc::Instance->CharacterData()->StayScene = e.stay;
        ASSERT_TRUE(app->Scenes().Load(e.scene));
        app.Frames(1);
        engine::Node* root = app->GetWorld().FindWithTag("MapRoot");
        ASSERT_NE(root, nullptr);
        mgr = root->Get<YangChengMgr>();
        // Starting outside matters: a walker already in the area would begin its visit during
        // loading, and the checks that the hint is hidden would fail.
        mgr->Init(e.outside);
        app.Frames(2);
        // Like mgr, this points into the scene just loaded, so it is looked up anew on each Enter.
        entrance = Find(e.path)->Get<BuildingEnterItem>();
        ASSERT_NE(entrance, nullptr) << e.path;
        if (record) Record(e.type);
        calls.clear();  // the scene that went heard its walker leave
    }
    // Puts a recorder in place of the building's function, so entering and leaving append true and
    // false to calls and have no other effect. Tests that need the function the game set pass
    // record as false to Enter.
    void Record(BuildingType type) {
        BuildingSys::Instance->SetBuildingFunction(type, [this](bool enter) { calls.push_back(enter); });
    }
    engine::Node* Find(const std::string& path) { return app->GetWorld().FindPath(path); }
    // Moves the walker in one jump, with no path between the points, so a visit can begin or end
    // at an exact moment of a countdown.
    void PutWalker(Vec2 at) {
        mgr->GetPlayer()->SetWorldPosition({at, 0});
        app.Frames(2);  // the body follows, then the step reports the trigger
    }
    // True means the click was made, not that the building reacted: taps from outside the area
    // return true as well. Check calls or the ring for the effect.
    bool Tap(const Entrance& e) { return bot.Click(std::string(e.path) + "/ClickObj"); }
    // The node must exist, since the result of Find is used unchecked. Being inactive is no
    // obstacle: hints and rings are looked up while hidden.
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    bool HintShown(const Entrance& e) { return Shown(std::string(e.path) + "/InteractObj"); }
    bool RingShown(const Entrance& e) { return Shown(std::string(e.path) + "/OpenDoorObj"); }
    // Reads x alone; the countdown test checks that y follows it.
    float RingScale(const Entrance& e) { return Find(std::string(e.path) + "/OpenDoorObj")->LocalScale().x; }
    // Plays the server's part: hands NetManager a successful reply granting stay, as if it had
    // come over the network.
    void ServerSaysYes(StayScene stay) {
        NetWork::MsgChangeStayScene reply;
        reply.Result = NetWork::Result::Success;
        reply.StayScene = stay;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgChangeStayScene, reply);
    }

    // Must be declared before bot, which is built from it; members are initialised in order of
    // declaration.
    engine::testing::TestApp app{engine::Vec2i{108, 192}};
    engine::Automation bot{app.app()};
    // Null until Enter has run, and valid until the next scene load. PutWalker relies on it.
    YangChengMgr* mgr = nullptr;
    BuildingEnterItem* entrance = nullptr;
    std::vector<bool> calls;  // what the building's function was asked: true entering, false leaving
};

// The steps run on one loaded scene per entrance, so the tap made outside must leave nothing
// behind that would open the door once the walker is inside.
TEST_F(BuildingEntranceTest, GivenEachEntrance_WhenTappedOutsideThenInsideItsArea_ThenOnlyTheTapInsideOpensIt) {
    for (const Entrance& e : kEntrances) {
        SCOPED_TRACE(e.scene + std::string(" ") + e.path);
        Enter(e);
        EXPECT_FALSE(HintShown(e));
        EXPECT_FALSE(RingShown(e));
        ASSERT_TRUE(Tap(e));
        // Longer than the 0.6 s countdown, so one started by mistake would have finished and shown
        // up in calls.
        app.Seconds(1);
        EXPECT_TRUE(calls.empty()) << "a tap before walking in does nothing";
        EXPECT_FALSE(RingShown(e));

        PutWalker(e.inside);
        EXPECT_TRUE(HintShown(e));
        // The store's flag follows from standing in the area; no tap has counted yet.
        EXPECT_TRUE(DataSvc::Instance->IsEnterBuilding());
        ASSERT_TRUE(Tap(e));
        EXPECT_FALSE(HintShown(e)) << "the ring takes the hint's place";
        EXPECT_TRUE(RingShown(e));
        // Stops 0.5 s into the countdown. The 0.15 s below brings it to 0.65 s, so the opening is
        // pinned between those two moments.
        app.Seconds(kOpenDoorTime - 0.1);
        EXPECT_TRUE(calls.empty()) << "not before the countdown ends";
        app.Seconds(0.15);
        EXPECT_EQ(calls, std::vector<bool>{true});
        EXPECT_FALSE(RingShown(e));
        calls.clear();
    }
}

TEST_F(BuildingEntranceTest, GivenAnEntranceThatOpened_WhenTappedAgain_ThenNothingUntilThePlayerLeavesAndComesBack) {
    Enter(kForgeHall);
    PutWalker(kForgeHall.inside);
    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(kOpenDoorTime + 0.1);
    ASSERT_EQ(calls, std::vector<bool>{true});

    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(1);
    EXPECT_EQ(calls, std::vector<bool>{true}) << "one entry per visit";
    EXPECT_FALSE(RingShown(kForgeHall));

    // Leaving ends the visit: it calls the function with false, clears both store flags and makes
    // the next tap inside count again, which gives the sequence true, false, true at the end.
    PutWalker(kForgeHall.outside);
    EXPECT_EQ(calls, (std::vector<bool>{true, false})) << "leaving closes what the building opened";
    EXPECT_FALSE(HintShown(kForgeHall));
    EXPECT_FALSE(DataSvc::Instance->IsEnterBuilding());
    EXPECT_FALSE(DataSvc::Instance->IsClickBuilding());

    PutWalker(kForgeHall.inside);
    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(kOpenDoorTime + 0.1);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
}

TEST_F(BuildingEntranceTest, GivenACountdown_WhenThePlayerLeaves_ThenItIsCancelledAndTheRingHidden) {
    Enter(kSectGate);
    PutWalker(kSectGate.inside);
    ASSERT_TRUE(Tap(kSectGate));
    // Half of 0.6 s leaves the countdown with 0.3 s to go when the walker steps out. The full
    // second waited afterwards would let it finish if it were still running.
    app.Seconds(kOpenDoorTime / 2);
    ASSERT_TRUE(RingShown(kSectGate));
    PutWalker(kSectGate.outside);
    EXPECT_FALSE(RingShown(kSectGate));
    EXPECT_FALSE(HintShown(kSectGate));
    app.Seconds(1);
    EXPECT_EQ(calls, std::vector<bool>{false}) << "only the leaving reached the building";

    // No tap follows, so an unchanged calls shows that the cancelled countdown does not resume
    // from where it stopped.
    PutWalker(kSectGate.inside);
    app.Seconds(1);
    EXPECT_EQ(calls, std::vector<bool>{false}) << "coming back needs a tap again";
}

TEST_F(BuildingEntranceTest, GivenACountdown_ThenTheRingShrinksFromFullToNothingOverTheOpenDoorTime) {
    Enter(kSectGate);
    PutWalker(kSectGate.inside);
    ASSERT_TRUE(Tap(kSectGate));
    // The click may already have used up a frame, hence the allowance of one frame's shrinking,
    // 0.02 / 0.6, plus a little for rounding.
    EXPECT_NEAR(RingScale(kSectGate), 1, kFrame / kOpenDoorTime + 1e-4);
    for (double at : {0.1, 0.3, 0.5}) {
        SCOPED_TRACE(at);
        // m_OpenDoorTime counts the time elapsed, upwards, and is not the duration. Waiting for
        // the difference keeps frame rounding from adding up: with 0.1 s counted, the step to 0.3
        // s waits 0.2 s.
        app.Seconds(at - entrance->m_OpenDoorTime);
        EXPECT_NEAR(entrance->m_OpenDoorTime, at, kFrame + 1e-4) << "counted in game time";
        // Computed from the entrance's own counter and not from the target time, so the tolerance
        // can be tight. At 0.3 s counted the scale is 1 - 0.3 / 0.6 = 0.5.
        EXPECT_NEAR(RingScale(kSectGate), 1 - entrance->m_OpenDoorTime / kOpenDoorTime, 1e-5);
        EXPECT_FLOAT_EQ(Find("MapRoot/ZongMenDoor/OpenDoorObj")->LocalScale().y, RingScale(kSectGate)) << "uniform";
    }
}

TEST_F(BuildingEntranceTest, GivenTheEstatesDoors_WhenEntered_ThenTheServerIsAskedAndItsYesLoadsTheScene) {
    for (const Entrance& e : {kSectGate, kSectExit, kShopExit}) {
        SCOPED_TRACE(e.scene);
        // No recorder here: the doors must keep their own functions, or the reply below would find
        // no scene change under way.
        Enter(e, false);
        PutWalker(e.inside);
        ASSERT_TRUE(Tap(e));
        app.Seconds(kOpenDoorTime + 0.1);
        ServerSaysYes(e.leadsTo);
        // Checked without running a frame: the store takes the new stay scene while the reply is
        // handled, whereas the scene itself is loaded over later frames.
        EXPECT_EQ(DataSvc::Instance->GetStayScene(), e.leadsTo);
        // Waits for the map root as well as the name, so the next pass does not begin while the
        // scene is still without its map.
        EXPECT_TRUE(bot.Until(
            [&] { return app->GetWorld().SceneName() == StaySceneName(e.leadsTo) && app->GetWorld().FindWithTag("MapRoot"); },
            10, 30));
    }
}

TEST_F(BuildingEntranceTest, GivenABuildingWithoutAFunction_WhenEnteredAndLeft_ThenNothingHappens) {
    engine::LogCapture log;
    // Nothing is recorded, so the whole visit, entering and then leaving, runs against whatever
    // the hall has by itself, and the player must still be in the estate afterwards.
    Enter(kForgeHall, false);
    PutWalker(kForgeHall.inside);
    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(kOpenDoorTime + 0.1);
    PutWalker(kForgeHall.outside);
    EXPECT_EQ(app->GetWorld().SceneName(), "DongFu_ZaYi");
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
}

TEST_F(BuildingEntranceTest, GivenTheForgeHallsWindow_WhenItOpensAndCloses_ThenTheSmithComesAndGoesAndTheHintReturns) {
    Enter(kForgeHall);
    const std::string smith = "MapRoot/LianQiGeWorker/Smith";
    EXPECT_FALSE(Shown(smith));
    PutWalker(kForgeHall.inside);
    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(kOpenDoorTime + 0.1);
    ASSERT_FALSE(HintShown(kForgeHall));

    // The events are sent by hand in place of the window. Their listeners run inside Broadcast, so
    // the checks follow with no frame between.
    EventCenter::Broadcast(EventSysType::ShowBuildCharacter, BuildingType::LianQiGe);
    EXPECT_TRUE(Shown(smith));
    // The event carries a building type and the entrance must compare it with its own; otherwise
    // closing the workbench's window would send the smith away.
    EventCenter::Broadcast(EventSysType::CloseBuildCharacter, BuildingType::LianQiGeGongZuoTai);
    EXPECT_TRUE(Shown(smith)) << "another building's window";
    EXPECT_FALSE(HintShown(kForgeHall));
    // The closing event alone brings the hint back. The walker has not moved, so no leaving and
    // returning is involved.
    EventCenter::Broadcast(EventSysType::CloseBuildCharacter, BuildingType::LianQiGe);
    EXPECT_FALSE(Shown(smith));
    EXPECT_TRUE(HintShown(kForgeHall)) << "the player still stands at the door";
}

TEST_F(BuildingEntranceTest, GivenTheMainWindowsMovePad_WhenTheBuildingIsTappedThroughIt_ThenItEntersAndTheWalkerStays) {
    Enter(kForgeHall);
    PutWalker(kForgeHall.inside);
    // Unlike the teleport window in a later test, which swallows taps, the main window's pad must
    // let a tap on a building through.
    BuildingSys::SetMainWndStage(true);
    app.Frames(1);
    ASSERT_TRUE(bot.IsActive("GameRoot/Canvas/Base/MainWnd/DownBottomPinObj/imgTouch")) << "the pad lies over the scene";
    // Taken before the tap, so any step the pad caused during the countdown would show as a
    // distance.
    const Vec2 stood = mgr->GetSelfPlayerPos();
    ASSERT_TRUE(Tap(kForgeHall));
    app.Seconds(kOpenDoorTime + 0.1);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_NEAR(Vec2::Distance(mgr->GetSelfPlayerPos(), stood), 0, 0.01f) << "the wheel leaves a tap on a building alone";
}

// ----- the sect's tapped buildings -----

class ZongMenBuildingTest : public BuildingEntranceTest {
protected:
    /// The sect courtyard with a tapped building of `type` on the open ground at (3, -3).
    void EnterSect(BuildingType type) {
        // Enter's walker stands at (-0.5, -7), away from the hall at (3, -3): sect buildings react
        // to a tap from a distance, with no area to walk into.
        Enter(kSectExit, false);
        engine::Node& hall = app->GetWorld().CreateNode("TestHall", Find("MapRoot"));
        hall.SetWorldPosition({3, -3, 0});
        hall.Add<engine::BoxCollider2D>().SetTrigger(true);
        // Set before the frames below run, so the component has its type when the scene first
        // updates.
        hall.Add<ZongMenBuildingItem>().BuildingType = type;
        app.Frames(2);
    }
    /// Opens the bounty board through the estate's helper, counting the openings.
    void BountyBoardOpens() {
        // The callback given to OpenXuanShangTai runs at once if the store holds the board,
        // otherwise after the reply that brings it. Counting in the callback, not in the outer
        // function, separates a tap from a real opening.
        BuildingSys::Instance->SetBuildingFunction(BuildingType::ZongMen_XuanShangTai, [this](bool) {
            BuildingSys::Instance->OpenXuanShangTai([this] { ++opened; });
        });
    }
    // An empty optional stands for a reply that carries no board.
    void BoardArrives(std::optional<NetWork::XuanShangTaiData> board) {
        NetWork::MsgGetXiuLianTaiData reply;
        reply.XuanShangTaiData = std::move(board);
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgGetXiuLianTaiData, reply);
    }
    int opened = 0;
};

TEST_F(ZongMenBuildingTest, GivenASectHall_WhenTapped_ThenTheStoreRemembersItAndItsFunctionRuns) {
    EnterSect(BuildingType::ZongMen_DaDian);
    Record(BuildingType::ZongMen_DaDian);
    // No time is run after the click: a sect building has no countdown, and both results must be
    // there when Click returns.
    ASSERT_TRUE(bot.Click("MapRoot/TestHall"));
    EXPECT_EQ(DataSvc::Instance->ClickZongMenBuilding(), BuildingType::ZongMen_DaDian);
    EXPECT_EQ(calls, std::vector<bool>{true}) << "a tap is an entering, at once";
}

TEST_F(ZongMenBuildingTest, GivenTheBountyBoard_WhenTappedTwice_ThenTheBoardIsFetchedOnceAndOpenedEachTime) {
    EnterSect(BuildingType::ZongMen_XuanShangTai);
    BountyBoardOpens();
    ASSERT_TRUE(bot.Click("MapRoot/TestHall"));
    EXPECT_EQ(opened, 0) << "waits for the board";
    NetWork::XuanShangTaiData board;
    // An arbitrary count, used to recognise this very board when it is read back from the store.
    board.GetTaskCount = 7;
    BoardArrives(board);
    EXPECT_EQ(opened, 1);
    ASSERT_NE(DataSvc::Instance->GetXuanShangTaiData(), nullptr);
    EXPECT_EQ(DataSvc::Instance->GetXuanShangTaiData()->GetTaskCount, 7);

    // No reply is supplied this time, so the second opening can only come from the stored board.
    ASSERT_TRUE(bot.Click("MapRoot/TestHall"));
    EXPECT_EQ(opened, 2) << "the store has the board: opened without asking";
}

TEST_F(ZongMenBuildingTest, GivenTheBountyBoard_WhenTheFetchBringsNoBoard_ThenNothingOpens) {
    EnterSect(BuildingType::ZongMen_XuanShangTai);
    BountyBoardOpens();
    ASSERT_TRUE(bot.Click("MapRoot/TestHall"));
    BoardArrives(std::nullopt);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(DataSvc::Instance->GetXuanShangTaiData(), nullptr);
}

// The same scenario runs for both kinds of building: tap with the window open, then repeat the tap
// with it closed. The second half is what proves that the silence came from the window and not
// from a tap that missed.
TEST_F(ZongMenBuildingTest, GivenAWindowOverABuilding_WhenTheWindowIsTappedThere_ThenTheBuildingIgnoresIt) {
    struct Target {
        const char* name;
        std::function<void()> enter;
        const char* tapped;
    };
    for (const Target& t : {Target{"an entrance",
                                   [this] {
                                       Enter(kForgeHall);
                                       PutWalker(kForgeHall.inside);
                                   },
                                   "MapRoot/LianQiGeDoor/ClickObj"},
                            Target{"a sect building",
                                   [this] {
                                       EnterSect(BuildingType::ZongMen_DaDian);
                                       Record(BuildingType::ZongMen_DaDian);
                                   },
                                   "MapRoot/TestHall"}}) {
        SCOPED_TRACE(t.name);
        t.enter();
        // The teleport window's mask covers the whole screen.
        BuildingSys::Instance->SetChuanSongZhenWndStage(true);
        app.Frames(1);
        ASSERT_TRUE(bot.Click(t.tapped));
        // Covers the entrance's countdown; the sect building would have answered immediately.
        app.Seconds(1);
        EXPECT_TRUE(calls.empty());
        BuildingSys::Instance->SetChuanSongZhenWndStage(false);
        app.Frames(1);
        // For the entrance this also shows that the covered tap did not use up the visit's one
        // entry.
        ASSERT_TRUE(bot.Click(t.tapped));
        app.Seconds(1);
        EXPECT_EQ(calls, std::vector<bool>{true}) << "the same tap without the window";
        calls.clear();
    }
}

// ----- the abyss battle -----

constexpr int kAbyssMap = 10101;

// The pieces share one item id and differ by index, so the loadout test can tell that pieces are
// listed by index and not by item.
NetWork::EquipData Piece(int index, NetWork::BoundState state) {
    NetWork::EquipData piece;
    piece.ItemID = 40100011;
    piece.Index = index;
    piece.EquipBoundState = state;
    return piece;
}

// useIndex becomes the value under the treasure's index in the loadout, as in 2 → 1.
NetWork::FaBaoData Treasure(int index, NetWork::BoundState state, int useIndex) {
    NetWork::FaBaoData treasure;
    treasure.Index = index;
    treasure.BoundState = state;
    treasure.UseIndex = useIndex;
    return treasure;
}

// Adds the server's answer to a challenge and access to the tip line. The tests enter the sect
// courtyard first where a scene is needed.
class ShenYuanTest : public BuildingEntranceTest {
protected:
    void ChallengeAnswered(NetWork::Result result) {
        NetWork::MsgChallengeShenYuan reply;
        reply.Result = result;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgChallengeShenYuan, reply);
        app.Frames(2);
    }
    // The text node must exist; whether it is visible is a separate question, which TipShown
    // answers.
    std::string Tip() { return *bot.TextOf("GameRoot/Canvas/System/DynamicWnd/Band/txtTips"); }
    bool TipShown() { return Shown("GameRoot/Canvas/System/DynamicWnd/Band/txtTips"); }
};

TEST_F(ShenYuanTest, GivenTheGear_ThenTheLoadoutHoldsWhatIsInUseInTheStoresOrder) {
    using NetWork::BoundState;
    // The bound state decides: pieces 5 and 9 are left out because they are Bound and UnBound,
    // which leaves 3 and 8.
    DataSvc::Instance->SetEquipDataList({{3, Piece(3, BoundState::InUse)},
                                         {5, Piece(5, BoundState::Bound)},
                                         {8, Piece(8, BoundState::InUse)},
                                         {9, Piece(9, BoundState::UnBound)}});
    // UseIndex plays no part in the choice: treasures 4 and 6 both have 0, yet 6 is kept as InUse
    // and 4 dropped as Bound.
    DataSvc::Instance->SetFaBaoDataList({{2, Treasure(2, BoundState::InUse, 1)},
                                         {4, Treasure(4, BoundState::Bound, 0)},
                                         {6, Treasure(6, BoundState::InUse, 0)}});
    const NetWork::FangAnItem plan = BuildingSys::Instance->ShenYuanFangAn();
    EXPECT_EQ(plan.FangAnByEquip, (std::vector<int>{3, 8}));
    EXPECT_EQ(plan.FangAnByFaBaoDic, (std::map<int, int>{{2, 1}, {6, 0}}));
}

TEST_F(ShenYuanTest, GivenTheTeleportWindow_WhenTheChallengeIsRefused_ThenOnlyAFailureSaysSoAndLogsTheMap) {
    struct Refusal {
        NetWork::Result result;
        bool said;
    };
    for (const Refusal& r : {Refusal{NetWork::Result::Failed, true}, Refusal{static_cast<NetWork::Result>(2), false}}) {
        SCOPED_TRACE(static_cast<int>(r.result));
        Enter(kSectExit, false);
        BuildingSys::Instance->SetChuanSongZhenWndStage(true);
        // The store's log outlives a pass of the loop, so the check compares with the count before
        // the challenge: one more entry after Failed, the same number after the other result.
        const size_t entries = DataSvc::Instance->LogErrorDatas().size();
        BuildingSys::Instance->EnterShenyuan(kAbyssMap);
        // The window closes when the challenge is sent, before any answer.
        EXPECT_FALSE(Shown("GameRoot/Canvas/Function/ChuanSongZhenWnd"));
        ChallengeAnswered(r.result);
        EXPECT_EQ(TipShown() && Tip() == "挑战报错了", r.said);
        ASSERT_EQ(DataSvc::Instance->LogErrorDatas().size(), entries + (r.said ? 1 : 0));
        if (r.said) {
            EXPECT_EQ(DataSvc::Instance->LogErrorDatas().back().Function, "深渊洞窟");
            // The number in this text is kAbyssMap written out; change the two together.
            EXPECT_EQ(DataSvc::Instance->LogErrorDatas().back().Condition, "挑战洞窟失败，地图ID：10101");
        }
        // A tip left over from the first pass would also make the second, silent refusal look as
        // if it had spoken.
        app.Seconds(2);  // the tip goes
        EXPECT_EQ(app->GetWorld().SceneName(), "ZongMen_WaiMen") << "the player stays in the courtyard";
    }
}

TEST_F(ShenYuanTest, GivenTheChallengeAccepted_ThenTheBattleOfThatMapStarts) {
    Enter(kSectExit, false);
    BuildingSys::Instance->EnterShenyuan(kAbyssMap);
    ChallengeAnswered(NetWork::Result::Success);
    EXPECT_TRUE(bot.Until(
        [] {
            // Polled while the battle is being set up, so the manager and its map configuration
            // may each still be null.
            const BattlerMgr* battle = BattleSys::Instance->battlerMgr;
            return battle && battle->m_MapCfg && battle->m_MapCfg->ID == kAbyssMap;
        },
        10, 30));
    // The battle's map is known from its configuration above; this checks that the matching scene
    // is loaded too.
    EXPECT_TRUE(bot.Until([&] { return app->GetWorld().SceneName() == "Battle_ShenYuan01"; }, 10, 30));
}

}  // namespace

namespace {

// Stands outside the fixture because its SetUp stages the boot scene before a test body runs, too
// early for a capture created in the body to hear the message.
TEST(BuildingSysInitTest, GivenTheBootScene_ThenTheEstateSystemSaysItStarted) {
    // Has to exist before StageScreen, during which the message is logged.
    engine::LogCapture log;
    engine::testing::TestApp app{engine::Vec2i{108, 192}};
    ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
    EXPECT_TRUE(log.Contains("Init BuildingSys...", engine::LogLevel::Info));
    // Does by hand what the fixture's TearDown does for the other tests, again while app is alive.
    NetManager::Instance().Shutdown();
}

}  // namespace
