/*
 * Tips pass through a locked queue to Update, which takes the next one only while none is showing.
 * isTipsShow is the gate: ShowTips sets it and the routine clears it after the wait.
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
    SetActive(txtTips, false);
}

void DynamicWnd::Update(float) {
    if (isTipsShow) return;
    std::string next;
    {
        // The lock covers only the pop, so showing a tip does not hold up a thread adding one.
        std::lock_guard lock(m_QueueLock);
        if (tipsQue.empty()) return;
        next = std::move(tipsQue.front());
        tipsQue.pop_front();
    }
    ShowTips(std::move(next));
}

void DynamicWnd::OnDisable() {
    SetActive(txtTips, false);
    // The stopped routine can no longer clear this; left set, it would block later tips.
    isTipsShow = false;
}

void DynamicWnd::ShowTips(std::string tips) {
    isTipsShow = true;
    SetActive(txtTips, true);
    SetText(txtTips, tips);
    tipsAni->Play("TipsShowAni");
    StartRoutine(HideAfterShowing());
}

engine::Routine DynamicWnd::HideAfterShowing() {
    co_await engine::WaitSeconds{kTipSeconds};
    SetActive(txtTips, false);
    isTipsShow = false;
}
