#pragma once
// The character side of the game service: name checks and creation, the
// loads a client makes after login and the scene it stays in.
class HandlerRegistry;
struct ServerSettings;

/// Adds the character handlers to registry, with the name rules of settings. Throws std::invalid_argument for a
/// banned word that is empty or not UTF-8.
void RegisterPlayerHandlers(HandlerRegistry& registry, const ServerSettings& settings);
