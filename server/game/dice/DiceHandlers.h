#pragma once
// The dice game's requests: MsgBoBingPePei (matchmaking with the stakes),
// MsgBoBingEnterRoom (ready in the room); the room's pushes and timers are
// DiceGame's. Also refunds, when the server starts, every room a previous
// run left unfinished.
class HandlerRegistry;
struct ServerSettings;

void RegisterDiceHandlers(HandlerRegistry& registry, const ServerSettings& settings);
