#pragma once
// Base of every system (*Sys) and of TimerSvc: a component on the root
// object holding the services it works with. InitSys copies the services'
// static instances into the fields; each system then sets its own Instance.
#include <string_view>

#include "engine/scene/Component.h"

class ResSvc;
class AudioSvc;
class TimerSvc;
class DataSvc;

class SystemRoot : public engine::Component {
public:
    ResSvc* resSvc = nullptr;
    AudioSvc* audioSvc = nullptr;
    TimerSvc* timerSvc = nullptr;
    DataSvc* dataSvc = nullptr;

    virtual void InitSys();

protected:
    /// Writes "Init <name>..." to the developer log.
    static void LogInit(std::string_view className);
};
