/*
 * Fills a system's service pointers; an override of InitSys calls this one first to have them set.
 */
#include "shell/core/SystemRoot.h"

#include <string>

#include "engine/core/Log.h"

void SystemRoot::InitSys() { TakeServices(); }

void SystemRoot::LogInit(std::string_view className) {
    engine::Log::Info("Init " + std::string(className) + "...");
}
