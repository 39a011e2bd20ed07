// Windows as a player sees them, staged as the screens tool stages them on
// its fixture store: the common pop-ups, the battle HUD over a fight and the
// result window, each rendered picture against its golden one (a reduced
// screen, as the gallery's golden, keeps the files small).
#include <gtest/gtest.h>

#include "tests/unit/engine/support/Golden.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

namespace {

class WindowGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowGoldenTest, GivenTheFixture_WhenOpened_ThenItMatchesTheGoldenPicture) {
    const Screen* screen = FindScreen(GetParam());
    ASSERT_NE(screen, nullptr);
    engine::testing::TestApp app{engine::Vec2i{540, 960}};
    ASSERT_TRUE(StageScreen(app.app(), *screen));
    auto result = engine::testing::CompareWithGolden(app.Capture(), app->Renderer().OutputSize(), screen->name);
    EXPECT_TRUE(result.ok) << result.report;
}

// The confirm dialog with a question, six rewards, and the error log with its three entries; the HUD's seven
// buttons (one cooling, one lacking mana, several manual) with the goal line, and a victory with three items.
INSTANTIATE_TEST_SUITE_P(Windows, WindowGoldenTest,
                         ::testing::Values("MakeSureWnd", "GetItemWnd_6", "LogErrorWnd", "BattleHud", "GameOver_Won"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
