// The way in: the client's start to the login window's first frame, and a
// returning player's press of the login button to the estate's first frame
// against a real lumt-server on loopback (its password hash included).
//
// "StartToLoginWindow" times a whole client start on a headless 1080 x 1920
// surface: the app, the boot scene with every window, the 43 tables, the
// services and systems, up to the end of the first frame that shows the
// login window, rendering included.
// "LoginToEstate" registers an account with a character once; each
// iteration then starts a fresh client on the server (not timed), waits for
// its key exchange, fills the account panel as the device remembers it, and
// times from the press of "btnEnter" to the end of the first frame showing
// the estate with its main window: the login round trip with the server's
// Argon2id check, the post-login loads, the scene load. Real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/config/BuildSettings.h"
#include "base/config/LaunchOptions.h"
#include "bench/GameBoot.h"
#include "engine/automation/Automation.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "login/LoginSys.h"
#include "login/LoginWnd.h"
#include "request/ProtocolMgr.h"
#include "tests/unit/server/e2e/ServerProcess.h"

namespace {

constexpr double kWaitSec = 20;
constexpr const char* kAccount = "bench-returning";
constexpr const char* kPassword = "lotus-pond-7";

/// The build settings the client and the server share, with the server at `port`.
void UseServer(int port) {
    LaunchOptions launch = LaunchOptions::Current();
    std::string error;
    if (auto build = BuildSettings::Read(LUMT_BUILD_SETTINGS, error)) launch.build = *build;
    launch.serverOverride = ServerAddress{"127.0.0.1", static_cast<uint16_t>(port)};
    LaunchOptions::Set(launch);
}

/// Runs whole frames until `done` holds or kWaitSec of real time pass.
bool FramesUntil(engine::App& app, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSec);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool LoginShown() {
    return LoginSys::Instance && LoginSys::Instance->loginWnd && LoginSys::Instance->loginWnd->isOpenWnd;
}

void BM_StartToLoginWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto app = bench::BootGame({1080, 1920});
        while (!LoginShown()) app->Frame();
        app->Frame();  // the first frame that shows it
        state.PauseTiming();
        app->Shutdown();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

bool InEstate(engine::App& app) {
    engine::Automation bot(app);
    return app.GetWorld().SceneName() == "DongFu_ZaYi" && bot.IsActive("GameRoot/Canvas/Base/MainWnd");
}

/// A client connected to the server and past its key exchange.
std::unique_ptr<engine::App> ConnectedClient() {
    auto app = bench::BootGame({1080, 1920});
    if (!FramesUntil(*app, [] { return !GameRoot::IsPingTimeOut.load(); })) return nullptr;
    return app;
}

/// The account with a character, made through the requests the windows send.
bool MakeAccount() {
    auto app = ConnectedClient();
    if (!app) return false;
    bool done = false;
    ProtocolMgr::Register(NetWork::RegisterType::Account, kAccount, kPassword,
                          LaunchOptions::Current().build.RegisterCode,
                          [&](NetWork::RegisterResult, const std::string&) {
                              ProtocolMgr::CreateCharacter("试剑人", true, 0, [&](bool) { done = true; });
                          });
    const bool made = FramesUntil(*app, [&] { return done; });
    app->Shutdown();
    return made;
}

void BM_LoginToEstate(benchmark::State& state) {
    e2e::ServerProcess server;
    if (!server.Start()) return state.SkipWithError("the server did not start");
    UseServer(server.Port());
    if (!MakeAccount()) return state.SkipWithError("the account was not made");
    for (auto _ : state) {
        state.PauseTiming();
        auto app = ConnectedClient();
        if (!app) return state.SkipWithError("no connection");
        engine::Automation bot(*app);
        app->Settings().SetInt("AgreeYinSi", 1);
        LoginSys::Instance->EnterLogin();
        bot.Click("LoginWnd.AccountButton");
        app->Frame();
        LoginSys::Instance->loginWnd->iptAcct->SetText(kAccount);
        LoginSys::Instance->loginWnd->iptPass->SetText(kPassword);
        state.ResumeTiming();
        bot.Click("LoginWnd.btnEnter");
        if (!FramesUntil(*app, [&] { return InEstate(*app); })) return state.SkipWithError("never in the estate");
        app->Frame();  // the first frame that shows it
        state.PauseTiming();
        app->Shutdown();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginToEstate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
