#include "tests/unit/server/e2e/GameClientBench.h"

#include "app/DevCalls.h"
#include "app/GameComponents.h"
#include "base/config/LaunchOptions.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/World.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

namespace e2e {

void GameClientBench::SetUp() {
    E2eBench::SetUp();
    EventCenter::Clear();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // The client registers with the code its build shares with the server.
    LaunchOptions launch = LaunchOptions::Current();
    launch.build.RegisterCode = registrationCode;
    LaunchOptions::Set(launch);
    ASSERT_TRUE(app->Scenes().Load("Boot"));
    app.Frames(2);
    GameRoot::IsPingTimeOut = false;
    AddDevCalls(calls);
}

bool GameClientBench::Play(const std::function<bool()>& done, double realSec) {
    return server_test::Poll(
        [&] {
            app.Frames(1);
            return done();
        },
        realSec);
}

void GameClientBench::Call(const std::string& name, std::vector<std::string> args) {
    ASSERT_FALSE(calls.calls.at(name)(args).has_value()) << name;
}

std::map<int, int> GameClientBench::HeldItems() const {
    std::map<int, int> items;
    if (const auto* held = DataSvc::Instance->GetItemDataList())
        for (const auto& [id, item] : *held)
            if (item.Num > 0) items[id] = item.Num;
    return items;
}

bool GameClientBench::LoginAgain(const std::string& account) {
    constexpr int kTries = 5;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (!Play([] { return !GameRoot::IsPingTimeOut; })) return false;
        const auto again = Await<NetWork::LoginResult, std::string>(
            [&](auto cb) { ProtocolMgr::Login(NetWork::LoginType::Account, account, kPassword, cb); });
        if (again && std::get<0>(*again) == NetWork::LoginResult::Success) {
            // A refused try's reply may have answered this one, leaving this one's reply (with the
            // character as it was) in flight; the session answers in order, so one more round trip
            // lets it land before the test changes the store.
            return Await<NetWork::Result>([](auto cb) { ProtocolMgr::GetItemData(cb); }).has_value();
        }
    }
    return false;
}

bool GameClientBench::InScene(const std::string& name) {
    return Play([&] { return app->GetWorld().SceneName() == name && bot.IsActive("GameRoot/Canvas/Base/MainWnd"); });
}

std::optional<NetWork::StayScene> GameClientBench::StaySceneAtLogin(NetManager& other, ServerProcess& server,
                                                                    const std::string& account) {
    if (!Connect(other, server)) return std::nullopt;
    NetWork::MsgLogin login;
    login.LoginType = NetWork::LoginType::Account;
    login.Account = account;
    login.Password = kPassword;
    const auto reply = Ask(other, login);
    if (!reply || !reply->CharacterData) return std::nullopt;
    return reply->CharacterData->StayScene;
}

}  // namespace e2e
