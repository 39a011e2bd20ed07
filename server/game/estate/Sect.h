#pragma once
// The sect: rising one post when the contribution and the achievement
// points reach the post's needs (nothing is spent; the new post's award is
// given), and claiming an achievement step once its counter is reached.
class HandlerRegistry;

/// Serves MsgUpZhiWuLevel and MsgGetChengJiuAward.
void RegisterSectHandlers(HandlerRegistry& registry);
