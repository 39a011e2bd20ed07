/*
 * Ties a panel's visibility to its services; isOpenWnd changes before the hook, so overrides see
 * the new state.
 */
#include "shell/window/WindowRoot.h"

void WindowRoot::SetWndState(bool isActive) {
    if (node().ActiveSelf() != isActive) node().SetActive(isActive);
    if (isActive) {
        isOpenWnd = true;
        InitWnd();
    } else {
        isOpenWnd = false;
        ClearWnd();
    }
}

void WindowRoot::InitWnd() { TakeServices(); }

void WindowRoot::ClearWnd() { DropServices(); }
