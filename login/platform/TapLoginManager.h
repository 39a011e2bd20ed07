#pragma once
// The platform build's sign-in, on the engine's platform sign-in service:
// the current user or a new sign-in, then the age check before the game
// server's login.
#include <functional>
#include <string>

class TapLoginManager {
public:
    using Callback = std::function<void(const std::string&)>;

    static TapLoginManager& Instance();

    bool isInit = false;

    void Init();
    /// `logined` (id): a user was already signed in; `loginFailCb` (text): the
    /// sign-in failed; `loginSuccese` (id): a new sign-in succeeded. The two
    /// with an id run only once the age check has passed in this run.
    void CheckLoginState(Callback logined, Callback loginFailCb, Callback loginSuccese);
    void StartAntiAddiction();
    void GetUseInfo();
    void LoginOut();
};
