#pragma once
// A pick-up on the battle map: a dropped item that flies to the player once
// touched and adds itself to the battle's collected items.
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class Image;
class SpriteRenderer;
}
class BattlerMgr;

class BattleAwardItem : public engine::Component {
public:
    static constexpr float kDelaySec = 0.3f;  // before it starts flying
    static constexpr float kPull = 20;        // fraction of the gap closed per second
    static constexpr float kCaught = 0.15f;

    engine::SpriteRenderer* IconImage = nullptr;
    engine::SpriteRenderer* QualityFx = nullptr;

    void Init(int itemID, BattlerMgr& battlerMgr);
    int ItemID() const { return m_ItemID; }

    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    int m_ItemID = -1;
    BattlerMgr* m_BattlerMgr = nullptr;
    engine::NodeRef m_Player;
    float m_Elapsed = 0;
};
