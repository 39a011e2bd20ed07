// The battle HUD over a fight and the result window as a player sees them,
// staged as the screens tool stages them: each rendered picture against its
// golden one (a reduced screen, as the other goldens, keeps the files small).
#include <gtest/gtest.h>

#include "tests/unit/engine/support/Golden.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

namespace {

class BattleHudGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BattleHudGoldenTest, GivenTheStagedBattle_WhenRendered_ThenItMatchesTheGoldenPicture) {
    const Screen* screen = FindScreen(GetParam());
    ASSERT_NE(screen, nullptr);
    engine::testing::TestApp app{engine::Vec2i{540, 960}};
    ASSERT_TRUE(StageScreen(app.app(), *screen));
    auto result = engine::testing::CompareWithGolden(app.Capture(), app->Renderer().OutputSize(), screen->name);
    EXPECT_TRUE(result.ok) << result.report;
}

// Seven buttons (one cooling, one lacking mana, several manual) with the goal line; a victory with three items.
INSTANTIATE_TEST_SUITE_P(Windows, BattleHudGoldenTest, ::testing::Values("BattleHud", "GameOver_Won"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
