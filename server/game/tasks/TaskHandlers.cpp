/*
 * Registration fans out to four groups of handlers that fill the same registry; the settings
 * parameter stays unnamed because nothing here reads it.
 */
#include "server/game/tasks/TaskHandlers.h"

#include "server/game/tasks/BountyHandlers.h"
#include "server/game/tasks/CdkHandlers.h"
#include "server/game/tasks/DeveloperHandlers.h"
#include "server/game/tasks/MainTaskHandlers.h"

void RegisterTaskHandlers(HandlerRegistry& registry, const ServerSettings&) {
    RegisterMainTaskHandlers(registry);
    RegisterBountyHandlers(registry);
    RegisterCdkHandlers(registry);
    RegisterDeveloperHandlers(registry);
}
