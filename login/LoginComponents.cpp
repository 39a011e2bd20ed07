/*
 * Makes the login's components known to the content loader, pairing a name with each pointer it
 * may fill. The windows' code relies on this binding, since their pointers start as nullptr and
 * nothing in the window classes assigns them.
 */
#include "login/LoginComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/CreateCharacterWnd.h"
#include "login/LoginSys.h"
#include "login/LoginWnd.h"
#include "login/plot/PlotComponents.h"

void RegisterLoginComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // The story components come in through their own function but land in the same registry.
    RegisterPlotComponents(r);
    // Field binds pointers to other components, here the two windows; Element below binds a
    // window's own controls and nodes.
    r.Register<LoginSys>("LoginSys")
        .Field("loginWnd", &LoginSys::loginWnd)
        .Field("createCharacterWnd", &LoginSys::createCharacterWnd);
    // All pointers LoginWnd declares are listed. A new one needs its line here too, or it stays
    // nullptr when Start adds its listeners.
    r.Register<LoginWnd>("LoginWnd")
        .Element("BanBenText", &LoginWnd::BanBenText)
        .Element("LoginGroupObj", &LoginWnd::LoginGroupObj)
        .Element("ChooseLoginTypeObj", &LoginWnd::ChooseLoginTypeObj)
        .Element("AccountButton", &LoginWnd::AccountButton)
        .Element("TapTapButton", &LoginWnd::TapTapButton)
        .Element("iptAcct", &LoginWnd::iptAcct)
        .Element("iptPass", &LoginWnd::iptPass)
        .Element("btnEnter", &LoginWnd::btnEnter)
        .Element("btnRegister", &LoginWnd::btnRegister)
        .Element("YinSiToggle", &LoginWnd::YinSiToggle)
        .Element("YinSiTextButton", &LoginWnd::YinSiTextButton)
        .Element("YinSiGroup", &LoginWnd::YinSiGroup)
        .Element("TongYiButton", &LoginWnd::TongYiButton)
        .Element("JuJueButton", &LoginWnd::JuJueButton);
    // Start and InitWnd use these pointers directly, so they must be bound before either runs.
    r.Register<CreateCharacterWnd>("CreateCharacterWnd")
        .Element("BoyToggle", &CreateCharacterWnd::BoyToggle)
        .Element("GirlToggle", &CreateCharacterWnd::GirlToggle)
        .Element("CharacterImage", &CreateCharacterWnd::CharacterImage)
        .Element("NameInPutField", &CreateCharacterWnd::NameInPutField)
        .Element("CheckNameButton", &CreateCharacterWnd::CheckNameButton)
        .Element("CreateButton", &CreateCharacterWnd::CreateButton)
        .Element("NextLiHuiButton", &CreateCharacterWnd::NextLiHuiButton)
        .Element("LastLiHuiButton", &CreateCharacterWnd::LastLiHuiButton);
}
