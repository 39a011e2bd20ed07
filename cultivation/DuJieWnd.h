#pragma once
// The tribulation window: the realm about to be passed, the tribulation
// pills of the realm to put in (each raising the shown chance, up to the
// level's allowance), and the attempt. The chance is shown only: the
// server decides the outcome. Pills put in leave the inventory at once and
// come back only when the player returns without attempting.
#include <map>
#include <vector>

#include "net/proto/Records.h"
#include "shell/window/WindowRoot.h"

struct ItemCfg;
struct XiuLianCfg;

namespace engine {
class Button;
class Text;
}  // namespace engine

class DuJieWnd : public WindowRoot {
public:
    static constexpr const char* kNoPillTip = "没有更多丹药了";
    static constexpr const char* kFullTip = "吃不下了，不能再多了";
    static constexpr const char* kFailedTip = "渡劫失败";
    static constexpr const char* kSuccessTip = "渡劫成功！！！";

    engine::Node* MessageGroupObj = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Button* DuJieButton = nullptr;
    engine::Node* DanYaoGroupObj = nullptr;  // one prepared child per pill kind shown
    engine::Text* DuJieProbabilityText = nullptr;
    engine::Button* ReturnButton = nullptr;
    engine::Text* UseDanYaoNumText = nullptr;

    /// Pill item id → pills put in.
    std::map<int, int> tuPoDanList;
    /// The pill kinds shown, child i showing kind i.
    std::vector<const ItemCfg*> m_ItemCfgs;

    void Start() override;

protected:
    void InitWnd() override;

private:
    void Redraw();
    void ShowPillKind(engine::Node& child, const ItemCfg& item);
    int PillsPutIn() const;
    /// The chance shown, in percent.
    float Chance(const XiuLianCfg& lv) const;

    void ClickPutIn(size_t kind);
    void ClickReturn();
    void ClickDuJie();
    void OnDuJie(NetWork::DuJieResult result);
    /// The level gained: points, energy and the recipes it grants.
    void Ascend(NetWork::CharacterData& character, const XiuLianCfg& lv);
};
