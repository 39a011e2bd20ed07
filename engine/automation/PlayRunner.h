#pragma once
// Runs a play script (PlayScript.h) against the running app through
// Automation: each command printed as it starts ("> click LoginWnd.btnEnter"),
// what it shows (echo, dump) after it, and the first failure handed back
// with its line. Knows no game rule: targets are node names.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/automation/PlayScript.h"

namespace engine {

struct PlayOptions {
    /// Folder of `screenshot`'s files (made when missing).
    std::string shotsDir = ".";
    /// Real time a `wait` without its own limit gives its state, in seconds.
    double waitLimitSec = 10;
    /// What `call NAME ARG...` runs: the app's own commands (the game's
    /// developer steps), each given the arguments and answering why it
    /// failed, or none. A call starts its work; the script waits for what it
    /// shows.
    using Call = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
    std::map<std::string, Call, std::less<>> calls;
};

class PlayRunner {
public:
    PlayRunner(App& app, std::ostream& out, PlayOptions options = {});

    /// Runs the commands in order; the first failure, or none when the
    /// script ran to its end. A quit asked for on the way (a closed window)
    /// fails the next command.
    std::optional<PlayFailure> Run(const PlayScript& script);

private:
    /// Runs one command; why it failed, or none.
    std::optional<std::string> Execute(const PlayCommand& c);
    /// Why a pointer cannot touch the target, or none.
    std::optional<std::string> Unreachable(const std::string& target) const;
    /// Why the target is not in `state`, or none when it is.
    std::optional<std::string> Unmet(const std::string& target, const NodeState& state) const;
    std::optional<std::string> Wait(const PlayCommand& c);
    void Drag(const PlayCommand& c);
    std::optional<std::string> Call(const std::vector<std::string>& args);
    std::optional<std::string> Screenshot(const std::string& name);
    std::optional<std::string> Dump(const std::string& target);
    /// One line of a dump: path, active flag, world position, text.
    void DumpLine(const Node& node);

    App& m_App;
    Automation m_Bot;
    std::ostream& m_Out;
    PlayOptions m_Options;
};

}  // namespace engine
