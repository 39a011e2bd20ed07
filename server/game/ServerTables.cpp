/*
 * Loads the game tables through a callback that maps each table path to a JSON file under the
 * content folder, then checks ids named in the settings against the loaded tables.
 */
#include "server/game/ServerTables.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "server/game/ServerSettings.h"
#include "tables/ConfigTables.h"

std::unique_ptr<ConfigTables> LoadServerTables(const std::filesystem::path& contentDir, std::string& error) {
    auto tables = std::make_unique<ConfigTables>();
    const auto failed = tables->Load([&contentDir](std::string_view path) -> std::optional<std::string> {
        std::ifstream in(contentDir / (std::string(path) + ".json"), std::ios::binary);
        // An unreadable file is reported to Load as no text, distinct from a file that is empty.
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

// Stops at the first mismatch. Built-in defaults are checked too: recipes 1 and 3 must exist even
// if no settings file names them.
std::string SettingsMismatch(const ServerSettings& settings, const ConfigTables& tables) {
    for (const auto& [itemId, count] : settings.Character.StarterItems)
        if (tables.GetItemCfg(itemId) == nullptr)
            return "character.starter_items names item " + std::to_string(itemId) + ", which ItemCfg lacks";
    for (const auto& [kind, recipes] : settings.Character.StarterRecipes)
        for (const int recipe : recipes)
            if (!tables.LianDanCfg.Contains(recipe))
                return "character.starter_recipes names recipe " + std::to_string(recipe) + ", which LianDanCfg lacks";
    const int task = settings.Character.FirstMainTask;
    // 0 names no row, so it skips the lookup.
    if (task != 0 && !tables.MainTaskCfg.Contains(task))
        return "character.first_main_task is " + std::to_string(task) + ", which MainTaskCfg lacks";
    return {};
}
