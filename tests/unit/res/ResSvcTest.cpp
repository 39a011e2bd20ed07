// The service on a headless app: table start-up, the template and clip
// caches, and the scene load behind the loading window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/window/LoadingWnd.h"
#include "tests/unit/engine/support/TestApp.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Node;
using engine::testing::TestApp;
using engine::testing::TestAppOptions;

namespace {

/// A content folder of its own, searched after the repository's.
class TempRoot {
public:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so each must remove the folder before the next begins.
    TempRoot() : m_Dir(fs::temp_directory_path() / ("lumt-ressvc-" + std::to_string(::getpid()))) {
        fs::create_directories(m_Dir);
    }
    ~TempRoot() { fs::remove_all(m_Dir); }
    void Write(const std::string& path, const std::string& text) const {
        // An output stream does not create folders, so the parents have to exist first.
        fs::create_directories((m_Dir / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read as
        // soon as Write returns. An existing file is replaced, which the cache tests rely on.
        std::ofstream(m_Dir / path) << text;
    }
    std::string Dir() const { return m_Dir.string(); }

private:
    fs::path m_Dir;
};

TestAppOptions WithRoot(const TempRoot& root) {
    TestAppOptions options;
    options.extraRoots = {root.Dir()};
    return options;
}

class ResSvcTest : public ::testing::Test {
protected:
    ResSvcTest() : app(WithRoot(root)) {}

    void SetUp() override {
        root.Write("Scenes/TablesSceneA.json", R"({"nodes": [{"name": "InA"}]})");
        root.Write("Scenes/TablesSceneB.json", R"({"nodes": [{"name": "InB"}]})");
        Node& top = app->GetWorld().CreateNode("GameRoot");
        res = &top.Add<ResSvc>();
        loading = &top.CreateChild("LoadingWnd").Add<LoadingWnd>();
        // The window is assigned before the first frame, so start-up code already finds it.
        top.Add<GameRoot>().loadingWnd = loading;
        // ResSvc::Instance is checked after one frame because start-up runs with the frames, not
        // when the component is added.
        app.Frames(1);
        ASSERT_EQ(ResSvc::Instance, res);
    }

    /// Runs frames until `done`; the scene file is read on a worker thread,
    /// so this waits in real time (up to 10 s), however busy the machine is.
    template <class F>
    bool FramesUntil(F&& done) {
        return engine::Automation(app.app()).Until(done, 1e6, 10.0);
    }

    // The order of these members matters. The app is built from root's folder and must follow it;
    // the log comes before the app so that it catches start-up messages. Destruction runs in
    // reverse, so the app is gone before its folder is deleted.
    TempRoot root;
    LogCapture log;
    TestApp app;
    ResSvc* res = nullptr;
    LoadingWnd* loading = nullptr;
};

TEST_F(ResSvcTest, GivenBootStart_ThenInitSvcSetsInstanceAndLogsInit) {
    // The line was logged during the frame in SetUp, before this body began.
    EXPECT_TRUE(log.Contains("Init ResSvc...", LogLevel::Info));
    EXPECT_EQ(GameRoot::Instance->loadingWnd, loading);
}

TEST_F(ResSvcTest, GivenCacheOff_WhenTemplateLoadedTwice_ThenEachCallReadsTheFile) {
    root.Write("Prefab/Test/Thing.json", R"({"name": "First"})");
    Node* a = res->LoadTemplate("Prefab/Test/Thing", false);
    // The file changes between the two calls, so each object's name tells which version was read.
    root.Write("Prefab/Test/Thing.json", R"({"name": "Second"})");
    Node* b = res->LoadTemplate("Prefab/Test/Thing", false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), "First");
    EXPECT_EQ(b->Name(), "Second") << "loaded again";
    EXPECT_TRUE(res->goDic.empty());
}

TEST_F(ResSvcTest, GivenCacheOn_WhenTemplateLoadedTwice_ThenLoadedOnceAndTwoObjects) {
    root.Write("Prefab/Test/Thing.json", R"({"name": "First"})");
    Node* a = res->LoadTemplate("Prefab/Test/Thing", true);
    // The new text would show up as a second name if the file were read again. Still getting the
    // first name, but at another address, means that a fresh object was made from the kept
    // template.
    root.Write("Prefab/Test/Thing.json", R"({"name": "Second"})");
    Node* b = res->LoadTemplate("Prefab/Test/Thing", true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "every call makes a new object";
    EXPECT_EQ(b->Name(), "First") << "the cached template";
}

TEST_F(ResSvcTest, GivenCacheOn_WhenTemplateIsMissing_ThenTheMissIsCachedToo) {
    EXPECT_EQ(res->LoadTemplate("Prefab/Test/Later", true), nullptr);
    // The file now exists, so a fresh lookup would succeed; a null from here on can only come from
    // the cache.
    root.Write("Prefab/Test/Later.json", R"({"name": "Later"})");
    EXPECT_EQ(res->LoadTemplate("Prefab/Test/Later", true), nullptr) << "the not-found result was kept";
    // The flag decides whether a result is stored, not whether a stored one is used. Passing false
    // therefore does not get round a remembered miss.
    EXPECT_EQ(res->LoadTemplate("Prefab/Test/Later", false), nullptr) << "the cache is asked first whatever the flag";
}

TEST_F(ResSvcTest, GivenCacheOn_WhenClipLoaded_ThenTheSameClipAndMissesAreKept) {
    auto clip = res->LoadAudio("ResAudio/bgLogin", true);
    ASSERT_NE(clip, nullptr);
    // Unlike a template, a cached clip is handed out as the same object each time.
    EXPECT_EQ(res->LoadAudio("ResAudio/bgLogin", true), clip);
    EXPECT_EQ(res->LoadAudio("ResAudio/noSuchClip", true), nullptr);
    // One entry is the clip and the other is the null kept for the missing name.
    EXPECT_EQ(res->adDic.size(), 2u);
    EXPECT_EQ(res->adDic.at("ResAudio/noSuchClip"), nullptr);
}

TEST_F(ResSvcTest, GivenSceneLoad_ThenWindowShowsUntilLoadedRunsOnceAndHidesInThatFrame) {
    int loaded = 0;
    bool shownWhileLoading = true;
    res->AsyncLoadScene("TablesSceneA", [&] {
        ++loaded;
        EXPECT_NE(app->GetWorld().FindPath("InA"), nullptr) << "the scene is live";
    });
    // The window is up as soon as the call returns, before any frame has run.
    EXPECT_TRUE(loading->node().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] {
        // The value is latched: one frame with the window hidden makes it false for good. Sampling
        // stops once the callback has run, because the window is hidden in that same frame.
        if (!loaded) shownWhileLoading = shownWhileLoading && loading->node().ActiveSelf();
        return loaded > 0;
    }));
    EXPECT_TRUE(shownWhileLoading);
    EXPECT_FALSE(loading->node().ActiveSelf()) << "hidden in the frame that ran loaded";
    // An empty prgCB marks the load as over; the missing-scene test waits on the same sign.
    EXPECT_FALSE(res->prgCB);
    // A callback that fired again in a later frame would raise the count to 2.
    app.Frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(app->GetWorld().SceneName(), "TablesSceneA");
    EXPECT_EQ(ResSvc::Instance, res) << "the root object survives the load";
}

TEST_F(ResSvcTest, GivenSecondSceneLoad_ThenItSupersedesTheFirst) {
    int first = 0, second = 0;
    res->AsyncLoadScene("TablesSceneA", [&] { ++first; });
    // No frame runs between the two calls, so the first load is still pending when this one takes
    // its place.
    res->AsyncLoadScene("TablesSceneB", [&] { ++second; });
    ASSERT_TRUE(FramesUntil([&] { return second > 0; }));
    // These frames leave room for a late callback from the first load.
    app.Frames(3);
    EXPECT_EQ(first, 0) << "the first load's callback never runs";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(app->GetWorld().SceneName(), "TablesSceneB");
}

TEST_F(ResSvcTest, GivenLoadedStartsTheNextLoad_ThenTheWindowStaysForIt) {
    int second = 0;
    bool shownBetween = false;
    // The second load starts inside the first one's callback, while the first is still finishing.
    // Its closing steps must not hide the window that the second now needs.
    res->AsyncLoadScene("TablesSceneA", [&] { res->AsyncLoadScene("TablesSceneB", [&] { ++second; }); });
    ASSERT_TRUE(FramesUntil([&] {
        // Only frames with scene A live and B still to come are sampled. The flag starts false, so
        // the test also fails if no such frame is seen.
        if (app->GetWorld().SceneName() == "TablesSceneA" && second == 0) shownBetween = loading->node().ActiveSelf();
        return second > 0;
    }));
    EXPECT_TRUE(shownBetween) << "the first load's end leaves the window to the second";
    EXPECT_FALSE(loading->node().ActiveSelf());
    EXPECT_EQ(app->GetWorld().SceneName(), "TablesSceneB");
}

TEST_F(ResSvcTest, GivenMissingScene_ThenTheLoadEndsWithoutLoaded) {
    int loaded = 0;
    res->AsyncLoadScene("NoSuchScene", [&] { ++loaded; });
    // The callback does not run for a missing scene, so the wait has to watch prgCB instead.
    ASSERT_TRUE(FramesUntil([&] { return !res->prgCB; }));
    EXPECT_EQ(loaded, 0);
    // A failed load must take the window down too, or it would stay over the game.
    EXPECT_FALSE(loading->node().ActiveSelf());
    EXPECT_TRUE(log.Contains("NoSuchScene", LogLevel::Error));
}

}  // namespace
