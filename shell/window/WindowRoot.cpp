#include "shell/window/WindowRoot.h"

#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "shell/timer/TimerSvc.h"
#include "state/DataSvc.h"

void WindowRoot::SetWndState(bool isActive) {
    if (node().ActiveSelf() != isActive) node().SetActive(isActive);
    if (isActive) {
        isOpenWnd = true;
        InitWnd();
    } else {
        isOpenWnd = false;
        ClearWnd();
    }
}

void WindowRoot::InitWnd() {
    resSvc = ResSvc::Instance;
    audioSvc = AudioSvc::Instance;
    timerSvc = TimerSvc::Instance;
    dataSvc = DataSvc::Instance;
}

void WindowRoot::ClearWnd() {
    resSvc = nullptr;
    audioSvc = nullptr;
    timerSvc = nullptr;
    dataSvc = nullptr;
}
