// The screens of `make screens`: every one stages on the fixture without an
// error, shows the window it is named after and no disconnect notice but
// its own; the fixture holds the states the item sheet's labels claim; the
// contact sheet links every picture and nothing from outside.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/ContactSheet.h"
#include "tools/screens/ScreenFixture.h"
#include "tools/screens/Screens.h"

using engine::testing::TestApp;

namespace {

class ScreensTest : public ::testing::Test {
protected:
    void TearDown() override { GameRoot::IsPingTimeOut = false; }  // the notice's own screen raised it
};

// The node a screen is named after ("GetItemWnd" of "GetItemWnd_40") under the first scene's canvas.
engine::Node* NamedNode(engine::App& app, const std::string& screenName) {
    engine::Node* canvas = app.GetWorld().FindPath("GameRoot/Canvas");
    return canvas ? canvas->FindDescendant(screenName.substr(0, screenName.find('_'))) : nullptr;
}

TEST_F(ScreensTest, GivenEachScreen_WhenStaged_ThenItLogsNoErrorAndShowsItsWindowWithoutTheDisconnectNotice) {
    for (const Screen& screen : GameScreens()) {
        SCOPED_TRACE(screen.name);
        engine::LogCapture log;
        TestApp app{engine::Vec2i{270, 480}};  // small: this looks at state, not pixels
        ASSERT_TRUE(StageScreen(app.app(), screen));
        EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
        if (engine::Node* named = NamedNode(app.app(), screen.name)) {
            EXPECT_TRUE(named->ActiveInHierarchy()) << "the window the screen is named after is open";
        }
        if (engine::Node* notice = app->GetWorld().FindPath("GameRoot/Canvas/System/DiaoXianWnd")) {
            EXPECT_EQ(notice->ActiveSelf(), screen.name == "DiaoXianWnd");
        }
    }
}

TEST_F(ScreensTest, GivenAnUnknownName_ThenThereIsNoScreen) {
    EXPECT_EQ(FindScreen("NoSuchWnd"), nullptr);
    ASSERT_NE(FindScreen("GetItemWnd_40"), nullptr);
    EXPECT_EQ(FindScreen("GetItemWnd_40")->name, "GetItemWnd_40");
}

TEST_F(ScreensTest, GivenTheFixture_ThenTheStoreHoldsWhatTheItemSheetShows) {
    TestApp app{engine::Vec2i{108, 192}};
    ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
    const DataSvc& store = *DataSvc::Instance;
    struct Case {
        int itemId;
        int held;
    };
    for (const Case& c : {Case{screen_fixture::kHeldOne, 1}, Case{screen_fixture::kHeldNone, 0},
                          Case{screen_fixture::kHeldTwelve, 12}, Case{screen_fixture::kHeldTwo, 2}})
        EXPECT_EQ(store.GetItemNum(c.itemId), c.held) << c.itemId;
    const NetWork::EquipData suit = store.GetEquipItem(screen_fixture::kSuitPiece);
    EXPECT_EQ(suit.Level, 3);
    EXPECT_NE(suit.EquipSuit, 0);
    EXPECT_TRUE(store.GetEquipItem(screen_fixture::kLockedPiece).LockState);
    EXPECT_TRUE(store.GetEquipItem(screen_fixture::kNewPiece).NewItem);
    EXPECT_EQ(store.GetEquipItem(screen_fixture::kPlainPiece).Level, 1) << "level 1 shows no level";
    EXPECT_NE(store.GetFaBaoItem(screen_fixture::kTreasure).Index, -1);
    EXPECT_EQ(store.LogErrorDatas().size(), 3u);
}

TEST_F(ScreensTest, GivenACount_ThenTheRewardsAreThatManyKindsUpToEveryKindOfTheFixture) {
    for (size_t count : {0u, 6u, 40u}) EXPECT_EQ(screen_fixture::Rewards(count).size(), count);
    EXPECT_EQ(screen_fixture::Rewards(1000).size(), 40u);
}

TEST_F(ScreensTest, GivenPictureNames_ThenTheContactSheetLinksEachThumbnailToItsPictureAndLoadsNothingElse) {
    const std::string html = ContactSheetHtml({"Boot", "GetItemWnd_40"});
    for (const char* name : {"Boot", "GetItemWnd_40"}) {
        const std::string file = std::string(name) + ".png";
        EXPECT_NE(html.find("<a href=\"" + file + "\"><img src=\"" + file + "\""), std::string::npos) << name;
        EXPECT_NE(html.find("<figcaption>" + std::string(name) + "</figcaption>"), std::string::npos) << name;
    }
    EXPECT_LT(html.find("Boot.png"), html.find("GetItemWnd_40.png")) << "in the screens' order";
    for (const char* outside : {"<script", "http:", "https:", "//", "@import", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
