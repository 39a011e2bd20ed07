/*
 * Gives play scripts four calls that drive login, scene changes, battles and realm levels without
 * the windows. AddDevCalls puts the handlers into the options by name. A handler checks its
 * arguments and returns a usage or error text, or nothing once the step has been started. What
 * happens later runs in ProtocolMgr callbacks, so a refusal by the server reaches the log and not
 * the handler's return value. The handlers keep no state of their own: they work on the Instance
 * singletons, which have to exist by the time a script makes its call.
 */
#include "app/DevCalls.h"

#include <set>

#include "base/config/LaunchOptions.h"
#include "battle/flow/BattleSys.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "login/LoginSys.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace NetWork;

namespace {

// Used from callbacks, where the handler has already returned and the log is the way left to
// report.
void Fail(const std::string& step) { engine::Log::Error("call: " + step + " failed"); }

// The login's own way in: what the store lacks, then the estate (no story: scripts go on at once).
void EnterEstate() {
    if (LoginSys::Instance) LoginSys::Instance->LoginSuccessHandle(false);
}

// A character already in the store means the account has one, so creation is skipped.
void AfterLogin(const std::string& name) {
    if (DataSvc::Instance && DataSvc::Instance->CharacterData()) return EnterEstate();
    ProtocolMgr::CreateCharacter(name, true, 0,
                                 [](bool created) { created ? EnterEstate() : Fail("creating the character"); });
}

// Tries the login first and registers when it fails, whatever the reason. For a new account the
// path is login, register, login again.
void LogIn(const std::string& account, const std::string& password, const std::string& name, bool mayRegister) {
    ProtocolMgr::Login(LoginType::Account, account, password, [=](LoginResult result, const std::string&) {
        // Captures by value, since the callback can run after the script's argument strings are
        // gone.
        if (result == LoginResult::Success) return AfterLogin(name);
        if (!mayRegister) return Fail("logging in");
        const std::string code = LaunchOptions::Current().build.RegisterCode;
        ProtocolMgr::Register(RegisterType::Account, account, password, code,
                              [=](RegisterResult registered, const std::string&) {
                                  if (registered != RegisterResult::Success) return Fail("registering");
                                  // Passing false lets the second login fail for good, so there is
                                  // at most one registration per call.
                                  LogIn(account, password, name, false);
                              });
    });
}

std::optional<std::string> Login(const std::vector<std::string>& args) {
    if (args.size() < 2) return "call login ACCOUNT PASSWORD [NAME]";
    // Without a third argument the account name doubles as the character name.
    LogIn(args[0], args[1], args.size() > 2 ? args[2] : args[0], true);
    return std::nullopt;
}

// Through the server, as the estate's own doors and tabs go.
std::optional<std::string> Enter(const std::vector<std::string>& args) {
    BuildingSys* building = BuildingSys::Instance;
    if (args.size() != 1 || !building) return "call enter DongFu|DuanZaoFang|ShangDian|ZongMen";
    const std::string& scene = args[0];
    if (scene == "DongFu")
        building->EnterDongfuScene();
    else if (scene == "DuanZaoFang")
        building->EnterDuanZaoFang();
    else if (scene == "ShangDian")
        building->EnterShop();
    else if (scene == "ZongMen")
        building->EnterZongMenScene();
    else
        return "no walkable scene " + scene;
    return std::nullopt;
}

// The loadout of a dungeon difficulty: its first plan, or while that is
// empty what the character holds (a piece per slot, the treasures the
// difficulty allows).
FangAnItem DungeonPlan(const FuBenCfg& dungeon) {
    // Battle checks this instance before it sends the request that leads here.
    DataSvc& store = *DataSvc::Instance;
    const FangAnItem* plan = store.GetFuBenFangAnItem(dungeon.ID, dungeon.HardLevel, 0);
    // A plan with just equipment or just treasures still counts as filled.
    if (plan && !(plan->FangAnByEquip.empty() && plan->FangAnByFaBaoDic.empty())) return *plan;
    FangAnItem gear;
    std::set<int> slots;
    // The map is walked in index order and insert().second is true for the first piece of a slot.
    // With pieces 3 and 7 in the same slot, 3 is taken and 7 skipped. Absent store data acts as an
    // empty map.
    for (const auto& [index, piece] : store.equipDataDic().value_or(std::map<int, EquipData>{}))
        if (const ItemCfg* item = ResSvc::Instance->GetItemCfg(piece.ItemID))
            if (slots.insert(ResSvc::Instance->GetEquipCfg(item->PropType).EquipSlot).second)
                gear.FangAnByEquip.push_back(index);
    int worn = 0;
    // The value stored is the position, counted from 1. With FaBaoCount 2 and treasures 4, 9 and
    // 12, the result is 4 at position 1 and 9 at position 2.
    for (const auto& [index, treasure] : store.fabaoDataDic().value_or(std::map<int, FaBaoData>{}))
        if (worn < dungeon.FaBaoCount) gear.FangAnByFaBaoDic[index] = ++worn;
    return gear;
}

void Challenge(int mapID, Result result, const FangAnItem& plan) {
    if (result != Result::Success)
        return engine::Log::Error("call battle: the server refused map " + std::to_string(mapID));
    BattleSys::Instance->StartBattle(mapID, plan);
}

// Into a battle the way its window goes: the server opens it, then it starts.
std::optional<std::string> Battle(const std::vector<std::string>& args) {
    const ResSvc* tables = ResSvc::Instance;
    if (args.size() != 1 || !BattleSys::Instance || !tables || !DataSvc::Instance) return "call battle MAPID";
    // Text that is no number becomes 0 and is looked up like any other ID.
    const int mapID = std::atoi(args[0].c_str());
    const MapCfg* map = tables->MapCfg.Find(mapID);
    if (!map) return "no map " + args[0];
    if (map->MapType == static_cast<int>(MapType::FuBen)) {
        const FuBenCfg* dungeon = tables->GetFuBenCfg(mapID);
        if (!dungeon) return "map " + args[0] + " is no dungeon difficulty";
        // Copied so that the callbacks hold the row itself and not a pointer into the table.
        const FuBenCfg row = *dungeon;
        // The dungeon data must arrive before the challenge is sent, and the plan is read from the
        // store when the challenge is answered.
        ProtocolMgr::GetFuBenData(row.ID, [row, mapID](Result loaded) {
            if (loaded != Result::Success) return Fail("loading the dungeon");
            ProtocolMgr::ChallengeFuBen(row.ID, row.HardLevel,
                                        [row, mapID](Result r) { Challenge(mapID, r, DungeonPlan(row)); });
        });
    } else if (map->MapType == static_cast<int>(MapType::Challenge)) {
        ProtocolMgr::ChallengeShenYuan(mapID, [mapID](Result r) { Challenge(mapID, r, FangAnItem{}); });
    } else {
        return "map " + args[0] + " is a story map";
    }
    return std::nullopt;
}

// The developer request of a server started with --dev, `times` times over;
// the store follows each yes, as the developer panel does.
void UpLevel(int times) {
    // Ends the chain of requests. For 3 the calls run with 3, 2, 1 and 0, and each request waits
    // for the previous yes; a failure drops the rest.
    if (times <= 0) return;
    ProtocolMgr::GMUpLevel([times](Result result) {
        if (result != Result::Success || !DataSvc::Instance->CharacterData()) return Fail("raising the realm");
        // Changes a copy and hands it back whole through SetCharacterData.
        CharacterData character = *DataSvc::Instance->CharacterData();
        ++character.Level;
        DataSvc::Instance->SetCharacterData(character);
        UpLevel(times - 1);
    });
}

std::optional<std::string> UpLevelCall(const std::vector<std::string>& args) {
    // A wrong argument count gives 0, so it ends in the same usage text as a bad number.
    const int times = args.size() == 1 ? std::atoi(args[0].c_str()) : 0;
    if (times <= 0 || !DataSvc::Instance) return "call uplevel TIMES";
    UpLevel(times);
    return std::nullopt;
}

}  // namespace

void AddDevCalls(engine::PlayOptions& options) {
    options.calls["login"] = Login;
    options.calls["enter"] = Enter;
    options.calls["battle"] = Battle;
    options.calls["uplevel"] = UpLevelCall;
}
