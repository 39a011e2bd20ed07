#include "battle/flow/BattlerMgr.h"

void BattlerMgr::Init(int mapID, const NetWork::FangAnItem&) { InitBase(BattleType::Challenge, mapID); }

void BattlerMgr::InitSolo(const NetWork::CharacterBattleItem&, const NetWork::CharacterBattleItem&) {
    InitBase(BattleType::Solo_Shop, -1);
}

void BattlerMgr::InitPlot(int mapID, const NetWork::CharacterBattleItem&, std::function<void()>,
                          std::function<void()>) {
    InitBase(BattleType::PlotMode, mapID);
}
