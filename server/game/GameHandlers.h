#pragma once
// Every request kind the server answers, gathered from the subsystems.
#include <string>

#include "server/game/HandlerRegistry.h"

class PasswordHasher;
struct ServerSettings;

/// The handlers of every subsystem; hasher must outlive them.
HandlerRegistry BuildGameHandlers(const PasswordHasher& hasher, std::string registrationCode,
                                  const ServerSettings& settings);
