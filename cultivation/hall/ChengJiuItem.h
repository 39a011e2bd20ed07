#pragma once
// A row of the sect hall's achievements: the step of one chain the player
// stands at, its two rewards and the button that collects them once the
// step's counter is reached. Collecting moves the chain on by one step in
// the store and tells the hall, which redraws the row at the next step.
#include "net/proto/NetEnums.h"
#include "shell/item/ItemRoot.h"

struct ChengJiuCfg;
class ItemGroup;

namespace engine {
class Button;
class Text;
}  // namespace engine

class ChengJiuItem : public ItemRoot {
public:
    static constexpr const char* kGetFailedTip = "领取奖励失败了";

    engine::Text* TipText = nullptr;
    ::ItemGroup* ItemGroup1 = nullptr;
    ::ItemGroup* ItemGroup2 = nullptr;
    engine::Button* GetButton = nullptr;
    engine::Node* GetButtonMaskObj = nullptr;  // shown while the step cannot be collected
    engine::Text* IntroductText = nullptr;

    /// The step can be collected now; false from the request until the row is redrawn.
    bool IsCanGet = true;
    const ::ChengJiuCfg* ChengJiuCfg = nullptr;

    using ItemRoot::Init;
    void Init(const ::ChengJiuCfg& cfg, bool canGet);

    void Start() override;

private:
    void ClickGet();
    void OnGet(NetWork::Result result, const ::ChengJiuCfg& cfg);
};
