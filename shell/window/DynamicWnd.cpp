/*
 * Passes tips from a locked queue to the text one at a time. Update takes the front tip only while
 * isTipsShow is false, ShowTips sets the flag and starts the timed routine, and the routine's end
 * clears it for the next tip.
 */
#include "shell/window/DynamicWnd.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kTipSeconds = 1.5;
}

void DynamicWnd::AddTips(std::string tips) {
    std::lock_guard lock(m_QueueLock);
    tipsQue.push_back(std::move(tips));
}

size_t DynamicWnd::QueuedTips() {
    std::lock_guard lock(m_QueueLock);
    return tipsQue.size();
}

void DynamicWnd::InitWnd() {
    WindowRoot::InitWnd();
    if (txtTips) txtTips->node().SetActive(false);
}

void DynamicWnd::Update(float) {
    if (isTipsShow) return;
    std::string next;
    {
        std::lock_guard lock(m_QueueLock);
        if (tipsQue.empty()) return;
        next = std::move(tipsQue.front());
        tipsQue.pop_front();
    }
    ShowTips(std::move(next));
}

void DynamicWnd::OnDisable() {
    if (txtTips) txtTips->node().SetActive(false);
    // A routine stopped by hiding never reaches its own reset, and a flag left true would block
    // Update for good.
    isTipsShow = false;
}

void DynamicWnd::ShowTips(std::string tips) {
    isTipsShow = true;
    if (txtTips) {
        txtTips->node().SetActive(true);
        txtTips->SetText(std::move(tips));
    }
    if (tipsAni) tipsAni->Play("TipsShowAni");
    StartRoutine(HideAfterShowing());
}

engine::Routine DynamicWnd::HideAfterShowing() {
    co_await engine::WaitSeconds{kTipSeconds};
    if (txtTips) txtTips->node().SetActive(false);
    isTipsShow = false;
}
