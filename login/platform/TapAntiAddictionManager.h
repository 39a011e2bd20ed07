#pragma once
// The platform build's age check: started for the signed-in user, it lets
// the player play (code 500, then the game server's platform login) or
// signs the user out.
#include <string>

class TapAntiAddictionManager {
public:
    static TapAntiAddictionManager& Instance();

    bool hasInit = false;
    /// The check let the current user play in this run.
    bool hasCheckedAntiAddiction = false;

    void Init();
    void StartAntiAddiction(const std::string& userIdentifier);
    void AntiAddictionCallBack(int code, const std::string& extra);
    void AntiAddictionExit();
};
