#pragma once
// The recipe window of the alchemy room: the player picks a recipe of one
// of the two pill kinds, chooses how many furnace batches to run against
// the materials and energy held, and starts; the server decides the yield.
#include <map>
#include <vector>

#include "net/proto/NetEnums.h"
#include "shell/window/WindowRoot.h"

struct LianDanCfg;
class ItemGroup;

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class ChooseLianDanWnd : public WindowRoot {
public:
    /// The batches a recipe without materials allows.
    static constexpr int kNoMaterialMax = 99999;
    static constexpr const char* kNoMaterialTip = "材料不足，无法炼制";
    static constexpr const char* kEmptyFurnaceTip = "丹炉空空，无法炼制";
    static constexpr const char* kNoEnergyTip = "精力不足，请休息后再来";

    engine::Button* MaskCloseButton = nullptr;
    engine::Toggle* XiuWeiToggle = nullptr;
    engine::Toggle* DuJieToggle = nullptr;
    engine::Node* DanYaoGroupContent = nullptr;  // one toggle per recipe of the page
    engine::Button* CloseButton = nullptr;
    ::ItemGroup* ItemGroup = nullptr;            // the product
    engine::Text* DanYaoNameText = nullptr;
    engine::Text* DanYaoNumTipText = nullptr;
    engine::Text* DanYaoEffectText = nullptr;
    engine::Node* ConsumeGroupObj = nullptr;     // one item cell per material
    engine::Slider* ChooseNumSlider = nullptr;   // batches
    engine::Button* ReductNumButton = nullptr;
    engine::Button* AddNumButton = nullptr;
    engine::Button* MaxNumButton = nullptr;
    engine::Button* StartLianDanButton = nullptr;
    engine::Text* ChooseNumText = nullptr;
    engine::Node* UseTimeObj = nullptr;          // the energy line
    engine::Text* UseTimeText = nullptr;

    std::vector<int> DanFangList;  // the recipes of the page shown
    int MaxNum = 0;
    const LianDanCfg* m_LianDanCfg = nullptr;

    void Start() override;

protected:
    /// Opens on the cultivation-pill page.
    void InitWnd() override;

private:
    void ShowPage(NetWork::DanYaoType type);
    void SelectRecipe(int recipeId);
    /// The batch count `v`: the slider, its text, the energy line and the materials.
    void SetNum(int v);
    void ShowConsume(int v);
    int Num() const;
    int EnergyCost(int v) const;
    bool HasEnergy(int v) const;
    bool HasMaterials(int v) const;

    void ClickMax();
    void ClickStart();
    void OnLianDan(NetWork::Result result, const std::map<int, int>& made, const LianDanCfg& recipe, int batches);
};
