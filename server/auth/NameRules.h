#pragma once
// What an account name, a password and a character name may be, and the
// key under which names are unique.
//
// Character names: 1 to 12 code points of well-formed UTF-8, with none of:
//   - control characters: C0, DEL, C1, the line and paragraph separators
//     U+2028/2029;
//   - invisible format characters: soft hyphen U+00AD, U+061C, U+180E,
//     U+200B-200F (zero widths, LRM/RLM), U+202A-202E (bidi embeddings and
//     overrides), U+2060-206F (word joiner, isolates, ...), U+FEFF,
//     U+FFF9-FFFB, the tags U+E0000-E007F;
//   - invisible fillers that pass for letters: U+034F, U+115F, U+1160,
//     U+3164, U+FFA0;
//   - noncharacters (U+FDD0-FDEF and every U+xxFFFE/xxFFFF).
// Blanks (ASCII space, U+00A0, U+1680, U+2000-200A, U+202F, U+205F,
// U+3000) may stand between words but not at either end. The built-in
// fighters' names are reserved, and a name containing a banned word, in any
// letter case, is refused.
//
// NameKey folds letter case with Unicode's simple case folding for Basic
// Latin, Latin-1, Latin Extended-A, Greek, Cyrillic and the fullwidth Latin
// letters; other scripts (CJK has no case) are kept as they are. Text is not
// normalised, so a precomposed letter and the same letter built with a
// combining mark give different keys.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kAccountNameMinChars = 3;
inline constexpr std::size_t kAccountNameMaxChars = 32;
inline constexpr std::size_t kPasswordMinBytes = 6;
inline constexpr std::size_t kPasswordMaxBytes = 64;
inline constexpr std::size_t kCharacterNameMaxChars = 12;

/// Why a character name is refused, for the log.
enum class NameProblem { None, BadUtf8, TooShort, TooLong, ControlCharacter, EdgeBlank, Reserved, Banned };

/// A short English text naming `problem`.
const char* NameProblemText(NameProblem problem);

/// The folded key of `name` (well-formed UTF-8; a malformed byte reads as U+FFFD).
std::string NameKey(std::string_view name);

/// Words no character name may contain, compared by NameKey.
class BannedWords {
public:
    BannedWords() = default;
    /// Throws std::invalid_argument naming the first word that is empty or not well-formed UTF-8.
    explicit BannedWords(const std::vector<std::string>& words);

    /// True when the name whose key is `nameKey` contains a banned word.
    bool FoundIn(std::string_view nameKey) const;

private:
    std::vector<std::string> m_Keys;
};

/// 3 to 32 characters of A-Z a-z 0-9 _ . @ -
bool ValidAccountName(std::string_view name);
/// 6 to 64 bytes.
bool ValidPassword(std::string_view password);
/// The first rule `name` breaks, or NameProblem::None.
NameProblem CharacterNameProblem(std::string_view name, const BannedWords& banned);
/// True when `name` breaks none of the character name rules (its uniqueness is the caller's check).
bool ValidCharacterName(std::string_view name, const BannedWords& banned);
