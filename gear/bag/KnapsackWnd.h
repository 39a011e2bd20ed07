#pragma once
// The bag: what the player owns in four pages (props, materials, equipment,
// magic treasures), each a long grid drawn with only the cells in view. A tap
// on a prop, material or piece opens the item description with its actions;
// a tap on a treasure does nothing. The page shown is redrawn whenever the
// description closes, so a use or a lock shows at once.
#include <utility>
#include <vector>

#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/item/ItemGroup.h"
#include "shell/ui/PooledGrid.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class KnapsackWnd : public WindowRoot {
public:
    engine::Button* MaskCloseButton = nullptr;
    engine::Toggle* ItemToggle = nullptr;
    engine::Toggle* MaterialsToggle = nullptr;
    engine::Toggle* EquipToggle = nullptr;
    engine::Toggle* FaBaoToggle = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Node* ContentObj = nullptr;

    NetWork::ItemType m_CurrentItemType = NetWork::ItemType::Item;

    void Start() override;
    void OnDestroy() override;

    /// Draws page `type`: props, materials, equipment or treasures; any other type shows nothing.
    void ShowPage(NetWork::ItemType type);
    /// The cells made for the page (the grid reuses them as it scrolls).
    const PooledGrid<ItemGroup>& Cells() const { return m_Cells; }

protected:
    /// Opens on the props page.
    void InitWnd() override;

private:
    void ShowItems(NetWork::ItemType type);
    void ShowEquips();
    void ShowTreasures();
    void OnItemIntroduceWndClose();

    PooledGrid<ItemGroup> m_Cells;
    bool m_Listening = false;
    std::vector<std::pair<int, int>> m_Items;
    std::vector<NetWork::EquipData> m_Equips;
    std::vector<NetWork::FaBaoData> m_Treasures;
};
