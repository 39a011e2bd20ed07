/*
 * Builds the recipe lists afresh on each call, first from the settings and then from the level
 * table. Both sources pass through one local helper, which checks a pair against the enum and
 * LianDanCfg before appending it, so a bad entry ends the call instead of reaching the caller.
 */
#include "server/game/player/KnownRecipes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/text/StringTools.h"
#include "server/game/ServerSettings.h"
#include "tables/ConfigTables.h"

std::map<NetWork::DanYaoType, std::vector<int>> KnownRecipes(const ConfigTables& tables, const ServerSettings& settings,
                                                             int level) {
    std::map<NetWork::DanYaoType, std::vector<int>> known;
    const auto add = [&](int kind, int recipe, const std::string& from) {
        if (NetWork::EnumInfoFor<NetWork::DanYaoType>().NameOf(kind).empty() ||
            !tables.LianDanCfg.Contains(recipe))
            throw std::runtime_error(from + " names recipe " + std::to_string(kind) + "_" + std::to_string(recipe) +
                                     ", which LianDanCfg does not have");
        std::vector<int>& list = known[static_cast<NetWork::DanYaoType>(kind)];
        // A search of the list rather than a set, because the order matters: a starter recipe that
        // a level names again keeps its earlier place.
        if (std::find(list.begin(), list.end(), recipe) == list.end()) list.push_back(recipe);
    };
    for (const auto& [kind, recipes] : settings.Character.StarterRecipes)
        for (const int recipe : recipes) add(kind, recipe, "the setting character.starter_recipes");
    for (const CharacterAttributeCfg& row : tables.CharacterAttributeCfg) {
        // Skips instead of stopping, so the result holds even if the rows are not sorted by level.
        if (row.ID > level) continue;
        for (const std::vector<int>& pair : StringTools::SplitString(row.UnLockPeiFang)) {
            const std::string from = "CharacterAttributeCfg level " + std::to_string(row.ID);
            if (pair.size() != 2) throw std::runtime_error(from + " has an UnLockPeiFang entry that is not a pair");
            add(pair[0], pair[1], from);
        }
    }
    return known;
}
