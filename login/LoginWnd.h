#pragma once
// The login window over the title picture: the choice of login path (an
// account, or the platform's sign-in), the account panel with registration,
// and the privacy agreement every login path waits for.
#include <string>

#include "net/proto/NetEnums.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class LoginWnd : public WindowRoot {
public:
    /// The package identifiers of the two builds: the general one logs in by account, the store's by the platform.
    static constexpr const char* kGeneralBuild = "com.ozy.lumt";
    static constexpr const char* kTapTapBuild = "game.taptap.ozy.lumt";

    engine::Text* BanBenText = nullptr;
    engine::Node* LoginGroupObj = nullptr;
    engine::Node* ChooseLoginTypeObj = nullptr;
    engine::Button* AccountButton = nullptr;
    engine::Button* TapTapButton = nullptr;
    engine::InputField* iptAcct = nullptr;
    engine::InputField* iptPass = nullptr;
    engine::Button* btnEnter = nullptr;
    engine::Button* btnRegister = nullptr;
    engine::Toggle* YinSiToggle = nullptr;
    engine::Button* YinSiTextButton = nullptr;
    engine::Node* YinSiGroup = nullptr;
    engine::Button* TongYiButton = nullptr;
    engine::Button* JuJueButton = nullptr;

    void Start() override;
    /// Hides the account panel.
    void CloseLoginGroup();
    void ClickEnterBtn();
    void ClickRegisterBtn();

protected:
    void InitWnd() override;

private:
    void ShowAccountButton();
    void ShowAgreementOnFirstRun();
    /// False (with the tip) while the agreement is not ticked.
    bool Agreed() const;
    void ClickAccountBtn();
    void ClickTapTapBtn();
    void SetAgreement(bool agreed);
    /// Logs in by the platform's user id.
    static void PlatformLogin(const std::string& id);
    static void OnLogin(NetWork::LoginResult result);
    static void OnRegister(NetWork::RegisterResult result);
};
