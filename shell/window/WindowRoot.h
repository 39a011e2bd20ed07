#pragma once
// Base of every window: a component on one UI panel, opened and closed only
// through SetWndState. Opening runs InitWnd (every time, also when already
// open); closing runs ClearWnd.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class ResSvc;
class AudioSvc;
class TimerSvc;
class DataSvc;

class WindowRoot : public engine::Component {
public:
    ResSvc* resSvc = nullptr;
    AudioSvc* audioSvc = nullptr;
    TimerSvc* timerSvc = nullptr;
    DataSvc* dataSvc = nullptr;
    /// True while the window is open.
    bool isOpenWnd = false;

    /// Shows (true) or hides (false) the panel, then runs InitWnd or ClearWnd.
    void SetWndState(bool isActive = true);

    /// The component of kind T on `node`, added when missing.
    template <class T>
    static T& GetOrAddComponect(engine::Node& node) {
        return node.GetOrAdd<T>();
    }

protected:
    /// Takes the services; overrides fill the window.
    virtual void InitWnd();
    /// Drops the services; overrides stop what InitWnd started.
    virtual void ClearWnd();
};
