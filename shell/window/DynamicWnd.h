#pragma once
// Floating tips: short texts shown one at a time, 1.5 seconds each, in the
// order they were added. Opened once at start and left open. Tips may be
// added from any thread.
#include <deque>
#include <mutex>
#include <string>

#include "shell/window/WindowRoot.h"

namespace engine {
class AnimationPlayer;
class Text;
}  // namespace engine

class DynamicWnd : public WindowRoot {
public:
    engine::AnimationPlayer* tipsAni = nullptr;
    engine::Text* txtTips = nullptr;

    /// Queues a tip; none is ever dropped.
    void AddTips(std::string tips);
    /// Tips waiting to be shown.
    size_t QueuedTips();

    void Update(float dt) override;
    /// A hidden window stops its wait; the tip on show is dropped from view.
    void OnDisable() override;

protected:
    void InitWnd() override;

private:
    void ShowTips(std::string tips);
    engine::Routine HideAfterShowing();

    bool isTipsShow = false;
    std::mutex m_QueueLock;
    std::deque<std::string> tipsQue;
};
