#include "shell/timer/TimerSvc.h"

#include <ctime>

#include "engine/app/App.h"
#include "engine/core/Log.h"

namespace {

// Local time's offset from UTC at a UTC instant, daylight saving included.
double LocalOffsetMs(double utcMs) {
    std::time_t t = static_cast<std::time_t>(utcMs / 1000.0);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<double>(local.tm_gmtoff) * 1000.0;
}

}  // namespace

void TimerSvc::InitSvc() {
    Instance = this;
    engine::Clock& clock = engine::App::Get().GetClock();
    m_Pt = std::make_unique<PETimer>(0, [&clock] { return static_cast<double>(clock.UtcNowMs()); }, LocalOffsetMs);
    // Failing tasks and refused additions reach the developer log: a task
    // that throws must not vanish without a trace.
    m_Pt->SetLog([](const std::string& text) { engine::Log::Error("timer: " + text); });
}

int TimerSvc::AddTimeTask(PETaskCallback callback, double delay, PETimeUnit timeUnit, int count) {
    return m_Pt->AddTimeTask(std::move(callback), delay, timeUnit, count);
}

void TimerSvc::Update(float) {
    if (m_Pt) m_Pt->Update();
}

void TimerSvc::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
