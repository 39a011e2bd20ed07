#pragma once
// The orders of the lists that show equipment and items: pieces higher
// grade first, then higher quality, then higher level, then the newer piece
// (higher Index); plain items higher grade first, then higher quality.
// Grade and quality come from the items' rows.
#include <tuple>
#include <utility>
#include <vector>

#include "net/proto/Records.h"

class ConfigTables;

class ChooseEquipComparer {
public:
    explicit ChooseEquipComparer(const ConfigTables& tables) : m_Tables(&tables) {}

    /// True when `a` is listed before `b`.
    bool operator()(const NetWork::EquipData& a, const NetWork::EquipData& b) const;

private:
    const ConfigTables* m_Tables;
};

/// (grade, quality) of the item's row; (0, 0) when it has none.
std::tuple<int, int> GradeOf(const ConfigTables& tables, int itemID);
/// Sorts (item id, count) pairs higher grade first, then higher quality; equal ones keep their order.
void SortByGrade(std::vector<std::pair<int, int>>& items, const ConfigTables& tables);
/// Sorts treasures higher grade first, then higher quality; equal ones keep their order.
void SortByGrade(std::vector<NetWork::FaBaoData>& treasures, const ConfigTables& tables);
