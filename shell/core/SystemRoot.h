#pragma once
// Base of every system (*Sys) and of TimerSvc: a component on the root
// object holding the services it works with. InitSys copies the services'
// static instances into the fields; each system then sets its own Instance.
#include <string_view>

#include "engine/scene/Component.h"
#include "shell/core/ServiceRefs.h"

class SystemRoot : public engine::Component, public ServiceRefs {
public:
    virtual void InitSys();

protected:
    /// Writes "Init <name>..." to the developer log.
    static void LogInit(std::string_view className);
};
