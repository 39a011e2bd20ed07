#include "mainscreen/MainSys.h"

#include "cultivation/XiuXingSys.h"
#include "estate/scene/BuildingSys.h"
#include "gear/bag/KnapsackWnd.h"
#include "login/cdk/CDKWnd.h"
#include "mainscreen/MainWnd.h"
#include "mainscreen/TopResWnd.h"
#include "shell/window/LogErrorWnd.h"

void MainSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    // The estate opens and closes the main window around its scene changes.
    BuildingSys::SetMainWndStage = [](bool open) {
        if (Instance) Instance->SetMainWndStage(open);
    };
    // The trees show and hide the chop button and its cooldown.
    BuildingSys::MainWndLingMuGame = [](bool isAction) {
        if (Instance && Instance->mainWnd) Instance->mainWnd->LingMuGame(isAction);
    };
    BuildingSys::MainWndKanShuTime = [](float time) {
        if (Instance && Instance->mainWnd) Instance->mainWnd->KanShuTime(time);
    };
    // The cultivation window's return button brings the tabs back to the scene.
    XiuXingSys::ReturnToMainWnd = [] {
        // A closed main window sets its tabs from the stay scene when it opens.
        if (Instance && Instance->mainWnd && Instance->mainWnd->isOpenWnd) Instance->mainWnd->CloseXiuXingWndHandle();
    };
    LogInit("MainSys");
}

void MainSys::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    BuildingSys::SetMainWndStage = nullptr;
    BuildingSys::MainWndLingMuGame = nullptr;
    BuildingSys::MainWndKanShuTime = nullptr;
    XiuXingSys::ReturnToMainWnd = nullptr;
}

void MainSys::SetMainWndStage(bool open) {
    if (mainWnd) mainWnd->SetWndState(open);
}

void MainSys::SetLogErrorWndStage(bool open) {
    if (logErrorWnd) logErrorWnd->SetWndState(open);
}

void MainSys::SetCDKWndStage(bool open) {
    if (cdkWnd) cdkWnd->SetWndState(open);
}

void MainSys::SetKnapsackWndStage(bool open) {
    if (knapsackWnd) knapsackWnd->SetWndState(open);
}

void MainSys::SetTopResWndStage(bool open, std::vector<int>* itemIDs) {
    if (!topResWnd) return;
    topResWnd->SetWndState(open);
    if (open) topResWnd->Init(itemIDs);
}

void MainSys::RefreshTopResWnd() {
    if (topResWnd) topResWnd->RefreshUI();
}
