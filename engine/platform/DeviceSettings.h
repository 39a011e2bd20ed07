// Device key-value settings (text and integer values) kept in a small JSON
// file under the user's config folder. Main thread only.
//
// The file is read once when the settings open. A file that cannot be read as
// settings is reported, renamed to "<file>.bad" (kept for the user, never
// overwritten) and the settings start empty. Changes stay in memory until
// Save() or destruction, and every write replaces the file atomically.
#pragma once

#include "engine/platform/ErrorReporter.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DeviceSettings {
public:
    /// Opens the settings stored in file (a missing file means no settings); onError must outlive this object.
    explicit DeviceSettings(std::filesystem::path file, ErrorReporter onError = {});
    /// Saves unsaved changes.
    ~DeviceSettings();

    DeviceSettings(const DeviceSettings&) = delete;
    DeviceSettings& operator=(const DeviceSettings&) = delete;

    /// True when key holds a value of either kind.
    bool Has(std::string_view key) const;
    /// The text stored under key, or fallback when key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Stores text under key, replacing any value; text that is not UTF-8 is reported and not stored.
    void SetString(std::string_view key, std::string_view value);
    /// The integer stored under key, or fallback when key is absent or holds text.
    int GetInt(std::string_view key, int fallback = 0) const;
    /// Stores an integer under key, replacing any value.
    void SetInt(std::string_view key, int value);
    /// Removes key; no effect when absent.
    void Erase(std::string_view key);
    /// Writes every setting to the file now; false (reported) when it could not be written.
    bool Save();

    /// The file the settings live in.
    const std::filesystem::path& File() const { return m_file; }

private:
    using Value = std::variant<std::string, int>;

    void Load();
    void Store(std::string_view key, Value value);

    std::filesystem::path m_file;
    ErrorReporter m_onError;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    // Set when the file could be neither read nor moved aside: saving would destroy it.
    bool m_blockedByUnreadableFile = false;
};

}  // namespace engine
