#pragma once
// The one roll behind every "random group" table (spirit bags, monster
// drops, dice rewards): rows with the columns of QianKunDaiRandomCfg. For
// each draw, every group (in order of first appearance, among the rows whose
// level range holds the level) fires with chance GroupSeed / 10000 (always
// when 0) and then picks one row by Probability (rows of weight 0 or less
// never); the count is Num, or a whole number in [Num, NumUpper] when
// NumUpper is larger. The draws are summed per item.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/Random.h"
#include "tables/CharacterItemCfgs.h"

/// Item id -> count rolled from rows (one group id's rows, in table order) draws times at level.
std::map<int, std::int64_t> RollGroup(const std::vector<QianKunDaiRandomCfg>& rows, int draws, int level,
                                      engine::Random& random);
/// Whether a group of groupSeed fires this draw: with chance groupSeed / 10000, always when groupSeed is 0 or less.
bool GroupFires(int groupSeed, engine::Random& random);
/// One index into weights, picked with chance proportional to each weight (weights of 0 or less never);
/// -1 when no weight is positive.
int PickWeighted(const std::vector<int>& weights, engine::Random& random);
