// Every enumeration the protocol's records and messages carry. On the wire
// each travels as its integer value.
#pragma once

#include <string_view>

#include "net/proto/EnumInfo.h"

namespace NetWork {

// Outcome of most requests.
NETWORK_ENUM(Result, Success = 0, Failed = 1)

// Outcome of a harvest (production kinds only).
NETWORK_ENUM(HarvesResult, Success = 0, Failed = 1, CangKuFull = 2)

// Outcome of a code redemption.
NETWORK_ENUM(CDKResult, Success = 0, Failed = 1)

// How an account is registered.
NETWORK_ENUM(RegisterType, Phone = 0, Mail = 1, Auto = 2, Account = 3, TapTap = 4)

// How a login is made (Token: with the token saved from the last login; TapTap: through the platform login).
NETWORK_ENUM(LoginType, Phone = 0, Mail = 1, WX = 2, QQ = 3, Token = 4, Account = 5, TapTap = 6)

// Outcome of a registration.
NETWORK_ENUM(RegisterResult, Success = 0, Failed = 1, AlreadyExist = 2, WrongCode = 3, Forbidden = 4)

// Outcome of a login (OnLine: already logged in elsewhere).
NETWORK_ENUM(LoginResult, Success = 0, Failed = 1, WrongPwd = 2, UserNotExist = 3, TimeoutToken = 4, OnLine = 5)

// Estate buildings (1–14), sect buildings (101–111) and shop kinds (1001–1007): the merchant stalls
// (a purchase from Role_BS_AD deducts no price).
NETWORK_ENUM(BuildingType, LingTian = 1, LinChang = 2, KuangChang = 3, LianQiGe = 4, LianDanFang = 7,
             LingTianCangKu = 8, LingMuCangKu = 9, LianQiGeGongZuoTai = 10, FuDi = 11, ShangDian = 12, ShopLouTi = 13,
             DF_Door = 14, ZongMen_Door = 101, ZongMen_DaDian = 102, ZongMen_XuanShangTai = 103, ZongMen_FangShi = 104,
             ZongMen_WaiMenDaDian = 105, ZongMen_XianFengDaDian = 106, ZongMen_ShenYuanNanJiang = 107,
             ZongMen_ShenYuanBeiYuan = 108, ZongMen_ShenYuanDongHai = 109, ZongMen_ShenYuanXiMo = 110,
             ZongMen_BoBing = 111, Role_BS_ZiYuan = 1001, Role_BS_DaoJu = 1002, Role_BS_CaiLiao = 1003,
             Role_BS_ZhuangBei = 1004, Role_BS_FaBao = 1005, Role_BS_AD = 1006, Role_BS_HuWei = 1007)

// Scene the player stays in: cave estate (DongFu), forge (DuanZaoFang), shop (ShangDian), sect (ZongMen), dice hall
// (BoBing).
NETWORK_ENUM(StayScene, DongFu = 1, DuanZaoFang = 2, ShangDian = 3, ZongMen = 1001, BoBing = 1002)

// Kinds of resource plots: spirit herbs (LingCao), spirit wood (LingMu), forge fire source.
NETWORK_ENUM(BaseResType, LingCao = 1, LingMu = 2, DuanZaoFangHuoYuan = 3)

// Life stage of a building.
NETWORK_ENUM(BuildingStage, Lock = 0, Unlock = 1, Upgrading = 2, UpgradeOver = 3, Production = 4)

// Sect ranks, lowest first (ZaYi handyman … FengZhu peak master).
NETWORK_ENUM(ZhiWuType, ZaYi = 1, WaiMen = 2, NeiMen = 3, HeXin = 4, ZhangLao = 5, FengZhu = 6)

// The five elements (Jin metal, Mu wood, Shui water, Huo fire, Tu earth), 0 none.
NETWORK_ENUM(WuXingType, Null = 0, Jin = 1, Mu = 2, Shui = 3, Huo = 4, Tu = 5)

// Item categories (HuoBi currency).
NETWORK_ENUM(ItemType, HuoBi = 1, Item = 2, Materials = 3, Equip = 4, FaBao = 5, Specialty = 6, Resource = 7)

// Battle attributes; CrtiDamage, not CritDamage.
NETWORK_ENUM(AttributeType, HP = 1, MP = 2, Attack = 3, Defense = 4, Speed = 5, HPRecover = 6, Critical = 7,
             CritCounteract = 8, CrtiDamage = 9, CritDamageReduce = 10, DamageDeepen = 11, DamageReduce = 12)

// Outcome of a tribulation (XiuWeiBuGou: not enough cultivation points).
NETWORK_ENUM(DuJieResult, Success = 0, Failed = 1, DuJieFailed = 2, XiuWeiBuGou = 3)

// Building functions: production, warehouse (CangKu), forging, upgrade, alchemy.
NETWORK_ENUM(FunctionType, Production = 0, CangKu = 1, DuanZao = 2, UpBuilding = 3, LianDan = 4)

// Sect functions (towers and teleport arrays).
NETWORK_ENUM(ZongMenFunctionType, SuoYaoTa = 1, FengMoYuan = 2, ZongMenHouShan = 3, WaiMenChuanSongZhen = 101,
             NeiMenChuanSongZhen = 102, XianFengChuanSongZhen = 103)

// Task families: achievements, bounty board, main tasks.
NETWORK_ENUM(TaskFunction, None = 0, ChengJiu = 1, XuanShangTai = 2, MainTask = 3)

// Pill kinds: cultivation pill, tribulation pill.
NETWORK_ENUM(DanYaoType, XiuWeiDan = 1, DuJieDan = 2)

// Task goals: gathering counts (1000xx), profession levels (1010xx), alchemy count, tower floor, kills, hand-ins.
NETWORK_ENUM(TaskType, GetLingCaoNum = 100001, GetLingMuNum = 100002, GetKuangShiNum = 100003, GetXuanTieNum = 100004,
             CaiKuangTimes = 100005, FaMuTimes = 100006, ZhongTianTimes = 100007, GetLingCaoTimes = 100008,
             NongZhiFuLevel = 101001, LinZhiFuLevel = 101002, ZhanXiuLevel = 101003, LianDanShiLevel = 101004,
             CaiKuangShiLevel = 101005, LianDanTimes = 102001, PassSuoYaoTaLevel = 103001, KillMonster = 104001,
             KillPinJieMonster = 104002, KillPinJieAndWuXingMonster = 104003, SubmitItem = 105001)

// Precondition of a main task.
NETWORK_ENUM(MainTaskPrecondition, None = 0, MainTaskOver = 1)

// Professions: fighter (ZhanXiu), farmer (NongZhiFu), forester (LinZhiFu), alchemist (LianDanShi), miner (CaiKuangShi).
NETWORK_ENUM(ZhiYeType, ZhanXiu = 0, NongZhiFu = 1, LinZhiFu = 2, LianDanShi = 3, CaiKuangShi = 4)

// Stage of a bounty task.
NETWORK_ENUM(TaskStage, UnGet = 0, Get = 1, FinishTask = 2)

// Binding of an equipment piece or treasure: unbound, bound, worn.
NETWORK_ENUM(BoundState, UnBound = 0, Bound = 1, InUse = 2)

// Equipment slots: weapon (WuQi), armour (HuJia), ornament (YaoShi), shoes (XieZi).
NETWORK_ENUM(EquipSlot, WuQi = 1, HuJia = 2, YaoShi = 3, XieZi = 4)

// Abyss areas: south, north, east sea, west.
NETWORK_ENUM(ShenYuanType, NanJiang = 1, BeiYuan = 2, DongHai = 3, XiMo = 4)

// Battle map kinds (PloeMode, not PlotMode: story mode).
NETWORK_ENUM(MapType, Challenge = 1, FuBen = 2, PloeMode = 3)

// How an item is used from the bag.
NETWORK_ENUM(ItemUseType, None = 0, SkipFun = 1, BatchUse = 2, ChooseUse = 3)

// What using an item does: grant items, lower satiety, add energy (JingLi).
NETWORK_ENUM(ItemUseEffect, None = 0, GetITem = 1, ReduceBaoShiDu = 2, AddJingLi = 3)

// Guard state of the player's shop floor.
NETWORK_ENUM(GuardShopType, NotGuardShop = 0, GuardShop = 1, BeRepel = 2, MaxGuard = 3)

// State of the main task.
NETWORK_ENUM(TaskState, UnLock = 0, UnGet = 1, UnderWay = 2, TaskOver = 3)

// Dice outcomes of the dice game, lowest first.
NETWORK_ENUM(BoBingTouZiLevel, YiXiu = 0, ErJu = 1, SiJin = 2, SanHong = 3, DuiTang = 4, SiHong = 5, WuZi = 6,
             WuHong = 7, LiuBoHei = 8, LiuBoHong = 9, ChaJinHua = 10)

// Award ranks of the dice game, lowest first.
NETWORK_ENUM(BoBingAwardLevel, XiuCai = 0, JuRen = 1, JinShi = 2, TanHua = 3, BangYan = 4, ZhuangYuan = 5)

// Dice-room state.
NETWORK_ENUM(BoBingRoomState, Ready = 0)

/// The enumeration called `typeName` (ProtocolEnum included), or null.
const EnumInfo* FindEnumInfo(std::string_view typeName);

}  // namespace NetWork
