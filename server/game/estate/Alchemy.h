#pragma once
// Refining pills in the alchemy room: the recipe must be one the character
// knows, the room open, the materials and energy there for every batch.
// Each batch's yield is drawn from the recipe's listed yields by weight, so
// every result lies in the range the recipe window shows.
class HandlerRegistry;

/// Serves MsgLianDan.
void RegisterAlchemyHandlers(HandlerRegistry& registry);
