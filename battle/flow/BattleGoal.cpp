/*
 * Turns the first group of a map's SuccessCondition into a goal and words the goal line for it.
 */
#include "battle/flow/BattleGoal.h"

#include "base/text/StringTools.h"
#include "tables/BattleCfgs.h"

namespace {
const char* const kGoal = "任务目标：";
}

BattleGoal BattleGoal::Of(const MapCfg* map) {
    BattleGoal goal;
    if (!map) return goal;
    const std::vector<std::vector<int>> groups = StringTools::SplitString(map->SuccessCondition);
    if (groups.empty() || groups[0].empty()) return goal;
    // The first integer is the type and the rest are its parameters: "4_205_3" becomes
    // SkillMonsterID with Params 205 and 3.
    goal.Type = static_cast<SuccessConditionType>(groups[0][0]);
    goal.Params.assign(groups[0].begin() + 1, groups[0].end());
    return goal;
}

std::string KillCountText(int kills, int count) {
    return std::string(kGoal) + "击杀 " + std::to_string(kills) + " / " + std::to_string(count) + "个敌人";
}

std::string KillTargetText(int kills, int count, const std::string& monsterName, bool counting) {
    // A single target gets the short form until `counting` is set; its kill then shows as 1/1.
    if (!counting && count <= 1) return std::string(kGoal) + "击杀 " + monsterName;
    return std::string(kGoal) + "击杀 " + std::to_string(kills) + "/" + std::to_string(count) + "个" + monsterName;
}

std::string SurvivalText(int secondsLeft) {
    return std::string(kGoal) + "生存 " + StringTools::FormatTime(secondsLeft);
}
