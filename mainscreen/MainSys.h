#pragma once
// The main screen's system: the single entry to the main window and the
// top resource bar (and the windows they lead to, as those come).
#include <vector>

#include "shell/core/SystemRoot.h"

class MainWnd;
class TopResWnd;
class LogErrorWnd;
class CDKWnd;
class KnapsackWnd;

class MainSys : public SystemRoot {
public:
    static inline MainSys* Instance = nullptr;

    MainWnd* mainWnd = nullptr;
    TopResWnd* topResWnd = nullptr;
    LogErrorWnd* logErrorWnd = nullptr;
    CDKWnd* cdkWnd = nullptr;
    KnapsackWnd* knapsackWnd = nullptr;

    void InitSys() override;
    void OnDestroy() override;

    void SetMainWndStage(bool open);
    void SetLogErrorWndStage(bool open);
    /// Opens (true) or closes (false) the redeem-code window.
    void SetCDKWndStage(bool open);
    /// Opens (true) or closes (false) the bag.
    void SetKnapsackWndStage(bool open);
    /// Opens the bar with `itemIDs` (kept by the bar, emptied when it closes), or closes it.
    void SetTopResWndStage(bool open, std::vector<int>* itemIDs = nullptr);
    void RefreshTopResWnd();
};
