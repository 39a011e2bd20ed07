/*
 * Publishes the running system through Instance and keeps a plot-over listener registered from
 * Start to OnDestroy.
 */
#include "shell/scene/GameSys.h"

#include "base/events/EventCenter.h"

void GameSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    LogInit("GameSys");
}

void GameSys::Start() {
    EventCenter::AddListener(EventSysType::NetShowAllPlotOver, CallBack<>(this, &GameSys::OnAllPlotOver));
}

void GameSys::OnDestroy() {
    // Only a started system registered its listener.
    if (Started()) EventCenter::RemoveListener(EventSysType::NetShowAllPlotOver, CallBack<>(this, &GameSys::OnAllPlotOver));
    // Clears Instance only if it still points here, so a newer instance is not wiped.
    if (Instance == this) Instance = nullptr;
}

void GameSys::OnAllPlotOver() {}
