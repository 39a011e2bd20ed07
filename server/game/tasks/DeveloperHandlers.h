#pragma once
// The developer (GM) messages of the client's hidden panel: items,
// treasures, a realm or sect rank higher. Honoured only for developer
// accounts or with the server's developer switch; anything else is refused
// and written to the audit table.
class HandlerRegistry;

/// Adds MsgGMGetItem, MsgGMUpLevel, MsgGMUpZhiWu and MsgGMAddFaBao to registry.
void RegisterDeveloperHandlers(HandlerRegistry& registry);
