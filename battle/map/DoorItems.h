#pragma once
// The doors of a battle map. Both open when the player stands in them for
// five seconds while their fill grows; stepping out empties it. The exit
// door then ends the battle; a dungeon entrance opens the dungeon window.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class StandDoorItem : public engine::Component {
public:
    static constexpr float kStandSec = 5;

    engine::Image* JinDu_Image = nullptr;
    bool m_PlayerInside = false;
    float m_EnterTime = 0;  // seconds stood

    void Start() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

protected:
    /// The player has stood the full time; called every frame while that
    /// holds, so an override stops the count or resets it.
    virtual void Open() = 0;
    /// Empties the count and the fill.
    void Reset();

private:
    void SetFill(float fill);
};

class BattleDoorItem : public StandDoorItem {
protected:
    void Open() override;
};

class FuBenDoorItem : public StandDoorItem {
public:
    /// Opens the dungeon window for a dungeon id; set by the dungeon system.
    static inline std::function<void(const std::string&)> OpenFuBenWnd;

    std::string FuBenID;

protected:
    void Open() override;
};
