#pragma once
// The one order of equipment pieces in every list that shows them: higher
// grade first, then higher quality, then higher level, then the newer piece
// (higher Index). Grade and quality come from the pieces' item rows.
#include "net/proto/Records.h"

class ConfigTables;

class ChooseEquipComparer {
public:
    explicit ChooseEquipComparer(const ConfigTables& tables) : m_Tables(&tables) {}

    /// True when `a` is listed before `b`; a piece without an item row counts as grade and quality 0.
    bool operator()(const NetWork::EquipData& a, const NetWork::EquipData& b) const;

private:
    const ConfigTables* m_Tables;
};
