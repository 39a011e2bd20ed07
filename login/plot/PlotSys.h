#pragma once
// Story scenes: plays a scene by id in the story window (black narration or
// a dialogue of portraits), runs the caller's action when it ends, then lets
// the main tasks look for work.
#include <functional>
#include <vector>

#include "shell/core/SystemRoot.h"

class PlotWnd;

class PlotSys : public SystemRoot {
public:
    static inline PlotSys* Instance = nullptr;

    PlotWnd* plotWnd = nullptr;
    int CurrentLevel = 0;
    std::vector<int> BlackPlotList, NormalPlotList;

    void InitSys() override;
    void OnDestroy() override;

    void PlayPlot(int plotID, std::function<void()> action);
    /// The end of a scene: the action, the main-task check, the window closed.
    void ShowPlotOver();
    /// Plays the first scene `level` unlocks that was not seen; false without one.
    bool GetUnlockPlot(int level);

private:
    std::function<void()> m_ShowPlotOverAction;

    /// Opens the window and plays scene `plotID` as a dialogue (`normal`) or as narration.
    void Play(int plotID, bool normal);
    void OnBlackPlotOver(int plotID);
    void OnNormalPlotOver(int plotID);
    /// A scene was seen: the window closes and the next unlocked one plays, or all are over.
    void PlotSeen(std::vector<int>& seen, int plotID);
};
