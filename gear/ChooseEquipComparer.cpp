#include "gear/ChooseEquipComparer.h"

#include <algorithm>

#include "tables/ConfigTables.h"

std::tuple<int, int> GradeOf(const ConfigTables& tables, int itemID) {
    const ItemCfg* row = tables.GetItemCfg(itemID);
    return row ? std::tuple(row->ItemLevel, row->Quality) : std::tuple(0, 0);
}

bool ChooseEquipComparer::operator()(const NetWork::EquipData& a, const NetWork::EquipData& b) const {
    const auto key = [this](const NetWork::EquipData& piece) {
        return std::tuple_cat(GradeOf(*m_Tables, piece.ItemID), std::tuple(piece.Level, piece.Index));
    };
    return key(a) > key(b);
}

void SortByGrade(std::vector<std::pair<int, int>>& items, const ConfigTables& tables) {
    std::stable_sort(items.begin(), items.end(), [&tables](const auto& a, const auto& b) {
        return GradeOf(tables, a.first) > GradeOf(tables, b.first);
    });
}

void SortByGrade(std::vector<NetWork::FaBaoData>& treasures, const ConfigTables& tables) {
    std::stable_sort(treasures.begin(), treasures.end(), [&tables](const auto& a, const auto& b) {
        return GradeOf(tables, a.ItemID) > GradeOf(tables, b.ItemID);
    });
}
