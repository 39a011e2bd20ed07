/*
 * Runs a script's commands one by one, turning each into Automation calls and each failure into a
 * sentence. Inside the class an empty optional means success and a string says why not; Run adds
 * the script line and stops at the first failure. Wait and expect share Unmet, which checks a
 * node's state once, and Wait repeats it while frames run. Output goes to m_Out in step with the
 * commands, so it reads as a log of the run.
 */
#include "engine/automation/PlayRunner.h"

#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// `wait` is bounded by real time alone, so it holds against a real server
// however fast the frames run.
constexpr double kNoSimulatedLimit = std::numeric_limits<double>::infinity();

// Verbs listed here need a node on screen, and Execute checks that before running them. A new
// pointer verb belongs in this list, since Execute ignores the results of the bot's pointer calls.
bool TouchesTarget(PlayVerb verb) {
    switch (verb) {
        case PlayVerb::Click:
        case PlayVerb::Press:
        case PlayVerb::Release:
        case PlayVerb::Drag:
        case PlayVerb::Type: return true;
        default: return false;
    }
}

std::string Missing(const std::string& target) { return "no node " + target; }

// Text on one line, quoted, its line breaks written as \n.
std::string OneLine(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out + "\"";
}

}  // namespace

PlayRunner::PlayRunner(App& app, std::ostream& out, PlayOptions options)
    : m_App(app), m_Bot(app), m_Out(out), m_Options(std::move(options)) {}

std::optional<PlayFailure> PlayRunner::Run(const PlayScript& script) {
    for (const PlayCommand& c : script.commands) {
        // Checked before each command, so a quit during the last one does not fail the run.
        if (m_App.QuitRequested()) return PlayFailure{c.line, "the app was asked to quit"};
        // std::endl flushes, so the command can be seen while it is still running.
        m_Out << "> " << c.source << std::endl;
        const auto why = Execute(c);
        m_Out.flush();
        if (why) return PlayFailure{c.line, *why};
    }
    return std::nullopt;
}

std::optional<std::string> PlayRunner::Execute(const PlayCommand& c) {
    // No frame runs between this check and the action, so the point found here still holds when
    // the action looks it up.
    if (TouchesTarget(c.verb))
        if (auto why = Unreachable(c.target)) return why;
    switch (c.verb) {
        case PlayVerb::Click: m_Bot.Click(c.target); break;
        case PlayVerb::Press: m_Bot.PressDown(c.target); break;
        case PlayVerb::Release: m_Bot.Release(c.target); break;
        case PlayVerb::Drag: Drag(c); break;
        case PlayVerb::Type: m_Bot.Type(c.target, c.text); break;
        case PlayVerb::Key: m_Bot.PressKey(c.key); break;
        case PlayVerb::Hold:
        case PlayVerb::Let:
            m_Bot.SetKey(c.key, c.verb == PlayVerb::Hold);
            // SetKey only pushes the event; this frame lets the app act on it before the next
            // command.
            m_Bot.Frames(1);
            break;
        case PlayVerb::Frames: m_Bot.Frames(c.count); break;
        case PlayVerb::Seconds: m_Bot.Seconds(c.seconds); break;
        case PlayVerb::Wait: return Wait(c);
        case PlayVerb::Expect: return Unmet(c.target, c.state);
        case PlayVerb::Screenshot: return Screenshot(c.text);
        case PlayVerb::Dump: return Dump(c.target);
        case PlayVerb::Echo: m_Out << c.text << std::endl; break;
        case PlayVerb::Call: return Call(c.args);
    }
    return std::nullopt;
}

std::optional<std::string> PlayRunner::Call(const std::vector<std::string>& args) {
    // args must not be empty: its first item is the name of the call, and the rest are passed on.
    const auto found = m_Options.calls.find(args.front());
    if (found == m_Options.calls.end()) return "no call named " + args.front();
    return found->second(std::vector<std::string>(args.begin() + 1, args.end()));
}

std::optional<std::string> PlayRunner::Unreachable(const std::string& target) const {
    if (!m_Bot.Find(target)) return Missing(target);
    if (!m_Bot.ScreenPointOf(target)) return target + " is hidden or off screen";
    return std::nullopt;
}

std::optional<std::string> PlayRunner::Unmet(const std::string& target, const NodeState& state) const {
    using Kind = NodeState::Kind;
    const Node* node = m_Bot.Find(target);
    // Handled before the missing check, because here a missing node is the success.
    if (state.kind == Kind::Gone) return node ? std::optional(target + " still exists") : std::nullopt;
    if (!node) return Missing(target);
    switch (state.kind) {
        case Kind::Active: return node->ActiveInHierarchy() ? std::nullopt : std::optional(target + " is inactive");
        case Kind::Inactive: return node->ActiveInHierarchy() ? std::optional(target + " is active") : std::nullopt;
        case Kind::TextIs:
        case Kind::TextContains: {
            const auto text = Automation::TextOn(*node);
            if (!text) return target + " shows no text";
            const bool holds =
                state.kind == Kind::TextIs ? *text == state.text : text->find(state.text) != std::string::npos;
            return holds ? std::nullopt : std::optional(target + " shows " + OneLine(*text));
        }
        // Exists is met once the node was found, and Gone has returned above.
        case Kind::Exists:
        case Kind::Gone: break;
    }
    return std::nullopt;
}

std::optional<std::string> PlayRunner::Wait(const PlayCommand& c) {
    // The command's own limit wins: 3 with a default of 10 waits 3 s. If the default is 0 too,
    // Until sees no real limit and runs until the state holds.
    const double limitSec = c.seconds > 0 ? c.seconds : m_Options.waitLimitSec;
    std::optional<std::string> why;
    // The assignment keeps the latest reason for the message. Until tests the state before it can
    // give up, so why is set whenever this returns false.
    if (m_Bot.Until([&] { return !(why = Unmet(c.target, c.state)); }, kNoSimulatedLimit, limitSec)) return std::nullopt;
    std::ostringstream message;
    message << "still not so after " << limitSec << " s: " << *why;
    return message.str();
}

void PlayRunner::Drag(const PlayCommand& c) {
    // Execute has already found this point through Unreachable, so the optional holds a value.
    // Calling Drag without that check would break this.
    const Vec2 from = *m_Bot.ScreenPointOf(c.target);
    // The delta is in reference canvas pixels and is scaled to the screen: at a scale of 1.5, a
    // delta of 100 moves 150 screen pixels.
    m_Bot.Drag(c.target, from + c.delta * m_Bot.ReferenceScaleOf(c.target), c.count);
}

std::optional<std::string> PlayRunner::Screenshot(const std::string& name) {
    // An absolute name replaces shotsDir, as the path operator does. "login" becomes login.png in
    // that folder, while a name with an extension stays as it is.
    std::filesystem::path file = std::filesystem::path(m_Options.shotsDir) / name;
    if (!file.has_extension()) file += ".png";
    std::error_code ignored;  // a folder that cannot be made fails the write below
    // Made from the full file path, so a name such as "menu/login" gets its subfolder too.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!m_Bot.Screenshot(file.string())) return "cannot write screenshot " + file.string();
    return std::nullopt;
}

std::optional<std::string> PlayRunner::Dump(const std::string& target) {
    auto line = [this](Node& node) { DumpLine(node); };
    if (!target.empty()) {
        Node* node = m_Bot.Find(target);
        if (!node) return Missing(target);
        node->ForEach(line);
        return std::nullopt;
    }
    World& world = m_App.GetWorld();
    // Starts at the children, so the two roots are not passed to ForEach themselves; kept nodes
    // come before those of the scene.
    for (Node* root : {&world.PersistentRoot(), &world.SceneRoot()})
        for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->ForEach(line);
    return std::nullopt;
}

void PlayRunner::DumpLine(const Node& node) {
    const Vec3 p = node.WorldPosition();
    m_Out << node.Path() << (node.ActiveInHierarchy() ? " active" : " inactive") << " (" << p.x << ", " << p.y
          << ")";
    if (auto text = Automation::TextOn(node)) m_Out << " " << OneLine(*text);
    // No flush per line, since a dump can be long; Run flushes after the command.
    m_Out << "\n";
}

}  // namespace engine
