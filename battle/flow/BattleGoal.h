#pragma once
// The goal of an exploration map (the first group of its SuccessCondition)
// and the goal line's texts.
#include <string>
#include <vector>

struct MapCfg;

enum class SuccessConditionType {
    None = 0,
    ProtectCar = 1,
    SurvivalTime = 2,
    SkillMonsterCount = 3,
    SkillMonsterID = 4,
    ActionMechanism = 5,
};

struct BattleGoal {
    SuccessConditionType Type = SuccessConditionType::None;
    std::vector<int> Params;  // the group's further integers

    /// The goal of `map`; none without a map or a condition.
    static BattleGoal Of(const MapCfg* map);
    /// Parameter `i`, or `fallback` when the table leaves it out.
    int Param(size_t i, int fallback = 0) const { return i < Params.size() ? Params[i] : fallback; }
};

/// Goal 3's line: kills so far of `count`.
std::string KillCountText(int kills, int count);
/// Goal 4's line: the short form before the first kill of a single
/// target, otherwise kills so far of `count`.
std::string KillTargetText(int kills, int count, const std::string& monsterName, bool counting);
/// Goal 2's line: what is left to survive.
std::string SurvivalText(int secondsLeft);
