#pragma once
// The battles of the game service: opening a dungeon or abyss battle, the
// drops it hands out while it runs, and its report, which credits what the
// drops and the map's award allow and advances the dungeon or the cave on an
// accepted win. The rules are under "Battles" in server/README.md.
class HandlerRegistry;
struct ServerSettings;

/// Adds the battle handlers to registry, judging reports by the battle rules of settings.
void RegisterBattleHandlers(HandlerRegistry& registry, const ServerSettings& settings);
