#pragma once
// Base of every window: a component on one UI panel, opened and closed only
// through SetWndState. Opening runs InitWnd (every time, also when already
// open); closing runs ClearWnd. The panel and its list entries live as long
// as the scene; only the service references come and go.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "shell/core/ServiceRefs.h"
#include "shell/ui/ElementOps.h"

class WindowRoot : public engine::Component, public ServiceRefs, protected ElementOps {
public:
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
    /// Closes the window (the handler of every close button and mask).
    void Close() { SetWndState(false); }
};
