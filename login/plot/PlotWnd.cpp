/*
 * Plays one story scene as a routine that walks the scene's rows by number. Both entry points load
 * the rows, switch the panels and start their routine, which shows the row at Order, waits and
 * moves on. The first number without a row ends the scene, so a gap in the numbering cuts it
 * short. PlotOver then broadcasts the end and hands control back to PlotSys.
 */
#include "login/plot/PlotWnd.h"

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "engine/ui/Image.h"
#include "login/plot/PlotSys.h"
#include "res/ResSvc.h"

namespace {

constexpr int kLeftPosition = 1;
// QuitWay: who leaves once the line has been shown.
constexpr int kQuitSpeaker = 2, kQuitOther = 3, kQuitLeft = 4;
constexpr const char* kPortraitFolder = "UI/Character/";

}  // namespace

void PlotWnd::PlayBlackPlot(int id) {
    LoadPlot(id);
    SetActive(NormalPlot, false);
    SetActive(BlackPlot, true);
    // Lines of an earlier scene are only hidden; BlackLine shows them again one at a time.
    for (size_t i = 0; i < BlackPlotContent->ChildCount(); ++i) BlackPlotContent->Child(i)->SetActive(false);
    StartRoutine(BlackPlotRoutine());
}

void PlotWnd::PlayNormalPlot(int id) {
    LoadPlot(id);
    SetActive(BlackPlot, false);
    // Both portraits start hidden, and each appears when its side first speaks.
    SetActive(LeftCharacterImage, false);
    SetActive(RightCharacterImage, false);
    SetActive(NormalPlot, true);
    StartRoutine(NormalPlotRoutine());
}

void PlotWnd::LoadPlot(int id) {
    PlotID = id;
    Order = 1;
    PlotDic = resSvc->GetPlotCfgList(id).value_or(OrderedMap<int, const ::PlotCfg*>{});
}

const ::PlotCfg* PlotWnd::CurrentRow() const {
    const ::PlotCfg* const* row = PlotDic.Find(Order);
    return row ? *row : nullptr;
}

engine::Node* PlotWnd::BlackLine() {
    const size_t index = static_cast<size_t>(Order - 1);
    if (BlackPlotContent->ChildCount() > index) {
        engine::Node* line = BlackPlotContent->Child(index);
        line->SetActive(true);
        return line;
    }
    return resSvc->LoadTemplate(PathDefine::BlackPlotItem, true, BlackPlotContent);
}

void PlotWnd::PlotOver() {
    EventCenter::Broadcast(EventSysType::ShowPlotOver);
    if (PlotSys::Instance) PlotSys::Instance->ShowPlotOver();
}

engine::Routine PlotWnd::BlackPlotRoutine() {
    while (const ::PlotCfg* row = CurrentRow()) {
        if (engine::Node* line = BlackLine()) SetText(line, row->Message);
        // Raised before the wait, so Order already names the next row while this line is on
        // screen.
        ++Order;
        co_await engine::WaitSeconds{kBlackLineSeconds};
    }
    PlotOver();
}

engine::Routine PlotWnd::NormalPlotRoutine() {
    while (const ::PlotCfg* row = CurrentRow()) {
        ShowSpeaker(*row);
        co_await engine::WaitSeconds{kNormalLineSeconds};
        QuitPortraits(*row);
        ++Order;
    }
    PlotOver();
}

engine::Image* PlotWnd::Portrait(const ::PlotCfg& row, bool speaking) const {
    // With Position 1 the speaker is left and the listener right; any other Position swaps them.
    return (row.Position == kLeftPosition) == speaking ? LeftCharacterImage : RightCharacterImage;
}

void PlotWnd::ShowSpeaker(const ::PlotCfg& row) {
    engine::Image* speaker = Portrait(row, true);
    const ::CharacterCfg* character = resSvc->GetCharacterCfg(row.Character);
    SetActive(speaker, true);
    // Without a character row the portrait keeps its last image and the name is emptied.
    if (character) SetImage(speaker, kPortraitFolder + character->LiHui);
    speaker->SetColor(engine::Color::White());
    Portrait(row, false)->SetColor(kListenerTint);
    SetText(PlotNameText, character ? character->Name : std::string());
    SetText(MessageText, row.Message);
}

void PlotWnd::QuitPortraits(const ::PlotCfg& row) {
    switch (row.QuitWay) {
    case kQuitSpeaker: SetActive(Portrait(row, true), false); break;
    case kQuitOther: SetActive(Portrait(row, false), false); break;
    case kQuitLeft: SetActive(LeftCharacterImage, false); break;
    default: break;
    }
}
