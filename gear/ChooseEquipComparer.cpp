#include "gear/ChooseEquipComparer.h"

#include <tuple>

#include "tables/ConfigTables.h"

bool ChooseEquipComparer::operator()(const NetWork::EquipData& a, const NetWork::EquipData& b) const {
    const auto key = [this](const NetWork::EquipData& piece) {
        const ItemCfg* row = m_Tables->GetItemCfg(piece.ItemID);
        return std::tuple(row ? row->ItemLevel : 0, row ? row->Quality : 0, piece.Level, piece.Index);
    };
    return key(a) > key(b);
}
