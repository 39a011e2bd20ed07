/*
 * Reads and parses JSON files for the asset cache, and logs the assets that are missing or broken.
 */
#include "engine/content/JsonAsset.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

nlohmann::json ReadJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Translated so that callers get a ContentError for both an unreadable and a malformed
        // file.
        throw ContentError(std::string("not JSON: ") + e.what());
    }
}

namespace detail {

std::string ResolveJsonAsset(const std::string& path, std::string_view kind) {
    const Resources* resources = Resources::Current();
    // Having no current resources is treated like a missing file.
    const auto file = resources ? resources->Resolve(path, {".json"}) : std::nullopt;
    if (!file) {
        Log::Error("missing " + std::string(kind) + ": " + path + ".json");
        // Load returns null on the empty name before touching its cache, so a missing file is
        // looked up and logged again on each request.
        return {};
    }
    return *file;
}

void ReportBrokenAsset(std::string_view kind, const std::string& file, const char* reason) {
    Log::Error(std::string(kind) + " " + file + ": " + reason);
}

}  // namespace detail
}  // namespace engine
