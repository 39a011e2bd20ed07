#include "shell/core/SystemRoot.h"

#include <string>

#include "engine/core/Log.h"
#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "shell/timer/TimerSvc.h"
#include "state/DataSvc.h"

void SystemRoot::InitSys() {
    resSvc = ResSvc::Instance;
    audioSvc = AudioSvc::Instance;
    timerSvc = TimerSvc::Instance;
    dataSvc = DataSvc::Instance;
}

void SystemRoot::LogInit(std::string_view className) {
    engine::Log::Info("Init " + std::string(className) + "...");
}
