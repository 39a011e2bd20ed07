#pragma once
// The platform services of a build without a store platform: users live on
// this device. Sign-in and the age check show small dialogs of their own
// (content templates under Prefab/Platform) on a canvas above every other;
// the signed-in user and the users signed in before are remembered in a
// file of the data folder, so a later run finds the user still signed in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformAccounts.h"
#include "engine/scene/NodeRef.h"

namespace engine {

class App;
class Node;

/// Settings that make steps of the local platform fail, for tests of what the game does then.
struct LocalPlatformOptions {
    /// The profile is never found.
    bool ProfileFails = false;
};

class LocalPlatform : public PlatformAccounts {
public:
    /// The top-level node holding the dialogs.
    static constexpr const char* kDialogLayer = "PlatformDialogs";
    /// The file of remembered users in the app's data folder.
    static constexpr const char* kUsersFile = "platform-users.json";

    explicit LocalPlatform(App& app, LocalPlatformOptions options = {});
    /// Closes open dialogs (their answers never come) and uninstalls itself when it is Current.
    ~LocalPlatform() override;
    LocalPlatform(const LocalPlatform&) = delete;
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    void Init(const PlatformAppConfig& config) override;
    void CurrentUser(UserAnswer answer) override;
    void SignIn(SignInAnswer answer) override;
    void Profile(ProfileAnswer answer) override;
    void SignOut() override;
    void InitAgeCheck(const std::string& gameId, bool showSwitchAccount, AgeCheckAnswer answer) override;
    void StartAgeCheck(const std::string& userIdentifier) override;
    void ExitAgeCheck() override;

    /// The user a local name stands for: id "local-" and 16 hex digits of the name's hash, the name as
    /// nickname, its first character as avatar.
    static PlatformUser UserNamed(std::string_view name);
    /// Names of the users signed in on this device, oldest first.
    const std::vector<std::string>& RememberedNames() const { return m_Names; }

private:
    void Load();
    void Save() const;
    void SignInAs(const std::string& name);
    void AnswerSignIn(const std::optional<PlatformUser>& user, const PlatformError& error);
    void AnswerAgeCheck(int code, const std::string& text, bool closes);
    /// Runs fn in a later frame unless this platform is gone by then.
    void Later(std::function<void()> fn);
    Node* OpenDialog(const char* templatePath, NodeRef& slot);
    void CloseDialog(NodeRef& slot);
    void AddUserEntry(Node& list, const std::string& name, size_t index);

    App& m_App;
    LocalPlatformOptions m_Options;
    bool m_Initialised = false;
    std::vector<std::string> m_Names;
    std::string m_Current;  // empty: nobody signed in
    SignInAnswer m_SignInAnswer;
    AgeCheckAnswer m_AgeCheckAnswer;
    bool m_ShowSwitchAccount = true;
    NodeRef m_SignInDialog;
    NodeRef m_AgeCheckDialog;
    // Cleared by the destructor: posted answers of a platform gone are dropped.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace engine
