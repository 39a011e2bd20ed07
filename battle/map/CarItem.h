#pragma once
// The escort cart: rolls along its waypoints only while the player walks
// beside it (inside its trigger area); reaching the last one wins the battle.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class CarItem : public engine::Component {
public:
    static constexpr float kReachDistance = 0.1f;

    std::vector<engine::Node*> CardPath;
    float MoveSpeed = 5;  // world units per second
    bool IsAction = true;

    size_t m_Index = 0;  // the waypoint it heads for
    bool m_Arrived = false;

    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    bool m_PlayerInside = false;
};
