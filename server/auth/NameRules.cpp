/*
 * Decides which account names, passwords and character names are acceptable, and folds names into
 * keys that ignore letter case. A character name is checked as UTF-8, decoded to code points for
 * the length and character rules, then folded for the word rules. Reserved names and banned words
 * go through the same NameKey as the name under test, so both sides are compared in one form.
 */
#include "server/auth/NameRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/platform/Utf8.h"
#include "engine/platform/Utf8Text.h"

namespace {

// One run of simple case folding: every code point of [first, last] moves
// by delta, or, for alternating runs, every second one starting at first.
struct FoldRun {
    char32_t first;
    char32_t last;
    // Signed, because some targets lie lower: U+0178 folds to U+00FF, a delta of -0x79.
    std::int32_t delta;
    bool alternate = false;
};

// Runs must stay sorted and must not overlap, as FoldCase stops at the first run that starts above
// its character. Neighbouring alternating runs can't simply be merged: capitals are even in
// U+0100-012F but odd in U+0139-0148, so a joined run would shift the wrong half.
constexpr std::array kFoldRuns = {
    FoldRun{0x0041, 0x005A, 0x20},
    FoldRun{0x00B5, 0x00B5, 0x03BC - 0x00B5},
    FoldRun{0x00C0, 0x00D6, 0x20},
    FoldRun{0x00D8, 0x00DE, 0x20},
    FoldRun{0x0100, 0x012F, 1, true},
    FoldRun{0x0132, 0x0137, 1, true},
    FoldRun{0x0139, 0x0148, 1, true},
    FoldRun{0x014A, 0x0177, 1, true},
    FoldRun{0x0178, 0x0178, 0x00FF - 0x0178},
    FoldRun{0x0179, 0x017E, 1, true},
    FoldRun{0x017F, 0x017F, 0x0073 - 0x017F},
    FoldRun{0x0345, 0x0345, 0x03B9 - 0x0345},
    FoldRun{0x0370, 0x0373, 1, true},
    FoldRun{0x0376, 0x0376, 1},
    FoldRun{0x037F, 0x037F, 0x03F3 - 0x037F},
    FoldRun{0x0386, 0x0386, 0x26},
    FoldRun{0x0388, 0x038A, 0x25},
    FoldRun{0x038C, 0x038C, 0x40},
    FoldRun{0x038E, 0x038F, 0x3F},
    FoldRun{0x0391, 0x03A1, 0x20},
    FoldRun{0x03A3, 0x03AB, 0x20},
    FoldRun{0x03C2, 0x03C2, 1},
    FoldRun{0x03CF, 0x03CF, 0x03D7 - 0x03CF},
    FoldRun{0x03D0, 0x03D0, 0x03B2 - 0x03D0},
    FoldRun{0x03D1, 0x03D1, 0x03B8 - 0x03D1},
    FoldRun{0x03D5, 0x03D5, 0x03C6 - 0x03D5},
    FoldRun{0x03D6, 0x03D6, 0x03C0 - 0x03D6},
    FoldRun{0x03D8, 0x03EF, 1, true},
    FoldRun{0x03F0, 0x03F0, 0x03BA - 0x03F0},
    FoldRun{0x03F1, 0x03F1, 0x03C1 - 0x03F1},
    FoldRun{0x03F4, 0x03F4, 0x03B8 - 0x03F4},
    FoldRun{0x03F5, 0x03F5, 0x03B5 - 0x03F5},
    FoldRun{0x03F7, 0x03F7, 1},
    FoldRun{0x03F9, 0x03F9, 0x03F2 - 0x03F9},
    FoldRun{0x03FA, 0x03FA, 1},
    FoldRun{0x03FD, 0x03FF, 0x037B - 0x03FD},
    FoldRun{0x0400, 0x040F, 0x50},
    FoldRun{0x0410, 0x042F, 0x20},
    FoldRun{0x0460, 0x0481, 1, true},
    FoldRun{0x048A, 0x04BF, 1, true},
    FoldRun{0x04C0, 0x04C0, 0x04CF - 0x04C0},
    FoldRun{0x04C1, 0x04CE, 1, true},
    FoldRun{0x04D0, 0x052F, 1, true},
    FoldRun{0xFF21, 0xFF3A, 0x20},
};

// U+0041 lies in the first run and becomes U+0061. U+0100 is at offset 0 of an alternating run and
// becomes U+0101, while U+0101 itself, at offset 1, matches nothing and is returned unchanged.
char32_t FoldCase(char32_t c) {
    for (const FoldRun& run : kFoldRuns) {
        if (c < run.first) break;  // the runs are in order
        if (c <= run.last && (!run.alternate || (c - run.first) % 2 == 0))
            return static_cast<char32_t>(static_cast<std::int32_t>(c) + run.delta);
    }
    return c;
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsControlOrInvisible(char32_t c) {
    const bool control = c < 0x20 || InRange(c, 0x7F, 0x9F) || c == 0x2028 || c == 0x2029;
    const bool format = c == 0x00AD || c == 0x061C || c == 0x180E || InRange(c, 0x200B, 0x200F) ||
                        InRange(c, 0x202A, 0x202E) || InRange(c, 0x2060, 0x206F) || c == 0xFEFF ||
                        InRange(c, 0xFFF9, 0xFFFB) || InRange(c, 0xE0000, 0xE007F);
    const bool filler = c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
    // The mask drops the lowest bit and everything above the low 16 bits, so one test catches the
    // last two code points of each plane, such as U+1FFFE and U+1FFFF.
    const bool noncharacter = InRange(c, 0xFDD0, 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    return control || format || filler || noncharacter;
}

bool IsBlank(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || InRange(c, 0x2000, 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The bytes of a multi-byte UTF-8 character match none of these ranges, so an accepted account
// name is pure ASCII and its byte count equals its character count.
bool IsAccountNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '@' || c == '-';
}

std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    // DecodeUtf8 moves i past the character it reads, which is what ends the loop.
    for (std::size_t i = 0; i < text.size();) points.push_back(engine::DecodeUtf8(text, i));
    return points;
}

// The built-in fighters' names.
const std::array<std::string, 2>& ReservedKeys() {
    // Built once, on the first call, and stored as keys because the caller compares them with a
    // folded name.
    static const std::array<std::string, 2> keys = {NameKey("商店守卫"), NameKey("白眉长老")};
    return keys;
}

}  // namespace

const char* NameProblemText(NameProblem problem) {
    switch (problem) {
        case NameProblem::None:
            return "valid";
        case NameProblem::BadUtf8:
            return "not well-formed UTF-8";
        case NameProblem::TooShort:
            return "empty";
        case NameProblem::TooLong:
            return "longer than 12 characters";
        case NameProblem::ControlCharacter:
            return "holds a control or invisible character";
        case NameProblem::EdgeBlank:
            return "starts or ends with a blank";
        case NameProblem::Reserved:
            return "reserved";
        case NameProblem::Banned:
            return "contains a banned word";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "unknown problem";
}

std::string NameKey(std::string_view name) {
    std::string key;
    // Only a first guess at the size: U+017F takes two bytes but folds to the one-byte "s", while
    // a malformed byte grows into the three bytes of U+FFFD.
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) engine::AppendUtf8(key, FoldCase(engine::DecodeUtf8(name, i)));
    return key;
}

BannedWords::BannedWords(const std::vector<std::string>& words) {
    m_Keys.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An empty word has to be refused here, since find reports an empty string at position 0
        // and every name would then count as banned. The position in the message starts at 1.
        if (words[i].empty() || !engine::IsValidUtf8(words[i]))
            throw std::invalid_argument("banned word " + std::to_string(i + 1) + " is empty or not UTF-8");
        m_Keys.push_back(NameKey(words[i]));
    }
}

// Expects a key made by NameKey; an unfolded name with capitals would not match the folded words.
bool BannedWords::FoundIn(std::string_view nameKey) const {
    // UTF-8 never matches in the middle of a character, so a byte search is a character search.
    return std::any_of(m_Keys.begin(), m_Keys.end(),
                       [&](const std::string& word) { return nameKey.find(word) != std::string_view::npos; });
}

bool ValidAccountName(std::string_view name) {
    return name.size() >= kAccountNameMinChars && name.size() <= kAccountNameMaxChars &&
           std::all_of(name.begin(), name.end(), IsAccountNameChar);
}

// Counts bytes, not characters: two CJK characters of three bytes each already reach the minimum
// of 6.
bool ValidPassword(std::string_view password) {
    return password.size() >= kPasswordMinBytes && password.size() <= kPasswordMaxBytes;
}

// The order of the checks matters. Decoding relies on valid UTF-8, front() and back() need at
// least one code point, and a name that breaks several rules reports the earliest.
NameProblem CharacterNameProblem(std::string_view name, const BannedWords& banned) {
    if (!engine::IsValidUtf8(name)) return NameProblem::BadUtf8;
    const std::u32string points = CodePoints(name);
    if (points.empty()) return NameProblem::TooShort;
    // Counts code points, so a combining mark uses up one of the 12 places just as a letter does.
    if (points.size() > kCharacterNameMaxChars) return NameProblem::TooLong;
    if (std::any_of(points.begin(), points.end(), IsControlOrInvisible)) return NameProblem::ControlCharacter;
    if (IsBlank(points.front()) || IsBlank(points.back())) return NameProblem::EdgeBlank;
    const std::string key = NameKey(name);
    const auto& reserved = ReservedKeys();
    // A reserved name is matched as a whole key, so a longer name that merely contains one passes
    // this test, whereas a banned word is found anywhere inside the key.
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) return NameProblem::Reserved;
    if (banned.FoundIn(key)) return NameProblem::Banned;
    return NameProblem::None;
}

bool ValidCharacterName(std::string_view name, const BannedWords& banned) {
    return CharacterNameProblem(name, banned) == NameProblem::None;
}
