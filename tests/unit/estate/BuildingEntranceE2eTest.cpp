// The estate's doors played against a real lumt-server: a new player walks
// to the sect gate with the arrow keys, taps it and arrives in the sect,
// walks to its way home, taps it and is back in the estate; a fresh login
// then reads back the stay scene the client shows.
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "tests/unit/server/e2e/GameClientBench.h"

namespace e2e {
namespace {

using engine::Vec2;
using NetWork::StayScene;

class BuildingEntranceE2eTest : public GameClientBench {
protected:
    BuildingEntranceE2eTest() : GameClientBench({540, 960}) {}

    Vec2 Walker() { return BuildingSys::Instance->GetPlayerPos(); }
    /// Holds an arrow key until the walker has covered `units` along it.
    void Walk(engine::Key key, float units) {
        bot.SetKey(key, true);
        app.Seconds(units / 4.5);
        bot.SetKey(key, false);
        app.Frames(2);
    }
    /// Taps the building of an entrance and waits out its countdown.
    void TapEntrance(const std::string& entrance) {
        ASSERT_TRUE(bot.Click("MapRoot/" + entrance + "/ClickObj"));
        app.Seconds(0.7);
    }
};

TEST_F(BuildingEntranceE2eTest, ANewPlayerWalksToTheSectGateTapsItAndComesHomeByTheSectsWayOut) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server));
    Call("login", {"gatewalker01", kPassword, "青云子"});
    ASSERT_TRUE(InScene("DongFu_ZaYi"));
    ASSERT_NEAR(Walker().x, 0, 0.05f) << "a new character starts at the estate's middle";

    Walk(engine::Key::Left, 6);
    Walk(engine::Key::Up, 9);
    EXPECT_NEAR(Walker().x, -6, 0.3f);
    EXPECT_NEAR(Walker().y, 9, 0.3f);
    ASSERT_TRUE(bot.IsActive("MapRoot/ZongMenDoor/InteractObj")) << "the gate's hint shows";
    TapEntrance("ZongMenDoor");
    ASSERT_TRUE(InScene("ZongMen_WaiMen"));
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::ZongMen);

    Walk(engine::Key::Down, 3.5f);
    ASSERT_TRUE(bot.IsActive("MapRoot/ChuKouDoor/InteractObj")) << "the way home's hint shows";
    TapEntrance("ChuKouDoor");
    ASSERT_TRUE(InScene("DongFu_ZaYi"));
    EXPECT_NEAR(Walker().x, -6, 0.05f) << "back below the gate";
    EXPECT_NEAR(Walker().y, 8.5f, 0.05f);
    EXPECT_FALSE(bot.IsActive("MapRoot/ZongMenDoor/InteractObj")) << "the arrival is outside the gate's area";

    NetManager other;
    EXPECT_EQ(StaySceneAtLogin(other, server, "gatewalker01"), DataSvc::Instance->GetStayScene());
    EXPECT_EQ(DataSvc::Instance->GetStayScene(), StayScene::DongFu);
}

}  // namespace
}  // namespace e2e
