/*
 * Runs the furnace as a state of its own beside the panel that draws it. StartLianDanHandle stores
 * the yield and the seconds left and registers a per-frame task; Burn counts down through that
 * task, and Finish closes the window and hands the yield on to be shown. InitWnd draws from the
 * same fields, so a window opened in mid-burn joins the running countdown.
 */
#include "estate/alchemy/LianDanFangWnd.h"

#include "base/text/StringTools.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "estate/scene/BuildingSys.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/timer/TimerSvc.h"

void LianDanFangWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    ChooseButton->OnClick.AddListener([] {
        if (BuildingSys::Instance) BuildingSys::Instance->SetChooseLianDanWndStage(true);
    });
}

void LianDanFangWnd::OnDestroy() {
    // The task captures this window, so it must not outlast it; -1 means none was registered.
    if (m_BurnTask >= 0 && TimerSvc::Instance) TimerSvc::Instance->pt()->DeleteFrameTask(m_BurnTask);
}

void LianDanFangWnd::InitWnd() {
    WindowRoot::InitWnd();
    ShowFurnace(IsStartLianDan);
    if (IsStartLianDan) ShowProduct();
}

void LianDanFangWnd::ShowFurnace(bool burning) {
    SetActive(LianDanTipText, !burning);
    SetActive(ChooseButton, !burning);
    SetActive(DanYaoItemObj, burning);
    SetActive(LianDanOverTipObj, false);
    SetActive(MaskCloseButton, !burning);
}

void LianDanFangWnd::ShowProduct() {
    // Just the entry with the lowest item id is drawn; Finish passes on the whole map.
    const ItemCfg* cfg = danyaoList.empty() ? nullptr : resSvc->GetItemCfg(danyaoList.begin()->first);
    if (!cfg) {
        SetText(NameNumText, "");
        return;
    }
    SetImage(QualityImage, "UI/Quality/" + std::to_string(cfg->Quality));
    SetImage(ItemImage, "UI/Icon/" + cfg->Icon);
    SetText(NameNumText, cfg->Name + " ×" + std::to_string(danyaoList.begin()->second));
}

// A call during a burn replaces the yield and starts the five seconds again.
void LianDanFangWnd::StartLianDanHandle(const std::map<int, int>& data) {
    danyaoList = data;
    IsStartLianDan = true;
    LianDanTime = kLianDanSec;
    if (isOpenWnd) {
        ShowFurnace(true);
        ShowProduct();
    }
    // One task for the window's life: it burns only while a refining does.
    if (m_BurnTask < 0 && TimerSvc::Instance)
        m_BurnTask = TimerSvc::Instance->pt()->AddFrameTask(
            [this](int) {
                if (const engine::Clock* clock = engine::Clock::Current()) Burn(clock->FrameDt());
            },
            1, 0);
}

void LianDanFangWnd::Burn(float dt) {
    if (!IsStartLianDan) return;
    // With 2 of the 5 seconds left the slider stands at (5 - 2) / 5 = 0.6.
    SetSlider(LianDanSlider, (kLianDanSec - LianDanTime) / kLianDanSec);
    SetText(TimeText, StringTools::FormatTime(static_cast<int>(LianDanTime)));
    LianDanTime -= dt;
    if (LianDanTime <= 0) Finish();
}

void LianDanFangWnd::Finish() {
    // The task stays registered after a burn; this flag is what makes Burn return at once until
    // the next one.
    IsStartLianDan = false;
    SetActive(MaskCloseButton, true);
    Close();
    GameRoot::ShowAwart(danyaoList);
}
