/*
 * Drives the login window from the choice of path to the server's reply. The account path opens a
 * panel prefilled from earlier runs, while the platform path goes through TapLoginManager; both
 * first ask Agreed. Account names and choices are kept in the device settings, passwords and
 * tokens in the secret store. Replies end in the static OnLogin and OnRegister, which pass a
 * success on to LoginSys.
 */
#include "login/LoginWnd.h"

#include "engine/platform/PlatformAccounts.h"

#include "base/config/LaunchOptions.h"
#include "base/core/Constants.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/LoginFailureTip.h"
#include "login/LoginSys.h"
#include "login/platform/TapLoginManager.h"
#include "request/ProtocolMgr.h"
#include "shell/audio/AudioSvc.h"
#include "shell/core/GameRoot.h"

using namespace NetWork;

namespace {

// Keys of values kept between runs: kPass and kToken belong to the secret store, the other three
// to the device settings. Renaming one loses what players have stored under it.
const char* const kAcct = "Acct";
const char* const kPass = "Pass";
const char* const kToken = "token";
const char* const kAgree = "AgreeYinSi";
const char* const kAudio = "Audio";
const char* const kAgreeFirst = "请先同意《隐私协议》";
const char* const kEmpty = "账号或密码为空";

engine::DeviceSettings& Settings() { return engine::App::Get().Settings(); }
engine::SecretStore& Secrets() { return engine::App::Get().Secrets(); }

void PlayLoginSound() {
    if (AudioSvc::Instance) AudioSvc::Instance->PlayUIAudio(Constants::UILoginBtn);
}

}  // namespace

// ----- wiring -----

void LoginWnd::Start() {
    AccountButton->OnClick.AddListener([this] { ClickAccountBtn(); });
    TapTapButton->OnClick.AddListener([this] { ClickTapTapBtn(); });
    btnEnter->OnClick.AddListener([this] { ClickEnterBtn(); });
    btnRegister->OnClick.AddListener([this] { ClickRegisterBtn(); });
    YinSiTextButton->OnClick.AddListener([this] { SetActive(YinSiGroup, true); });
    TongYiButton->OnClick.AddListener([this] { SetAgreement(true); });
    JuJueButton->OnClick.AddListener([this] { SetAgreement(false); });
    // The first run stores "Open", so sound starts on; a stored value other than "Open" passes
    // false below.
    if (!Settings().Has(kAudio)) Settings().SetString(kAudio, "Open");
    if (AudioSvc::Instance) AudioSvc::Instance->SetAudioVolume(Settings().GetString(kAudio) == "Open");
}

// ----- opening -----

void LoginWnd::InitWnd() {
    WindowRoot::InitWnd();
    ShowAccountButton();
    // Each opening starts at the choice of path, undoing the swap of panels made by
    // ClickAccountBtn.
    CloseLoginGroup();
    SetActive(ChooseLoginTypeObj, true);
    SetText(BanBenText, "当前版本:" + Constants::BanBen);
    ShowAgreementOnFirstRun();
}

void LoginWnd::ShowAccountButton() {
    const std::string& package = engine::App::Get().Identity().packageId;
    // A package that is neither of the two leaves the account button as it was.
    if (package == kGeneralBuild) SetActive(AccountButton, true);
    if (package == kTapTapBuild) SetActive(AccountButton, false);
    // A build without the platform has no way to sign in there.
    SetActive(TapTapButton, engine::PlatformAccounts::Current() != nullptr);
}

void LoginWnd::ShowAgreementOnFirstRun() {
    // Only a stored 1 counts as agreement. The 0 written here, which a refusal leaves in place,
    // brings the panel back at the next opening.
    if (!Settings().Has(kAgree)) Settings().SetInt(kAgree, 0);
    const bool agreed = Settings().GetInt(kAgree) == 1;
    SetActive(YinSiGroup, !agreed);
    // An agreement given once stays given: the box comes ticked.
    if (YinSiToggle && agreed) YinSiToggle->SetIsOnWithoutNotify(true);
}

void LoginWnd::CloseLoginGroup() { SetActive(LoginGroupObj, false); }

// ----- the agreement -----

void LoginWnd::SetAgreement(bool agreed) {
    SetActive(YinSiGroup, false);
    YinSiToggle->SetIsOn(agreed);
    // A refusal only unticks the box; it does not overwrite an agreement stored earlier.
    if (agreed) Settings().SetInt(kAgree, 1);
}

bool LoginWnd::Agreed() const {
    // The box decides, not the stored answer: unticked, it stops the login buttons even when a 1
    // is stored.
    if (YinSiToggle->IsOn()) return true;
    GameRoot::AddTips(kAgreeFirst);
    return false;
}

// ----- the login paths -----

void LoginWnd::ClickAccountBtn() {
    if (!Agreed()) return;
    const auto password = Secrets().Get(kPass);
    // Both or neither: a stored name without its password, or the reverse, leaves both fields
    // blank.
    const bool stored = Settings().Has(kAcct) && password;
    iptAcct->SetText(stored ? Settings().GetString(kAcct) : "");
    iptPass->SetText(stored ? *password : "");
    SetActive(LoginGroupObj, true);
    SetActive(ChooseLoginTypeObj, false);
}

void LoginWnd::ClickEnterBtn() {
    PlayLoginSound();
    if (!Agreed()) return;
    const std::string account = iptAcct->GetText();
    const std::string password = iptPass->GetText();
    if (account.empty() || password.empty()) return GameRoot::AddTips(kEmpty);
    Settings().SetString(kAcct, account);
    // The login goes ahead with the typed password even when it could not be kept.
    if (!Secrets().Set(kPass, password)) engine::Log::Error("密码保存失败");
    // The reply captures nothing and calls a static method, so it does not depend on this window.
    ProtocolMgr::Login(LoginType::Phone, account, password,
                       [](LoginResult result, const std::string&) { OnLogin(result); });
}

void LoginWnd::ClickRegisterBtn() {
    PlayLoginSound();
    const std::string account = iptAcct->GetText();
    const std::string password = iptPass->GetText();
    if (account.empty() || password.empty()) return GameRoot::AddTips(kEmpty);
    // Account and password are captured by value, since the fields may have changed by the time
    // the reply comes.
    ProtocolMgr::Register(RegisterType::Account, account, password, LaunchOptions::Current().build.RegisterCode,
                          [account, password](RegisterResult result, const std::string& token) {
                              if (result == RegisterResult::Success) {
                                  Settings().SetString(kAcct, account);
                                  // The token is written only after the password was stored; a
                                  // failure of either logs the same error.
                                  if (!Secrets().Set(kPass, password) || !Secrets().Set(kToken, token))
                                      engine::Log::Error("账号凭据保存失败");
                              }
                              // Runs for every result, and after a success only once the
                              // credentials are stored, as OnRegister then leaves this window for
                              // the opening battle.
                              OnRegister(result);
                          });
}

void LoginWnd::ClickTapTapBtn() {
    if (!Agreed()) return;
    // The callbacks with an id run only when the age check has already passed in this run.
    // Otherwise TapLoginManager starts the check, and TapAntiAddictionManager does the game server
    // login itself.
    TapLoginManager::Instance().CheckLoginState(
        [](const std::string& id) {
            engine::Log::Info("TapTap已登录,ID : " + id);
            PlatformLogin(id);
        },
        [](const std::string& text) { GameRoot::AddTips(text); },
        [this](const std::string& id) {
            Close();
            PlatformLogin(id);
        });
}

void LoginWnd::PlatformLogin(const std::string& id) {
    ProtocolMgr::Login(LoginType::TapTap, id, "", [](LoginResult result, const std::string&) { OnLogin(result); });
}

// ----- the replies -----

void LoginWnd::OnLogin(LoginResult result) {
    if (result == LoginResult::Success) {
        // False means no character was made in this login; LoginSuccessHandle looks in the store
        // to see whether the account has one.
        if (LoginSys::Instance) LoginSys::Instance->LoginSuccessHandle(false);
        return;
    }
    ShowLoginFailure(result);  // TimeoutToken says nothing
}

void LoginWnd::OnRegister(RegisterResult result) {
    // Without a default label, a compiler that warns about unhandled enum values points here when
    // RegisterResult grows.
    switch (result) {
        case RegisterResult::Success:
            // A new account has no character yet, so this goes straight to the opening battle
            // without the store check of LoginSuccessHandle.
            if (LoginSys::Instance) LoginSys::Instance->NotCharacterHandle();
            return;
        case RegisterResult::AlreadyExist:
            engine::Log::Error("该手机号已经注册过了");
            return GameRoot::AddTips("账号已存在");
        case RegisterResult::WrongCode:
            return engine::Log::Error("验证码错误");
        case RegisterResult::Forbidden:
            return engine::Log::Error("该账户已被禁止");
        case RegisterResult::Failed:
            return;
    }
}
