#pragma once
// Unlocking resource plots (herb fields, wood plots, forge fire sources),
// one family after another: the items a visit feeds toward the next plot
// are paid as they are reported, and the unlock itself takes whatever is
// still owed, because the client never reports the last visit's feed.
class HandlerRegistry;

/// Serves MsgUnLockConsumePlot and MsgUnLockPlot.
void RegisterPlotHandlers(HandlerRegistry& registry);
