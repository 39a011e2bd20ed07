/*
 * Turns each record into a tuple key and orders by it, largest first. ChooseEquipComparer looks up
 * both rows at every comparison, while the sort functions use an ItemRows index and compute each
 * key once through SortByKeyOnce.
 */
#include "gear/ChooseEquipComparer.h"

#include <algorithm>

#include "tables/ConfigTables.h"

namespace {

std::tuple<int, int> GradeOfRow(const ItemCfg* row) {
    return row ? std::tuple(row->ItemLevel, row->Quality) : std::tuple(0, 0);
}

/// The piece's place in the list, largest first.
std::tuple<int, int, int, int> EquipKey(std::tuple<int, int> grade, const NetWork::EquipData& piece) {
    // Tuples compare from left to right: (3, 2, 5, 40) comes before (3, 2, 4, 90), as level 5
    // beats 4 before Index is looked at.
    return std::tuple_cat(grade, std::tuple(piece.Level, piece.Index));
}

}  // namespace

ItemRows::ItemRows(const ConfigTables& tables) {
    m_Rows.reserve(tables.ItemCfg.size());
    // try_emplace keeps the first row of a repeated id. The pointers lead into the table itself,
    // so it must outlive this index and not be rebuilt meanwhile.
    for (const ItemCfg& row : tables.ItemCfg) m_Rows.try_emplace(row.ID, &row);
}

const ItemCfg* ItemRows::Find(int itemID) const {
    const auto it = m_Rows.find(itemID);
    return it == m_Rows.end() ? nullptr : it->second;
}

std::tuple<int, int> ItemRows::GradeOf(int itemID) const { return GradeOfRow(Find(itemID)); }

std::tuple<int, int> GradeOf(const ConfigTables& tables, int itemID) { return GradeOfRow(tables.GetItemCfg(itemID)); }

bool ChooseEquipComparer::operator()(const NetWork::EquipData& a, const NetWork::EquipData& b) const {
    // Strictly greater, so equal pieces give false both ways, as the standard sorts require.
    return EquipKey(GradeOf(*m_Tables, a.ItemID), a) > EquipKey(GradeOf(*m_Tables, b.ItemID), b);
}

void SortEquips(std::vector<NetWork::EquipData>& pieces, const ItemRows& rows) {
    SortByKeyOnce(pieces,
                  [&rows](const NetWork::EquipData& piece) { return EquipKey(rows.GradeOf(piece.ItemID), piece); });
}

void SortByGrade(std::vector<std::pair<int, int>>& items, const ConfigTables& tables) {
    // The temporary ItemRows lives until the whole call has finished, so the sort can hold it by
    // reference.
    SortByGrade(items, ItemRows(tables), [](const std::pair<int, int>& item) { return item.first; });
}

void SortByGrade(std::vector<NetWork::FaBaoData>& treasures, const ConfigTables& tables) {
    SortByGrade(treasures, ItemRows(tables), [](const NetWork::FaBaoData& treasure) { return treasure.ItemID; });
}
