/*
 * Reads a plot row's price text and condition value into forms ready for use.
 */
#include "estate/plot/PlotPrice.h"

#include "base/text/StringTools.h"
#include "tables/CharacterItemCfgs.h"

namespace plot_price {

std::vector<std::pair<int, int>> Pairs(const BuildingPlotCfg& row) {
    std::vector<std::pair<int, int>> price;
    // A group {1001, 5} becomes the pair (1001, 5); a group without exactly two numbers is left
    // out.
    for (const std::vector<int>& pair : StringTools::SplitString(row.UpConsume))
        if (pair.size() == 2) price.emplace_back(pair[0], pair[1]);
    return price;
}

std::string ConditionText(const BuildingPlotCfg& row) { return StringTools::LevelToString(row.UpParameter) + "解锁"; }

}  // namespace plot_price
