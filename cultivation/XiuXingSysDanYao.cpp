// The cultivation system's switches of the pill and tribulation windows.
#include "cultivation/DuJieWnd.h"
#include "cultivation/UseDanYaoWnd.h"
#include "cultivation/XiuXingSys.h"
#include "cultivation/XiuXingWnd.h"
#include "cultivation/panel/CharacterMessageWnd.h"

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
    if (isActive) SetShown(characterMessageWnd, false);
    SetShown(xiuXingWnd, !isActive);
}
