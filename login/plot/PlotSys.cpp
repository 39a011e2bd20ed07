/*
 * Chooses and starts story scenes, and remembers which ids were seen in one list per kind. A scene
 * starts through PlayPlot, or through GetUnlockPlot, which searches a level for an unseen one.
 * When a scene is reported as seen, PlotSeen records it and searches the same level again, until
 * nothing is left and NetShowAllPlotOver goes out.
 */
#include "login/plot/PlotSys.h"

#include <algorithm>
#include <utility>

#include "base/events/EventCenter.h"
#include "battle/flow/BattlerMgr.h"
#include "login/plot/PlotWnd.h"
#include "res/ResSvc.h"

namespace {

constexpr int kBlackPlot = 1, kNormalPlot = 2;  // PlotType

}  // namespace

void PlotSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    // Story battles play their stories here.
    BattlerMgr::PlayPlot = [](int plotID, std::function<void()> action) {
        if (Instance) Instance->PlayPlot(plotID, std::move(action));
    };
    EventCenter::AddListener(EventSysType::NetShowBlackPlotOver, CallBack<int>(this, &PlotSys::OnBlackPlotOver));
    EventCenter::AddListener(EventSysType::NetShowNormalPlotOver, CallBack<int>(this, &PlotSys::OnNormalPlotOver));
    LogInit("PlotSys");
}

void PlotSys::OnDestroy() {
    // A system that a newer InitSys has replaced must not clear the newer one's pointer and battle
    // hook.
    if (Instance != this) return;
    Instance = nullptr;
    BattlerMgr::PlayPlot = nullptr;
    EventCenter::RemoveListener(EventSysType::NetShowBlackPlotOver, CallBack<int>(this, &PlotSys::OnBlackPlotOver));
    EventCenter::RemoveListener(EventSysType::NetShowNormalPlotOver, CallBack<int>(this, &PlotSys::OnNormalPlotOver));
}

void PlotSys::PlayPlot(int plotID, std::function<void()> action) {
    m_ShowPlotOverAction = std::move(action);
    const auto rows = resSvc->GetPlotCfgList(plotID);
    // Row 1 sets the kind for the whole scene. An unknown id has no row 1 and counts as narration,
    // which ends without showing a line.
    const ::PlotCfg* const* first = rows ? rows->Find(1) : nullptr;
    Play(plotID, first && (*first)->PlotType == kNormalPlot);
}

void PlotSys::Play(int plotID, bool normal) {
    plotWnd->SetWndState(true);
    if (normal) plotWnd->PlayNormalPlot(plotID);
    else plotWnd->PlayBlackPlot(plotID);
}

void PlotSys::ShowPlotOver() {
    if (m_ShowPlotOverAction) m_ShowPlotOverAction();
    // The main tasks look for work here once they exist (MainTaskSys::CheckTask).
    plotWnd->SetWndState(false);
}

bool PlotSys::GetUnlockPlot(int level) {
    // Kept so that PlotSeen can repeat the search for the same level.
    CurrentLevel = level;
    const auto unlocked = resSvc->GetPlotUnlockID(level);
    if (!unlocked) return false;
    // Narration goes before dialogue. If a level unlocks narrations 5 and 6 and dialogue 9, and 5
    // was seen, 6 plays now and 9 after 6 is reported.
    for (const auto& [type, seen] : {std::pair{kBlackPlot, &BlackPlotList}, std::pair{kNormalPlot, &NormalPlotList}}) {
        const std::vector<int>* ids = unlocked->Find(type);
        if (!ids) continue;
        for (int id : *ids) {
            if (std::find(seen->begin(), seen->end(), id) != seen->end()) continue;
            Play(id, type == kNormalPlot);
            return true;
        }
    }
    return false;
}

void PlotSys::OnBlackPlotOver(int plotID) { PlotSeen(BlackPlotList, plotID); }

void PlotSys::OnNormalPlotOver(int plotID) { PlotSeen(NormalPlotList, plotID); }

void PlotSys::PlotSeen(std::vector<int>& seen, int plotID) {
    // Closed before the search, since the next scene opens the window again.
    plotWnd->SetWndState(false);
    // Without this entry the search below would pick the same scene again.
    seen.push_back(plotID);
    if (!GetUnlockPlot(CurrentLevel)) EventCenter::Broadcast(EventSysType::NetShowAllPlotOver);
}
