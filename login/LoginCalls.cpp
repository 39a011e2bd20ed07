/*
 * Forwards the login's platform calls to the two Tap singletons and its story call to PlotSys, and
 * keeps no state.
 */
#include "login/LoginCalls.h"

#include "login/platform/TapAntiAddictionManager.h"
#include "login/platform/TapLoginManager.h"
#include "login/plot/PlotSys.h"

namespace {

// LoginSys.cpp has a constant of the same name and value for its own call; change both together.
constexpr int kNewCharacterPlot = 100;

}  // namespace

namespace LoginCalls {

void StartPlatform() {
    TapLoginManager::Instance().Init();
    TapAntiAddictionManager::Instance().Init();
}

void SignOutPlatform() { TapLoginManager::Instance().LoginOut(); }

void CheckPlatformLogin(IdCallback logined, IdCallback failed, IdCallback succeeded) {
    TapLoginManager::Instance().CheckLoginState(std::move(logined), std::move(failed), std::move(succeeded));
}

void PlayNewCharacterStory() {
    if (PlotSys::Instance) PlotSys::Instance->PlayPlot(kNewCharacterPlot, {});
}

}  // namespace LoginCalls
