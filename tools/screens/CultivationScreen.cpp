#include "tools/screens/CultivationScreen.h"

#include <stdexcept>
#include <string>

#include "cultivation/XiuXingSys.h"
#include "tools/screens/EstateScreen.h"

namespace {

void Click(ScreenStage& stage, const std::string& path) {
    stage.bot.Frames(1);  // a window opened this frame starts before its buttons listen
    if (!stage.bot.Click(path)) throw std::runtime_error("screen: cannot tap " + path);
}

// Over the estate, as the cultivation hall opens it.
void OpenOverTheEstate(ScreenStage& stage) {
    StageEstate(stage, NetWork::StayScene::DongFu);
    XiuXingSys::Instance->SetXiuXingWndStage(true);
}

}  // namespace

void StageCharacterMessage(ScreenStage& stage) { OpenOverTheEstate(stage); }

void StageCharacterEquip(ScreenStage& stage) {
    OpenOverTheEstate(stage);
    Click(stage, "CharacterMessageWnd.EquipToggle");
}

void StageCharacterFaBao(ScreenStage& stage) {
    OpenOverTheEstate(stage);
    Click(stage, "CharacterMessageWnd.FaBaoToggle");
}
