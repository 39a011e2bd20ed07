// The account, password and character name rules, and the case-folded key
// under which names are unique.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "server/auth/NameRules.h"

namespace {

struct NameCase {
    const char* what;
    // A std::string and not a C string, because one row holds a NUL inside the name.
    std::string name;
    NameProblem expected;
};

// GoogleTest finds this by argument lookup and prints the label for a failing row, instead of the
// raw bytes of names that may be malformed or invisible.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

// Has no state of its own; TEST_P needs a class that carries the parameter type.
class CharacterNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(CharacterNameRules, GivenNameWhenCheckedThenReportsItsFirstProblem) {
    // "Dog" is written in mixed case so that the "hotDOGman" row shows that the case of neither
    // the list nor the name matters.
    const BannedWords banned({"Dog", "坏蛋"});
    const NameCase& c = GetParam();
    EXPECT_EQ(CharacterNameProblem(c.name, banned), c.expected) << NameProblemText(c.expected);
    // The yes-or-no check must agree with the detailed one for every row of the table.
    EXPECT_EQ(ValidCharacterName(c.name, banned), c.expected == NameProblem::None);
}

// Length counts characters, not bytes: twelve CJK characters pass with 36 bytes, thirteen do not.
// A reserved name is refused only as the whole name, while a banned word is refused anywhere
// inside it. A single blank is reported as EdgeBlank, not TooShort, since it does have one
// character. Invisible characters such as the zero-width space and the Hangul filler fall under
// ControlCharacter, as they would let two names look alike. The NUL row gives its length, because
// the literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterNameRules,
    ::testing::Values(NameCase{"one CJK character", "李", NameProblem::None},
                      NameCase{"twelve CJK characters (36 bytes)", "一二三四五六七八九十甲乙", NameProblem::None},
                      NameCase{"twelve Latin letters", "abcdefghijkl", NameProblem::None},
                      NameCase{"inner blank", "Li Bai", NameProblem::None},
                      NameCase{"inner ideographic space", "李\u3000白", NameProblem::None},
                      NameCase{"emoji outside the BMP", "仙\U0001F600", NameProblem::None},
                      NameCase{"empty", "", NameProblem::TooShort},
                      NameCase{"thirteen CJK characters", "一二三四五六七八九十甲乙丙", NameProblem::TooLong},
                      NameCase{"thirteen Latin letters", "abcdefghijklm", NameProblem::TooLong},
                      NameCase{"lone continuation byte", "a\x80", NameProblem::BadUtf8},
                      NameCase{"truncated sequence", "\xE6\x9D", NameProblem::BadUtf8},
                      NameCase{"overlong slash", "\xC0\xAF", NameProblem::BadUtf8},
                      NameCase{"overlong three-byte NUL", "\xE0\x80\x80", NameProblem::BadUtf8},
                      NameCase{"encoded surrogate", "\xED\xA0\x80", NameProblem::BadUtf8},
                      NameCase{"above U+10FFFF", "\xF4\x90\x80\x80", NameProblem::BadUtf8},
                      NameCase{"NUL", std::string("a\0b", 3), NameProblem::ControlCharacter},
                      NameCase{"tab", "a\tb", NameProblem::ControlCharacter},
                      NameCase{"DEL", "a\x7F", NameProblem::ControlCharacter},
                      NameCase{"C1 control", "a\u0085b", NameProblem::ControlCharacter},
                      NameCase{"line separator", "a\u2028b", NameProblem::ControlCharacter},
                      NameCase{"zero-width space", "a\u200Bb", NameProblem::ControlCharacter},
                      NameCase{"right-to-left override", "\u202Eab", NameProblem::ControlCharacter},
                      NameCase{"byte order mark", "\uFEFFab", NameProblem::ControlCharacter},
                      NameCase{"Hangul filler", "\u3164", NameProblem::ControlCharacter},
                      NameCase{"noncharacter", "a\uFFFF", NameProblem::ControlCharacter},
                      NameCase{"leading space", " Li", NameProblem::EdgeBlank},
                      NameCase{"trailing space", "Li ", NameProblem::EdgeBlank},
                      NameCase{"leading ideographic space", "\u3000李白", NameProblem::EdgeBlank},
                      NameCase{"trailing no-break space", "李白\u00A0", NameProblem::EdgeBlank},
                      NameCase{"only a blank", " ", NameProblem::EdgeBlank},
                      NameCase{"reserved shop guard", "商店守卫", NameProblem::Reserved},
                      NameCase{"reserved elder", "白眉长老", NameProblem::Reserved},
                      NameCase{"reserved name inside a longer one is allowed", "白眉长老二", NameProblem::None},
                      NameCase{"banned word in another case", "hotDOGman", NameProblem::Banned},
                      NameCase{"banned CJK word inside", "大坏蛋", NameProblem::Banned}));

struct KeyCase {
    std::string a;
    std::string b;
};

TEST(NameKey, GivenSpellingsDifferingOnlyInCaseWhenKeyedThenKeysMatch) {
    // ΛΟΓΟΣ is the hard row: its lower-case spelling ends in the final sigma ς, while Σ elsewhere
    // becomes σ, so the key must treat both small forms as one letter. Full-width letters fold as
    // well, and CJK characters stay as they are.
    const std::vector<KeyCase> same = {
        {"LiBai", "libai"}, {"ÀÉÎÕÜ", "àéîõü"},   {"ΣΟΦΙΑ", "σοφια"},   {"ΛΟΓΟΣ", "λογος"},
        {"ОЛЕГ", "олег"},   {"ＡＢＣ", "ａｂｃ"}, {"李白Ab", "李白aB"},
    };
    for (const KeyCase& c : same) EXPECT_EQ(NameKey(c.a), NameKey(c.b)) << c.a;
    // Fixes the key itself and not just its equality: it is the lower-case form. Keys that are
    // already stored would stop matching if this changed.
    EXPECT_EQ(NameKey("LiBai"), "libai");
}

TEST(NameKey, GivenDifferentNamesWhenKeyedThenKeysDiffer) {
    // "straße" and "strasse" must stay apart, so folding goes letter by letter and does not expand
    // ß into two letters.
    const std::vector<KeyCase> different = {{"libai", "libal"}, {"李白", "李黑"}, {"straße", "strasse"}};
    for (const KeyCase& c : different) EXPECT_NE(NameKey(c.a), NameKey(c.b)) << c.a;
}

TEST(BannedWords, GivenEmptyOrMalformedWordWhenBuiltThenRefusedWithItsPosition) {
    EXPECT_THROW(BannedWords({"ok", ""}), std::invalid_argument);
    // EXPECT_THROW checks only the type, so the message is examined in a catch block.
    try {
        // The byte FF never occurs in valid UTF-8. The word has index 1 in the list and is
        // reported as word 2, so positions count from one.
        BannedWords({"ok", "bad\xFF"});
        FAIL() << "a malformed word was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("banned word 2"), std::string::npos) << e.what();
    }
}

TEST(AccountRules, GivenAccountNamesWhenCheckedThenOnlyShortAsciiSetPasses) {
    // Lengths 3 and 32 pass, 2 and 33 do not. The Chinese name is 12 bytes long, well within the
    // limit, so it is refused for its characters and not for its length.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"abc", true},   {std::string(32, 'a'), true}, {"Ab_.@-9", true}, {"ab", false}, {std::string(33, 'a'), false},
        {"ab c", false}, {"李白李白", false},          {"a'b;--", false}, {"", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(ValidAccountName(name), valid) << name;
}

// Both limits are inclusive and tested from each side: 5 and 6 bytes, 64 and 65 bytes.
TEST(AccountRules, GivenPasswordsWhenCheckedThenSixToSixtyFourBytesPass) {
    EXPECT_FALSE(ValidPassword("12345"));
    EXPECT_TRUE(ValidPassword("123456"));
    EXPECT_TRUE(ValidPassword(std::string(64, 'x')));
    EXPECT_FALSE(ValidPassword(std::string(65, 'x')));
    EXPECT_TRUE(ValidPassword("密码密"));  // 9 bytes, 3 characters: the limit is in bytes
}

}  // namespace
