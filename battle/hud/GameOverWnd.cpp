#include "battle/hud/GameOverWnd.h"

void GameOverWnd::Init(BattleType) {}
