#pragma once
// A sect building that is tapped rather than walked into (the halls, the
// bounty board): a tap released on its collider, not over a window, hands
// its type to the estate's system.
#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"

class ZongMenBuildingItem : public engine::Component {
public:
    NetWork::BuildingType BuildingType = NetWork::BuildingType::ZongMen_DaDian;

    void OnPointerUpAsButtonWorld() override;
};
