#pragma once
// The screens of the game: every window and scene in its main states,
// staged headless on the fixture store (ScreenFixture.h), for the pictures
// of `make screens` and for the window goldens. A window adds its screens to
// the list in Screens.cpp, a few lines each: the picture's name and a setup
// that opens the window as the game does, through its system or the root's
// helper.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {
class App;
}

/// What a screen's setup works on: the app with the screen's scene started
/// (on the first scene the fixture store is filled), and a bot to click
/// through it.
class ScreenStage {
public:
    explicit ScreenStage(engine::App& app) : app(app), bot(app) {}

    engine::App& app;
    engine::Automation bot;

    /// The node at `path` (from a top-level name); throws when it is missing.
    engine::Node& At(std::string_view path) const;
    /// The component of kind T on the node at `path`; throws when there is none.
    template <class T>
    T& On(std::string_view path) const;
    /// A sheet over the first scene's canvas, for list entries shown apart
    /// from their windows: one instance of the template at `templatePath`
    /// per label, each of `size` pixels with its label under it, in rows.
    /// Returns the instances in the labels' order.
    std::vector<engine::Node*> Sheet(const std::string& templatePath, engine::Vec2 size,
                                     const std::vector<std::string>& labels) const;
};

/// Game time that passes after a screen's setup before its picture is taken:
/// layouts settle, a tip's entrance has played.
inline constexpr double kSettleSeconds = 0.5;

struct Screen {
    std::string name;  // the picture's file name, without extension
    std::function<void(ScreenStage&)> setup;
    std::string scene = "Boot";
};

/// Every screen, in the contact sheet's order.
const std::vector<Screen>& GameScreens();
/// The screen called `name`, or null.
const Screen* FindScreen(std::string_view name);

/// Stages `screen` on a fresh `app`: loads its scene with no server to talk
/// to (nothing connects, so no disconnect notice shows unless the setup
/// raises it), starts it, fills the fixture, runs the setup, then lets
/// kSettleSeconds of game time pass. False (logged) when the scene does not
/// load or the setup throws.
bool StageScreen(engine::App& app, const Screen& screen);

template <class T>
T& ScreenStage::On(std::string_view path) const {
    if (T* found = At(path).Get<T>()) return *found;
    throw std::runtime_error("screen: nothing of the wanted kind on " + std::string(path));
}
