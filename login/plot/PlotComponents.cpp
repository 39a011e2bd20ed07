/*
 * Ties the story system, the story window and the redeem-code window to the names that content
 * uses for them. Each string here has to be spelled as the content spells it.
 */
#include "login/plot/PlotComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/cdk/CDKWnd.h"
#include "login/plot/PlotSys.h"
#include "login/plot/PlotWnd.h"

void RegisterPlotComponents(engine::ComponentRegistry& r) {
    // PlotSys uses this pointer without a null test, so it has to be filled before a scene plays.
    r.Register<PlotSys>("PlotSys").Field("plotWnd", &PlotSys::plotWnd);
    r.Register<PlotWnd>("PlotWnd")
        .Element("BlackPlot", &PlotWnd::BlackPlot)
        .Element("BlackPlotContent", &PlotWnd::BlackPlotContent)
        .Element("NormalPlot", &PlotWnd::NormalPlot)
        .Element("RightCharacterImage", &PlotWnd::RightCharacterImage)
        .Element("LeftCharacterImage", &PlotWnd::LeftCharacterImage)
        .Element("PlotNameText", &PlotWnd::PlotNameText)
        .Element("MessageText", &PlotWnd::MessageText)
        .Element("NextButton", &PlotWnd::NextButton)
        .Element("SkipButton", &PlotWnd::SkipButton);
    // MainSys holds this window in its cdkWnd field and opens it from there.
    r.Register<CDKWnd>("CDKWnd")
        .Element("MaskCloseButton", &CDKWnd::MaskCloseButton)
        .Element("CDKInputField", &CDKWnd::CDKInputField)
        .Element("DuiHuanButton", &CDKWnd::DuiHuanButton);
}
