#pragma once
// What the player is told when the game server refuses a login, for every
// path into the game (account, platform).
#include <optional>
#include <string>

#include "net/proto/NetEnums.h"

/// The tip of a refused login; none for Success and for TimeoutToken (which says nothing).
std::optional<std::string> LoginFailureTip(NetWork::LoginResult result);
/// Logs the tip of a refused login as an error and shows it as a floating tip; nothing for the others.
void ShowLoginFailure(NetWork::LoginResult result);
