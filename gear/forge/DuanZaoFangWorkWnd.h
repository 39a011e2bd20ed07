#pragma once
// The forge's workbench window: unsealing spirit bags with seal-breaking
// stones. The player picks one of the bags held, sees what it may give,
// chooses how many to open and pays the stones each bag's row asks.
#include <map>
#include <optional>

#include "net/proto/NetEnums.h"
#include "shell/window/WindowRoot.h"

struct QianKunDaiCfg;
class ItemGroup;

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class DuanZaoFangWorkWnd : public WindowRoot {
public:
    static constexpr const char* kBagPropType = "qiankundai";
    static constexpr const char* kFailedFunction = "乾坤袋解封";
    static constexpr const char* kFailedCondition = "解封乾坤袋时出问题了";

    engine::Button* MaskCloseButton = nullptr;
    engine::Node* ButtonGroupObj = nullptr;
    engine::Button* QianKunDaiButton = nullptr;
    engine::Node* OpenQianKunDaiObj = nullptr;
    engine::Button* QianKunDaiMaskCloseButton = nullptr;
    ItemGroup* UseItemGroup = nullptr;
    engine::Button* UseItemButton = nullptr;
    engine::Node* ChooseCountFunctionObj = nullptr;
    engine::Text* ChooseCountText = nullptr;
    engine::Slider* ChooseCountSlider = nullptr;
    engine::Button* ReduceCountButton = nullptr;
    engine::Button* AddCountButton = nullptr;
    engine::Text* UseItemNameText = nullptr;
    engine::Node* GetItemContentObj = nullptr;
    engine::Text* JieFengShiText = nullptr;
    engine::Node* KnapsackContentObj = nullptr;
    engine::Node* KnapsackTipObj = nullptr;
    engine::Button* OpenQianKunDaiButton = nullptr;

    int m_JieFengShiItemID = 20100061;  // the seal-breaking stone
    int m_ChooseItemID = -1;            // no bag chosen
    int m_ChooseItemCount = 0;
    const QianKunDaiCfg* m_QianKunDai = nullptr;

    void Start() override;

protected:
    /// Opens on the button group with no bag chosen; the bench's worker shows.
    void InitWnd() override;
    void ClearWnd() override;

private:
    void ClearChoice();
    void OpenBagPanel();
    void ChooseBag(int itemID);
    void HideChoice();
    /// The bag's possible contents, higher grade then higher quality first.
    void ShowContents();
    /// Shows `count` bags to open and the stones they need.
    void SetCount(int count);
    int HeldBags() const;
    void ClickOpen();
    void OnUnlock(const NetWork::Result& result, const std::optional<std::map<int, int>>& items);
};
