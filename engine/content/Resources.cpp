/*
 * Finds resource files in a list of content folders and keeps the parsed templates and theme.
 * Resolve is the base: LoadText reads the file it finds, and LoadTemplate, Template and GetTheme
 * parse that text. Template and GetTheme store their results in a Cache held by shared_ptr, so
 * copies of a Resources share it, while LoadTemplate parses anew on each call.
 */
#include "engine/content/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Theme.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Not owned: SetCurrent only stores the pointer, so the object must stay alive for as long as it
// is current.
Resources* g_Current = nullptr;

// Empty parts are skipped: "a::b" gives a and b, and an empty list gives no roots.
std::vector<std::string> SplitRoots(std::string_view list) {
    std::vector<std::string> roots;
    while (!list.empty()) {
        size_t colon = list.find(':');
        std::string_view one = list.substr(0, colon);
        if (!one.empty()) roots.emplace_back(one);
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return roots;
}
}  // namespace

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "UI/" the last round starts at 3, the
    // length, finds an empty step and refuses the path.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// A failed template is kept as a null asset with its reason, so later requests get the same answer
// without reading the file again. The lock guards the templates; the theme relies on its
// once_flag.
struct Resources::Cache {
    struct Entry {
        std::shared_ptr<const TemplateAsset> asset;
        std::string error;
    };
    std::mutex lock;
    std::map<std::string, Entry, std::less<>> templates;
    std::once_flag themeRead;
    Theme theme;
};

Resources::Resources(std::vector<std::string> roots) : m_Roots(std::move(roots)), m_Cache(std::make_shared<Cache>()) {}

std::vector<std::string> Resources::DefaultRoots() {
    // When the environment variable is set it replaces the built-in list, it does not add to it.
    if (const char* env = std::getenv("LUMT_CONTENT_DIRS")) return SplitRoots(env);
    return SplitRoots(LUMT_CONTENT_DIRS);
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> exts) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    // Folders come before extensions: "x.txt" in the first folder wins over "x.json" in the
    // second.
    for (const std::string& root : m_Roots) {
        for (std::string_view ext : exts) {
            std::string file = root + "/" + std::string(path) + std::string(ext);
            // With an error code the check does not throw; a file that cannot be examined counts
            // as absent.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const TemplateAsset> Resources::LoadTemplate(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return nullptr;
    try {
        return TemplateAsset::Parse(std::string(path), *text);
    } catch (const std::exception& e) {
        Log::Error(std::string("template ") + std::string(path) + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const TemplateAsset> Resources::Template(const std::string& path, std::string* error) const {
    {
        std::lock_guard hold(m_Cache->lock);
        if (auto it = m_Cache->templates.find(path); it != m_Cache->templates.end()) {
            if (error) *error = it->second.error;
            return it->second.asset;
        }
    }
    // Read outside the lock: reading a template reads the templates it nests.
    Cache::Entry entry;
    if (auto text = LoadText(path)) {
        try {
            entry.asset = TemplateAsset::Parse(path, *text);
            // A parse can return an asset that still carries an error. It counts as broken, so
            // callers never get a half-read template.
            if (!entry.asset->Error().empty()) {
                entry.error = entry.asset->Error();
                entry.asset = nullptr;
            }
        } catch (const ContentError& e) {
            entry.error = e.what();
        }
    } else {
        entry.error = "no template at " + path;
    }
    if (error) *error = entry.error;
    // Two threads may have parsed the same path meanwhile. emplace keeps the entry that came
    // first, and both return that one, so the asset stays shared.
    std::lock_guard hold(m_Cache->lock);
    return m_Cache->templates.emplace(path, std::move(entry)).first->second.asset;
}

const Theme& Resources::GetTheme() const {
    // Runs once for all threads. A missing or broken theme leaves the empty one in place and is
    // not tried again.
    std::call_once(m_Cache->themeRead, [this] {
        auto text = LoadText("UI/Theme");
        if (!text) return;
        try {
            m_Cache->theme = Theme::Parse("UI/Theme", *text);
        } catch (const ContentError& e) {
            Log::Error(std::string("theme ") + e.what());
        }
    });
    return m_Cache->theme;
}

Resources* Resources::Current() { return g_Current; }
void Resources::SetCurrent(Resources* resources) { g_Current = resources; }

}  // namespace engine
