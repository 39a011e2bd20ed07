#include "server/game/ServerTables.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "tables/ConfigTables.h"

std::unique_ptr<ConfigTables> LoadServerTables(const std::filesystem::path& contentDir, std::string& error) {
    auto tables = std::make_unique<ConfigTables>();
    const auto failed = tables->Load([&contentDir](std::string_view path) -> std::optional<std::string> {
        std::ifstream in(contentDir / (std::string(path) + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    });
    if (failed) {
        error = "the game tables in " + contentDir.string() + " cannot be used: " + failed->Text();
        return nullptr;
    }
    return tables;
}
