#include "shell/ShellComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/scene/GameSys.h"
#include "shell/timer/TimerSvc.h"
#include "shell/ui/BackgroundScaler.h"
#include "shell/window/BanBenWnd.h"
#include "shell/window/DiaoXianWnd.h"
#include "shell/window/DynamicWnd.h"
#include "shell/window/LoadingWnd.h"

void RegisterShellComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<GameRoot>("GameRoot")
        .Field("loadingWnd", &GameRoot::loadingWnd)
        .Field("diaoXianWnd", &GameRoot::diaoXianWnd)
        .Field("dynamicWnd", &GameRoot::dynamicWnd)
        .Field("banBenWnd", &GameRoot::banBenWnd);
    r.Register<AudioSvc>("AudioSvc").Field("bgAudio", &AudioSvc::bgAudio).Field("uiAudio", &AudioSvc::uiAudio);
    r.Register<TimerSvc>("TimerSvc");
    r.Register<GameSys>("GameSys");
    r.Register<LoadingWnd>("LoadingWnd");
    r.Register<DiaoXianWnd>("DiaoXianWnd");
    r.Register<BanBenWnd>("BanBenWnd").Field("BanBenText", &BanBenWnd::BanBenText);
    r.Register<DynamicWnd>("DynamicWnd").Field("tipsAni", &DynamicWnd::tipsAni).Field("txtTips", &DynamicWnd::txtTips);
    r.Register<BackgroundScaler>("BackgroundScaler")
        .Field("BackgroundCanvas", &BackgroundScaler::BackgroundCanvas)
        .Field("isUseScale", &BackgroundScaler::isUseScale);
}
