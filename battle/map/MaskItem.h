#pragma once
// A fog tile of a battle map: it clears for good where the player walks, a
// casting monster stands or a bullet flies.
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

class MaskItem : public engine::Component {
public:
    static constexpr const char* kBulletTag = "Bullet";

    engine::SpriteRenderer* Image = nullptr;
    bool m_Shown = true;

    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerStay(const engine::Contact& contact, float dt) override;

private:
    bool ClearedBy(const engine::Contact& contact, bool entering) const;
    void Hide();
};
