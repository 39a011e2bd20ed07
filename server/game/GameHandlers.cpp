#include "server/game/GameHandlers.h"

#include <utility>

#include "server/game/account/AccountHandlers.h"

HandlerRegistry BuildGameHandlers(const PasswordHasher& hasher, std::string registrationCode,
                                  const ServerSettings& settings) {
    HandlerRegistry registry;
    RegisterAccountHandlers(registry, hasher, std::move(registrationCode), settings);
    return registry;
}
