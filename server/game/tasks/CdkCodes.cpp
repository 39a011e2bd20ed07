/*
 * Turns an operator's command line into a redeem code and stores it as one cdk_code row.
 * ParseCdkArguments checks the form of the arguments and fills a CdkCode; AddCdkCode checks the
 * finished record again, this time with the reward against the item tables, so a record built in
 * another way meets the same rules. CleanCdkCode also serves the redeeming side, which keeps
 * stored and typed codes comparable. Problems the operator can correct come back as text.
 */
#include "server/game/tasks/CdkCodes.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "server/game/player/ItemGrant.h"
#include "server/game/tasks/ItemBills.h"
#include "tables/ConfigTables.h"

namespace {

constexpr std::size_t kLeastArguments = 2;
constexpr std::size_t kMostArguments = 6;
// Holds the place of an optional argument, so that a later one can be given without it.
constexpr const char* kNone = "-";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// A whole number of text within [min, max].
std::optional<std::int64_t> Number(const std::string& text, std::int64_t min, std::int64_t max) {
    // std::stoll throws on text without a number and on one too large; both end as no value. It
    // also stops quietly at the first other character, so used is compared with the length: "12x"
    // reads 12 but uses 2 of 3 characters and is refused.
    try {
        std::size_t used = 0;
        const long long n = std::stoll(text, &used);
        if (used == text.size() && n >= min && n <= max) return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// The UTC ms of a local "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM".
std::optional<std::int64_t> LocalTimeMs(const std::string& text) {
    // Each format starts with a fresh tm and stream, so a failed first try leaves nothing behind.
    // The whole text must be used up. A date alone leaves the time at 00:00, so a VALID_TO given
    // that way ends as that day begins.
    for (const char* format : {"%Y-%m-%dT%H:%M", "%Y-%m-%d"}) {
        std::tm local{};
        std::istringstream in(text);
        in >> std::get_time(&local, format);
        if (in.fail() || in.peek() != std::char_traits<char>::eof()) continue;
        // Lets mktime work out whether daylight saving time applies on that date.
        local.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&local);
        if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
        return static_cast<std::int64_t>(seconds) * 1000;
    }
    return std::nullopt;
}

/// Why reward cannot be granted as it stands, or an empty text.
std::string RewardProblem(const ConfigTables& tables, const std::string& reward) {
    // Checked when the code is added because redeeming does not repeat these checks: a bad reward
    // would otherwise show only when a player uses the code.
    ItemBill bill;
    try {
        bill = ParseItemBill(reward);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    if (bill.empty()) return "the reward names no item";
    for (const auto& [itemId, count] : bill) {
        const ::ItemCfg* item = tables.GetItemCfg(itemId);
        if (item == nullptr) return "item " + std::to_string(itemId) + " is not in ItemCfg";
        // Equip and FaBao items fall under the limit on pieces per grant; other items only have to
        // exist.
        const bool piece = item->Type == static_cast<int>(NetWork::ItemType::Equip) ||
                           item->Type == static_cast<int>(NetWork::ItemType::FaBao);
        if (piece && count > kMaxPiecesPerGrant)
            return "a reward makes at most " + std::to_string(kMaxPiecesPerGrant) + " pieces of item " +
                   std::to_string(itemId);
    }
    return {};
}

}  // namespace

std::optional<std::string> CleanCdkCode(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Measured after trimming, so blanks around a code do not count towards its length.
    if (text.empty() || text.size() > kMaxCdkLength) return std::nullopt;
    // The range from '!' to '~' is printable ASCII without the space. " AB12 " gives "AB12", while
    // "AB 12" gives nothing. Bytes of non-ASCII text fall outside it whether char is signed or
    // not.
    for (const char c : text)
        if (c < '!' || c > '~') return std::nullopt;
    return std::string(text);
}

std::optional<CdkCode> ParseCdkArguments(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < kLeastArguments || args.size() > kMostArguments) {
        error = "--add-cdk takes CODE REWARD [MAX_TOTAL] [PER_CHARACTER] [VALID_FROM] [VALID_TO]";
        return std::nullopt;
    }
    CdkCode code;
    code.Code = args[0];
    code.Reward = args[1];
    // An argument left out and a "-" mean the same: the default in CdkCode stays.
    const auto given = [&](std::size_t i) { return args.size() > i && args[i] != kNone; };
    if (given(2)) {
        // The range from -1 lets "no limit" through but also contains 0, which is refused
        // separately.
        const auto total = Number(args[2], -1, INT32_MAX);
        if (!total || *total == 0) {
            error = "MAX_TOTAL must be -1 (no limit) or a whole number from 1";
            return std::nullopt;
        }
        code.MaxTotal = *total;
    }
    if (given(3)) {
        const auto each = Number(args[3], 1, INT32_MAX);
        if (!each) {
            error = "PER_CHARACTER must be a whole number from 1";
            return std::nullopt;
        }
        code.MaxPerCharacter = *each;
    }
    for (const std::size_t i : {std::size_t{4}, std::size_t{5}}) {
        if (!given(i)) continue;
        const auto at = LocalTimeMs(args[i]);
        if (!at) {
            error = "\"" + args[i] + "\" is not a local date YYYY-MM-DD or YYYY-MM-DDTHH:MM";
            return std::nullopt;
        }
        (i == 4 ? code.ValidFromMs : code.ValidToMs) = *at;
    }
    return code;
}

std::string AddCdkCode(Database& db, const ConfigTables& tables, const CdkCode& code) {
    const auto clean = CleanCdkCode(code.Code);
    // A typed code is cleaned before it is looked up, so a code stored with blanks around it could
    // never be found. It is refused here, not trimmed.
    if (!clean || *clean != code.Code)
        return "a redeem code is 1 to " + std::to_string(kMaxCdkLength) + " printable ASCII characters without blanks";
    if (std::string problem = RewardProblem(tables, code.Reward); !problem.empty()) return "the reward: " + problem;
    if (code.MaxTotal == 0 || code.MaxTotal < -1) return "the total limit must be -1 (none) or at least 1";
    if (code.MaxPerCharacter < 1) return "the limit per character must be at least 1";
    // The end is not part of the window, so equal times would leave no moment at all.
    if (code.ValidFromMs && code.ValidToMs && *code.ValidToMs <= *code.ValidFromMs)
        return "the code must be valid for some time: VALID_TO is not after VALID_FROM";
    // The insert itself is the test for a duplicate: an existing code changes no row, gives 0 and
    // keeps its reward, limits and uses.
    const std::int64_t added = db.Execute(
        "INSERT INTO cdk_code(code, reward, max_total, max_per_character, valid_from, valid_to) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(code) DO NOTHING",
        {code.Code, code.Reward, code.MaxTotal, code.MaxPerCharacter, SqlOrNull(code.ValidFromMs),
         SqlOrNull(code.ValidToMs)});
    if (added == 0) return "the redeem code " + code.Code + " exists already";
    return {};
}
