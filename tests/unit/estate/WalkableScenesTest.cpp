// The estate's four walkable scenes, each loaded headless after the boot
// scene on the screens' fixture store: the walker arrives where it is put,
// walks at its speed with the camera on it and stops; the forge's door
// walks it home after two seconds in it (asking the server, whose yes loads
// the estate), not after less, and not while a forged piece is on show; the
// sect's teleport circle opens its window.
#include <gtest/gtest.h>

#include <map>

#include "base/events/EventCenter.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "engine/anim/Animator.h"
#include "estate/walker/EntityYangCheng.h"
#include "estate/walker/YangChengController.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

using engine::Vec2;
using NetWork::StayScene;

namespace {

// Slack for positions, in world units; only the distance of the one-second walk gets a wider one.
constexpr float kClose = 0.05f;
const Vec2 kForgeDoor{0, -8.2f};
const Vec2 kOutsideForgeDoor{0, -5};
const Vec2 kTeleportCircle{-4, -6};

class WalkableScenesTest : public ::testing::Test {
protected:
    // Enter uses DataSvc::Instance unchecked, so a boot scene that can't be staged has to end the
    // test here.
    void SetUp() override { ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot"))); }
    void TearDown() override { NetManager::Instance().Shutdown(); }  // drops the reply listeners the scenes left

    /// Loads `scene` with the character staying in `stay` and puts the walker at `at`.
    YangChengMgr& Enter(const std::string& scene, StayScene stay, Vec2 at) {
        // Written before the load, so the scene comes up with the store already agreeing; later
        // checks compare GetStayScene against this value.
        DataSvc::Instance->CharacterData()->StayScene = stay;
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(app->Scenes().Load(scene));
        app.Frames(1);
        engine::Node* root = app->GetWorld().FindWithTag("MapRoot");
        EXPECT_NE(root, nullptr) << scene;
        YangChengMgr& mgr = *root->Get<YangChengMgr>();
        mgr.Init(at);
        app.Frames(1);
        return mgr;
    }
    engine::Node& Walker(const YangChengMgr& mgr) { return *mgr.GetPlayer(); }
    void PutWalker(const YangChengMgr& mgr, Vec2 at) {
        // The walker is set down, not walked, so it crosses nothing on the way. The two frames
        // that follow also run the clock, so time spent in a door can begin before the caller's
        // own wait.
        Walker(mgr).SetWorldPosition({at, 0});
        app.Frames(2);  // the body follows, then the step reports the trigger
    }
    /// The server's yes to a stay-scene change, as it would arrive; a no-op when none was asked.
    void ServerSaysYes(StayScene stay) {
        // The tests never look at outgoing messages. They play this reply and read the store: with
        // a request pending the stay scene becomes `stay`, without one it keeps the value Enter
        // wrote.
        NetWork::MsgChangeStayScene reply;
        reply.Result = NetWork::Result::Success;
        reply.StayScene = stay;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgChangeStayScene, reply);
    }
    float DoorRing() {
        // Looked up anew on each call and not checked for null, so call it only while a scene with
        // this door is loaded.
        return app->GetWorld().FindPath("MapRoot/DongFuDoor/Canvas/JinDu_Image")->Get<engine::Image>()->FillAmount;
    }
    bool EstateLoaded() {
        // Polled because the store changes as the reply is handled, while the scene is replaced
        // over later frames.
        return engine::Automation(app.app()).Until([&] { return app->GetWorld().SceneName() == "DongFu_ZaYi"; }, 10,
                                                   30);
    }

    // As a fixture member it is destroyed after TearDown, so the network is shut down while the
    // app still exists.
    engine::testing::TestApp app{engine::Vec2i{108, 192}};
};

// One row of the walking test. The way to the right of `arrival` has to be free for a full
// second's walk, or the distance check fails.
struct Walk {
    const char* scene;
    StayScene stay;
    Vec2 arrival;
};

TEST_F(WalkableScenesTest,
       GivenEachScene_WhenTheWalkerWalksASecondAndStops_ThenItCoversItsSpeedWithTheCameraOnItAndStays) {
    for (const Walk& w :
         {Walk{"DongFu_ZaYi", StayScene::DongFu, {0, 0}}, Walk{"DuanZaoFang", StayScene::DuanZaoFang, {0, -2.3f}},
          Walk{"DongFu_ShangDian", StayScene::ShangDian, {0.5f, -5.5f}},
          Walk{"ZongMen_WaiMen", StayScene::ZongMen, {-0.5f, -7}}}) {
        SCOPED_TRACE(w.scene);
        // Capturing starts before Enter, so an error logged while the scene loads fails that scene
        // too. Each scene gets its own capture.
        engine::LogCapture log;
        YangChengMgr& mgr = Enter(w.scene, w.stay, w.arrival);
        // Walker dereferences GetPlayer, so a scene without a walker must stop the test before the
        // next line.
        ASSERT_NE(mgr.GetPlayer(), nullptr);
        EXPECT_EQ(Walker(mgr).Tag(), "Player");
        EXPECT_EQ(Walker(mgr).Get<engine::RigidBody2D>()->Type(), engine::BodyType::Dynamic)
            << "to meet static triggers";
        EXPECT_NEAR(mgr.GetSelfPlayerPos().x, w.arrival.x, kClose);
        EXPECT_NEAR(mgr.GetSelfPlayerPos().y, w.arrival.y, kClose);
        for (const char* counter : {"LingCaoItemObj", "KuangShiItemObj", "LingMuItemObj"})
            EXPECT_FALSE(Walker(mgr).FindDescendant(counter)->ActiveSelf()) << counter << " shows only what is carried";
        // Only the camera's change of position is compared, so its offset to the walker needs no
        // number here.
        engine::Node& camera = engine::Camera2D::Main()->node();
        const Vec2 cameraBefore = camera.WorldPosition().xy();

        // The direction is set once and holds until it is changed. Being of length one, it makes a
        // second's walk come to kMoveSpeed units.
        mgr.SetSelfPlayerMoveDir({1, 0});
        app.Seconds(1.0);
        const Vec2 walked = mgr.GetSelfPlayerPos() - w.arrival;
        EXPECT_NEAR(walked.x, EntityYangCheng::kMoveSpeed, 0.2f);
        EXPECT_NEAR(walked.y, 0, kClose);
        // Compared with the distance really walked, not with kMoveSpeed, so the 0.2 of slack above
        // doesn't loosen the camera check.
        const Vec2 followed = camera.WorldPosition().xy() - cameraBefore;
        EXPECT_NEAR(followed.x, walked.x, kClose) << "the camera keeps its offset to the walker";
        EXPECT_NEAR(followed.y, walked.y, kClose);

        mgr.SetSelfPlayerMoveDir({0, 0});
        // Read before another frame runs, so coasting after the stop would show up as a difference
        // half a second later.
        const Vec2 stopped = mgr.GetSelfPlayerPos();
        app.Seconds(0.5);
        EXPECT_NEAR(mgr.GetSelfPlayerPos().x, stopped.x, kClose);
        EXPECT_NEAR(mgr.GetSelfPlayerPos().y, stopped.y, kClose);
        EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
    }
}

TEST_F(WalkableScenesTest, GivenTheShopStreet_WhenEntered_ThenTheFloorShowsOverTheStairs) {
    // No walking is needed: the text must be in place after the two frames that Enter runs.
    Enter("DongFu_ShangDian", StayScene::ShangDian, {0, 0});
    EXPECT_EQ(app->GetWorld().FindPath("MapRoot/ShopLevel/ShopLevelText")->Get<engine::Text>()->GetText(), "1层");
}

TEST_F(WalkableScenesTest,
       GivenTheForgeDoor_WhenStoodInLessThanTwoSeconds_ThenTheRingEmptiesOnLeavingAndNothingIsAsked) {
    const YangChengMgr& mgr = Enter("DuanZaoFang", StayScene::DuanZaoFang, kOutsideForgeDoor);
    EXPECT_FLOAT_EQ(DoorRing(), 0);
    PutWalker(mgr, kForgeDoor);
    // 1.9 of 2 seconds would fill the ring to about 0.95, which the bounds below enclose without
    // asking for an exact frame.
    app.Seconds(1.9);
    EXPECT_GT(DoorRing(), 0.85f) << "the ring fills for two seconds";
    EXPECT_LT(DoorRing(), 1.0f);
    // The ring has only PutWalker's two frames to empty, so it must drop at once and not run down
    // slowly.
    PutWalker(mgr, kOutsideForgeDoor);
    EXPECT_FLOAT_EQ(DoorRing(), 0);
    ServerSaysYes(StayScene::DongFu);
    // Gives a scene change started by mistake time to show before the scene's name is checked.
    app.Frames(2);
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::DuanZaoFang)
        << "no change was asked, so a yes changes nothing";
    EXPECT_EQ(app->GetWorld().SceneName(), "DuanZaoFang");
}

TEST_F(WalkableScenesTest,
       GivenTheForgeDoor_WhenStoodInTwoSeconds_ThenTheStaySceneChangeIsAskedAndTheServersYesLoadsTheEstate) {
    const YangChengMgr& mgr = Enter("DuanZaoFang", StayScene::DuanZaoFang, kOutsideForgeDoor);
    PutWalker(mgr, kForgeDoor);
    // A tenth of a second past the limit, so the ring is full and the request is already out when
    // the reply is played.
    app.Seconds(2.1);
    EXPECT_NEAR(DoorRing(), 1, 0.02f) << "full";
    ServerSaysYes(StayScene::DongFu);
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::DongFu);
    EXPECT_TRUE(EstateLoaded());
}

TEST_F(WalkableScenesTest, GivenAForgedPieceOnShow_WhenTheWalkerStandsInTheDoor_ThenItIsIgnoredUntilTheShowIsOver) {
    const YangChengMgr& mgr = Enter("DuanZaoFang", StayScene::DuanZaoFang, kOutsideForgeDoor);
    // Sent before the walker reaches the door, so the door is already ignoring it on arrival. The
    // map gives a count for each item ID.
    EventCenter::Broadcast(EventSysType::DuanZaoSuccess, std::map<int, int>{{40111001, 1}});
    PutWalker(mgr, kForgeDoor);
    // The same wait that fills the ring in the test before, so a ring still at 0 shows that the
    // door didn't count at all.
    app.Seconds(2.1);
    EXPECT_FLOAT_EQ(DoorRing(), 0);
    ServerSaysYes(StayScene::DongFu);
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::DuanZaoFang) << "the door asked nothing";

    EventCenter::Broadcast(EventSysType::DuanZaoOver);
    // The walker is still in the door when the show ends. Stepping out and back in gives the door
    // a new entry to count from.
    PutWalker(mgr, kOutsideForgeDoor);
    PutWalker(mgr, kForgeDoor);
    app.Seconds(2.1);
    ServerSaysYes(StayScene::DongFu);
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::DongFu);
    EXPECT_TRUE(EstateLoaded());
}

TEST_F(WalkableScenesTest, GivenTheSectsTeleportCircle_WhenSteppedOn_ThenTheTeleportWindowOpensAndItsMaskClosesIt) {
    const YangChengMgr& mgr = Enter("ZongMen_WaiMen", StayScene::ZongMen, {-0.5f, -7});
    engine::Node& wnd = *app->GetWorld().FindPath("GameRoot/Canvas/Function/ChuanSongZhenWnd");
    EXPECT_FALSE(wnd.ActiveSelf());
    PutWalker(mgr, kTeleportCircle);
    EXPECT_TRUE(wnd.ActiveSelf());
    // Invoked on the button itself, so the check doesn't depend on where the mask lies on this
    // small screen.
    wnd.FindChild("MaskCloseButton")->Get<engine::Button>()->OnClick.Invoke();
    EXPECT_FALSE(wnd.ActiveSelf());
}

}  // namespace

namespace {

TEST_F(WalkableScenesTest, TheWalkersBlendEasesTowardItsTargetAtASteadyRate) {
    YangChengMgr& mgr = Enter("DongFu_ZaYi", StayScene::DongFu, {0, 0});
    auto* view = Walker(mgr).Get<YangChengController>();
    ASSERT_NE(view, nullptr);
    view->SetBlend(1);
    // At four a second, 0.1 seconds brings the blend from 0 to 0.4; the slack allows for whole
    // frames.
    app.Seconds(0.1);
    EXPECT_NEAR(view->currentBlend, 0.4f, 0.09f) << "four a second";
    EXPECT_NEAR(view->ani->GetFloat("Blend"), view->currentBlend, 1e-5f);
    // 0.4 seconds in all would reach 1.6 unchecked, so being exactly 1 shows that the blend stops
    // at its target.
    app.Seconds(0.3);
    EXPECT_EQ(view->currentBlend, 1);
    view->SetBlend(0);
    // The way back from 1 takes 0.25 seconds at the same rate, and again must end exactly on the
    // target.
    app.Seconds(0.3);
    EXPECT_EQ(view->currentBlend, 0);
}

}  // namespace
