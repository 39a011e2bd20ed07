/*
 * Runs one row of the forging list, where changing the count moves materials at once. The buttons
 * check the store through the forge helpers, then Choose takes or returns the materials, updates
 * the count and tells EquipSys. The handlers do nothing until Init has supplied a config.
 */
#include "gear/forge/DuanZaoChooseItem.h"

#include <string>

#include "base/core/PathDefine.h"
#include "base/text/StringTools.h"
#include "engine/ui/Button.h"
#include "gear/EquipSys.h"
#include "gear/forge/ForgeMaterials.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

void DuanZaoChooseItem::Init(int chooseCount, const DuanZaoEquipCfg& equipCfg, int level) {
    ItemRoot::Init();
    m_ChooseCount = chooseCount;
    // Only the address is kept, so the config must outlive the row.
    m_EquipCfg = &equipCfg;
    SetImage(EquipTypeImage, PathDefine::EquipTypeIcon + equipCfg.EquipType);
    SetText(LevelTextg, std::to_string(level) + "阶");
    ShowCount();
}

void DuanZaoChooseItem::Start() {
    ReductNumButton->OnClick.AddListener([this] { ClickReduct(); });
    AddNumButton->OnClick.AddListener([this] { ClickAdd(); });
    MaxNumButton->OnClick.AddListener([this] { ClickMax(); });
    MessageButton->OnClick.AddListener([this] {
        if (m_EquipCfg && EquipSys::Instance) EquipSys::Instance->OpenEquipMessage(*m_EquipCfg);
    });
}

void DuanZaoChooseItem::ClickReduct() {
    if (!m_EquipCfg) return;
    if (m_ChooseCount <= 0) {
        GameRoot::AddTips(kNothingChosenTip);
        return;
    }
    Choose(-1);
}

void DuanZaoChooseItem::ClickAdd() {
    if (!m_EquipCfg || ShortOfOnePiece()) return;
    Choose(1);
}

void DuanZaoChooseItem::ClickMax() {
    if (!m_EquipCfg || ShortOfOnePiece()) return;
    // Counts what the remaining store can still pay for, so it adds to the choice: 2 chosen and 3
    // affordable makes 5.
    Choose(forge::AffordablePieces(*m_EquipCfg, *dataSvc));
}

bool DuanZaoChooseItem::ShortOfOnePiece() const {
    const std::vector<int> shortOf = forge::ShortOfOnePiece(*m_EquipCfg, *dataSvc);
    if (shortOf.empty()) return false;
    GameRoot::AddTips(forge::ShortTip(shortOf, *resSvc));
    return true;
}

void DuanZaoChooseItem::Choose(int pieces) {
    // Runs before ShowCount, whose red colour depends on the store after the move. A count of -1
    // gives one piece's materials back.
    forge::TakeMaterials(*m_EquipCfg, pieces, *dataSvc);
    m_ChooseCount += pieces;
    ShowCount();
    if (EquipSys::Instance) EquipSys::Instance->ChangeDuanZaoEquipNum(*m_EquipCfg, pieces);
}

void DuanZaoChooseItem::ShowCount() {
    const std::string count = std::to_string(m_ChooseCount);
    const bool shortOf = !forge::ShortOfOnePiece(*m_EquipCfg, *dataSvc).empty();
    SetText(ChooseNumText, shortOf ? StringTools::SetStringColor(count, StringTools::TextColor::Red) : count);
}
