#pragma once
// The login's calls into the systems beside it: the platform sign-in and its
// age check, and the story scenes. Kept in one place so that the login reads
// the same whichever of them a build carries.
#include <functional>
#include <string>

namespace LoginCalls {

using IdCallback = std::function<void(const std::string&)>;

/// Brings up the platform sign-in and the age check (once, at the end of the client's start).
void StartPlatform();
/// Signs the platform user out (when the client ends).
void SignOutPlatform();
/// The platform button: `logined` (id) for a user already signed in, `failed` (text), `succeeded` (id) for a
/// new sign-in; the two with an id only after the age check let the player play.
void CheckPlatformLogin(IdCallback logined, IdCallback failed, IdCallback succeeded);
/// The first story scene of a character made in this login.
void PlayNewCharacterStory();

}  // namespace LoginCalls
