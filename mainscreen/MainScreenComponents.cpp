/*
 * Registers the main screen's system, its main window and its top resource bar under the names
 * content uses. MainSys tests each of its window pointers before use, so a window that content
 * leaves unset is skipped when asked to open.
 */
#include "mainscreen/MainScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/cdk/CDKWnd.h"
#include "gear/bag/KnapsackWnd.h"
#include "mainscreen/MainSys.h"
#include "mainscreen/MainWnd.h"
#include "mainscreen/TopResWnd.h"
#include "shell/window/LogErrorWnd.h"

void RegisterMainScreenComponents() {
    // Takes the shared registry itself, while RegisterPlotComponents is handed one by its caller.
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<MainSys>("MainSys")
        .Field("mainWnd", &MainSys::mainWnd)
        .Field("topResWnd", &MainSys::topResWnd)
        .Field("logErrorWnd", &MainSys::logErrorWnd)
        .Field("cdkWnd", &MainSys::cdkWnd)
        .Field("knapsackWnd", &MainSys::knapsackWnd);
    // The registration passes through FloatingJoystick first, so the base class can bind its own
    // elements before the window adds the ones below.
    FloatingJoystick::JoystickElements(r.Register<MainWnd>("MainWnd"))
        .Element("LevelText", &MainWnd::LevelText)
        .Element("LingShiText", &MainWnd::LingShiText)
        .Element("LingYuText", &MainWnd::LingYuText)
        .Element("EnergyText", &MainWnd::EnergyText)
        .Element("DongFuToggle", &MainWnd::DongFuToggle)
        .Element("ZongMenToggle", &MainWnd::ZongMenToggle)
        .Element("XiuXingToggle", &MainWnd::XiuXingToggle)
        .Element("SettingToggle", &MainWnd::SettingToggle)
        .Element("MoveTypeToggle", &MainWnd::MoveTypeToggle)
        .Element("MoveYypeText", &MainWnd::MoveYypeText)
        .Element("KanShuButton", &MainWnd::KanShuButton)
        .Element("KanShuText", &MainWnd::KanShuText)
        .Element("KnapsackButton", &MainWnd::KnapsackButton);
    r.Register<TopResWnd>("TopResWnd").Element("GroupObj", &TopResWnd::GroupObj);
}
