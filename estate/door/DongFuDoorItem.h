#pragma once
// The door of the forge back to the estate: standing in it for two seconds,
// while no forged piece is on show, walks the player home; its ring fills
// meanwhile and empties when the player steps out.
#include <map>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class DongFuDoorItem : public engine::Component {
public:
    static constexpr float kEnterSec = 2;

    engine::Image* JinDu_Image = nullptr;
    bool IsConsumeItem = false;  // counting down
    float m_EnterTime = 0;
    bool canOpen = true;

    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void OnDuanZaoSuccess(const std::map<int, int>&) { canOpen = false; }
    void OnDuanZaoOver() { canOpen = true; }
    void SetRing(float fill);
};
