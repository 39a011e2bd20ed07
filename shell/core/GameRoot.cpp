/*
 * Starts the shell, ties its layers together and ends it. Start publishes Instance, hides the
 * windows, sets up the network and then has Init bring up the services before the systems; Update
 * runs the network and keeps the disconnect window in step with it; OnDestroy takes it all down.
 * The window helpers go through Instance and do nothing while it or their window is null, so other
 * layers can hold them as plain callbacks.
 */
#include "shell/core/GameRoot.h"

#include "base/config/LaunchOptions.h"
#include "base/core/Constants.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "shell/scene/GameSys.h"
#include "shell/timer/TimerSvc.h"
#include "shell/window/BanBenWnd.h"
#include "shell/window/DiaoXianWnd.h"
#include "shell/window/DynamicWnd.h"
#include "shell/window/GetItemWnd.h"
#include "shell/window/LoadingWnd.h"
#include "shell/window/MakeSureWnd.h"
#include "state/DataSvc.h"

void GameRoot::SetDiaoXianWndStage(bool isAction) {
    if (Instance && Instance->diaoXianWnd) Instance->diaoXianWnd->SetWndState(isAction);
}

void GameRoot::BanBenTip(const std::string& banben) {
    if (!Instance || !Instance->banBenWnd) return;
    Instance->banBenWnd->SetWndState(true);
    Instance->banBenWnd->SetTip(banben);
}

void GameRoot::ShowAwart(const std::map<int, int>& items) {
    if (!Instance || !Instance->getItemWnd) return;
    Instance->getItemWnd->SetWndState(true);
    Instance->getItemWnd->Init(items);
}

void GameRoot::SetMakeSureWndStage(const std::string& tip, std::function<void()> action, bool isActive) {
    if (!Instance || !Instance->makeSureWnd) return;
    Instance->makeSureWnd->SetWndState(isActive);
    // When isActive is false the window is only hidden; tip and action are ignored, and an earlier
    // action is not replaced.
    if (isActive) Instance->makeSureWnd->Init(tip, std::move(action));
}

void GameRoot::AddTips(const std::string& tips) {
    if (Instance && Instance->dynamicWnd) Instance->dynamicWnd->AddTips(tips);
}

void GameRoot::AddLogError(const std::string& function, const std::string& condition) {
    if (!DataSvc::Instance) {
        // Without DataSvc the entry goes to the engine log, so a report made before the data layer
        // exists is not lost.
        engine::Log::Error("no DataSvc for the error log: " + function + " " + condition);
        return;
    }
    DataSvc::Instance->AddLogErrorData({engine::App::Get().GetClock().LocalNow(), function, condition});
    // The error-log button shows from the first entry on: the main window registers for that.
}

void GameRoot::Start() {
    Instance = this;
    engine::App::Get().GetWorld().KeepAcrossLoads(node());
    engine::Log::Info("Game Start...");
    HideWindows();
    // Must follow HideWindows, which would switch this window off again if it sits in one of the
    // canvas groups.
    if (dynamicWnd) dynamicWnd->SetWndState(true);
    Constants::BanBen = engine::App::Get().Identity().version;
    const LaunchOptions& launch = LaunchOptions::Current();
    NetManager& net = NetManager::Instance();
    net.Configure(launch.build.PublicKey, launch.build.Salt, launch.build.IV);
    // The keys and the callbacks are in place before Connect, so nothing the connection triggers
    // can find them unset.
    ConnectLayers(net);
    // With no server for this package the connect is skipped, but the network check and Init still
    // run.
    if (const auto server = launch.ServerFor(engine::App::Get().Identity().packageId)) net.Connect(server->host, server->port);
    StartRoutine(net.CheckNet());
    Init();
}

void GameRoot::HideWindows() {
    engine::Node* canvas = node().FindChild("Canvas");
    if (!canvas) return;
    // Window groups sit under the canvas; the windows one level further down.
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
        engine::Node* group = canvas->Child(i);
        for (size_t j = 0; j < group->ChildCount(); ++j) group->Child(j)->SetActive(false);
    }
}

void GameRoot::ConnectLayers(NetManager& net) {
    net.SetVersionNotice(&GameRoot::BanBenTip);
    net.SetTokenLogin(&ProtocolMgr::ReLogin);
    ProtocolMgr::SetErrorLog(&GameRoot::AddLogError);
}

namespace {

// The component of kind T on the root object; a root scene without it is
// broken content, said once in the log.
template <class T>
T* OnRoot(engine::Node& root, const char* name) {
    T* found = root.Get<T>();
    if (!found) engine::Log::Error(std::string("GameRoot: the root object has no ") + name);
    return found;
}

}  // namespace

void GameRoot::Init() {
    engine::Node& root = node();
    if (auto* res = OnRoot<ResSvc>(root, "ResSvc")) {
        // The loading view is handed over before InitSvc, so it is there for whatever that call
        // loads. The lambdas read loadingWnd when they are called, not now, and accept null.
        res->SetLoadingView({[this](bool shown) { if (loadingWnd) loadingWnd->SetWndState(shown); },
                             [this](float progress) { if (loadingWnd) loadingWnd->SetProgress(progress); }});
        res->InitSvc();
    }
    if (auto* audio = OnRoot<AudioSvc>(root, "AudioSvc")) audio->InitSvc();
    if (auto* data = OnRoot<DataSvc>(root, "DataSvc")) {
        data->SetPeiFangRequest(&ProtocolMgr::GetPeiFang);
        data->SetTipSink(&GameRoot::AddTips);
        data->InitSvc();
    }
    if (auto* timer = OnRoot<TimerSvc>(root, "TimerSvc")) timer->InitSvc();
    // The result is dropped: this call only logs an error when GameSys is missing.
    OnRoot<GameSys>(root, "GameSys");
    // Every system on the root, the subsystems' included, in the order the root lists them.
    for (const auto& component : root.Components())
        if (auto* system = dynamic_cast<SystemRoot*>(component.get()); system && !dynamic_cast<TimerSvc*>(system))
            system->InitSys();
    if (OnStarted) OnStarted();
}

void GameRoot::Update(float) {
    NetManager::Instance().Update();
    if (!diaoXianWnd) return;
    bool shown = diaoXianWnd->node().ActiveSelf();
    bool lost = IsPingTimeOut.load();
    // Acts only when the window and the flag disagree. With lost true and the window hidden it is
    // shown; on the next frame both are true and neither branch runs, so SetWndState is not
    // repeated each frame.
    if (lost && !shown) SetDiaoXianWndStage(true);
    else if (!lost && shown) SetDiaoXianWndStage(false);
}

void GameRoot::OnDestroy() {
    // Cleared before OnEnded, so window helpers called from there return at once instead of
    // reaching into a root being destroyed. The test leaves a newer root's Instance alone.
    if (Instance == this) Instance = nullptr;
    if (OnEnded) OnEnded();
    NetManager::Instance().Shutdown();  // its workers read the app's clock: they end before the app does
    if (engine::App::HasCurrent()) engine::App::Get().RequestQuit();
}
