/*
 * Turns the text of a play script into a list of checked commands. Parse cuts the text into lines,
 * and ParseCommand looks up a line's first token in kForms, splits the arguments the way that form
 * asks and converts them into the fields of one PlayCommand. The helpers reject a line by throwing
 * BadLine, which Parse catches and turns into a PlayFailure with the line number. The string views
 * handed between them point into the caller's text, so whatever a command keeps is copied into
 * strings.
 */
#include "engine/automation/PlayScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/automation/Automation.h"

namespace engine {
namespace {

// '\r' counts as blank so that Windows line ends vanish when a line is trimmed; '\n' is absent
// because Parse has already split on it.
constexpr std::string_view kBlank = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How a command is written: its name, its usage (the message for a wrong
// number of arguments), how many arguments it takes and whether its last
// one is the rest of the line.
struct VerbForm {
    std::string_view name;
    PlayVerb verb;
    std::string_view usage;
    // Counts leave out the command's name. For a text command maxArgs also fixes where the text
    // starts: maxArgs - 1 tokens are read first, so `type` takes one token and then the text,
    // `echo` the text at once.
    size_t minArgs, maxArgs;
    bool restIsText = false;
};

// ParseCommand indexes its arguments relying on these minimums, so lowering a minArgs needs a
// matching change there.
constexpr VerbForm kForms[] = {
    {"click", PlayVerb::Click, "click TARGET", 1, 1},
    {"press", PlayVerb::Press, "press TARGET", 1, 1},
    {"release", PlayVerb::Release, "release TARGET", 1, 1},
    {"drag", PlayVerb::Drag, "drag TARGET DX DY [STEPS]", 3, 4},
    {"type", PlayVerb::Type, "type TARGET TEXT", 2, 2, true},
    {"key", PlayVerb::Key, "key KEY", 1, 1},
    {"hold", PlayVerb::Hold, "hold KEY", 1, 1},
    {"let", PlayVerb::Let, "let KEY", 1, 1},
    {"frames", PlayVerb::Frames, "frames N", 1, 1},
    {"seconds", PlayVerb::Seconds, "seconds S", 1, 1},
    {"wait", PlayVerb::Wait, "wait TARGET STATE [SECONDS]", 2, 3},
    {"expect", PlayVerb::Expect, "expect TARGET STATE", 2, 2},
    {"screenshot", PlayVerb::Screenshot, "screenshot NAME", 1, 1},
    {"dump", PlayVerb::Dump, "dump [TARGET]", 0, 1},
    {"echo", PlayVerb::Echo, "echo TEXT", 0, 1, true},
    {"call", PlayVerb::Call, "call NAME [ARG...]", 1, 8},
};

// A line that cannot be run; thrown inside the parser only.
struct BadLine {
    std::string reason;
};

std::string Quoted(std::string_view s) { return "`" + std::string(s) + "`"; }

std::string_view Trim(std::string_view s) {
    const size_t start = s.find_first_not_of(kBlank);
    if (start == std::string_view::npos) return {};
    return s.substr(start, s.find_last_not_of(kBlank) - start + 1);
}

// Splits the next token off `rest`; empty when none is left. A double quote
// opens a stretch that runs to the next one, blanks included
// (text="练气 一重").
std::string_view NextToken(std::string_view& rest) {
    rest = Trim(rest);
    // npos is the largest size_t, so min turns "no blank left" into the whole remaining length.
    size_t end = std::min(rest.find_first_of(kBlank), rest.size());
    // Only a quote before the first blank belongs to this token. In `text="a b" 5` the first blank
    // is at 7, the quotes are at 5 and 9, so the end moves to the blank at 10 and the token is
    // `text="a b"`. Without a closing quote the token ends at the first blank.
    if (const size_t open = rest.find('"'); open < end) {
        const size_t close = rest.find('"', open + 1);
        if (close != std::string_view::npos) end = std::min(rest.find_first_of(kBlank, close), rest.size());
    }
    std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    return token;
}

const VerbForm& FormOf(std::string_view name) {
    for (const VerbForm& form : kForms)
        if (form.name == name) return form;
    throw BadLine{"unknown command " + Quoted(name)};
}

// The arguments after the command's name: tokens up to a comment, or for a
// text command its tokens and then the rest of the line.
std::vector<std::string_view> ArgumentsOf(const VerbForm& form, std::string_view rest) {
    std::vector<std::string_view> args;
    if (form.restIsText) {
        // Stops one short of maxArgs because the last argument is the untokenized remainder, with
        // its inner blanks, quotes and '#' kept.
        for (size_t i = 1; i < form.maxArgs; ++i)
            if (std::string_view token = NextToken(rest); !token.empty()) args.push_back(token);
        if (std::string_view text = Trim(rest); !text.empty()) args.push_back(text);
    } else {
        // Only a '#' at the start of a token begins a comment: `click a#b` keeps its target whole.
        // The empty token marks the end of the line.
        for (std::string_view token = NextToken(rest); !token.empty() && token[0] != '#'; token = NextToken(rest))
            args.push_back(token);
    }
    if (args.size() < form.minArgs || args.size() > form.maxArgs) throw BadLine{"usage: " + std::string(form.usage)};
    return args;
}

double Number(std::string_view token) {
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end check rejects trailing characters such as `12px`. from_chars also accepts `inf` and
    // `nan`, which the isfinite test turns away.
    if (ec != std::errc{} || end != token.data() + token.size() || !std::isfinite(value))
        throw BadLine{Quoted(token) + " is not a number"};
    return value;
}

double Seconds(std::string_view token, bool zeroAllowed) {
    const double value = Number(token);
    // `wait` forbids zero because 0 in PlayCommand::seconds means that no limit was given;
    // `seconds` allows it.
    if (value < 0 || (value == 0 && !zeroAllowed))
        throw BadLine{Quoted(token) + (zeroAllowed ? " is negative" : " is not a positive time")};
    return value;
}

int WholeNumber(std::string_view token, int least) {
    int value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // `2.5` stops at the dot and fails the end check; a value too large for int fails through ec.
    if (ec != std::errc{} || end != token.data() + token.size() || value < least)
        throw BadLine{Quoted(token) + " is not a whole number of at least " + std::to_string(least)};
    return value;
}

Key KeyOf(std::string_view token) {
    if (auto key = KeyFromName(token)) return *key;
    throw BadLine{"unknown key " + Quoted(token)};
}

NodeState StateOf(std::string_view token) {
    using Kind = NodeState::Kind;
    constexpr std::pair<std::string_view, Kind> kPlain[] = {
        {"active", Kind::Active}, {"inactive", Kind::Inactive}, {"exists", Kind::Exists}, {"gone", Kind::Gone}};
    for (const auto& [name, kind] : kPlain)
        if (token == name) return {kind, {}};
    constexpr std::pair<std::string_view, Kind> kWithText[] = {{"text=", Kind::TextIs},
                                                               {"contains=", Kind::TextContains}};
    // substr clamps to the token's length, so a token shorter than the prefix just fails to match.
    // A bare `text=` is accepted and gives an empty text.
    for (const auto& [prefix, kind] : kWithText)
        if (token.substr(0, prefix.size()) == prefix) {
            std::string_view value = token.substr(prefix.size());
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            return {kind, std::string(value)};
        }
    throw BadLine{"unknown state " + Quoted(token) + " (active, inactive, exists, gone, text=..., contains=...)"};
}

PlayCommand ParseCommand(std::string_view line) {
    std::string_view rest = line;
    // NextToken advances `rest` past the name, so this must come before ArgumentsOf reads the
    // remainder.
    const VerbForm& form = FormOf(NextToken(rest));
    const std::vector<std::string_view> args = ArgumentsOf(form, rest);
    // Gives an empty string for an omitted optional argument, as with a bare `dump` or `echo`.
    auto arg = [&](size_t i) { return i < args.size() ? std::string(args[i]) : std::string(); };

    PlayCommand c;
    c.verb = form.verb;
    c.source = std::string(form.name);
    // Rebuilt from the arguments, so a trailing comment is gone and the blanks between tokens
    // shrink to one space: `click  a   # x` becomes `click a`.
    for (std::string_view a : args) c.source += " " + std::string(a);
    switch (form.verb) {
        case PlayVerb::Click:
        case PlayVerb::Press:
        case PlayVerb::Release:
        case PlayVerb::Dump: c.target = arg(0); break;
        case PlayVerb::Drag:
            c.target = arg(0);
            c.delta = {static_cast<float>(Number(args[1])), static_cast<float>(Number(args[2]))};
            // At least one step is required; without the fourth argument the default from
            // Automation applies.
            c.count = args.size() > 3 ? WholeNumber(args[3], 1) : Automation::kDragSteps;
            break;
        case PlayVerb::Type:
            c.target = arg(0);
            c.text = arg(1);
            break;
        case PlayVerb::Key:
        case PlayVerb::Hold:
        case PlayVerb::Let: c.key = KeyOf(args[0]); break;
        case PlayVerb::Frames: c.count = WholeNumber(args[0], 0); break;
        case PlayVerb::Seconds: c.seconds = Seconds(args[0], true); break;
        case PlayVerb::Wait:
        case PlayVerb::Expect:
            c.target = arg(0);
            c.state = StateOf(args[1]);
            // Only `wait` can get here with a third argument, since `expect` takes at most two.
            if (args.size() > 2) c.seconds = Seconds(args[2], false);
            break;
        case PlayVerb::Screenshot:
        case PlayVerb::Echo: c.text = arg(0); break;
        // The first entry is the name to call. An argument written `""` is still a token, so it
        // arrives as an empty string instead of being dropped.
        case PlayVerb::Call:
            // A quoted argument may hold blanks; the quotes are not part of it.
            for (std::string_view a : args)
                c.args.emplace_back(a.size() >= 2 && a.front() == '"' && a.back() == '"' ? a.substr(1, a.size() - 2) : a);
            break;
    }
    return c;
}

}  // namespace

std::string PlayFailure::Message() const { return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason; }

std::optional<PlayScript> PlayScript::Parse(std::string_view text, PlayFailure& failure) {
    // Left in place, the mark would stick to the first token and make the first command unknown.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    PlayScript script;
    int number = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        // Skips the newline too, clamped for a last line without one: "a\nb" loses 2 characters,
        // then the remaining "b" loses min(2, 1) = 1.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before the skip below, so blank and comment lines keep the numbers in step with
        // the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        try {
            script.commands.push_back(ParseCommand(line));
            script.commands.back().line = number;
        } catch (const BadLine& bad) {
            // The first bad line ends parsing, and the commands already read are discarded with
            // `script`. On success `failure` is left untouched.
            failure = {number, bad.reason};
            return std::nullopt;
        }
    }
    return script;
}

std::optional<PlayScript> PlayScript::Read(const std::string& file, PlayFailure& failure) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it parses as a script without
    // commands.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        failure = {0, "cannot read play script " + file + ": " + std::strerror(errno)};
        return std::nullopt;
    }
    return Parse(text.str(), failure);
}

}  // namespace engine
