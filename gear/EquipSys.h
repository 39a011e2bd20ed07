#pragma once
// The equipment system: the single entry to the windows of equipment. For
// now it holds the forge's: the forge hall window (opened by the forge
// hall's building in the estate), the forging window (opened by the anvil
// with the forge tier) and the workbench window.
#include "shell/core/SystemRoot.h"

struct DuanZaoEquipCfg;
class DuanZaoFangWnd;
class DuanZaoEquipWnd;
class DuanZaoFangWorkWnd;

class EquipSys : public SystemRoot {
public:
    static inline EquipSys* Instance = nullptr;

    DuanZaoFangWnd* duanZaoFangWnd = nullptr;
    DuanZaoEquipWnd* duanZaoEquipWnd = nullptr;
    DuanZaoFangWorkWnd* duanZaoFangWorkWnd = nullptr;

    /// Registers the forge hall's building; the root starts the estate's
    /// system before this one (Boot.json lists it first), so it is there.
    void InitSys() override;
    void OnDestroy() override;

    /// Opens (true) or closes (false) the forge hall window.
    void SetDuanZaoFangWndStage(bool isActive);
    /// Opens the forging window for forge tier `level`, or closes it.
    void SetDuanZaoEquipWndStage(bool isActive, int level = 0);
    /// Opens (true) or closes (false) the workbench window.
    void SetDuanZaoFangWorkWndWndStage(bool isActive);
    /// Adds `count` (negative: takes away) to the pieces chosen of a forging row.
    void ChangeDuanZaoEquipNum(const DuanZaoEquipCfg& equipCfg, int count);
    /// Shows the detail panel of a forging row.
    void OpenEquipMessage(const DuanZaoEquipCfg& duanZaoEquipCfg);
};
