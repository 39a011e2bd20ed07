/*
 * Takes the boot scene to the login window or the creation window through LoginSys, then fills
 * them in by taps and typing through the bot.
 */
#include "tools/screens/LoginScreen.h"

#include <stdexcept>

#include "engine/app/App.h"
#include "engine/platform/DeviceSettings.h"
#include "login/CreateCharacterWnd.h"
#include "login/LoginSys.h"

namespace {

// The frame after the tap lets the window react before the next step.
void Press(ScreenStage& stage, const std::string& path) {
    if (!stage.bot.Click(path)) throw std::runtime_error("screen: cannot press " + path);
    stage.bot.Frames(1);
}

}  // namespace

void StageLogin(ScreenStage& stage, bool account) {
    // Set before the window is opened, so that it comes up with the agreement already given.
    engine::App::Get().Settings().SetInt("AgreeYinSi", 1);
    LoginSys::Instance->SetLoginWndStage(true);  // opened again, as on a later start
    stage.bot.Frames(1);
    if (!account) return;
    Press(stage, "LoginWnd.AccountButton");
    stage.bot.Type("LoginWnd.iptAcct", "qingyun01");
    stage.bot.Type("LoginWnd.iptPass", "lotus-pond-7");
}

void StageCreateCharacter(ScreenStage& stage) {
    LoginSys::Instance->SetLoginWndStage(false);
    LoginSys::Instance->createCharacterWnd->SetWndState(true);
    stage.bot.Frames(1);
    Press(stage, "CreateCharacterWnd.GirlToggle");
    Press(stage, "CreateCharacterWnd.NextLiHuiButton");
    stage.bot.Type("CreateCharacterWnd.NameInPutField", "青云子");
}
