#pragma once
// The scene each stay scene is walked in.
#include <string>

#include "net/proto/NetEnums.h"

/// "DongFu_ZaYi", "DuanZaoFang", "DongFu_ShangDian", "ZongMen_WaiMen"; empty
/// for the dice room, which its own game loads.
std::string StaySceneName(NetWork::StayScene stayScene);
