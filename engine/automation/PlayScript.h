#pragma once
// A play script: plain-text commands that drive a running app through
// Automation, for QA, demos and end-to-end checks (`lumt --play`).
//
//   # log in and look around
//   click LoginWnd.btnEnter     # a trailing comment
//   type LoginWnd.inputName 青云子 #1
//   wait GameRoot.DiaoXianWnd inactive 20
//
// One command a line; tokens are separated by spaces or tabs; blank lines
// are skipped. A token that starts with '#' starts a comment running to the
// end of the line, except in the text of `type` and `echo`: that text is the
// rest of the line as written, '#' included (the line above types
// "青云子 #1"), so there only a line that starts with '#' is a comment. The commands and their arguments are listed
// in README.md ("Scripted play"); PlayRunner runs them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

enum class PlayVerb {
    Click, Press, Release, Drag, Type, Key, Hold, Let, Frames, Seconds, Wait, Expect, Screenshot, Dump, Echo, Call
};

/// What `wait` and `expect` look for on their target.
struct NodeState {
    enum class Kind { Active, Inactive, Exists, Gone, TextIs, TextContains };
    Kind kind = Kind::Exists;
    std::string text;  // TextIs, TextContains
};

/// One command of a script, its arguments read and checked.
struct PlayCommand {
    PlayVerb verb = PlayVerb::Echo;
    int line = 0;        // 1-based line of the script
    std::string source;  // the command as written, without its comment
    std::string target;  // the node target (Automation::Find); dump: empty = everything
    std::string text;    // type, echo: the text; screenshot: the file name
    Key key = Key::Unknown;
    int count = 0;       // frames: frames to run; drag: steps
    double seconds = 0;  // seconds: simulated time; wait: real time limit (0 = the runner's default)
    Vec2 delta{};        // drag: reference canvas pixels, y up
    NodeState state;     // wait, expect
    std::vector<std::string> args;  // call: the name, then its arguments
};

/// Why a script stopped, and on which line (0: not on a line).
struct PlayFailure {
    int line = 0;
    std::string reason;
    /// "line N: reason", or the reason alone without a line.
    std::string Message() const;
};

struct PlayScript {
    std::vector<PlayCommand> commands;

    /// Reads a whole script; none, with `failure` set, at its first bad line.
    static std::optional<PlayScript> Parse(std::string_view text, PlayFailure& failure);
    /// Parses a file; one that cannot be read fails on line 0.
    static std::optional<PlayScript> Read(const std::string& file, PlayFailure& failure);
};

}  // namespace engine
