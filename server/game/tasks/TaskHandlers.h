#pragma once
// Tasks and rewards: the main task chain, the bounty board, redeem codes
// and the developer messages.
class HandlerRegistry;
struct ServerSettings;

/// Adds the handlers of tasks, redeem codes and developer messages to registry.
void RegisterTaskHandlers(HandlerRegistry& registry, const ServerSettings& settings);
