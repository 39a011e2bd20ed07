#pragma once
// A row of the pill window: one cultivation pill held, what it adds, and
// the button that eats it. Eating adds the pill's satiety at once (taken
// back when the server refuses the request) and, on success, its points;
// the points pass at most one sub-level per pill, never the top sub-level
// of a major realm, which only the tribulation passes.
#include "net/proto/NetEnums.h"
#include "shell/item/ItemRoot.h"

class ItemGroup;
struct UseDanYaoCfg;
struct XiuLianCfg;

namespace engine {
class Button;
class Text;
}  // namespace engine

class DanYaoItem : public ItemRoot {
public:
    static constexpr const char* kDuJieSoonTip = "渡劫在即，无需精进修为";
    static constexpr const char* kTooFullTip = "丹药吃太多了，休息下吧";

    ::ItemGroup* ItemGroup = nullptr;
    engine::Text* ItemNameText = nullptr;
    engine::Text* AddXiuWeiZhiText = nullptr;
    engine::Button* UseButton = nullptr;

    int m_ItemID = 0;

    using ItemRoot::Init;
    /// Shows the pill `itemID` with the count held.
    void Init(int itemID);

    void Start() override;

private:
    void ClickUse();
    void OnUsed(NetWork::Result result, const UseDanYaoCfg& pill, const XiuLianCfg& lv);
};
