/*
 * Acts as the player of a running App: a target is resolved to a node, the node to a screen pixel,
 * and input events are pushed there. Pushing an event does not advance the app, so the actions run
 * frames themselves, while SetKey leaves that to its caller. Time moves only through App::Frame,
 * called from Frames, Seconds and Until. Since each call may run game code, nodes are looked up
 * again by target instead of being kept.
 */
#include "engine/automation/Automation.h"

#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// How much faster than real time simulated time may run while a real peer
// has to answer.
constexpr double kMaxSpeedUp = 100.0;
}  // namespace

Node* Automation::Find(std::string_view path) const {
    World& world = m_App.GetWorld();
    const size_t dot = path.find('.');
    // A slash wins over a dot: "A/b.c" is a path, "A.b" is a window and its element, and a bare
    // "A" is a path again.
    if (path.find('/') != std::string_view::npos || dot == std::string_view::npos) return world.FindPath(path);
    for (Node* root : {&world.PersistentRoot(), &world.SceneRoot()}) {
        Node* window = root->FindDescendant(path.substr(0, dot));
        // A window about to be destroyed does not count, so one of the same name under the scene
        // root can still be found.
        if (!window || window->DestroyPending()) continue;
        Node* element = window->FindDescendant(path.substr(dot + 1));
        // The first live window settles the answer: if it lacks the element, the scene root is not
        // tried.
        return element && !element->DestroyPending() ? element : nullptr;
    }
    return nullptr;
}

std::optional<Vec2> Automation::ScreenPointOf(std::string_view path) const {
    Node* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    if (auto* rect = node->Get<RectTransform>()) {
        Rect r = rect->ScreenRect();
        // A rectangle without area has no point a pointer could hit.
        if (r.w <= 0 || r.h <= 0) return std::nullopt;
        return r.Center();
    }
    Camera2D* camera = Camera2D::Main();
    if (!camera) return std::nullopt;
    Vec2 p = camera->WorldToScreenPoint(node->WorldPosition());
    Vec2i screen = m_App.ScreenSize();
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does
    // not.
    if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
    return p;
}

std::optional<Vec2> Automation::PointOrLog(std::string_view path) const {
    auto p = ScreenPointOf(path);
    if (!p) Log::Warn("automation: " + std::string(path) + " is missing, hidden or off screen");
    return p;
}

void Automation::Pointer(InputEvent::Type type, Vec2 px) { m_App.GetInput().Push(InputEvent::PointerAt(type, px)); }

bool Automation::Click(std::string_view path) {
    auto p = PointOrLog(path);
    if (!p) return false;
    ClickAt(*p);
    return true;
}

void Automation::ClickAt(Vec2 px) {
    Pointer(InputEvent::Type::PointerDown, px);
    // The frame in between lets the app see the press before the release arrives.
    Frames(1);
    Pointer(InputEvent::Type::PointerUp, px);
    Frames(1);
}

bool Automation::PressDown(std::string_view path) {
    auto p = PointOrLog(path);
    if (!p) return false;
    Pointer(InputEvent::Type::PointerDown, *p);
    Frames(1);
    return true;
}

bool Automation::Release(std::string_view path) {
    // The point is looked up anew, so a node that moved since the press is released where it is
    // now. If it cannot be touched, no event is pushed.
    auto p = PointOrLog(path);
    if (!p) return false;
    Pointer(InputEvent::Type::PointerUp, *p);
    Frames(1);
    return true;
}

bool Automation::Drag(std::string_view path, Vec2 toPx, int steps) {
    auto from = PointOrLog(path);
    if (!from) return false;
    // At least one move, or a count of 0 would release at the goal without any PointerMove.
    steps = std::max(steps, 1);
    Pointer(InputEvent::Type::PointerDown, *from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // t ends at 1, so the last move reaches the goal: from x = 100 to 200 in 5 steps the moves
        // go to 120, 140, 160, 180 and 200. With the press and the release, the drag runs steps +
        // 2 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Pointer(InputEvent::Type::PointerMove, *from + (toPx - *from) * t);
        Frames(1);
    }
    Pointer(InputEvent::Type::PointerUp, toPx);
    Frames(1);
    return true;
}

float Automation::ReferenceScaleOf(std::string_view path) const {
    const Node* node = Find(path);
    const Canvas* canvas = node ? Canvas::RootOf(*node) : nullptr;
    if (canvas && canvas->Mode == RenderMode::Screen) return canvas->ScaleFactor();
    // A default Canvas made on the spot supplies the scale for world nodes, missing nodes and
    // canvases in other modes.
    return Canvas().ScaleFactor();
}

bool Automation::Type(std::string_view path, std::string_view utf8) {
    if (!Click(path)) return false;
    m_App.GetInput().Push(InputEvent::TextEvent(InputEvent::Type::Text, std::string(utf8)));
    Frames(1);
    PressKey(Key::Return);
    return true;
}

void Automation::SetKey(Key key, bool down) {
    m_App.GetInput().Push(InputEvent::KeyEvent(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key));
}

void Automation::PressKey(Key key) {
    SetKey(key, true);
    Frames(1);
    SetKey(key, false);
    Frames(1);
}

void Automation::Frames(int count) {
    for (int i = 0; i < count; ++i) m_App.Frame();
}

void Automation::Seconds(double seconds) {
    // The small slack absorbs rounding in the summed clock: with frames of 0.02 s, 0.1 s should
    // take five frames, and a sum a hair too low would otherwise cost a sixth.
    double end = m_App.GetClock().Time() + seconds - 1e-9;
    while (m_App.GetClock().Time() < end) m_App.Frame();
}

bool Automation::Until(const std::function<bool()>& done, double simTimeoutSec, double realBudgetSec) {
    using Steady = std::chrono::steady_clock;
    const auto realStart = Steady::now();
    const double simStart = m_App.GetClock().Time();
    for (;;) {
        // Tested before the limits, so a state that already holds costs no frame, and one reached
        // in the last frame still counts.
        if (done()) return true;
        double sim = m_App.GetClock().Time() - simStart;
        double real = std::chrono::duration<double>(Steady::now() - realStart).count();
        if (sim >= simTimeoutSec) return false;
        // A budget of 0 switches off both the real time limit and the pacing below.
        if (realBudgetSec > 0) {
            if (real >= realBudgetSec) return false;
            // Sleeps off the lead over real time: 2 s simulated need at least 0.02 s real, so if
            // only 0.005 s have passed, it sleeps 0.015 s.
            double ahead = sim / kMaxSpeedUp - real;
            if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        m_App.Frame();
    }
}

bool Automation::IsActive(std::string_view path) const {
    Node* node = Find(path);
    return node && node->ActiveInHierarchy();
}

std::optional<std::string> Automation::TextOf(std::string_view path) const {
    Node* node = Find(path);
    return node ? TextOn(*node) : std::nullopt;
}

std::optional<std::string> Automation::TextOn(const Node& node) {
    // The InputField goes first, so its text is the one reported when the node also has a Text.
    if (auto* field = node.Get<InputField>()) return field->GetText();
    if (auto* text = node.Get<Text>()) return text->GetText();
    return std::nullopt;
}

bool Automation::Screenshot(const std::string& file) {
    m_App.Render();
    return m_App.Renderer().SaveScreenshot(file);
}

}  // namespace engine
