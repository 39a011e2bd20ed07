/*
 * Signs the player in on the platform and ties that to the age check. CheckLoginState takes the
 * current user or asks for a sign-in, and either way Signed stores the user first. If the check
 * has passed in this run, the caller gets the id; if not, StartAntiAddiction fetches the profile
 * and starts the check, and the login continues from TapAntiAddictionManager instead of the
 * caller's callback.
 */
#include "login/platform/TapLoginManager.h"

#include <nlohmann/json.hpp>

#include "base/config/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformAccounts.h"
#include "login/platform/TapAntiAddictionManager.h"
#include "state/DataSvc.h"

using engine::Log;
using engine::PlatformAccounts;

namespace {

/// The platform services of this run; a build without them leaves the call unanswered.
PlatformAccounts* Platform() { return PlatformAccounts::Current(); }

/// Keeps the signed-in user for the game server's login, then passes its id on once the age check has
/// passed in this run, or starts the check.
void Signed(const engine::PlatformUser& user, const TapLoginManager::Callback& passed) {
    // Must come before the check starts, because the game server login that follows a pass reads
    // the user from the store.
    if (DataSvc::Instance) DataSvc::Instance->SetTapTapUser(TDSUser{user.ObjectId});
    if (TapAntiAddictionManager::Instance().hasCheckedAntiAddiction)
        passed(user.ObjectId);
    else
        TapLoginManager::Instance().StartAntiAddiction();
}

void SignInFailed(const engine::PlatformError& error, const TapLoginManager::Callback& loginFailCb) {
    Log::Info("encounter exception:" + std::to_string(error.Code) + " message:" + error.Message);
    // A cancelled sign-in gets its own text; other errors show their code, so the code 7 would
    // read "错误码 tapError.code:7".
    if (error.Code == engine::kPlatformSignInCancelled) {
        Log::Info("登录取消");
        loginFailCb("登录取消");
        return;
    }
    const std::string text = "错误码 tapError.code:" + std::to_string(error.Code);
    Log::Info(text);
    loginFailCb(text);
}

}  // namespace

TapLoginManager& TapLoginManager::Instance() {
    static TapLoginManager instance;
    return instance;
}

void TapLoginManager::Init() {
    PlatformAccounts* platform = Platform();
    if (!platform) return Log::Info("this build has no platform sign-in");
    const TapTapSettings& settings = LaunchOptions::Current().build.TapTap;
    platform->Init({settings.ClientID, settings.ClientToken, settings.ServerURL});
    // Stays false in a build without the platform, which returns above.
    isInit = true;
}

void TapLoginManager::CheckLoginState(Callback logined, Callback loginFailCb, Callback loginSuccese) {
    PlatformAccounts* platform = Platform();
    if (!platform) return Log::Warn("no platform sign-in in this build");
    // Captures by value, as the answer may come after this function has returned and its callback
    // parameters are gone.
    platform->CurrentUser([=](const std::optional<engine::PlatformUser>& current) {
        if (current) {
            Log::Info("已登录");
            Signed(*current, logined);
            return;
        }
        Log::Info("当前未登录");
        // Looked up again at the time of the answer; if the platform is gone by then, none of the
        // callbacks runs.
        PlatformAccounts* signIn = Platform();
        if (!signIn) return;
        signIn->SignIn([=](const std::optional<engine::PlatformUser>& user, const engine::PlatformError& error) {
            if (!user) {
                SignInFailed(error, loginFailCb);
                return;
            }
            Log::Info("login success:" + user->ObjectId);
            Signed(*user, loginSuccese);
        });
    });
}

void TapLoginManager::StartAntiAddiction() {
    PlatformAccounts* platform = Platform();
    if (!platform) return;
    platform->Profile([](const std::optional<engine::PlatformProfile>& profile, const std::string& error) {
        if (!profile) {
            Log::Info("获取 Profile 信息出现异常：" + error);
            // Without a profile there is no id to check, so the user is signed out instead of
            // staying signed in unchecked.
            if (PlatformAccounts* signOut = Platform()) signOut->SignOut();
            return;
        }
        // The age check goes by UnionId, while the game server login uses the ObjectId kept by
        // Signed; the two must not be swapped.
        TapAntiAddictionManager::Instance().StartAntiAddiction(profile->UnionId);
    });
}

void TapLoginManager::GetUseInfo() {
    PlatformAccounts* platform = Platform();
    if (!platform) return;
    platform->Profile([](const std::optional<engine::PlatformProfile>& profile, const std::string& error) {
        if (!profile) {
            // Only logged: unlike in StartAntiAddiction, a failed profile leaves the user signed
            // in here.
            Log::Info("获取 Profile 信息出现异常：" + error);
            return;
        }
        // Pairs that begin with a string become a JSON object, and dump escapes quotes in the
        // player's name.
        const nlohmann::json json = {{"unionid", profile->UnionId}, {"name", profile->Name}, {"avatar", profile->Avatar}};
        Log::Info("profile: " + json.dump());
    });
}

void TapLoginManager::LoginOut() {
    // LoginSys calls this when the client ends; without a platform it does nothing.
    if (PlatformAccounts* platform = Platform()) platform->SignOut();
}
