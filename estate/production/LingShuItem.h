#pragma once
// A spirit tree of the estate: it grows through four stages on the scene's
// clock; ripe, it offers the chopping game to a player standing at it. A
// marker runs up and down a gauge; a chop while it is inside the gauge's
// critical zone takes more of the tree's life. A felled tree drops pieces
// of wood that fly to the player and starts growing again.
#include "shell/item/ItemRoot.h"

namespace engine {
class Animator;
}

class LingShuItem : public ItemRoot {
public:
    static constexpr const char* kWoodTemplate = "Prefab/BuildItem/LingMuItem";
    static constexpr float kStartTime = 25;  // a tree is ripe five seconds after the scene loads
    static constexpr float kSaplingTime = 10;
    static constexpr float kYoungTime = 20;
    static constexpr float kRipeTime = 30;
    static constexpr float kGaugeTop = 1.5f;  // the marker runs on local y from 0 to here
    static constexpr float kCooldownSec = 0.5f;
    static constexpr float kCriticalHit = -50;
    static constexpr float kPlainHit = -20;
    static constexpr int kFewestPieces = 5;
    static constexpr int kMostPieces = 11;
    static constexpr double kWinDelayMs = 100;
    enum Stage { kFelled = 0, kSapling = 1, kYoung = 2, kRipe = 3 };

    engine::Animator* Ani = nullptr;          // its int "JieDuan" mirrors the stage
    engine::Node* GameObj = nullptr;          // the chopping game over the tree
    engine::Node* CriticalAreaObj = nullptr;  // on the gauge, 1 unit high before its y scale
    engine::Node* MoveObj = nullptr;          // the marker, a sibling of the zone
    engine::Node* HpObj = nullptr;            // the life bar, scaled on x
    bool IsChengShu = false;                  // ripe
    float ProductTime = 0;
    int JieDuan = kYoung;
    float MoveSpeed = 1.5f;  // gauge units a second
    bool IsGameActice = false;
    bool IsUp = true;      // the marker's direction
    float KanShuTime = 0;  // cooldown left, seconds
    bool IsCanKanShu = true;
    float MaxHp = 100;
    float CurrentHp = 100;

    void Init() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;
    /// One chop; false while the last one cools down.
    bool KanShuHandle();

private:
    void Grow(float dt);
    void RunGame(float dt);
    void SetJieDuan(int stage);
    void PlaceCriticalArea();
    bool MarkerInCriticalArea() const;
    void ShowGame(bool shown);
    void SetHpBar();
    void Win();
};
