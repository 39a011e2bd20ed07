#pragma once
// Registration and login. Passwords are checked and hashed on the worker
// pool (Argon2id is slow on purpose); everything else runs at once. The
// registration itself logs the connection in: the client goes on to its
// opening story and character creation without logging in again.
//
// Login kinds: a password (Phone/Account), the token the last password
// login issued (the client's re-login after a reconnect), and the platform
// login, which carries only the platform's user id and so stays off unless
// the server's settings allow it. Every password login issues a new token,
// so an older client kicked off the account cannot log itself back in.
#include <string>

#include "server/game/HandlerRegistry.h"

class PasswordHasher;
class RequestContext;
struct ServerSettings;

/// Serves MsgRegister, MsgLogin and MsgTest; registrationCode is the code every client build sends.
void RegisterAccountHandlers(HandlerRegistry& registry, const PasswordHasher& hasher, std::string registrationCode,
                             const ServerSettings& settings);
/// True when the connection may use the developer messages: its account is a developer account (is_dev), or
/// the server runs with `developer` (--dev).
bool DeveloperAllowed(RequestContext& c);
