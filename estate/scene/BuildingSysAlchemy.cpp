// The alchemy room's windows: the room with its furnace and the recipe
// window, whose recipes are fetched the first time it opens.
#include "estate/alchemy/ChooseLianDanWnd.h"
#include "estate/alchemy/LianDanFangWnd.h"
#include "estate/scene/BuildingSys.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

void BuildingSys::SetLianDanFangStage(bool isAction) {
    if (lianDanFangWnd) lianDanFangWnd->SetWndState(isAction);
}

// Closing goes straight through, and so does opening once dataSvc holds the recipes. The first
// opening asks the server instead, so the window appears when the reply arrives, not during this
// call.
void BuildingSys::SetChooseLianDanWndStage(bool isActive) {
    if (!chooseLianDanWnd) return;
    if (!isActive || dataSvc->PeifangDic()) {
        chooseLianDanWnd->SetWndState(isActive);
        return;
    }
    ProtocolMgr::GetPeiFang([this](NetWork::Result result, std::map<NetWork::DanYaoType, std::vector<int>> peiFang) {
        OnPeiFang(result, std::move(peiFang));
    });
}

// Failed shows a tip. Any result but Success leaves the window shut and stores nothing, so the
// next opening sends the request again.
void BuildingSys::OnPeiFang(NetWork::Result result, std::map<NetWork::DanYaoType, std::vector<int>> peiFang) {
    if (result == NetWork::Result::Failed) GameRoot::AddTips(kGetPeiFangFailedTip);
    if (result != NetWork::Result::Success) return;
    // Stored before the window opens, so the recipes are already in dataSvc when it is shown.
    dataSvc->SetPeifangDic(std::move(peiFang));
    chooseLianDanWnd->SetWndState(true);
}

void BuildingSys::StartLianDian(const std::map<int, int>& datas) {
    if (lianDanFangWnd) lianDanFangWnd->StartLianDanHandle(datas);
}
