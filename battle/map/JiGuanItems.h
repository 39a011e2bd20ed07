#pragma once
// Mechanisms of a battle map: a switch the player throws by stepping on it,
// which names the mechanisms it activates, and an obstacle that stays hidden
// until a switch names it.
#include <vector>

#include "engine/scene/Component.h"

class ActivateJiGuanItem : public engine::Component {
public:
    /// The ids it activates (obstacles' JiGuanID, cages' CageID).
    std::vector<int> JiGuanIDList;
    /// The switch's look before and after it is thrown (optional).
    engine::Node* OffObj = nullptr;
    engine::Node* OnObj = nullptr;
    /// Thrown at least once.
    bool Activated = false;

    void OnTriggerEnter(const engine::Contact& contact) override;
};

class ZhangAiItem : public engine::Component {
public:
    int JiGuanID = -1;

    void Start() override;
    void OnDestroy() override;

private:
    void OnActivateJiGuan(const std::vector<int>& ids);
};
