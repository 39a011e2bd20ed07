#pragma once
// The store platform's services as the game sees them: who is signed in,
// signing in and out, the signed-in user's profile, and the platform's age
// check. Every answer arrives later on the main thread (in a frame of the
// app), never inside the call that asked for it. One implementation is
// installed per app run by the composition; the game reaches it through
// Current.
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// A platform user as the sign-in returns it.
struct PlatformUser {
    /// The platform's stable id of the user.
    std::string ObjectId;
    std::string Nickname;
    /// What the platform shows as the user's picture (a picture path or a short text).
    std::string Avatar;
};

/// The signed-in user's profile.
struct PlatformProfile {
    /// The id of the person across the platform's applications.
    std::string UnionId;
    std::string Name;
    std::string Avatar;
};

/// A refusal of the platform: its numeric code and message.
struct PlatformError {
    int Code = 0;
    std::string Message;
};

/// The application as it is registered with the platform (the build settings).
struct PlatformAppConfig {
    std::string ClientId;
    std::string ClientToken;
    std::string ServiceUrl;
};

/// Sign-in error code: the player closed the sign-in without signing in.
inline constexpr int kPlatformSignInCancelled = 80002;

/// Answers of the age check.
enum AgeCheckCode : int {
    kAgeCheckPlay = 500,           ///< the user may play now
    kAgeCheckLeave = 1000,         ///< the user left the check (or the game)
    kAgeCheckSwitchAccount = 1001, ///< the user asked to sign in as someone else
    kAgeCheckTimeNotice = 1100,    ///< information: the play time left today
    kAgeCheckSpendingNotice = 1200,///< information: the spending limit
    kAgeCheckFailed = 9002,        ///< the check could not be made
};

class PlatformAccounts {
public:
    using UserAnswer = std::function<void(const std::optional<PlatformUser>&)>;
    /// The user, or the refusal when error holds.
    using SignInAnswer = std::function<void(const std::optional<PlatformUser>& user, const PlatformError& error)>;
    /// The profile, or none with the reason in error.
    using ProfileAnswer = std::function<void(const std::optional<PlatformProfile>& profile, const std::string& error)>;
    /// An age-check answer: one of AgeCheckCode (or another code of the platform) and its text.
    using AgeCheckAnswer = std::function<void(int code, const std::string& text)>;

    virtual ~PlatformAccounts() = default;

    /// Registers the application; the other calls need it first.
    virtual void Init(const PlatformAppConfig& config) = 0;
    /// The user signed in now (from this or an earlier run), or none.
    virtual void CurrentUser(UserAnswer answer) = 0;
    /// Lets the player sign in (the platform's own dialog); a cancel answers kPlatformSignInCancelled.
    virtual void SignIn(SignInAnswer answer) = 0;
    /// The profile of the signed-in user; none without a signed-in user or when the platform fails.
    virtual void Profile(ProfileAnswer answer) = 0;
    /// Signs the current user out at once; no effect without one.
    virtual void SignOut() = 0;

    /// Sets where every later age-check answer goes; `showSwitchAccount` offers the switch-account choice.
    virtual void InitAgeCheck(const std::string& gameId, bool showSwitchAccount, AgeCheckAnswer answer) = 0;
    /// Starts the age check of a user (the platform's own dialog); answers through InitAgeCheck's callback.
    virtual void StartAgeCheck(const std::string& userIdentifier) = 0;
    /// Ends a running age check without an answer.
    virtual void ExitAgeCheck() = 0;

    /// The services of this run, or null when the build has none.
    static PlatformAccounts* Current();
    /// Installs the services of this run (null removes them); the caller keeps ownership.
    static void SetCurrent(PlatformAccounts* accounts);
};

}  // namespace engine
