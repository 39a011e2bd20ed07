#pragma once
// Guarding a shop floor and robbing a stall, across players. A guard is a
// copy of the player's worn gear, built by the server when the player signs
// up and kept in the floor's registry (the shop records in state GuardShop).
// A robbery fights a random guard of the floor who is not the robber (fresh
// guards more likely), or the built-in guard when there is none; its result
// changes the robber's record and the guard's in the same request, so both
// are stored together or not at all.
class HandlerRegistry;

/// Adds the guard and robbery handlers to registry.
void RegisterGuardHandlers(HandlerRegistry& registry);
