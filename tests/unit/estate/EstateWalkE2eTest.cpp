// The estate played through against a real lumt-server: a new player logs
// in, walks with the wheel and the arrow keys, goes into the forge, stands
// in its door and steps out, stands until the estate loads, visits the sect
// and comes back; a fresh login then finds the server's record as the
// client shows it, the dice room never being kept.
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "estate/door/DongFuDoorItem.h"
#include "estate/scene/BuildingSys.h"
#include "mainscreen/MainSys.h"
#include "mainscreen/MainWnd.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/server/e2e/GameClientBench.h"

namespace e2e {
namespace {

using engine::Vec2;
using NetWork::StayScene;

class EstateWalkE2eTest : public GameClientBench {
protected:
    EstateWalkE2eTest() : GameClientBench({1080, 1920}) {}

    Vec2 Walker() { return BuildingSys::Instance->GetPlayerPos(); }
    void TeleportWalker(Vec2 to) { BuildingSys::Instance->GetPlayer()->SetWorldPosition({to, 0}); }
};

TEST_F(EstateWalkE2eTest, ANewPlayerWalksTheEstateUsesTheForgeDoorAndVisitsTheSect) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server));
    Call("login", {"walker01", kPassword, "青云子"});
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << "a new character starts in the estate";
    const Vec2 start = Walker();

    // The wheel: press, drag right past its radius, hold, let go.
    const Vec2 finger{400, 600};
    app.PointerDown(finger);
    app.Frames(1);
    app.PointerMove(finger + Vec2{200, 0});
    app.Seconds(0.5);
    app.PointerUp(finger + Vec2{200, 0});
    app.Frames(1);
    const Vec2 wheeled = Walker();
    EXPECT_GT(wheeled.x - start.x, 1.5f) << "4.5 units a second to the right";
    app.Seconds(0.3);
    EXPECT_EQ(Walker(), wheeled) << "letting go stops the walker";

    // The arrow keys.
    bot.SetKey(engine::Key::Up, true);
    app.Seconds(0.5);
    bot.SetKey(engine::Key::Up, false);
    app.Frames(2);
    EXPECT_GT(Walker().y - wheeled.y, 1.5f);

    // Into the forge, and its door home.
    Call("enter", {"DuanZaoFang"});
    ASSERT_TRUE(InScene("DuanZaoFang"));
    engine::Node* door = nullptr;
    app->GetWorld().SceneRoot().ForEach([&](engine::Node& n) {
        if (n.Get<DongFuDoorItem>()) door = &n;
    });
    ASSERT_NE(door, nullptr);
    DongFuDoorItem& item = *door->Get<DongFuDoorItem>();
    const Vec2 inside = door->WorldPosition().xy();
    const Vec2 outside = inside + Vec2{0, 3};
    TeleportWalker(inside);
    app.Seconds(1.9);
    EXPECT_NEAR(item.JinDu_Image->FillAmount, 0.95f, 0.03f);
    TeleportWalker(outside);
    app.Frames(2);
    EXPECT_EQ(item.JinDu_Image->FillAmount, 0) << "stepping out resets the ring";
    app.Seconds(1);
    EXPECT_EQ(app->GetWorld().SceneName(), "DuanZaoFang");
    TeleportWalker(inside);
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << "two seconds in the door walk the player home";

    // The sect and back, by the main window's tabs.
    ASSERT_TRUE(bot.Click("MainWnd.ZongMenToggle"));
    ASSERT_TRUE(InScene("ZongMen_WaiMen"));
    ASSERT_TRUE(bot.Click("MainWnd.DongFuToggle"));
    ASSERT_TRUE(InScene("DongFu_ZaYi"));

    // The dice room is a stay scene the server never keeps, so a login always finds a walkable scene:
    // what a fresh login reads back is the scene the client last walked.
    const StayScene walked = DataSvc::Instance->CharacterData()->StayScene;
    ASSERT_TRUE((Await<NetWork::Result, Vec2>([](auto cb) { ProtocolMgr::ChangeStayScene(StayScene::BoBing, cb); })));
    NetManager other;
    EXPECT_EQ(StaySceneAtLogin(other, server, "walker01"), walked);
    EXPECT_EQ(walked, StayScene::DongFu);
}

}  // namespace
}  // namespace e2e
