// Remembers, in the output folder, which inputs produced each generated file,
// so a run regenerates only the entries whose inputs changed and removes the
// files of entries the manifest no longer lists.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace artgen {

/// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string fingerprint(std::string_view bytes);
/// Fingerprint of this program's own executable; "" when it cannot be read.
std::string toolFingerprint();
/// Whether an asset path is a plain relative path: segments of letters,
/// digits, '_' and '-', separated by single '/'.
bool isSafeAssetPath(std::string_view path);

class BuildCache {
public:
    /// Loads the record in outDir; a missing or unreadable record is empty.
    /// An empty tool fingerprint turns caching off.
    BuildCache(std::filesystem::path outDir, std::string tool);

    /// Whether path was last made from exactly key and its files still exist.
    bool isFresh(const std::string& path, const std::string& key) const;
    /// The key an entry of that content would have.
    std::string keyFor(const std::string& entryText) const;
    /// Records what path was made from; files it made last time and not now are deleted.
    void record(const std::string& path, const std::string& key, std::vector<std::string> files);
    /// Marks path as needing a remake, still owning its files.
    void invalidate(const std::string& path);
    /// Deletes the files of every recorded path that is not in keep; returns how many.
    int removeOthers(const std::set<std::string>& keep);
    void save() const;

private:
    struct Entry {
        std::string key;
        std::vector<std::string> files;  // relative to the output folder
    };
    std::filesystem::path recordFile() const;

    std::filesystem::path m_outDir;
    std::string m_tool;
    std::map<std::string, Entry> m_entries;
};

}  // namespace artgen
