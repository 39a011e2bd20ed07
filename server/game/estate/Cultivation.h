#pragma once
// Realm progress: cultivation pills raise the points within the satiety
// cap and pass the sub-levels of a major realm; its top sub-level is passed
// only by a tribulation, whose chance is the one the tribulation window
// shows and whose roll is the server's.
class HandlerRegistry;

/// Serves MsgUseXiuWeiDan and MsgDuJie.
void RegisterCultivationHandlers(HandlerRegistry& registry);
