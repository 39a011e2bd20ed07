/*
 * Passes one empty registry through the registration function of each subsystem and returns it
 * filled, which gives GameService a single table to look requests up in by kind.
 */
#include "server/game/GameHandlers.h"

#include <utility>

#include "server/game/account/AccountHandlers.h"
#include "server/game/gear/GearHandlers.h"
#include "server/game/estate/EstateHandlers.h"
#include "server/game/battle/BattleHandlers.h"
#include "server/game/dice/DiceHandlers.h"
#include "server/game/player/PlayerHandlers.h"
#include "server/game/shop/ShopHandlers.h"
#include "server/game/tasks/TaskHandlers.h"

HandlerRegistry BuildGameHandlers(const PasswordHasher& hasher, std::string registrationCode,
                                  const ServerSettings& settings) {
    HandlerRegistry registry;
    // The registration code is moved into this call and must not be read after it; the later calls
    // take just the registry and the settings.
    RegisterAccountHandlers(registry, hasher, std::move(registrationCode), settings);
    RegisterPlayerHandlers(registry, settings);
    RegisterGearHandlers(registry, settings);
    RegisterShopHandlers(registry, settings);
    RegisterEstateHandlers(registry, settings);
    RegisterBattleHandlers(registry, settings);
    RegisterTaskHandlers(registry, settings);
    RegisterDiceHandlers(registry, settings);
    return registry;
}
