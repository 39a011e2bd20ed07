#pragma once
// A fire source of the forge. Only the fire sources the player has
// unlocked (the fire-source plot record's CurrentUnLockPosition counts
// them) take part; stepping on one lights it or puts it out, and the anvil
// counts the lit ones as the forge tier. Every visit starts with all dark.
#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"

namespace engine {
class Text;
}

class DuanZaoHuoYuanItem : public engine::Component {
public:
    static constexpr const char* kDarkText = "未激活";
    static constexpr const char* kLockedText = "尚未解锁";
    static constexpr const char* kLitText = "已激活";

    int Position = 0;  // index among the fire sources, from 0
    engine::Text* ActionText = nullptr;
    engine::Node* ActionObj = nullptr;  // the flame
    bool isAction = false;
    bool IsInit = false;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void OnUnLockPlot(NetWork::BaseResType type);
    bool Unlocked() const;
    void ShowLit();
};
