#pragma once
// Using items from the bag: energy pills, digestion pills and gift items,
// by the item's use effect, as many at once as the player chose.
class HandlerRegistry;

/// Serves MsgUseItem.
void RegisterItemUseHandlers(HandlerRegistry& registry);
