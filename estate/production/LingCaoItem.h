#pragma once
// One spirit herb of a field: it grows through its stages on the scene's
// clock and is picked when the player walks onto it ripe, unless the player
// already carries as many herbs as can be carried.
#include "shell/item/ItemRoot.h"

namespace engine {
class Animator;
}

class LingCaoItem : public ItemRoot {
public:
    static constexpr float kStartTime = 22;  // a new plant is ripe three seconds after planting
    static constexpr float kGrowingTime = 10;
    static constexpr float kRipeTime = 25;
    enum Stage { kPicked = 0, kGrowing = 1, kRipe = 2 };

    engine::Node* LingCaoImage = nullptr;
    engine::Animator* Ani = nullptr;  // its int "JieDuan" mirrors the stage
    bool IsChengShu = false;          // ripe
    float ProductTime = 0;
    int LingCaoJieDuan = kGrowing;

    void Init() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void SetJieDuan(int stage);
};
