#include "shell/core/SystemRoot.h"

#include <string>

#include "engine/core/Log.h"
#include "shell/audio/AudioSvc.h"
#include "shell/timer/TimerSvc.h"

void SystemRoot::InitSys() {
    audioSvc = AudioSvc::Instance;
    timerSvc = TimerSvc::Instance;
}

void SystemRoot::LogInit(std::string_view className) {
    engine::Log::Info("Init " + std::string(className) + "...");
}
