// The cultivation system's switches of the pill and tribulation windows.
#include "cultivation/DuJieWnd.h"
#include "cultivation/UseDanYaoWnd.h"
#include "cultivation/XiuXingSys.h"

namespace {

/// The window among the components under `root` that is the object `wnd`
/// points to, or null (also for an unbound window). The cultivation window
/// and the character panel are switched through their window base alone,
/// so these switches need none of their own declarations.
WindowRoot* WindowOf(const engine::Node& root, const void* wnd) {
    if (!wnd) return nullptr;
    for (const auto& component : root.Components())
        if (dynamic_cast<const void*>(component.get()) == wnd) return dynamic_cast<WindowRoot*>(component.get());
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (WindowRoot* found = WindowOf(*root.Child(i), wnd)) return found;
    return nullptr;
}

void SetShown(WindowRoot* wnd, bool isActive) {
    if (wnd) wnd->SetWndState(isActive);
}

}  // namespace

void XiuXingSys::SetUseDanYaoWndStage(bool isActive) { SetShown(useDanYaoWnd, isActive); }

void XiuXingSys::SetDuJieWndStage(bool isActive, bool enterWnd, bool isReturn) {
    if (isActive) m_EnterWnd = enterWnd;
    if (!isActive && !isReturn) {
        SetShown(duJieWnd, false);
        return;
    }
    SetShown(duJieWnd, isActive);
    if (!m_EnterWnd) SetShown(useDanYaoWnd, !isActive);
    // Hiding the cultivation window hides its character panel with it.
    if (isActive) SetShown(WindowOf(node(), characterMessageWnd), false);
    SetShown(WindowOf(node(), xiuXingWnd), !isActive);
}
