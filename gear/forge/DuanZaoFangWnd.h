#pragma once
// The forge hall window, opened while the player stands at the estate's
// forge hall: the way into the forge, and resolving unwanted equipment into
// materials. A piece chosen for resolving leaves the player's store at once
// and comes back when it is taken back or the window closes unsent; the
// server deletes it when the resolving is sent.
#include <map>
#include <optional>
#include <vector>

#include "net/proto/Records.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DuanZaoFangWnd : public WindowRoot {
public:
    static constexpr const char* kNothingChosenTip = "没有选择任何装备哦~";
    static constexpr const char* kResolveFailedTip = "分解装备报错了";

    engine::Button* MaskCloseButton = nullptr;
    engine::Node* ButtonGroupObj = nullptr;
    engine::Button* CuiLianButton = nullptr;
    engine::Button* DuanZaoButton = nullptr;
    engine::Button* OpenResolveButton = nullptr;
    engine::Node* ResolveEquipObj = nullptr;
    engine::Button* ResolveMaskCloseButton = nullptr;
    engine::Node* ResolveContentObj = nullptr;
    engine::Text* LingShiText = nullptr;
    engine::Text* ShangYeDianText = nullptr;
    engine::Node* KnapsackContentObj = nullptr;
    engine::Button* AddButton = nullptr;
    engine::Button* ResolveButton = nullptr;

    /// Pieces chosen per item id.
    std::map<int, int> ResolveItemDic;
    /// The chosen pieces' records per item id, in the order chosen.
    std::map<int, std::vector<NetWork::EquipData>> ResolveEquipDic;

    void Start() override;

protected:
    /// Opens on the button group with nothing chosen; the hall's worker shows.
    void InitWnd() override;
    void ClearWnd() override;

private:
    void OpenResolve();
    /// The player's pieces still in the store, best first.
    void ShowKnapsack();
    /// The chosen pieces, higher grade then higher quality first.
    void ShowChosen();
    /// The materials the chosen pieces resolve into.
    void ShowHarvest();
    void ChooseEquip(const NetWork::EquipData& equip);
    void TakeBack(int itemID);
    void ClickResolve();
    void OnResolve(const NetWork::Result& result, const std::map<int, int>& harvest);
    void ClickResolveMaskClose();
    /// Puts every chosen piece back in the store.
    void ReturnChosen();
};
