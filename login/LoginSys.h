#pragma once
// The way into the game: the login window and its two paths (account, the
// platform), registration, the opening story battle of a new account, the
// character creation window, and the post-login sequence that loads what
// the store lacks and enters the estate.
#include <functional>

#include "request/ProtocolMgr.h"
#include "shell/core/SystemRoot.h"

class LoginWnd;
class CreateCharacterWnd;

class LoginSys : public SystemRoot {
public:
    static inline LoginSys* Instance = nullptr;

    LoginWnd* loginWnd = nullptr;
    CreateCharacterWnd* createCharacterWnd = nullptr;
    /// True while no entry is pending.
    bool isEnter = true;
    /// Replies still awaited after login.
    int m_DataCount = 0;
    /// The character was created in this login.
    bool m_IsCreateCharacter = false;

    void InitSys() override;
    void OnDestroy() override;
    void Update(float dt) override;

    /// Opens the login window with its music.
    void EnterLogin();
    /// After a successful login: loads what the store lacks, then enters.
    void LoginSuccessHandle(bool isCreateCharacter);
    /// A new account: the opening story battle, then the creation window.
    void NotCharacterHandle();
    /// The opening battle's end: the creation window while there is no character.
    void RegisterSuccessHandle();
    void CreateCharacterSusscessHandle() {}
    void SetLoginWndStage(bool isAction);

private:
    /// Closes the login window and fights the opening battle as the elder.
    void StartOpeningBattle();
    /// Sends each post-login request whose data the store lacks.
    void LoadMissing();
    /// Counts a request; a reply lowers the count unless it failed (then `failTip` shows).
    ProtocolMgr::ResultCallBack Counted(const char* failTip);
    /// Counts a request whose every reply lowers the count.
    template <class... Reply>
    std::function<void(Reply...)> Counted();
};
