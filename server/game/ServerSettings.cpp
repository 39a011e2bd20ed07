/*
 * Turns the operator's JSON text into a ServerSettings, starting from the struct's defaults and
 * overwriting just the keys that are present. Read loads the file and hands its text to Parse,
 * which walks the tree with one ObjectReader per settings group; ReadAll ties key names and ranges
 * to struct members. The first bad value or unknown key throws BadSetting, which Parse turns into
 * the error text, so a caller gets complete settings or none. Within an object the value readers
 * must run before Finish, which judges keys by what was claimed.
 */
#include "server/game/ServerSettings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using nlohmann::json;

// Carries a message for the operator from any depth of nested readers up to Parse. Being a type of
// its own, it lets Parse catch setting errors without swallowing unrelated runtime errors.
struct BadSetting : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads one JSON object whose keys each have a reader; any other key is an error.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path) : m_Object(object), m_Path(std::move(path)) {
        if (!m_Object.is_object()) throw BadSetting(Where() + " must be an object");
    }

    // An absent key leaves out untouched, so the default stands; both bounds are inclusive.
    void Int(const char* key, int& out, int min, int max) {
        Claim(key, [&](const json& v, const std::string& at) {
            // A number written as 5.0 counts as a float in nlohmann::json and is refused here.
            if (!v.is_number_integer()) throw BadSetting(at + " must be a whole number");
            // Compared at 64 bits before narrowing: 4294967297 read straight into an int could
            // wrap to 1 and pass the range check.
            const auto n = v.get<std::int64_t>();
            if (n < min || n > max)
                throw BadSetting(at + " must be between " + std::to_string(min) + " and " + std::to_string(max));
            out = static_cast<int>(n);
        });
    }
    void Bool(const char* key, bool& out) {
        Claim(key, [&](const json& v, const std::string& at) {
            if (!v.is_boolean()) throw BadSetting(at + " must be true or false");
            out = v.get<bool>();
        });
    }
    void Text(const char* key, std::string& out) {
        Claim(key, [&](const json& v, const std::string& at) {
            if (!v.is_string()) throw BadSetting(at + " must be a text");
            out = v.get<std::string>();
        });
    }
    void Words(const char* key, std::set<std::string, std::less<>>& out) {
        Claim(key, [&](const json& v, const std::string& at) {
            if (!v.is_array()) throw BadSetting(at + " must be a list of texts");
            // The list replaces the default set rather than adding to it; an empty list leaves no
            // words.
            out.clear();
            for (const json& w : v) {
                if (!w.is_string() || w.get<std::string>().empty()) throw BadSetting(at + " must hold non-empty texts");
                out.insert(w.get<std::string>());
            }
        });
    }
    void ItemCounts(const char* key, std::map<int, int>& out) {
        Claim(key, [&](const json& v, const std::string& at) {
            if (!v.is_object()) throw BadSetting(at + " must map item ids to counts");
            // The given map replaces the default whole: {"10010001": 5} for ads.reward leaves that
            // one item, not three, and {} leaves none.
            out.clear();
            for (const auto& [id, count] : v.items()) {
                const int item = WholeNumber(id, 1, 1 << 30, at);
                if (!count.is_number_integer() || count.get<std::int64_t>() < 1 || count.get<std::int64_t>() > 1000000)
                    throw BadSetting(at + "." + id + " must be a count from 1 to 1000000");
                out[item] = count.get<int>();
            }
        });
    }
    void IdLists(const char* key, std::map<int, std::vector<int>>& out, int minKey, int maxKey) {
        Claim(key, [&](const json& v, const std::string& at) {
            if (!v.is_object()) throw BadSetting(at + " must map numbers to lists of ids");
            // Defaults go here too: {"1": [2, 4]} for starter_recipes leaves key 1 with 2 and 4,
            // and no entry for key 2.
            out.clear();
            for (const auto& [name, ids] : v.items()) {
                const int k = WholeNumber(name, minKey, maxKey, at);
                if (!ids.is_array()) throw BadSetting(at + "." + name + " must be a list of ids");
                for (const json& id : ids) {
                    if (!id.is_number_integer() || id.get<std::int64_t>() < 1 || id.get<std::int64_t>() > (1 << 30))
                        throw BadSetting(at + "." + name + " must hold ids from 1");
                    // The entry for k comes into being with its first id, so a key with an empty
                    // list adds nothing to out.
                    out[k].push_back(id.get<int>());
                }
            }
        });
    }
    /// Reads the object under key with read, when the key is there.
    void Object(const char* key, const std::function<void(ObjectReader&)>& read) {
        // Finish must follow read, once the group's keys have been claimed. A missing group is
        // skipped whole and keeps its defaults.
        Claim(key, [&](const json& v, const std::string& at) {
            ObjectReader inner(v, at);
            read(inner);
            inner.Finish();
        });
    }
    /// Fails on the first key no reader claimed.
    void Finish() const {
        for (const auto& [key, value] : m_Object.items())
            if (std::find(m_Claimed.begin(), m_Claimed.end(), key) == m_Claimed.end())
                throw BadSetting(Where() + ": unknown key \"" + key + "\"");
    }

private:
    /// A key that must be a whole number within [min, max].
    static int WholeNumber(const std::string& text, int min, int max, const std::string& at) {
        // stoi stops at the first character it cannot use, so used is compared with the length:
        // "12x" gives n = 12 with used = 2 of 3 and falls through to the throw. The exceptions of
        // stoi, for text without a number or one too large for int, are swallowed to reach the
        // same message.
        try {
            std::size_t used = 0;
            const int n = std::stoi(text, &used);
            if (used == text.size() && n >= min && n <= max) return n;
        } catch (const std::exception&) {
        }
        throw BadSetting(at + ": \"" + text + "\" is not a number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    void Claim(const char* key, const std::function<void(const json&, const std::string&)>& read) {
        // Recorded even when the key is absent, and before read can throw. The path grows by one
        // name per level: "token_days" inside "login" is reported as "login.token_days", while a
        // top-level key stands alone.
        m_Claimed.emplace_back(key);
        const auto found = m_Object.find(key);
        if (found != m_Object.end()) read(*found, m_Path.empty() ? std::string(key) : m_Path + "." + key);
    }
    std::string Where() const { return m_Path.empty() ? std::string("the settings") : m_Path; }

    // A reference, not a copy: the parsed tree must outlive the reader, as root in Parse does.
    const json& m_Object;
    std::string m_Path;
    std::vector<std::string> m_Claimed;
};

// A new setting needs a line here as well as its struct member; without it the key is rejected as
// unknown.
void ReadAll(ObjectReader& top, ServerSettings& s) {
    top.Text("client_version", s.ClientVersion);
    top.Bool("developer", s.Developer);
    top.Int("day_reset_hour", s.DayResetHour, 0, 23);
    top.Object("login", [&](ObjectReader& r) {
        r.Bool("allow_platform_login", s.Login.AllowPlatformLogin);
        r.Int("token_days", s.Login.TokenDays, 1, 3650);
        r.Int("registrations_per_hour", s.Login.RegistrationsPerHour, 1, 1000000);
        r.Int("failures_before_block", s.Login.FailuresBeforeBlock, 1, 1000);
        r.Int("failure_window_seconds", s.Login.FailureWindowSeconds, 1, 86400);
        r.Int("account_failures_before_block", s.Login.AccountFailuresBeforeBlock, 1, 1000000);
        r.Int("account_failure_window_seconds", s.Login.AccountFailureWindowSeconds, 1, 86400);
        r.Int("account_block_seconds", s.Login.AccountBlockSeconds, 1, 86400);
        r.Int("account_longest_block_seconds", s.Login.AccountLongestBlockSeconds, 1, 86400);
    });
    top.Object("connection", [&](ObjectReader& r) {
        r.Int("max_per_address", s.Connection.MaxPerAddress, 1, 1000000);
        r.Int("idle_seconds", s.Connection.IdleSeconds, 1, 86400);
        r.Int("key_exchange_ms", s.Connection.KeyExchangeMs, 1, 3600000);
        r.Int("frame_ms", s.Connection.FrameMs, 1, 3600000);
        r.Int("max_queued_bytes", s.Connection.MaxQueuedBytes, 4096, 1 << 30);
        r.Int("messages_per_second", s.Connection.MessagesPerSecond, 1, 1000000);
        r.Int("message_burst", s.Connection.MessageBurst, 1, 1000000);
        r.Int("abuse_before_close", s.Connection.AbuseBeforeClose, 1, 1000000);
    });
    top.Object("character", [&](ObjectReader& r) {
        r.Words("banned_words", s.Character.BannedWords);
        r.ItemCounts("starter_items", s.Character.StarterItems);
        r.Int("first_main_task", s.Character.FirstMainTask, 0, 1 << 30);
        r.IdLists("starter_recipes", s.Character.StarterRecipes, 1, 2);
        r.Int("name_checks_per_second", s.Character.NameChecksPerSecond, 1, 1000);
    });
    top.Object("fabao", [&](ObjectReader& r) { r.Int("slots", s.FaBao.Slots, 1, 64); });
    top.Object("shop", [&](ObjectReader& r) {
        r.Int("guard_per_day", s.Shop.GuardPerDay, 0, 1000);
        r.Int("rob_per_day", s.Shop.RobPerDay, 0, 1000);
    });
    top.Object("estate", [&](ObjectReader& r) { r.Int("trees", s.Estate.Trees, 0, 1000); });
    top.Object("rob", [&](ObjectReader& r) { r.Int("min_seconds", s.Rob.MinSeconds, 0, 3600); });
    top.Object("ads", [&](ObjectReader& r) {
        r.Int("per_day", s.Ads.PerDay, 0, 1000);
        r.Int("min_gap_s", s.Ads.MinGapSeconds, 0, 86400);
        r.ItemCounts("reward", s.Ads.Reward);
    });
    top.Object("battle", [&](ObjectReader& r) { r.Int("min_seconds", s.Battle.MinSeconds, 0, 3600); });
    top.Object("dice", [&](ObjectReader& r) {
        r.Int("seats", s.Dice.Seats, 1, 6);
        r.Int("throw_ms", s.Dice.ThrowMs, 1, 60000);
        r.Int("max_rounds", s.Dice.MaxRounds, 1, 100);
        r.Int("second_wait_ms", s.Dice.SecondWaitMs, 0, 3600000);
        r.Int("first_wait_ms", s.Dice.FirstWaitMs, 0, 3600000);
    });
    // Catches a misspelled group name such as "logn", which would otherwise leave the defaults in
    // force unnoticed.
    top.Finish();
}

}  // namespace

std::optional<ServerSettings> ServerSettings::Parse(std::string_view jsonText, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        error = "the settings are not valid JSON";
        return std::nullopt;
    }
    // Filled locally, so values read before a failure are dropped with it.
    ServerSettings settings;
    try {
        ObjectReader top(root, "");
        ReadAll(top, settings);
    } catch (const BadSetting& e) {
        error = e.what();
        return std::nullopt;
    }
    return settings;
}

std::optional<ServerSettings> ServerSettings::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the server settings " + file.string();
        return std::nullopt;
    }
    // An empty file gives an empty text, which Parse refuses as invalid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    auto settings = Parse(text.str(), error);
    if (!settings) error = file.string() + ": " + error;
    return settings;
}
