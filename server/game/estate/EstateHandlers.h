#pragma once
// The estate and cultivation side of the game service: plots, gathering,
// alchemy, realm progress, the sect and using items. Each topic has its own
// file; this only gathers them.
class HandlerRegistry;
struct ServerSettings;

/// Adds the estate, cultivation, sect and item-use handlers to registry. Their rules read the world's settings at
/// each request.
void RegisterEstateHandlers(HandlerRegistry& registry, const ServerSettings& settings);
