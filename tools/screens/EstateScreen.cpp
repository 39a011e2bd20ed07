#include "tools/screens/EstateScreen.h"

#include <stdexcept>

#include "base/events/EventCenter.h"
#include "engine/scene/Node.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "state/DataSvc.h"

namespace {

// Game seconds the load may take, and the real seconds its file may be read in.
constexpr double kLoadGameSec = 10;
constexpr double kLoadRealSec = 30;

}  // namespace

void StageEstate(ScreenStage& stage, NetWork::StayScene stay) {
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);
    DataSvc::Instance->CharacterData()->StayScene = stay;  // as the login's character record says
    BuildingSys& estate = stage.On<BuildingSys>("GameRoot");
    estate.EnterScene();
    const bool arrived = stage.bot.Until([&] { return estate.GetPlayer() != nullptr; }, kLoadGameSec, kLoadRealSec);
    if (!arrived) throw std::runtime_error("screen: the walker never arrived");
}

void StageForgeHallDoor(ScreenStage& stage) {
    StageEstate(stage, NetWork::StayScene::DongFu);
    BuildingSys& estate = *BuildingSys::Instance;
    estate.GetPlayer()->SetWorldPosition({6, 2.1f, 0});
    estate.SetMoveDir({0, -1});  // a step brings the camera along
    stage.bot.Frames(1);
    estate.SetMoveDir({});
    stage.bot.Frames(2);  // the step reports the door
    EventCenter::Broadcast(EventSysType::ShowBuildCharacter, NetWork::BuildingType::LianQiGe);
}
