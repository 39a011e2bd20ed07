"""Items, equipment, treasures, spirit bags and forging recipes.

Item id families: 1000xxxx points, 1001…1006xxxx currencies and raw
materials, 201 stones, 202 cultivation pills, 203 tribulation pills, 204
consumables, 205 spirit bags, 40STKxxQ equipment (slot, tier, kind, quality),
501 active and 502 passive treasures. Every item's icon is named by its id.
"""
import realms

LINGSHI, LINGYU, GONGXIAN, CHENGJIU = 10010001, 10020001, 10000011, 10000012
LINGCAO, LINGMU, XUANTIE, HANTIE = 10030001, 10040001, 10050001, 10050002
SHOUGU, YAODAN, POFENGSHI = 10060001, 10060002, 20100061
JINGLI, XIAOSHI, QIANKUNDAI, XUANTIAN_DAI, XINSHOU_LIBAO = 20400011, 20400021, 20500011, 20500021, 20600011


def item(id, name, type, quality, desc, **more):
    row = {"ID": id, "Name": name, "Type": type, "Quality": quality, "Icon": str(id),
           "Description": desc, "UseLevel": 1}
    row.update(more)
    return row


def sellable(sell, gongxian=1):
    return {"IsCanSell": True, "SellNum": sell, "ShangDianGongXian": gongxian}


CURRENCIES = [
    item(LINGSHI, "灵石", 1, 2, "修仙界通行的货币，蕴含微薄灵气。", ItemLevel=1),
    item(LINGYU, "灵玉", 1, 4, "灵气凝结而成的美玉，珍贵稀有，可购买珍品。", ItemLevel=1),
    item(GONGXIAN, "宗门贡献", 1, 3, "为宗门效力所得的功绩，用于晋升职务。", ItemLevel=1),
    item(CHENGJIU, "成就点", 1, 3, "完成宗门成就所得，晋升职务所需。", ItemLevel=1),
]

MATERIALS = [
    item(LINGCAO, "灵草", 3, 1, "灵田所产的灵草，炼丹的根本材料。", PropType="ziyuan", ItemLevel=1, **sellable(2)),
    item(LINGMU, "灵木", 3, 1, "灵树砍伐所得的木材，可作丹炉薪火。", PropType="ziyuan", ItemLevel=1, **sellable(2)),
    item(XUANTIE, "玄铁", 3, 2, "深渊矿脉中采得的玄铁，锻造与强化装备所需。", PropType="ziyuan", ItemLevel=1, **sellable(8)),
    item(HANTIE, "寒铁", 3, 3, "北原寒脉所出的寒铁，锻造二阶以上装备所需。", PropType="ziyuan", ItemLevel=2, **sellable(20, 2)),
    item(SHOUGU, "兽骨", 3, 1, "妖兽遗骨，可交予宗门换取贡献。", PropType="ziyuan", ItemLevel=1, **sellable(3)),
    item(YAODAN, "妖丹", 3, 4, "强大妖兽体内的内丹，锻造三阶装备所需。", PropType="ziyuan", ItemLevel=3, **sellable(60, 5)),
    item(POFENGSHI, "破封石", 3, 3, "可破开乾坤袋禁制的奇石。", ItemLevel=1, **sellable(40, 2)),
]


def pills():
    rows = []
    for b in range(1, len(realms.REALMS) + 1):
        name = realms.XIUWEI_PILLS[b - 1]
        for upper in (False, True):
            rows.append(item(realms.xiuwei_pill_id(b, upper), name + ("·上" if upper else ""), 2,
                             min(5, b // 2 + (3 if upper else 1)),
                             f"{realms.REALMS[b - 1]}期修士服用的丹药，服用后增加修为"
                             f"{realms.pill_xiuwei(b, upper)}点。",
                             PropType="xiuweidan", ItemLevel=b, UseLevel=realms.first_level(b),
                             **sellable(10 * b * b * (3 if upper else 1), b)))
        if b <= len(realms.DUJIE_PILLS):
            rows.append(item(realms.dujie_pill_id(b), realms.DUJIE_PILLS[b - 1], 2, min(5, b // 2 + 2),
                             f"{realms.REALMS[b - 1]}圆满渡劫时服用，每颗提高渡劫成功率"
                             f"{int(realms.DUJIE_PILL_PERCENT)}%。",
                             PropType="dujiedan", ItemLevel=b, UseLevel=realms.first_level(b) + 8,
                             **sellable(50 * b * b, 2 * b)))
    return rows


CONSUMABLES = [
    item(JINGLI, "精力丹", 2, 2, "服用后恢复20点精力。", ItemLevel=1, UseType=2, UseEffect=3,
         UseParameter="20", IsUseMore=True, **sellable(10)),
    item(XIAOSHI, "消食丸", 2, 2, "化去腹中丹气，降低10点饱食度。", ItemLevel=1, UseType=2, UseEffect=2,
         UseParameter="10", IsUseMore=True, **sellable(8)),
    item(QIANKUNDAI, "乾坤袋", 2, 2, "封印着随机宝物的储物袋，需破封石方可打开。", PropType="qiankundai",
         ItemLevel=1, UseParameter="QKD01", **sellable(20)),
    item(XUANTIAN_DAI, "玄天乾坤袋", 2, 4, "玄天宗前辈遗留的储物袋，宝物更为珍稀，需两枚破封石。",
         PropType="qiankundai", ItemLevel=2, UseParameter="QKD02", **sellable(80, 3)),
    item(XINSHOU_LIBAO, "新手礼包", 2, 3, "宗门赠予新弟子的礼包，打开可获得修行物资。", ItemLevel=1,
         UseType=2, UseEffect=1, UseParameter=f"10010001_1000;{JINGLI}_5;{XIAOSHI}_5;{QIANKUNDAI}_1"),
]

# Equipment kinds: EquipID -> (slot, type word, tier, wear level).
EQUIP_KINDS = {}
for tier, wear in ((1, 1), (2, 10), (3, 19)):
    for slot, word in ((1, "jian"), (1, "gong"), (1, "shan"), (2, "hujia"), (3, "yaoshi"), (4, "xie")):
        EQUIP_KINDS[f"{word}_{tier}"] = (slot, word, tier, wear)
EQUIP_KINDS["jian_7"] = (1, "jian", 7, 60)

# Weapon skills, one group per quality 1..5.
WEAPON_SKILLS = {
    "jian": "40100021;40100021;40100022;40100022;40100023",
    "gong": "40100031;40100031;40100032;40100032;40100033",
    "shan": "40100041;40100041;40100042;40100042;40100043",
}

# (item id, name, EquipID, quality, description)
EQUIPMENT_PIECES = [
    (40111001, "青锋剑", "jian_1", 1, "外门弟子常用的青钢长剑，锋芒初露。"),
    (40111003, "青锋剑", "jian_1", 3, "经名匠淬炼的青锋剑，剑身隐有灵纹。"),
    (40112002, "松木弓", "gong_1", 2, "以百年松木制成的长弓，可远射妖兽。"),
    (40113002, "竹骨扇", "shan_1", 2, "湘竹为骨的法扇，扇动间风刃四起。"),
    (40211001, "布甲", "hujia_1", 1, "缝有护身符文的布甲。"),
    (40211003, "镶铁布甲", "hujia_1", 3, "内衬玄铁片的布甲，更为坚固。"),
    (40311001, "玉佩", "yaoshi_1", 1, "温润的青玉佩，可聚拢真元。"),
    (40411001, "布靴", "xie_1", 1, "轻便的布靴，行走如风。"),
    (40121003, "寒铁剑", "jian_2", 3, "寒铁铸就的长剑，剑气森寒。"),
    (40122003, "追风弓", "gong_2", 3, "弓弦以风狼筋制成，箭出如追风。"),
    (40123004, "清风扇", "shan_2", 4, "扇面绘有清风符箓，一扇可起狂风。"),
    (40221002, "寒铁甲", "hujia_2", 2, "寒铁打造的护甲，刀剑难伤。"),
    (40321002, "青玉佩", "yaoshi_2", 2, "雕有云纹的青玉佩，真元更盛。"),
    (40421002, "踏云靴", "xie_2", 2, "靴底刻有踏云符，身轻似燕。"),
    (40131004, "赤霄剑", "jian_3", 4, "以妖丹之火淬炼的赤色灵剑。"),
    (40132004, "落星弓", "gong_3", 4, "传说可射落流星的神弓。"),
    (40133004, "风雷扇", "shan_3", 4, "扇中封有风雷之力。"),
    (40231004, "玄龟甲", "hujia_3", 4, "取玄龟背甲炼成，坚不可摧。"),
    (40331004, "灵犀玉带", "yaoshi_3", 4, "镶有灵犀角的玉带，心神通明。"),
    (40431004, "流云靴", "xie_3", 4, "穿之可踏流云而行。"),
    (40700015, "白眉古剑", "jian_7", 5, "白眉长老随身古剑，曾斩妖王于南疆。"),
]


def equipment_items():
    rows = []
    for id, name, equip_id, quality, desc in EQUIPMENT_PIECES:
        slot, word, tier, wear = EQUIP_KINDS[equip_id]
        rows.append(item(id, name, 4, quality, desc, PropType=equip_id, ItemLevel=tier, UseLevel=wear,
                         ResolveHarvest=f"{XUANTIE}_{2 * tier};{LINGSHI}_{50 * tier * quality}",
                         **sellable(30 * tier * quality, tier)))
    return rows


def equip_cfg():
    rows = []
    for n, (equip_id, (slot, word, tier, wear)) in enumerate(EQUIP_KINDS.items(), start=1):
        rows.append({"ID": n, "EquipID": equip_id, "EquipSlot": slot, "EquipType": word,
                     "WearLevel": wear, "Skill": WEAPON_SKILLS.get(word, "")})
    return rows


# Treasures: (item id, name, quality, tier, family, active, skill, description)
TREASURES = [
    (50100055, "青冥剑葫", 5, 7, "feijian", True, 40200011, "葫中藏有三十六口青冥飞剑，白眉长老的本命法宝。"),
    (50100115, "九霄雷火珠", 5, 7, "leihuo", True, 40200021, "蕴藏九霄神雷的宝珠，落地化作雷火。"),
    (50200025, "玄光护身镜", 5, 7, "husheng", False, 40200031, "玄光护体，伤势自愈。"),
    (50200035, "召灵幡", 5, 7, "zhaoling", False, 40200041, "幡动则灵狐现身，助主御敌。"),
    (50200045, "狂意血符", 5, 7, "kuangyi", False, 40200051, "以精血绘成的符箓，激发战意。"),
    (50200065, "长春木灵珠", 5, 7, "changchun", False, 40200061, "木灵之精，生机不绝。"),
    (50100011, "飞剑符", 1, 1, "feijian", True, 40200012, "封有一口飞剑的符箓，可御剑伤敌。"),
    (50100021, "雷火珠", 3, 2, "leihuo", True, 40200022, "炼入雷火的宝珠，可召雷火焚敌。"),
    (50100031, "寒冰锥", 2, 1, "hanbing", True, 40200071, "寒潭玄冰炼成的冰锥，可连发伤敌。"),
    (50200011, "护身玉", 1, 1, "husheng", False, 40200032, "护身灵玉，可缓缓治愈伤势。"),
    (50200021, "血怒符", 3, 2, "kuangyi", False, 40200052, "危急之时激发血怒，攻击大增。"),
]


def treasure_items():
    return [item(id, name, 5, q, desc, ItemLevel=tier, **sellable(100 * tier * q, 2 * tier))
            for id, name, q, tier, family, active, skill, desc in TREASURES]


def fabao_cfg():
    return [{"ID": id, "Type": family, "BeiZhu": name, "CanUse": active, "Skill": skill}
            for id, name, q, tier, family, active, skill, desc in TREASURES]


def item_cfg():
    return CURRENCIES + MATERIALS + pills() + CONSUMABLES + equipment_items() + treasure_items()


EQUIP_SUITS = [
    {"EquipSuitID": 1, "SuitName": "青锋", "SuitNum": 2, "Effect": "3_5", "Introduce": "攻击提高5%"},
    {"EquipSuitID": 1, "SuitName": "青锋", "SuitNum": 3, "Effect": "1_8", "Introduce": "生命提高8%"},
    {"EquipSuitID": 1, "SuitName": "青锋", "SuitNum": 4, "Effect": "4_10", "Introduce": "防御提高10%"},
    {"EquipSuitID": 2, "SuitName": "寒铁", "SuitNum": 2, "Effect": "4_8", "Introduce": "防御提高8%"},
    {"EquipSuitID": 2, "SuitName": "寒铁", "SuitNum": 3, "Effect": "3_8", "Introduce": "攻击提高8%"},
    {"EquipSuitID": 2, "SuitName": "寒铁", "SuitNum": 4, "Effect": "1_15", "Introduce": "生命提高15%"},
    {"EquipSuitID": 3, "SuitName": "赤霄", "SuitNum": 2, "Effect": "3_10", "Introduce": "攻击提高10%"},
    {"EquipSuitID": 3, "SuitName": "赤霄", "SuitNum": 3, "Effect": "12_5", "Introduce": "受到伤害降低5%"},
    {"EquipSuitID": 3, "SuitName": "赤霄", "SuitNum": 4, "Effect": "11_10", "Introduce": "造成伤害提高10%"},
]

ATTRIBUTE_ENUM = [
    (1, "生命", "HP", "气血之数，归零则败。", False),
    (2, "真元", "MP", "施展法宝技能所耗的真元。", False),
    (3, "攻击", "Attack", "造成伤害的根本。", False),
    (4, "防御", "Defense", "抵消所受的伤害。", False),
    (5, "身法", "Speed", "提高移动速度。", True),
    (6, "回复", "HPRecover", "战斗中回复生命。", False),
    (7, "暴击", "Critical", "造成暴击的几率。", True),
    (8, "抗暴", "CritCounteract", "抵抗暴击的几率。", True),
    (9, "暴伤", "CrtiDamage", "暴击时的伤害加成。", True),
    (10, "暴伤减免", "CritDamageReduce", "减少所受的暴击伤害。", True),
    (11, "增伤", "DamageDeepen", "提高造成的伤害。", True),
    (12, "减伤", "DamageReduce", "降低受到的伤害。", True),
]


def attribute_enum_cfg():
    return [{"ID": i, "ShowName": s, "Name": n, "Introduce": d, "IsPercent": p}
            for i, s, n, d, p in ATTRIBUTE_ENUM]


QIANKUNDAI_CFG = [
    {"ID": "QKD01", "ConsumeCount": f"{POFENGSHI}_1", "GetItemCount": 3, "RangeID": "QKDR01"},
    {"ID": "QKD02", "ConsumeCount": f"{POFENGSHI}_2", "GetItemCount": 3, "RangeID": "QKDR02"},
]

_BAG_CONTENTS = {
    "QKDR01": [(LINGSHI, 200, 40), (XUANTIE, 5, 25), (20200011, 2, 20), (JINGLI, 1, 10), (40111003, 1, 5)],
    "QKDR02": [(LINGYU, 10, 25), (HANTIE, 5, 25), (20200021, 3, 20), (20300021, 1, 15), (40121003, 1, 8),
               (50100031, 1, 7)],
}
_BAG_NAMES = {"QKDR01": "乾坤袋", "QKDR02": "玄天乾坤袋"}

# Monster drops by the cages' DropID: groups of (chance in 1/10000, 0 = always; [(item, num, upper, weight)]).
# A common monster drops one thing now and then; a boss always drops stones and sometimes gear.
_COMMON = 6000
_DROPS = {
    "DROP_SY": [(_COMMON, [(LINGSHI, 10, 30, 50), (XUANTIE, 1, 2, 30), (LINGCAO, 2, 5, 20)])],
    "DROP_SYB": [(0, [(LINGSHI, 100, 200, 1)]),
                 (5000, [(XUANTIE, 3, 5, 60), (20200011, 1, 2, 40)]),
                 (1500, [(40111003, 1, 1, 50), (40211003, 1, 1, 50)])],
    "DROP_BY": [(_COMMON, [(LINGSHI, 20, 50, 50), (HANTIE, 1, 2, 30), (SHOUGU, 1, 3, 20)])],
    "DROP_BYB": [(0, [(LINGSHI, 200, 400, 1)]),
                 (5000, [(HANTIE, 3, 5, 60), (20200021, 1, 2, 40)]),
                 (1500, [(40121003, 1, 1, 50), (50100021, 1, 1, 50)])],
    "DROP_FB": [(_COMMON, [(LINGSHI, 20, 40, 50), (XUANTIE, 1, 3, 35), (YAODAN, 1, 1, 15)])],
    "DROP_FBB": [(0, [(LINGSHI, 150, 300, 1)]),
                 (5000, [(YAODAN, 1, 2, 50), (POFENGSHI, 1, 1, 50)]),
                 (2000, [(40111003, 1, 1, 40), (40211003, 1, 1, 40), (50100031, 1, 1, 20)])],
    "DROP_FB2": [(_COMMON, [(LINGSHI, 30, 60, 50), (HANTIE, 1, 3, 35), (YAODAN, 1, 2, 15)])],
    "DROP_FB2B": [(0, [(LINGSHI, 300, 500, 1)]),
                  (5000, [(LINGYU, 2, 5, 50), (POFENGSHI, 1, 2, 50)]),
                  (2000, [(40121003, 1, 1, 40), (40122003, 1, 1, 40), (50100021, 1, 1, 20)])],
}


def random_row(group_id, note, group, seed, item_id, num, upper, weight, names):
    """One QianKunDaiRandomCfg row: group fires with chance seed / 10000 (0 = always), then picks by weight."""
    return {"ID": group_id, "beizhu": note, "Group": group, "GroupSeed": seed, "TeamLevelMin": 1,
            "TeamLevelMax": 72, "NumUpper": upper, "Type": "item", "ItemID": item_id, "Num": num,
            "Probability": weight, "Wupinbeizhu": names[item_id]}


def qiankundai_random_cfg():
    """Bags draw one content by weight per draw (one group that always fires); drops roll each group."""
    names = {r["ID"]: r["Name"] for r in item_cfg()}
    rows = [random_row(group, _BAG_NAMES[group], 1, 0, item_id, num, num, weight, names)
            for group, contents in _BAG_CONTENTS.items() for item_id, num, weight in contents]
    for drop_id, groups in _DROPS.items():
        for n, (seed, contents) in enumerate(groups, start=1):
            rows += [random_row(drop_id, "怪物掉落", n, seed, item_id, num, upper, weight, names)
                     for item_id, num, upper, weight in contents]
    return rows


# Forging: tier -> (materials, energy) and the pieces forged at that tier.
_FORGE_COST = {
    1: (f"{XUANTIE}_3;{LINGSHI}_100", 5),
    2: (f"{HANTIE}_3;{XUANTIE}_5;{LINGSHI}_300", 10),
    3: (f"{HANTIE}_8;{YAODAN}_2;{LINGSHI}_800", 20),
}
_FORGED = {1: [40111001, 40112002, 40113002, 40211001, 40311001, 40411001],
           2: [40121003, 40122003, 40123004, 40221002, 40321002, 40421002],
           3: [40131004, 40132004, 40133004, 40231004, 40331004, 40431004]}


def duanzao_equip_cfg():
    pieces = {p[0]: p for p in EQUIPMENT_PIECES}
    rows = []
    for tier, ids in _FORGED.items():
        consume, energy = _FORGE_COST[tier]
        for n, item_id in enumerate(ids, start=1):
            _, name, equip_id, _, desc = pieces[item_id]
            slot, word, _, wear = EQUIP_KINDS[equip_id]
            rows.append({"ID": 10 * (tier - 1) + n, "Level": tier, "EquipType": word, "EquipName": name,
                         "EquipSlot": slot, "ConsumeEnergy": energy, "Consume": consume,
                         "Production": str(item_id),
                         "Introduce": f"{desc}需{realms.level_name(wear)}方可穿戴。"})
    return rows
