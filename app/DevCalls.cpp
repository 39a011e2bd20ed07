#include "app/DevCalls.h"

#include "base/config/LaunchOptions.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "request/ProtocolMgr.h"
#include "state/DataSvc.h"

using namespace NetWork;

namespace {

void Fail(const std::string& step) { engine::Log::Error("call login: " + step + " failed"); }

// The boot screen's backdrop gives way to the scene, as the login window's entry does.
void HideBackdrop() {
    engine::World& world = engine::App::Get().GetWorld();
    for (const char* path : {"GameRoot/Canvas/Background", "GameRoot/Canvas/Logo"})
        if (engine::Node* node = world.FindPath(path)) node->SetActive(false);
}

void EnterEstate() {
    ProtocolMgr::GetItemData([](Result result) {
        if (result != Result::Success) return Fail("loading the bag");
        HideBackdrop();
        if (BuildingSys::Instance) BuildingSys::Instance->EnterScene();
    });
}

void AfterLogin(const std::string& name) {
    if (DataSvc::Instance && DataSvc::Instance->CharacterData()) return EnterEstate();
    ProtocolMgr::CreateCharacter(name, true, 0, [](bool created) { created ? EnterEstate() : Fail("creating the character"); });
}

void LogIn(const std::string& account, const std::string& password, const std::string& name, bool mayRegister) {
    ProtocolMgr::Login(LoginType::Account, account, password, [=](LoginResult result, const std::string&) {
        if (result == LoginResult::Success) return AfterLogin(name);
        if (!mayRegister) return Fail("logging in");
        const std::string code = LaunchOptions::Current().build.RegisterCode;
        ProtocolMgr::Register(RegisterType::Account, account, password, code,
                              [=](RegisterResult registered, const std::string&) {
                                  if (registered != RegisterResult::Success) return Fail("registering");
                                  LogIn(account, password, name, false);
                              });
    });
}

std::optional<std::string> Login(const std::vector<std::string>& args) {
    if (args.size() < 2) return "call login ACCOUNT PASSWORD [NAME]";
    LogIn(args[0], args[1], args.size() > 2 ? args[2] : args[0], true);
    return std::nullopt;
}

// Through the server, as the estate's own doors and tabs go.
std::optional<std::string> Enter(const std::vector<std::string>& args) {
    BuildingSys* building = BuildingSys::Instance;
    if (args.size() != 1 || !building) return "call enter DongFu|DuanZaoFang|ShangDian|ZongMen";
    const std::string& scene = args[0];
    if (scene == "DongFu") building->EnterDongfuScene();
    else if (scene == "DuanZaoFang") building->EnterDuanZaoFang();
    else if (scene == "ShangDian") building->EnterShop();
    else if (scene == "ZongMen") building->EnterZongMenScene();
    else return "no walkable scene " + scene;
    return std::nullopt;
}

}  // namespace

void AddDevCalls(engine::PlayOptions& options) {
    options.calls["login"] = Login;
    options.calls["enter"] = Enter;
}
