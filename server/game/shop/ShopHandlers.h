#pragma once
// The shop side of the game service: a stall's offers, buying and selling,
// guarding a floor and robbing a stall (GuardHandlers.h), and the reward of
// a watched advert, which shares the advert budget with the advert stall.
class HandlerRegistry;
struct ServerSettings;

/// Adds the shop and advert handlers to registry.
void RegisterShopHandlers(HandlerRegistry& registry, const ServerSettings& settings);
