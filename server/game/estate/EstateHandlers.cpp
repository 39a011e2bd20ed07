/*
 * Fills one registry by calling each topic's register function in turn. The settings parameter is
 * left unnamed because nothing here reads it; the topic functions take only the registry.
 */
#include "server/game/estate/EstateHandlers.h"

#include "server/game/estate/Alchemy.h"
#include "server/game/estate/Cultivation.h"
#include "server/game/estate/Gathering.h"
#include "server/game/estate/ItemUse.h"
#include "server/game/estate/Plots.h"
#include "server/game/estate/Sect.h"

void RegisterEstateHandlers(HandlerRegistry& registry, const ServerSettings&) {
    RegisterPlotHandlers(registry);
    RegisterGatheringHandlers(registry);
    RegisterAlchemyHandlers(registry);
    RegisterCultivationHandlers(registry);
    RegisterSectHandlers(registry);
    RegisterItemUseHandlers(registry);
}
