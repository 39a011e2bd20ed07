#pragma once
// The game's timer service: one PETimer, driven once per frame on the main
// thread, counting the engine's (simulated) clock.
#include <memory>

#include "base/timer/PETimer.h"
#include "shell/core/SystemRoot.h"

class TimerSvc : public SystemRoot {
public:
    static inline TimerSvc* Instance = nullptr;

    /// Sets Instance and builds the timer (interval 0, its log to the developer log).
    void InitSvc();
    /// Schedules `callback` after `delay` in `timeUnit`, `count` times (0 = forever).
    int AddTimeTask(PETaskCallback callback, double delay, PETimeUnit timeUnit = PETimeUnit::Millisecond,
                    int count = 1);

    void Update(float dt) override;
    void OnDestroy() override;

    PETimer* pt() { return m_Pt.get(); }

private:
    std::unique_ptr<PETimer> m_Pt;
};
