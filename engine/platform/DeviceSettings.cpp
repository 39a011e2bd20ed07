/*
 * Keeps settings in a map that is filled from the JSON file once, at construction, and serves
 * every getter from memory. Setters go through Store, which marks the map dirty; Save writes the
 * whole map back and clears the mark, and the destructor saves only when it is still set. Loading
 * is all or nothing: one bad entry rejects the file, which is then moved aside.
 */
#include "engine/platform/DeviceSettings.h"

#include "engine/platform/PrivateFiles.h"
#include "engine/platform/Utf8.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kFormat = 1;

// Why text is not a settings file, or nothing when it is one.
std::optional<std::string> ParseSettings(const std::string& text,
                                         std::map<std::string, std::variant<std::string, int>, std::less<>>& out) {
    // The false argument turns parse exceptions off, so broken JSON comes back as a discarded
    // value.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return "not valid JSON";
    }
    // The order matters: operator[] on a const object requires the key to exist, so contains has
    // to run first.
    if (!document.is_object() || !document.contains("format") || document["format"] != kFormat) {
        return "not a settings file of format " + std::to_string(kFormat);
    }
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        return "no \"values\" object";
    }
    // Entries go into out as they are checked, so a failure midway leaves the earlier ones behind.
    // With {"a": 1, "b": true}, "a" is already stored when "b" is refused; Load clears the map for
    // that reason.
    for (const auto& [key, value] : values->items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            out.emplace(key, value.get<int>());
        } else {
            return "the value of \"" + key + "\" is neither text nor a 32-bit integer";
        }
    }
    return std::nullopt;
}

}  // namespace

// The reporter is in place before Load runs, because loading may already report a problem.
DeviceSettings::DeviceSettings(fs::path file, ErrorReporter onError)
    : m_file(std::move(file)), m_onError(std::move(onError)) {
    Load();
}

DeviceSettings::~DeviceSettings() {
    if (m_dirty) {
        Save();
    }
}

bool DeviceSettings::Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::string DeviceSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(fallback);
    }
    return std::get<std::string>(found->second);
}

// The JSON writer throws on malformed UTF-8, so bad text is stopped here and any earlier value
// under key stays.
void DeviceSettings::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        ReportError(m_onError, "device setting \"" + std::string(key) + "\" not stored: its text is not UTF-8");
        return;
    }
    Store(key, std::string(value));
}

int DeviceSettings::GetInt(std::string_view key, int fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || !std::holds_alternative<int>(found->second)) {
        return fallback;
    }
    return std::get<int>(found->second);
}

void DeviceSettings::SetInt(std::string_view key, int value) { Store(key, value); }

// Only a real removal marks the settings dirty, so erasing an absent key causes no write.
void DeviceSettings::Erase(std::string_view key) {
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        m_values.erase(found);
        m_dirty = true;
    }
}

bool DeviceSettings::Save() {
    Json values = Json::object();
    for (const auto& entry : m_values) {
        // Each alternative is written as its own JSON type, so text "5" and integer 5 stay
        // distinct after a reload.
        std::visit([&values, &key = entry.first](const auto& v) { values[key] = v; }, entry.second);
    }
    const Json document = {{"format", kFormat}, {"values", std::move(values)}};
    // The file still holds contents that were neither read nor moved aside, and Replace would
    // overwrite them. The flag is set only in Load, so it blocks saving for the object's whole
    // life.
    if (m_blockedByUnreadableFile) {
        ReportError(m_onError, "device settings not saved: " + m_file.string() +
                                   " is unreadable and could not be moved aside, so it is left untouched");
        return false;
    }
    std::string error;
    if (!EnsurePrivateDir(m_file.parent_path(), error) ||
        WriteFileAtomically(m_file, document.dump(2) + "\n", fs::perms::owner_read | fs::perms::owner_write,
                            WriteMode::Replace, error) != WriteResult::Written) {
        ReportError(m_onError, "cannot save device settings: " + error);
        return false;
    }
    // Cleared only after a successful write; after a failure the destructor tries once more.
    m_dirty = false;
    return true;
}

// A missing file leaves the map empty and the settings clean, so nothing is written until
// something changes.
void DeviceSettings::Load() {
    const FileReadResult read = ReadWholeFile(m_file);
    if (read.status == FileReadResult::Status::Missing) {
        return;
    }
    std::optional<std::string> problem = read.status == FileReadResult::Status::Failed
                                             ? std::optional<std::string>(read.error)
                                             : ParseSettings(read.bytes, m_values);
    if (!problem) {
        return;
    }
    m_values.clear();
    std::string moveError;
    const std::optional<fs::path> aside = MoveAside(m_file, moveError);
    m_blockedByUnreadableFile = !aside;
    ReportError(m_onError, "device settings " + m_file.string() + " unreadable (" + *problem + "); " +
                               (aside ? "kept as " + aside->string() + ", starting empty"
                                      : "starting empty without saving, as it could not be moved aside: " + moveError));
}

// Both setters end here, so the key check covers text and integers alike.
void DeviceSettings::Store(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        ReportError(m_onError, "device setting not stored: its key is not UTF-8");
        return;
    }
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirty = true;
}

}  // namespace engine
