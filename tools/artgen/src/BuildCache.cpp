/*
 * Decides which manifest entries must be made again by comparing a hash of the tool and the
 * entry's text with the one saved in the output folder by an earlier run. The constructor loads
 * that record, and keyFor and isFresh answer from it. record and removeOthers delete stale files
 * at once but change the entries only in memory, so save has to come after them or the next run
 * works from the old record. Because these methods delete files by recorded name, names are
 * checked while loading.
 */
#include "BuildCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace artgen {

std::string fingerprint(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // Without the cast, bytes of 0x80 and above would hash differently where char is signed.
        // The multiplication below wraps modulo 2^64, as the hash requires.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string toolFingerprint() {
    std::ifstream stream("/proc/self/exe", std::ios::binary);
    if (!stream) return "";
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return bytes.empty() ? "" : fingerprint(bytes);
}

// The empty check comes first because front and back are undefined on an empty view. As '.' is not
// an allowed character, "../a" fails on its first character.
bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    char previous = '/';
    for (const char c : path) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
        if (!word && c != '/') return false;
        if (c == '/' && previous == '/') return false;
        previous = c;
    }
    return true;
}

namespace {

// Recorded files are asset paths plus an extension.
bool isSafeRecordedFile(const std::string& file) {
    // Only the last dot starts the extension, and the rest must pass without dots:
    // "Anim/Flame_0.png" is accepted, "a.b.png" is not.
    const auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = file.substr(dot);
    return (extension == ".png" || extension == ".wav") && isSafeAssetPath(std::string_view(file).substr(0, dot));
}

}  // namespace

BuildCache::BuildCache(std::filesystem::path outDir, std::string tool)
    : m_outDir(std::move(outDir)), m_tool(std::move(tool)) {
    std::ifstream stream(recordFile());
    if (!stream) return;
    // With exceptions turned off, broken JSON gives a discarded value that is not an object, so
    // the cache stays empty.
    const auto record = nlohmann::json::parse(stream, nullptr, false);
    if (!record.is_object() || !record.contains("entries") || !record["entries"].is_object()) return;
    for (const auto& [path, value] : record["entries"].items()) {
        if (!value.is_object() || !value.contains("key") || !value["key"].is_string() || !value.contains("files") ||
            !value["files"].is_array())
            continue;
        // Unsafe names are left out one by one. An entry that loses all its files this way is kept
        // but can never be fresh.
        Entry entry{value["key"].get<std::string>(), {}};
        for (const auto& file : value["files"])
            if (file.is_string() && isSafeRecordedFile(file.get<std::string>()))
                entry.files.push_back(file.get<std::string>());
        m_entries.emplace(path, std::move(entry));
    }
}

std::filesystem::path BuildCache::recordFile() const { return m_outDir / ".artgen-cache.json"; }

// A rebuilt tool has another fingerprint, so every key changes and every entry is made again.
std::string BuildCache::keyFor(const std::string& entryText) const { return fingerprint(m_tool + "\n" + entryText); }

bool BuildCache::isFresh(const std::string& path, const std::string& key) const {
    if (m_tool.empty()) return false;
    const auto it = m_entries.find(path);
    if (it == m_entries.end() || it->second.key != key || it->second.files.empty()) return false;
    for (const auto& file : it->second.files)
        if (!std::filesystem::exists(m_outDir / file)) return false;
    return true;
}

void BuildCache::record(const std::string& path, const std::string& key, std::vector<std::string> files) {
    if (const auto it = m_entries.find(path); it != m_entries.end()) {
        for (const auto& old : it->second.files) {
            // Names made again must stay: a flame cut from two frames to one keeps Flame_0.png and
            // loses Flame_1.png.
            if (std::find(files.begin(), files.end(), old) != files.end()) continue;
            std::error_code error;
            std::filesystem::remove(m_outDir / old, error);
        }
    }
    m_entries[path] = Entry{key, std::move(files)};
}

void BuildCache::invalidate(const std::string& path) {
    // keyFor never returns an empty key, so the entry cannot match one, while its file list
    // remains for a later clean-up.
    if (const auto it = m_entries.find(path); it != m_entries.end()) it->second.key.clear();
}

int BuildCache::removeOthers(const std::set<std::string>& keep) {
    int removed = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (keep.contains(it->first)) {
            ++it;
            continue;
        }
        for (const auto& file : it->second.files) {
            std::error_code error;
            // Counts files really deleted; one that was already gone adds nothing.
            if (std::filesystem::remove(m_outDir / file, error)) ++removed;
        }
        it = m_entries.erase(it);
    }
    return removed;
}

void BuildCache::save() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [path, entry] : m_entries) entries[path] = {{"key", entry.key}, {"files", entry.files}};
    const nlohmann::json record = {{"entries", entries}};
    std::filesystem::create_directories(m_outDir);
    const auto temporary = std::filesystem::path(recordFile().string() + ".tmp");
    {
        // Writing beside the record and renaming afterwards keeps a broken-off write from damaging
        // the old one. The inner scope closes the stream before the rename.
        std::ofstream stream(temporary, std::ios::trunc);
        stream << record.dump(1) << '\n';
        if (!stream) return;  // a lost record only costs a full run next time
    }
    std::error_code error;
    std::filesystem::rename(temporary, recordFile(), error);
}

}  // namespace artgen
