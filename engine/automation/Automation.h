#pragma once
// Drives a running app as a player would, for tests, demo bots and play
// scripts: presses, clicks, drags and typing on nodes named by target (see
// Find), through the real hit testing (so masks, "over UI" and
// world-collider events behave as for a person); time moved by frames or
// simulated seconds; reading what a node shows; screenshots. Works on both
// backends. Nothing in the game knows it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class App;
class Node;

class Automation {
public:
    /// Frames a drag moves over unless told otherwise.
    static constexpr int kDragSteps = 5;

    explicit Automation(App& app) : m_App(app) {}

    /// The node a target names, inactive nodes included. A target with a '/'
    /// (or a bare name) is a path from a top-level name
    /// ("GameRoot/Canvas/LoginWnd/btnEnter"); "Window.Element" is the first
    /// node called Element under the first node called Window anywhere, both
    /// depth first (kept roots, then the scene); "Window.Element[2]" the third
    /// such Element. Every method below takes a target as its `path`.
    Node* Find(std::string_view path) const;
    /// Screen pixel (y up) where a player would touch the node: the centre of
    /// a UI element's rectangle, or a world node's position through the main
    /// camera. None when it is missing, hidden or not on screen.
    std::optional<Vec2> ScreenPointOf(std::string_view path) const;

    /// Presses and releases on the node, one frame apart (two frames run).
    bool Click(std::string_view path);
    /// Presses on the node and runs a frame.
    bool PressDown(std::string_view path);
    /// Releases over the node and runs a frame.
    bool Release(std::string_view path);
    /// Presses on the node, moves to `toPx` in `steps` frames, releases there.
    bool Drag(std::string_view path, Vec2 toPx, int steps = kDragSteps);
    /// Screen pixels per reference canvas pixel at the node: the scale of its
    /// screen canvas, else that of a default screen canvas (world nodes).
    float ReferenceScaleOf(std::string_view path) const;
    /// Press and release at a screen pixel.
    void ClickAt(Vec2 px);
    /// Clicks the node to focus it, types `utf8`, and ends the edit with Return.
    bool Type(std::string_view path, std::string_view utf8);
    /// Presses and releases a key (two frames run).
    void PressKey(Key key);
    /// Holds (true) or releases (false) a key from the next frame on.
    void SetKey(Key key, bool down);

    /// Runs `count` frames.
    void Frames(int count);
    /// Runs frames until `seconds` more simulated time has passed.
    void Seconds(double seconds);
    /// Runs frames until `done` holds: true then, false after `simTimeoutSec`
    /// of simulated time or `realBudgetSec` of real time (0 = no real limit).
    /// With a real budget, simulated time runs at most 100 times faster than
    /// real time, so peers across real sockets (a server) keep up.
    bool Until(const std::function<bool()>& done, double simTimeoutSec, double realBudgetSec = 0);

    bool Exists(std::string_view path) const { return Find(path) != nullptr; }
    /// Active in the hierarchy (false when missing).
    bool IsActive(std::string_view path) const;
    /// The text a Text or InputField on the node shows; none without either.
    std::optional<std::string> TextOf(std::string_view path) const;
    /// The same, for a node in hand.
    static std::optional<std::string> TextOn(const Node& node);
    /// Renders the current state and writes it as a PNG file.
    bool Screenshot(const std::string& file);

private:
    void Pointer(InputEvent::Type type, Vec2 px);
    std::optional<Vec2> PointOrLog(std::string_view path) const;

    App& m_App;
};

}  // namespace engine
