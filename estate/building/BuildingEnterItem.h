#pragma once
// A walk-in building's entrance: the player walks into its area (the "enter"
// hint shows), taps the building's picture, and after a short countdown (a
// shrinking ring) the building's function runs. One entry per visit: the
// player leaves the area and comes back to enter again. Leaving closes what
// the building opened and cancels a countdown.
#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"

class BuildingClickItem;

class BuildingEnterItem : public engine::Component {
public:
    NetWork::BuildingType BuildingType = NetWork::BuildingType::LianQiGe;
    float OpenDoorTime = 0;  // seconds from the tap to the opening
    bool IsNeedAni = true;   // show the shrinking entry ring
    engine::Node* InteractObj = nullptr;  // the "enter" hint
    engine::Node* OpenDoorObj = nullptr;  // the entry ring
    BuildingClickItem* ClickObj = nullptr;  // the building's picture, tapped to enter

    float m_OpenDoorTime = 0;  // seconds since the tap
    bool m_IsStartEnter = false;
    bool m_IsEndEnter = true;  // entered already on this visit, or not in the area

    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

    /// The pointer went onto (true) or off the building's picture.
    void SetPointerOver(bool over);
    /// A tap released on the building's picture, not over the UI.
    void OnClickBuilding();

private:
    void OnCloseBuildCharacter(NetWork::BuildingType type);
    void Open();
};
