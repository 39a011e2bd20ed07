#pragma once
// Redeem codes (cdk_code) as an operator adds them: the code, its reward (an
// item list text, "10010001_100;10000011_5"), how often it may be redeemed
// in all (-1: no limit) and per character, and the window it is valid in.
// The server itself only reads them; `lumt-server --add-cdk` writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Database.h"

class ConfigTables;

/// The longest redeem code.
inline constexpr std::size_t kMaxCdkLength = 32;

struct CdkCode {
    std::string Code;
    std::string Reward;
    std::int64_t MaxTotal = -1;  // -1: no limit
    std::int64_t MaxPerCharacter = 1;
    std::optional<std::int64_t> ValidFromMs;  // UTC ms; none: from the start
    std::optional<std::int64_t> ValidToMs;    // UTC ms, not included; none: for ever
};

/// text without blanks at either end when it is a code: 1 to kMaxCdkLength printable ASCII characters, no blank.
std::optional<std::string> CleanCdkCode(std::string_view text);

/// The code of the command line CODE REWARD [MAX_TOTAL] [PER_CHARACTER] [VALID_FROM] [VALID_TO], dates as local
/// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM" and "-" for none; nothing, with error, when an argument is malformed.
std::optional<CdkCode> ParseCdkArguments(const std::vector<std::string>& args, std::string& error);

/// Stores code and returns an empty text, or returns why it cannot be stored: a malformed code, a reward
/// naming an item the tables lack (or more pieces than one gift may make), bad limits or window, or a code
/// that already exists. Stores nothing on an error.
std::string AddCdkCode(Database& db, const ConfigTables& tables, const CdkCode& code);
