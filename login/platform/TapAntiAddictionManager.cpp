/*
 * Runs the platform's age check and acts on the codes it reports. Init hands over the callback and
 * must come before a check is started. A code that allows play logs the stored platform user in to
 * the game server; the refusing ones sign the user out. TapLoginManager reads
 * hasCheckedAntiAddiction to decide whether a check is still needed.
 */
#include "login/platform/TapAntiAddictionManager.h"

#include <stdexcept>

#include "base/config/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformAccounts.h"
#include "login/LoginFailureTip.h"
#include "login/LoginSys.h"
#include "request/ProtocolMgr.h"
#include "state/DataSvc.h"

using engine::Log;
using engine::PlatformAccounts;
using NetWork::LoginResult;

namespace {

/// The game server's platform login of the stored user: on success the post-login sequence, else its tip.
void LoginToGameServer() {
    // TapLoginManager stores the user before it starts the check, so in the usual order both the
    // store and the user are there.
    if (!DataSvc::Instance) throw std::logic_error("no player store");
    // No stored platform user throws bad_optional_access, reported by the caller.
    const std::string objectId = DataSvc::Instance->TapTapUser().value().ObjectId;
    // The reply may run after the callback's try block has ended, so it logs problems instead of
    // throwing.
    ProtocolMgr::Login(NetWork::LoginType::TapTap, objectId, "", [](LoginResult result, const std::string&) {
        if (result != LoginResult::Success) {
            ShowLoginFailure(result);
        } else if (LoginSys::Instance) {
            LoginSys::Instance->LoginSuccessHandle(false);
        } else {
            Log::Error("no login system to enter the game");
        }
    });
}

void SignOut() {
    if (PlatformAccounts* platform = PlatformAccounts::Current()) platform->SignOut();
}

}  // namespace

TapAntiAddictionManager& TapAntiAddictionManager::Instance() {
    // Init gives the platform a callback that holds this object; being a function static, it lives
    // until the program ends.
    static TapAntiAddictionManager instance;
    return instance;
}

void TapAntiAddictionManager::Init() {
    // A run begins here: the check passed in an earlier run does not count.
    hasCheckedAntiAddiction = false;
    PlatformAccounts* platform = PlatformAccounts::Current();
    if (!platform) return Log::Info("this build has no platform age check");
    platform->InitAgeCheck(LaunchOptions::Current().build.TapTap.ClientID, true,
                           [this](int code, const std::string& extra) { AntiAddictionCallBack(code, extra); });
    Log::Error("防沉迷回调");
}

void TapAntiAddictionManager::StartAntiAddiction(const std::string& userIdentifier) {
    // A new check withdraws the earlier pass, so one user's result does not count for the next.
    hasCheckedAntiAddiction = false;
    if (PlatformAccounts* platform = PlatformAccounts::Current()) platform->StartAgeCheck(userIdentifier);
}

void TapAntiAddictionManager::AntiAddictionCallBack(int code, const std::string& extra) {
    // LoginToGameServer throws when the store or its user is absent; catching it here keeps the
    // exception out of the platform's calling code.
    try {
        Log::Error("code: " + std::to_string(code) + " error Message: " + extra);
        switch (code) {
        case engine::kAgeCheckPlay:
            // Set before the login, so it stays true even if the game server refuses; the next
            // press of the platform button then logs in without a second check.
            hasCheckedAntiAddiction = true;
            LoginToGameServer();
            break;
        case engine::kAgeCheckLeave:
        case engine::kAgeCheckSwitchAccount:
        case engine::kAgeCheckFailed: SignOut(); break;
        // Notices change neither the sign-in nor the flag.
        case engine::kAgeCheckTimeNotice:
        case engine::kAgeCheckSpendingNotice: break;
        default: Log::Info("其他可选回调"); break;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("防沉迷回调错误 ：") + e.what());
    }
}

void TapAntiAddictionManager::AntiAddictionExit() {
    if (PlatformAccounts* platform = PlatformAccounts::Current()) platform->ExitAgeCheck();
}
