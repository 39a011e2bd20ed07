#pragma once
// The boot scene running headless with its windows, for tests of windows and
// items as a player meets them: clicks go through the real hit testing.
#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"

namespace shelltest {

class BootTest : public ::testing::Test {
protected:
    /// The boot scene on a `screen`-pixel headless surface.
    explicit BootTest(engine::Vec2i screen = {540, 960}) : app(screen) {}

    void SetUp() override {
        EventCenter::Clear();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(app->Scenes().Load("Boot"));
        app.Frames(1);
        // No server here: keep the disconnect notice down so it does not cover the windows.
        GameRoot::IsPingTimeOut = false;
        app.Frames(1);
    }
    void TearDown() override { GameRoot::IsPingTimeOut = false; }

    engine::Node* Find(const std::string& path) { return bot.Find(path); }
    /// The component T on the node at `path` (a test failure when missing).
    template <class T>
    T& On(const std::string& path) {
        engine::Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        T* c = node ? node->Get<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
    std::string TextAt(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    DataSvc& Data() { return *DataSvc::Instance; }

    engine::LogCapture log;
    engine::testing::TestApp app;
    engine::Automation bot{app.app()};
};

inline constexpr const char* kPopup = "GameRoot/Canvas/Popup/";

}  // namespace shelltest
