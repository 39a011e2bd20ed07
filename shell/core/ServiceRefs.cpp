/*
 * Copies the four services' static Instance pointers as they stand at the moment of the call, so a
 * service that starts later is not seen until TakeServices runs again.
 */
#include "shell/core/ServiceRefs.h"

#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "shell/timer/TimerSvc.h"
#include "state/DataSvc.h"

void ServiceRefs::TakeServices() {
    resSvc = ResSvc::Instance;
    audioSvc = AudioSvc::Instance;
    timerSvc = TimerSvc::Instance;
    dataSvc = DataSvc::Instance;
}

void ServiceRefs::DropServices() {
    resSvc = nullptr;
    audioSvc = nullptr;
    timerSvc = nullptr;
    dataSvc = nullptr;
}
