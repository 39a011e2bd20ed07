#pragma once
// The worker figure of a building: it stands at its post only while the
// building's window is open (the forge hall, the workbench, the market).
#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"

class BuildCharacterItem : public engine::Component {
public:
    engine::Node* CharacterObj = nullptr;
    NetWork::BuildingType BuildingType = NetWork::BuildingType::LianQiGe;

    void Start() override;
    void OnDestroy() override;

private:
    void OnShow(NetWork::BuildingType type);
    void OnClose(NetWork::BuildingType type);
    void Show(bool shown);
};
