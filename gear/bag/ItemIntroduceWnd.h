#pragma once
// The item description: what a tapped item cell holds. A plain item shows
// its type, grade and text and, when it can be used, a count chooser and the
// use button; a piece of equipment shows its type, realm, skill, attributes
// and suit with its lock switch and the upgrade button; a treasure is only
// remembered, over a blank panel. Every close tells the windows beneath
// (the bag redraws).
#include <functional>
#include <map>
#include <optional>

#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/window/WindowRoot.h"

struct ItemCfg;

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

class ItemIntroduceWnd : public WindowRoot {
public:
    using EquipData = NetWork::EquipData;
    using FaBaoData = NetWork::FaBaoData;
    static constexpr const char* kLockFunction = "装备";
    static constexpr const char* kLockCondition = "锁定、解锁装备报错了";
    static constexpr const char* kNotEnoughTip = "道具数量不足";

    engine::Button* MaskCloseButton = nullptr;
    engine::Image* PinJieImage = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* BoundStateText = nullptr;
    engine::Button* LockButton = nullptr;
    engine::Button* UnLockButton = nullptr;
    engine::Text* ItemTypeText = nullptr;
    engine::Text* ItemLevelText = nullptr;
    engine::Text* ZhanLiText = nullptr;
    engine::Image* QualityImage = nullptr;
    engine::Image* ItemIconImage = nullptr;
    engine::Node* ItemIntroduceObj = nullptr;
    engine::Text* ItemIntroduceText = nullptr;
    engine::Node* EquipIntroduceObj = nullptr;
    engine::Node* SkillMessageGroupObj = nullptr;
    engine::Text* SkillText = nullptr;
    engine::Text* Attribute1Text = nullptr;
    engine::Text* Attribute2Text = nullptr;
    engine::Node* SuitMessageGroupObj = nullptr;
    engine::Text* Suit1Text = nullptr;
    engine::Text* Suit2Text = nullptr;
    engine::Text* Suit3Text = nullptr;
    engine::Node* FunctionObj = nullptr;
    engine::Node* ChooseCountFunctionObj = nullptr;
    engine::Text* ChooseCountText = nullptr;
    engine::Slider* ChooseCountSlider = nullptr;
    engine::Button* ReduceCountButton = nullptr;
    engine::Button* AddCountButton = nullptr;
    engine::Node* ButtonGroupObj = nullptr;
    engine::Button* UpLevelButton = nullptr;
    engine::Button* SellButton = nullptr;
    engine::Button* UseButton = nullptr;

    int m_ItemID = -1;  // none shown
    std::optional<EquipData> m_EquipData;
    std::optional<FaBaoData> m_FaBaoData;

    /// Where the upgrade button takes a piece; the upgrade button shows only once it is set.
    static void SetUpgrade(std::function<void(const EquipData&)> openUpgrade);

    /// The use count chosen; moves the slider and its text.
    int useCount() const { return m_UseCount; }
    void useCount(int count);

    void Start() override;
    void OnDestroy() override;

    void InitItem(int itemID, bool onlyShow);
    void InitItem(const EquipData& equip, bool onlyShow);
    /// Remembers the treasure; nothing of it is drawn.
    void InitItem(const FaBaoData& treasure);

protected:
    /// Forgets what was shown before.
    void InitWnd() override;
    /// Tells the windows beneath that the description closed.
    void ClearWnd() override;

private:
    /// Blanks the texts and hides the pictures, the lock switch and every action.
    void ShowNothing();
    /// Frame, quality picture and icon of the item's row.
    void ShowPicture(const ItemCfg& row);
    void ShowItemButtons(const ItemCfg& row, bool onlyShow);
    void ShowEquipText(const EquipData& equip);
    void ShowLock(bool locked);
    int Held() const;
    void ClickUse();
    void OnUsed(NetWork::Result result, const std::optional<std::map<int, int>>& items, int itemID, int count);
    void ClickLock();
    void OnUpEquipWndClose();

    int m_UseCount = 0;
    bool m_Listening = false;
};
