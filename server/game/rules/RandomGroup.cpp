/*
 * Rolls random item groups: RollGroup sorts the rows that fit the level into groups, then for each
 * draw asks GroupFires and lets PickWeighted choose a row.
 */
#include "server/game/rules/RandomGroup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kGroupSeedScale = 10000;

bool InLevel(const QianKunDaiRandomCfg& row, int level) {
    // A bound of 0 leaves that side open.
    return (row.TeamLevelMin == 0 || row.TeamLevelMin <= level) && (row.TeamLevelMax == 0 || level <= row.TeamLevelMax);
}

}  // namespace

bool GroupFires(int groupSeed, engine::Random& random) {
    // A groupSeed of 2500 wins on 1 to 2500, a quarter of the rolls. At 0 or less no random number
    // is used up.
    return groupSeed <= 0 || random.RangeInclusive(1, kGroupSeedScale) <= groupSeed;
}

int PickWeighted(const std::vector<int>& weights, engine::Random& random) {
    std::int64_t total = 0;
    for (const int w : weights) total += std::max(w, 0);
    if (total <= 0) return -1;
    // Table weights are small; a sum past the int range is clipped, which only flattens the last weights.
    std::int64_t ticket = random.RangeInclusive(1, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
    // With weights 3, 0, 5 a ticket of 4 falls to 1, stays 1, then drops to -4 and picks index 2.
    // A weight of 0 leaves the ticket positive, so it cannot win.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        ticket -= std::max(weights[i], 0);
        if (ticket <= 0) return static_cast<int>(i);
    }
    return -1;
}

std::map<int, std::int64_t> RollGroup(const std::vector<QianKunDaiRandomCfg>& rows, int draws, int level,
                                      engine::Random& random) {
    std::vector<int> groups;  // in order of first appearance
    std::map<int, std::vector<const QianKunDaiRandomCfg*>> byGroup;
    for (const QianKunDaiRandomCfg& row : rows) {
        if (!InLevel(row, level)) continue;
        // The map would iterate by group number, so this list keeps the table's order.
        if (byGroup.find(row.Group) == byGroup.end()) groups.push_back(row.Group);
        byGroup[row.Group].push_back(&row);
    }
    std::map<int, std::int64_t> rolled;
    for (int draw = 0; draw < draws; ++draw) {
        for (const int group : groups) {
            const auto& members = byGroup[group];
            // The first row that fits the level sets the chance for its whole group.
            if (!GroupFires(members.front()->GroupSeed, random)) continue;
            std::vector<int> weights;
            for (const auto* row : members) weights.push_back(row->Probability);
            const int picked = PickWeighted(weights, random);
            if (picked < 0) continue;
            const QianKunDaiRandomCfg& row = *members[static_cast<std::size_t>(picked)];
            const int count = row.NumUpper > row.Num ? random.RangeInclusive(row.Num, row.NumUpper) : row.Num;
            if (count > 0) rolled[row.ItemID] += count;
        }
    }
    return rolled;
}
