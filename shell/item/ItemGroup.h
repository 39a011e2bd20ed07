#pragma once
// The item cell: the one icon used wherever an item, a piece of equipment
// or a magic treasure shows (bag, rewards, costs, shops, the forge). Four
// initialisations, one per kind of content; what a tap does is set by the
// cell's ClickItemType.
#include <functional>
#include <optional>

#include "net/proto/Records.h"
#include "shell/item/ItemRoot.h"

struct ItemCfg;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// How a plain item's count shows.
enum class ShowItemType {
    Normal = 0,   // the amount held (none shown for exactly one)
    Conmuse = 1,  // the amount required, red with a mask when not held enough
    Harvest = 2,  // the amount gained
    Show = 3,     // icon only
};

/// What a tap on the cell does.
enum class ClickItemType {
    None = 0,                   // describe the item
    EquipWnd = 1,               // choose a piece to wear; marks a new piece as seen
    ShangDianWnd = 2,           // put one on the shop's selling tray
    DuanZaoFangResolveWnd = 3,  // choose a piece to resolve at the forge
    MessageFaBao = 4,           // the character panel's treasure slot
    FuBenFaBao = 5,             // a dungeon plan's treasure (the plan window handles it)
    JieFengQianKunDai = 6,      // unseal a spirit bag
};

class ItemGroup : public ItemRoot {
public:
    using EquipData = NetWork::EquipData;
    using FaBaoData = NetWork::FaBaoData;

    engine::Image* QualityImage = nullptr;
    engine::Node* NewItemObj = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Node* PinJieObj = nullptr;
    engine::Text* PinJieText = nullptr;
    engine::Text* ItemNumText = nullptr;
    engine::Button* ClickButton = nullptr;
    engine::Node* MaskObj = nullptr;
    engine::Node* ChooseObj = nullptr;
    engine::Image* SuitImage = nullptr;
    engine::Node* LockObj = nullptr;

    std::function<void(const EquipData&)> m_ClickEquipAction;
    std::function<void(int itemId)> m_ClickAction;
    std::function<void(int indexOrPosition)> m_ClickFaBaoDataAction;
    std::optional<EquipData> m_EquipItem;
    std::optional<FaBaoData> m_FaBaoData;
    bool m_IsChoose = false;
    ::ClickItemType ClickItemType = ::ClickItemType::None;
    ShowItemType m_ShowItemType = ShowItemType::Normal;
    int m_ItemID = -1;
    int m_Num = -1;
    int m_DressPosition = -1;
    /// Passed to the item description: show without actions.
    bool m_OnlyShow = false;

    /// Where a tap on a plain or equipment cell opens the item description;
    /// the bag's pop-up system sets it when it starts.
    struct Introduce {
        std::function<void(int itemId, bool onlyShow)> item;
        std::function<void(const EquipData& equip, bool onlyShow)> equip;
    };
    static void SetIntroduce(Introduce introduce);

    using ItemRoot::Init;
    /// A plain item: `num` is the amount required or gained (see ShowItemType).
    void Init(int itemId, int num, ShowItemType showItemType, std::function<void(int)> action,
              ::ClickItemType clickItemType);
    /// A piece of equipment with a click action.
    void Init(const EquipData& equip, const ItemCfg& itemCfg, std::function<void(const EquipData&)> clickAction,
              bool isChoose, ::ClickItemType clickItemType);
    /// A piece of equipment for display only.
    void Init(const EquipData& equip, const ItemCfg& itemCfg, bool onlyShow);
    /// A magic treasure worn at `dressPosition` (or -1).
    void Init(const FaBaoData& treasure, std::function<void(int)> clickAction, ::ClickItemType clickItemType,
              int dressPosition);

    void Start() override;

private:
    void ShowItem(const ItemCfg& cfg);
    void ShowCount(int count);
    /// Everything both equipment overloads set and show.
    void ShowEquip(const EquipData& equip, const ItemCfg& itemCfg, ::ClickItemType clickItemType, bool isChoose);
    /// Shows the frame, icon and grade of the item's row; false (logged) when the row is missing.
    bool ShowItemOf(int itemId);
    void ShowPlain();
    void ClearActions();

    void OnClickCell();
    void ClickNone();
    void ClickEquipWnd();
    void ClickShangDian();
    void ClickResolve();
    /// True (with the tip) when the piece is locked or worn.
    bool Refused(const char* lockedTip, const char* wornTip) const;
};
