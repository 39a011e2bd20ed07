// The common pop-ups as a player sees them, on the fixture store of the
// screens: each rendered picture against its golden one (a reduced screen,
// as the gallery's golden, keeps the files small).
#include <gtest/gtest.h>

#include "tests/unit/engine/support/Golden.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

namespace {

class PopUpGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PopUpGoldenTest, GivenTheFixture_WhenOpened_ThenItMatchesTheGoldenPicture) {
    const Screen* screen = FindScreen(GetParam());
    ASSERT_NE(screen, nullptr);
    engine::testing::TestApp app{engine::Vec2i{540, 960}};
    ASSERT_TRUE(StageScreen(app.app(), *screen));
    auto result = engine::testing::CompareWithGolden(app.Capture(), app->Renderer().OutputSize(), screen->name);
    EXPECT_TRUE(result.ok) << result.report;
}

// The confirm dialog with a question, six rewards, and the error log with its three entries.
INSTANTIATE_TEST_SUITE_P(Windows, PopUpGoldenTest, ::testing::Values("MakeSureWnd", "GetItemWnd_6", "LogErrorWnd"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
