#pragma once
// An ore vein of a battle map: the player mines it by standing in it for
// three seconds in all (stepping away keeps the time mined), then the server
// says what it drops. A drop scatters pick-ups and the vein goes; no drop
// leaves it, full, to be asked again.
#include <map>

#include "engine/scene/Component.h"

namespace engine {
class Slider;
class SpriteRenderer;
}  // namespace engine
class BattlerMgr;
struct MapResourceCfg;

class KuangShiItem : public engine::Component {
public:
    static constexpr const char* kNoDropLog = "矿石没有掉落物品";
    static constexpr const char* kNoDropTip = "没有掉落物品";
    static constexpr float kScatter = 0.5f;  // pick-ups land within this of the vein, on each axis

    /// The vein's place among the map's ore spots: the key of its row.
    int GroupID = 0;
    engine::SpriteRenderer* Image = nullptr;
    /// Mining progress, shown while mining.
    engine::Slider* HpSlider = nullptr;

    bool m_IsCaiJi = false;
    float m_CaiJiTime = 3;  // seconds of mining
    float m_Elapsed = 0;

    /// Takes its row of the map's ore group; a missing row leaves it idle.
    void Init(int mapResourceID, BattlerMgr& battle);

    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void AskDrop();
    void OnDrop(const std::map<int, int>& items);
    // The reply goes to the vein that asked last, if it is still there.
    static void OnDropReply(const std::map<int, int>& items);

    BattlerMgr* m_Battle = nullptr;
    const MapResourceCfg* m_Row = nullptr;
};
