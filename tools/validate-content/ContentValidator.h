#pragma once
// Checks the game's 43 tables: every table reads into its record type, no
// key of a keyed table repeats, no key names a field that does not exist,
// and every cross-reference resolves (maps to monster sets, cages,
// monsters, skills, bullets, moves and buffs; every item list to items;
// story ids; level ranges; the ids the client itself relies on).
#include <cstddef>
#include <string>
#include <vector>

#include "tables/ConfigTables.h"

/// One problem, located by table, 1-based row (0 = the table) and field.
struct ContentProblem {
    std::string table;
    size_t row = 0;
    std::string field;
    std::string message;

    /// "ItemCfg row 3, field ResolveHarvest: ..."
    std::string Text() const;
};

/// Every problem of the tables that `source` serves.
std::vector<ContentProblem> ValidateContent(const TableSource& source);
/// Every problem of the tables under "<contentDir>/ResConfig/".
std::vector<ContentProblem> ValidateContentDir(const std::string& contentDir);
