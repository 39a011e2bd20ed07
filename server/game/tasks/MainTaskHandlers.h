#pragma once
// The main task chain: accepting the offered task, reporting it reached and
// moving on to the next one. The server's progress for the accepted task is
// its own counter of the task's type minus the snapshot taken on acceptance.
class HandlerRegistry;

/// Adds MsgGetMainTask, MsgFinishMainTask and MsgGetNextMainTask to registry.
void RegisterMainTaskHandlers(HandlerRegistry& registry);
