#pragma once
// A row of the forging window: one forgeable piece of the tier, the count
// chosen and its buttons. Minus, plus and max move the materials of whole
// pieces between the player's store and the choice at once, so the store
// always shows what is left after the choice.
#include "shell/item/ItemRoot.h"

struct DuanZaoEquipCfg;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DuanZaoChooseItem : public ItemRoot {
public:
    static constexpr const char* kNothingChosenTip = "尚未添加材料";

    engine::Image* EquipTypeImage = nullptr;
    engine::Text* LevelTextg = nullptr;
    engine::Button* ReductNumButton = nullptr;
    engine::Text* ChooseNumText = nullptr;
    engine::Button* AddNumButton = nullptr;
    engine::Button* MaxNumButton = nullptr;
    engine::Button* MessageButton = nullptr;

    int m_ChooseCount = 0;
    const DuanZaoEquipCfg* m_EquipCfg = nullptr;

    using ItemRoot::Init;
    /// Shows `equipCfg` at forge tier `level` with `chooseCount` pieces chosen.
    void Init(int chooseCount, const DuanZaoEquipCfg& equipCfg, int level);

    void Start() override;

private:
    void ClickReduct();
    void ClickAdd();
    void ClickMax();
    /// True (with the tip) when some material is short of one piece.
    bool ShortOfOnePiece() const;
    /// Moves `pieces` pieces (negative: back to the store) and tells the window.
    void Choose(int pieces);
    /// The count, red while some material is short of one more piece.
    void ShowCount();
};
