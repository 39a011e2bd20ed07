#pragma once
// How a plot row reads for the player: its price as (item id, count) pairs
// in the row's order, and the label of its condition.
#include <string>
#include <utility>
#include <vector>

struct BuildingPlotCfg;

namespace plot_price {

std::vector<std::pair<int, int>> Pairs(const BuildingPlotCfg& row);
/// The condition's value named as a realm level, also for a sect-rank condition, and "解锁".
std::string ConditionText(const BuildingPlotCfg& row);

}  // namespace plot_price
