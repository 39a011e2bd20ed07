// Reading play scripts: every command and its arguments, comments, blank
// lines and typed text, and the first bad line named with its reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/automation/PlayScript.h"
#include "tests/unit/platform/PlatformTestSupport.h"

using namespace engine;

namespace {

// In the order of the enums.
constexpr const char* kVerbs[] = {"Click",  "Press",   "Release", "Drag",   "Type",       "Key",  "Hold", "Let",
                                  "Frames", "Seconds", "Wait",    "Expect", "Screenshot", "Dump", "Echo"};
// Indexed by the numeric value of the state's kind. A new kind needs its name at the same position
// here, or Describe prints a wrong name or reads past the end.
constexpr const char* kStates[] = {"Active", "Inactive", "Exists", "Gone", "TextIs", "TextContains"};

// One command on one line, with the fields it set.
std::string Describe(const PlayCommand& c) {
    // Fields that still hold their empty or zero value are left out, so the result shows what the
    // parser set. For example, "drag Stone 1.5 0 12" gives "1 Drag @Stone n=12 d=1.5,0", while
    // "frames 0" gives just "1 Frames". The line number always comes first, which reveals whether
    // skipped lines were counted.
    std::ostringstream s;
    s << c.line << " " << kVerbs[static_cast<int>(c.verb)];
    if (!c.target.empty()) s << " @" << c.target;
    if (!c.text.empty()) s << " '" << c.text << "'";
    if (c.key != Key::Unknown) s << " key=" << KeyName(c.key);
    if (c.count != 0) s << " n=" << c.count;
    if (c.seconds != 0) s << " s=" << c.seconds;
    if (c.delta.x != 0 || c.delta.y != 0) s << " d=" << c.delta.x << "," << c.delta.y;
    // The state is printed for these two verbs alone. The colon is there even without a text, so
    // "wait A.b active" ends in "Active:", and an empty text= can be told from a command that has
    // no state.
    if (c.verb == PlayVerb::Wait || c.verb == PlayVerb::Expect)
        s << " " << kStates[static_cast<int>(c.state.kind)] << ":" << c.state.text;
    return s.str();
}

// The commands described and joined by "; ", or the failure's message.
std::string ParseToText(std::string_view text) {
    // Success and failure share one string, which lets a single table hold good and bad scripts.
    // An empty result means the script parsed and held no commands, since a failure returns its
    // message instead.
    PlayFailure failure;
    auto script = PlayScript::Parse(text, failure);
    if (!script) return failure.Message();
    std::string out;
    // The separator goes in front of each command but the first, so one command stands alone and
    // two read "1 Frames n=1; 2 Frames n=2".
    for (const PlayCommand& c : script->commands) out += (out.empty() ? "" : "; ") + Describe(c);
    return out;
}

// A script and the exact text ParseToText must return for it.
struct Case {
    const char* script;
    const char* want;
};

class PlayScriptParse : public ::testing::TestWithParam<Case> {};

// One body serves the three tables below. The script is streamed into the message because the
// suites number their cases and do not name them.
TEST_P(PlayScriptParse, GivenAScript_WhenParsed_ThenItsCommandsOrItsFirstBadLine) {
    EXPECT_EQ(ParseToText(GetParam().script), GetParam().want) << GetParam().script;
}

// One row or more for each form a command can take. A drag without a step count gets 5. Quotes let
// a text hold blanks and are dropped, and text= with nothing after it is a valid request for an
// empty text. The optional number after a wait state lands in seconds.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlayScriptParse,
    ::testing::Values(Case{"click LoginWnd.btnEnter", "1 Click @LoginWnd.btnEnter"},
                      Case{"press GameRoot/Canvas/LoginWnd", "1 Press @GameRoot/Canvas/LoginWnd"},
                      Case{"release LoginWnd.Label[2]", "1 Release @LoginWnd.Label[2]"},
                      Case{"drag LoginWnd.Volume 200 -50", "1 Drag @LoginWnd.Volume n=5 d=200,-50"},
                      Case{"drag Stone 1.5 0 12", "1 Drag @Stone n=12 d=1.5,0"},
                      Case{"type LoginWnd.inputName 青云子", "1 Type @LoginWnd.inputName '青云子'"},
                      Case{"key Return", "1 Key key=Return"}, Case{"hold Left", "1 Hold key=Left"},
                      Case{"let Num0", "1 Let key=Num0"}, Case{"frames 12", "1 Frames n=12"},
                      Case{"frames 0", "1 Frames"}, Case{"seconds 1.5", "1 Seconds s=1.5"},
                      Case{"wait A.b active", "1 Wait @A.b Active:"},
                      Case{"wait A.b inactive 2.5", "1 Wait @A.b s=2.5 Inactive:"},
                      Case{"wait A.b exists", "1 Wait @A.b Exists:"}, Case{"expect A.b gone", "1 Expect @A.b Gone:"},
                      Case{"expect A.b text=进入", "1 Expect @A.b TextIs:进入"},
                      Case{"expect A.b text=", "1 Expect @A.b TextIs:"},
                      Case{"expect A.b text=\"练气 一重\"", "1 Expect @A.b TextIs:练气 一重"},
                      Case{"wait A.b contains=\"第 3\" 2", "1 Wait @A.b s=2 TextContains:第 3"},
                      Case{"expect A.b contains=a#b", "1 Expect @A.b TextContains:a#b"},
                      Case{"screenshot boot", "1 Screenshot 'boot'"}, Case{"dump", "1 Dump"},
                      Case{"dump GameRoot.DiaoXianWnd", "1 Dump @GameRoot.DiaoXianWnd"},
                      Case{"echo 你好，道友", "1 Echo '你好，道友'"}, Case{"echo", "1 Echo"}));

INSTANTIATE_TEST_SUITE_P(
    LinesAndComments, PlayScriptParse,
    ::testing::Values(Case{"", ""}, Case{"# only a comment\n\n   \n\t# indented", ""},
                      Case{"# set up\n\nclick A.b   # trailing\nframes 2", "3 Click @A.b; 4 Frames n=2"},
                      Case{"frames 2#3", "line 1: `2#3` is not a whole number of at least 0"},
                      Case{"frames 1\r\nframes 2\r\n", "1 Frames n=1; 2 Frames n=2"},
                      Case{"\xEF\xBB\xBF"
                           "frames 1",
                           "1 Frames n=1"},
                      Case{"  click \t A.b  ", "1 Click @A.b"},
                      // The text of type and echo is the rest of the line, '#' and inner blanks included.
                      Case{"type A.b 青云子 #1", "1 Type @A.b '青云子 #1'"},
                      Case{"type A.b   two  words  ", "1 Type @A.b 'two  words'"},
                      Case{"echo step # two", "1 Echo 'step # two'"}));

// Parsing stops at the first bad line and reports its number, even when good lines come before it.
// Commands and key names are case-sensitive, so Click and left are refused, and so is Unknown,
// which Describe treats as no key set. In "click # A.b" the comment swallows the target and leaves
// the command without one. Counts must be whole and fit the integer, times must be finite, and a
// wait limit of 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    BadLines, PlayScriptParse,
    ::testing::Values(
        Case{"jump A.b", "line 1: unknown command `jump`"}, Case{"Click A.b", "line 1: unknown command `Click`"},
        Case{"frames 1\nclick A.b # fine\nbogus", "line 3: unknown command `bogus`"},
        Case{"click", "line 1: usage: click TARGET"}, Case{"click A.b C.d", "line 1: usage: click TARGET"},
        Case{"click # A.b", "line 1: usage: click TARGET"},
        Case{"drag A.b 1", "line 1: usage: drag TARGET DX DY [STEPS]"},
        Case{"drag A.b 1 2 3 4", "line 1: usage: drag TARGET DX DY [STEPS]"},
        Case{"drag A.b x 2", "line 1: `x` is not a number"},
        Case{"drag A.b 1 2 0", "line 1: `0` is not a whole number of at least 1"},
        Case{"type A.b", "line 1: usage: type TARGET TEXT"}, Case{"key", "line 1: usage: key KEY"},
        Case{"key left", "line 1: unknown key `left`"}, Case{"hold Unknown", "line 1: unknown key `Unknown`"},
        Case{"frames -1", "line 1: `-1` is not a whole number of at least 0"},
        Case{"frames 2.5", "line 1: `2.5` is not a whole number of at least 0"},
        Case{"frames 99999999999", "line 1: `99999999999` is not a whole number of at least 0"},
        Case{"seconds -1", "line 1: `-1` is negative"}, Case{"seconds inf", "line 1: `inf` is not a number"},
        Case{"seconds", "line 1: usage: seconds S"}, Case{"wait A.b active 0", "line 1: `0` is not a positive time"},
        Case{"wait A.b", "line 1: usage: wait TARGET STATE [SECONDS]"},
        Case{"wait A.b shown",
             "line 1: unknown state `shown` (active, inactive, exists, gone, text=..., contains=...)"},
        Case{"expect A.b active 2", "line 1: usage: expect TARGET STATE"},
        Case{"screenshot", "line 1: usage: screenshot NAME"}, Case{"dump A.b C.d", "line 1: usage: dump [TARGET]"}));

TEST(PlayScriptRead, GivenAFile_WhenRead_ThenItsCommandsAreParsed) {
    platform_test::TempDir dir;
    const std::string file = (dir.Path() / "a.play").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before Read opens it.
    std::ofstream(file) << "frames 1\nbogus\n";
    PlayFailure failure;
    EXPECT_FALSE(PlayScript::Read(file, failure));
    // The message is the same as for a script given as text: Read does not add the file name when
    // the fault lies in a line.
    EXPECT_EQ(failure.Message(), "line 2: unknown command `bogus`");
}

TEST(PlayScriptRead, GivenNoFile_WhenRead_ThenItFailsOnNoLineNamingTheFile) {
    PlayFailure failure;
    EXPECT_FALSE(PlayScript::Read("/no/such/boot.play", failure));
    EXPECT_EQ(failure.line, 0);
    EXPECT_EQ(failure.Message(), "cannot read play script /no/such/boot.play: No such file or directory");
}

}  // namespace
