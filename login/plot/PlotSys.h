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
};
