#pragma once
// The orders of the lists that show equipment and items: pieces higher
// grade first, then higher quality, then higher level, then the newer piece
// (higher Index); plain items higher grade first, then higher quality.
// Grade and quality come from the items' rows.
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/proto/Records.h"

class ConfigTables;
struct ItemCfg;

/// The item table's rows by id, taken in one pass over the table, for lists
/// that look up every one of many records (the table is a plain list).
class ItemRows {
public:
    explicit ItemRows(const ConfigTables& tables);

    /// The item's row (the first with that id), or none.
    const ItemCfg* Find(int itemID) const;
    /// (grade, quality) of the item's row; (0, 0) when it has none.
    std::tuple<int, int> GradeOf(int itemID) const;

private:
    std::unordered_map<int, const ItemCfg*> m_Rows;
};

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
/// Sorts pieces in ChooseEquipComparer's order, looking each one's row up once.
void SortEquips(std::vector<NetWork::EquipData>& pieces, const ItemRows& rows);
/// Sorts `records` largest `keyOf(record)` first, taking each record's key once; equal ones keep their order.
template <class Record, class KeyOf>
void SortByKeyOnce(std::vector<Record>& records, KeyOf keyOf) {
    using Key = decltype(keyOf(records.front()));
    std::vector<std::pair<Key, size_t>> keys;
    keys.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) keys.emplace_back(keyOf(records[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Record> sorted;
    sorted.reserve(records.size());
    for (const auto& key : keys) sorted.push_back(std::move(records[key.second]));
    records = std::move(sorted);
}
/// Sorts `records` higher grade first, then higher quality; equal ones keep their order.
/// `itemID(record)` names the record's item.
template <class Record, class ItemIDOf>
void SortByGrade(std::vector<Record>& records, const ItemRows& rows, ItemIDOf itemID) {
    SortByKeyOnce(records, [&](const Record& record) { return rows.GradeOf(itemID(record)); });
}
/// Sorts (item id, count) pairs higher grade first, then higher quality; equal ones keep their order.
void SortByGrade(std::vector<std::pair<int, int>>& items, const ConfigTables& tables);
/// Sorts treasures higher grade first, then higher quality; equal ones keep their order.
void SortByGrade(std::vector<NetWork::FaBaoData>& treasures, const ConfigTables& tables);
