#pragma once
// The cultivation system: the single entry to the cultivation window and
// its pages (the character panel), the pill window and the tribulation
// window. The equipment windows it also switches join with the equipment.
#include <functional>

#include "net/proto/NetEnums.h"
#include "shell/core/SystemRoot.h"

class XiuXingWnd;
class CharacterMessageWnd;
class UseDanYaoWnd;
class DuJieWnd;
class WindowRoot;

/// The cultivation window's pages.
enum class XiuXingFunctionType { Message = 0, Attribute = 1, Equip = 2, Skill = 3, LingGen = 4 };

class XiuXingSys : public SystemRoot {
public:
    static inline XiuXingSys* Instance = nullptr;
    /// Tells the main window that the player left the cultivation windows (by
    /// the return button, or a tribulation's end); the main screen sets it
    /// when it starts.
    static inline std::function<void()> ReturnToMainWnd;

    XiuXingWnd* xiuXingWnd = nullptr;
    CharacterMessageWnd* characterMessageWnd = nullptr;
    UseDanYaoWnd* useDanYaoWnd = nullptr;
    DuJieWnd* duJieWnd = nullptr;
    /// The tribulation window was opened from the character panel.
    bool m_EnterWnd = false;

    /// Registers the cultivation hall of the estate (entering opens the
    /// cultivation window); the estate's system starts before this one.
    void InitSys() override;
    void OnDestroy() override;

    // ----- the cultivation window and its pages -----
    /// Shows or hides the cultivation window; hiding also hides the character panel.
    void SetXiuXingWndStage(bool isActive);
    /// A page was switched; showing the Message page shows the character panel.
    void SetFunctionWndStage(XiuXingFunctionType type, bool isActive);

    // ----- pills and the tribulation -----
    void SetUseDanYaoWndStage(bool isActive);
    void SetDuJieWndStage(bool isActive, bool enterWnd, bool isReturn);

private:
    /// Opens or closes `wnd`, if bound; closing one that is not open does
    /// nothing (leaving the cultivation hall closes every cultivation window).
    static void SetShown(WindowRoot* wnd, bool isActive);
};
