#pragma once
// The bounty board (XuanShangTai): fetching it, taking a task, handing in
// the items of a hand-in task and finishing a task for its award.
class HandlerRegistry;

/// Adds MsgGetXiuLianTaiData, MsgGetXuanShangTask, MsgXuanShangSubmitItem and MsgXuanShangFinishTask to registry.
void RegisterBountyHandlers(HandlerRegistry& registry);
