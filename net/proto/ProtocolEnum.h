// Every message kind with its number. The member name is what a frame's name
// block carries, and the name of the kind's message class.
#pragma once

#include <optional>
#include <string_view>

#include "net/proto/EnumInfo.h"

namespace NetWork {

// Each number is written out, so a member can be inserted without shifting the others.
// Message<Derived, Kind> stores the number in ProtoType, which is field 1 of the body, so changing
// one changes what that message carries. Renaming a member also renames its message's table,
// because MessageFields takes the table name from ProtocolName. For example, MsgLogin is 1002:
// ProtocolName gives "MsgLogin" and ProtocolFromName turns that back into 1002. The numbers have
// gaps, such as 7011 to 8001 and 14003 to 99999, so they cannot serve as array indexes. None is a
// real member with value 0, distinct from an empty optional.
NETWORK_ENUM(ProtocolEnum, None = 0, MsgSecret = 1, MsgPing = 2, MsgRegister = 1001, MsgLogin = 1002,
             MsgCheckName = 1003, MsgCreateCharacter = 1004, MsgUpBuilding = 2001, MsgUpBuildingOver = 2002,
             MsgUnLockBuilding = 2003, MsgUnLockConsumeItem = 2004, MsgGetPlotData = 2005, MsgUnLockPlot = 2006,
             MsgUnLockConsumePlot = 2007, MsgChangeStayScene = 2008, MsgGetProductionData = 2100, MsgProduction = 2101,
             MsgCalculateHarves = 2102, MsgGetHarves = 2103, MsgGetLianDanData = 2200, MsgGetLianDanPeiFang = 2201,
             MsgLianDan = 2202, MsgCalculateLianDanHarves = 2203, MsgGetLianDanHarves = 2204,
             MsgGetZongMenMessage = 2300, MsgGetChengJiuAward = 2301, MsgUpZhiWuLevel = 2302,
             MsgGetXiuLianTaiData = 2400, MsgGetXuanShangTask = 2401, MsgXuanShangSubmitItem = 2402,
             MsgXuanShangFinishTask = 2403, MsgGMGetItem = 3001, MsgGMUpLevel = 3002, MsgGMUpZhiWu = 3003,
             MsgShowAD = 3004, MsgDuiHuanCDK = 3005, MsgGMGetEquip = 3006, MsgGetItemData = 3007, MsgAddResItem = 3008,
             MsgGMAddFaBao = 3009, MsgUseXiuWeiDan = 4000, MsgDuJie = 4001, MsgGetTaskCollectData = 5001,
             MsgMonsterDrop = 6001, MsgKuangShiDrop = 6002, MsgBattleGameOver = 6003, MsgChallengeShenYuan = 6004,
             MsgGetEquipData = 7001, MsgAddEquip = 7002, MsgDressEquip = 7003, MsgChangeEquip = 7004,
             MsgUnfixEquip = 7005, MsgClickNewEquip = 7006, MsgLockEquip = 7007, MsgResolveEquip = 7008,
             MsgDuanZaoEquip = 7009, MsgUpEquipLevel = 7010, MsgUnlockQianKunDai = 7011, MsgGetMapData = 8001,
             MsgGetShangDianData = 9001, MsgSellItem = 9002, MsgGetShopSellData = 9003, MsgBuyShopItem = 9004,
             MsgGuardShop = 9005, MsgRobShop = 9006, MsgGetGuardAward = 9007, MsgRobShopGameOver = 9008,
             MsgGetFaBaoData = 10001, MsgAddFaBao = 10002, MsgDressFaBao = 10003, MsgChangeFaBao = 10004,
             MsgUnfixFaBao = 10005, MsgClickNewFaBao = 10006, MsgLockFaBao = 10007, MsgGetFuBenData = 11001,
             MsgChallengeFuBen = 11002, MsgDressFuBenEquip = 11003, MsgChangeFuBenEquip = 11004,
             MsgUnfixFuBenEquip = 11005, MsgDressFuBenFaBao = 11006, MsgChangeFuBenFaBao = 11007,
             MsgUnfixFuBenFaBao = 11008, MsgAddFuBenFangAn = 11009, MsgUseItem = 12001, MsgGetMainTaskData = 13001,
             MsgGetMainTask = 13002, MsgFinishMainTask = 13003, MsgGetNextMainTask = 13004, MsgBoBingPePei = 14001,
             MsgBoBingEnterRoom = 14002, MsgBoBingStartGame = 14003, MsgTest = 99999)

/// The member name of `kind` ("MsgLogin"); empty for a number that names no member.
std::string_view ProtocolName(ProtocolEnum kind);
/// The kind whose member name is exactly `name` (case-sensitive; "None" gives None); nothing otherwise.
std::optional<ProtocolEnum> ProtocolFromName(std::string_view name);

}  // namespace NetWork
