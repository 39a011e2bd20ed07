#pragma once
// The forge's anvil. Its flames mirror the lit fire sources; their number
// is the forge tier of the forging window it opens when the player steps
// on it. After a successful forging it plays the forging for five seconds
// (ignoring the player meanwhile) and then shows the pieces made.
#include <map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

class TieZhanItem : public engine::Component {
public:
    static constexpr const char* kNoFireTip = "当前没有启动任何火源";
    static constexpr double kForgingMs = 5000;

    engine::Animator* ani = nullptr;         // bools "Run" and "StartDuanZao"
    std::vector<engine::Node*> HuoYuanItem;  // the flames, by fire-source position
    int m_ActionCount = 0;                   // fire sources burning
    bool canOpen = true;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void OnActionHuoYuan(int position);
    void OnDuanZaoSuccess(const std::map<int, int>& forged);
    void ShowForged(const std::map<int, int>& forged);
};
