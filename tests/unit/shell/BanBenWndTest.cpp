// The version-mismatch notice: opened by the root's helper with the server's
// version text after the fixed notice.
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "shell/core/GameRoot.h"
#include "shell/window/BanBenWnd.h"
#include "tests/unit/engine/support/TestApp.h"

namespace {

// Opens the notice through GameRoot's static helper in a loaded Boot scene and reads the text back
// from the window node, which is looked up by path while it is still hidden.
TEST(BanBenWndTest, GivenAnotherServerVersion_WhenTipped_ThenTheNoticeShowsItsText) {
    EventCenter::Clear();
    engine::testing::TestApp app(engine::Vec2i{270, 480});
    // Both registrations come before the load, since the scene's objects are built from these
    // component types.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    ASSERT_TRUE(app->Scenes().Load("Boot"));
    app.Frames(1);
    engine::Node* wnd = app->GetWorld().FindPath("GameRoot/Canvas/System/BanBenWnd");
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->ActiveSelf()) << "hidden at start";

    GameRoot::BanBenTip("0.5.0");
    EXPECT_TRUE(wnd->ActiveSelf());
    EXPECT_EQ(wnd->Get<BanBenWnd>()->BanBenText->GetText(), "当前版本与运行版本不一致，请安装最新版本 : 0.5.0");
}

}  // namespace
