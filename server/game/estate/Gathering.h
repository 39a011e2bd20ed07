#pragma once
// How much herb and wood a player may hand in. The client gathers in the
// scene and only reports what it unloaded, so the amount cannot be checked,
// only bounded: one token bucket per resource, filled by every estate entry
// (the scene restarts its plants and trees nearly ripe) and refilled
// continuously at the regrowth rate, with some slack for timing. The rules
// and numbers are under "Estate" in server/README.md.
#include <cstdint>

class HandlerRegistry;
struct ServerWorld;

/// An estate entry the server sees (a login, a walk into the estate, the end of a battle fought from it): both
/// buckets receive what one visit's nearly ripe plants and trees can yield.
void NoteEstateEntry(ServerWorld& world, std::int64_t characterId);
/// A battle of the character closed: leaving its result window reloads the stay scene without a request, so a
/// player who stays in the estate enters it again.
void NoteBattleClosed(ServerWorld& world, std::int64_t characterId);
/// A herb field was just unlocked: its plants ripen at once, so the herb bucket receives one field's crop.
void NoteFieldPlanted(ServerWorld& world, std::int64_t characterId);

/// Serves MsgAddResItem.
void RegisterGatheringHandlers(HandlerRegistry& registry);
