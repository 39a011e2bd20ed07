"""Tables that follow from a formula: the realm ladder, base attributes,
equipment attributes per enhancement level, pills and recipes, shop guards,
dice grades and the bounty board."""
import items
import realms
from items import LINGSHI, LINGYU, GONGXIAN, LINGCAO, LINGMU, XUANTIE, HANTIE, SHOUGU, YAODAN, JINGLI, QIANKUNDAI

LEVELS = range(1, realms.MAX_LEVEL + 1)
REALM_COUNT = len(realms.REALMS)


def xiulian_cfg():
    rows = []
    for L in LEVELS:
        b = realms.big_level(L)
        xiuwei = realms.realm_xiuwei(L)
        rows.append({"ID": L, "Name": realms.level_name(L), "BigLevel": b, "LittleLevel": realms.little_level(L),
                     "XiuWei": xiuwei, "Rate": 80 - 8 * (b - 1), "RateIncrease": 10,
                     "ReduceXiuWeiZhi": xiuwei // 10, "DuJieHurt": 10 * b, "BaoShiDu": realms.satiety_cap(b),
                     "DuJieDanNum": 3})
    return rows


def character_attribute_cfg():
    rows = []
    for L in LEVELS:
        b = realms.big_level(L)
        unlock = ""
        if b >= 2 and L == realms.first_level(b):
            pairs = [f"1_{realms.xiuwei_recipe_id(b)}"]
            if b <= len(realms.DUJIE_PILLS):
                pairs.append(f"2_{realms.dujie_recipe_id(b)}")
            unlock = ";".join(pairs)
        rows.append({"ID": L, "Name": realms.level_name(L), "Energy": realms.energy_cap(b), "UnLockPeiFang": unlock})
    return rows


def use_danyao_cfg():
    rows = []
    for b in range(1, REALM_COUNT + 1):
        for upper in (False, True):
            rows.append({"ID": realms.xiuwei_pill_id(b, upper),
                         "Name": realms.XIUWEI_PILLS[b - 1] + ("·上" if upper else ""),
                         "AddXiuWeiZhi": realms.pill_xiuwei(b, upper), "BaoShiDu": realms.pill_satiety(upper)})
        if b <= len(realms.DUJIE_PILLS):
            rows.append({"ID": realms.dujie_pill_id(b), "Name": realms.DUJIE_PILLS[b - 1],
                         "DuJieProbability": realms.DUJIE_PILL_PERCENT})
    return rows


def lian_dan_cfg():
    rows = []
    for b in range(1, REALM_COUNT + 1):
        consume = f"{LINGCAO}_{5 * b};{LINGMU}_{2 * b + (1 if b == 2 else 0)}"
        if b >= 3:
            consume += f";{YAODAN}_{b - 2}"
        rows.append({"ID": realms.xiuwei_recipe_id(b), "Type": 1, "Name": realms.XIUWEI_PILLS[b - 1], "Level": b,
                     "Consume": consume, "ConsumeEnergy": 5 + 3 * (b - 1), "Num": "1;2;3" if b == 1 else "1;2",
                     "EffectIntroduce": f"服用后增加修为{realms.pill_xiuwei(b)}点，{realms.REALMS[b - 1]}期可用。",
                     "Production": str(realms.xiuwei_pill_id(b))})
        if b <= len(realms.DUJIE_PILLS):
            rows.append({"ID": realms.dujie_recipe_id(b), "Type": 2, "Name": realms.DUJIE_PILLS[b - 1], "Level": b,
                         "Consume": f"{LINGCAO}_{10 * b};{XUANTIE}_{2 + 3 * (b - 1)}",
                         "ConsumeEnergy": 8 + 2 * (b - 1), "Num": "1;2" if b == 1 else "1",
                         "EffectIntroduce": f"{realms.REALMS[b - 1]}圆满渡劫时服用，每颗提高成功率"
                                            f"{int(realms.DUJIE_PILL_PERCENT)}%。",
                         "Production": str(realms.dujie_pill_id(b))})
    rows.sort(key=lambda r: r["ID"])
    return rows


# MonsterLevelType -> (HP, Attack, Defense multipliers) over the Normale line.
_MONSTER_SCALE = {1: (1.0, 1.0, 1.0), 2: (1.8, 1.15, 1.1), 3: (3.0, 1.15, 1.1), 4: (2.0, 1.1, 1.1)}


def attribute_cfg():
    rows = []
    for t in range(0, 5):
        for L in LEVELS:
            row = {"Type": t, "Level": L, "BigLevel": realms.big_level(L), "LittleLevel": realms.little_level(L)}
            if t == 0:
                # A cultivator outclasses a beast of its level: a bare-handed newcomer clears the first floors.
                row.update(HP=400 + 70 * (L - 1), MP=100 + 5 * (L - 1), Attack=45 + 8 * (L - 1),
                           Defense=10 + 3 * (L - 1), Speed=3.5, Critical=0.05, CrtiDamage=1.5)
            else:
                hp, atk, dfn = _MONSTER_SCALE[t]
                row.update(HP=round((120 + 40 * (L - 1)) * hp), MP=100, Attack=round((22 + 6 * (L - 1)) * atk),
                           Defense=round((5 + 2 * (L - 1)) * dfn), Speed=2.5)
            rows.append(row)
    return rows


def _attribute_text(word, tier, l):
    k = tier
    return {
        "jian": f"3_{(8 + 3 * l) * k};1_{(20 + 5 * l) * k}",
        "gong": f"3_{(7 + 3 * l) * k};7_{2 + l // 4}",
        "shan": f"3_{(6 + 3 * l) * k};2_{(10 + 4 * l) * k}",
        "hujia": f"4_{(5 + 2 * l) * k};1_{(40 + 8 * l) * k}",
        "yaoshi": f"2_{(10 + 2 * l) * k};1_{(20 + 4 * l) * k}",
        "xie": f"5_{2 + l // 4};4_{(2 + l) * k}",
    }[word]


def _up_consume(tier, l):
    if l >= 20:
        return ""
    pairs = [f"{LINGSHI}_{50 * l * tier}", f"{XUANTIE}_{(1 + l // 5) * tier}"]
    if tier >= 2:
        pairs.append(f"{HANTIE}_{(tier - 1) * (1 + l // 10)}")
    return ";".join(pairs)


def equip_attribute_cfg():
    tiers = {}
    for slot, word, tier, wear in items.EQUIP_KINDS.values():
        tiers.setdefault(word, set()).add(tier)
    rows = []
    for word in tiers:
        for tier in sorted(tiers[word]):
            for l in range(1, 21):
                rows.append({"EquipType": word, "ItemLevel": tier, "Level": l,
                             "Attribute": _attribute_text(word, tier, l), "UpConsume": _up_consume(tier, l)})
    return rows


SHOP_FLOORS = range(1, 10)
GUARD_COUNTS = range(0, 6)


def shop_guard_cfg():
    rows = []
    for f in SHOP_FLOORS:
        for n in GUARD_COUNTS:
            rows.append({"ShopFloor": f, "GuardCount": n,
                         "Introduce": f"坐镇第{f}层商铺，护卫期间击退来犯者越多，奖励越丰厚。"
                                      f"当前已击退{n}名来犯者。",
                         "RandomID": f"{LINGSHI}_{100 * f * (n + 1)};{GONGXIAN}_{10 * f * (n + 1)}",
                         "GuardLevel": str(min(realms.MAX_LEVEL, 9 * (f - 1) + 2 + n))})
    return rows


def shop_guard_attribute_cfg():
    rows = []
    for f in SHOP_FLOORS:
        active, passive = ("50100011", "50200011") if f <= 2 else ("50100021", "50200021")
        for n in GUARD_COUNTS:
            rows.append({"ShopFloor": f, "GuardCount": n,
                         "Introduce": f"第{f}层商铺的守卫，已被劫掠{n}次，戒备愈发森严。",
                         "GuardLevel": min(realms.MAX_LEVEL, 9 * (f - 1) + 2 + n),
                         "FaBaoItemID": active + (";" + passive if n >= 2 else "")})
    return rows


# Dice grades: (faces, rule, award rank)
_DICE = [
    ("4", "掷出一个四点", 0), ("4;4", "掷出两个四点", 1), ("2;2;2;2", "掷出四个相同的点数（四点除外）", 2),
    ("4;4;4", "掷出三个四点", 3), ("1;2;3;4;5;6", "一至六点各掷出一个", 4), ("4;4;4;4", "掷出四个四点", 5),
    ("3;3;3;3;3", "掷出五个相同的点数（四点除外）", 5), ("4;4;4;4;4", "掷出五个四点", 5),
    ("6;6;6;6;6;6", "掷出六个相同的点数（四点除外）", 5), ("4;4;4;4;4;4", "掷出六个四点", 5),
    ("4;4;4;4;1;1", "掷出四个四点与两个一点", 5),
]
DICE_ROOMS = 2
_STAKES = {0: [f"{LINGSHI}_10", f"{LINGCAO}_5"], 1: [f"{LINGSHI}_100", f"{LINGYU}_1"]}


def bobing_cfg():
    rows = []
    for room in range(DICE_ROOMS):
        for grade, (faces, rule, award) in enumerate(_DICE):
            rows.append({"ID": 100 * (room + 1) + grade, "SceneLevel": room, "TouZiLevel": grade, "AwardLevel": award,
                         "ShowTouZiNum": faces, "Introduce": rule, "RandomID": f"BB{room}_{grade}",
                         "AddCount": 1, "IsNeed": grade <= 5})
    return rows


# What a throw of each award rank wins besides the pools, per room: stones always (more for the rarer top
# grades), pills or jade from rank 3, and at the top rank a chance of a stamina draught or a spirit bag.
_DICE_STONES = [10, 20, 40, 60, 100, 200]
_DICE_EXTRA = {0: 20200011, 1: LINGYU}
_DICE_TOP = {0: JINGLI, 1: QIANKUNDAI}
_DICE_TOP_CHANCE = 3000


def dice_reward_rows():
    """The QianKunDaiRandomCfg groups named by BoBingCfg.RandomID."""
    names = {r["ID"]: r["Name"] for r in items.item_cfg()}
    rows = []
    for room in range(DICE_ROOMS):
        for grade, (_, _, award) in enumerate(_DICE):
            group_id = f"BB{room}_{grade}"
            stones = _DICE_STONES[award] * (5 if room else 1) * (1 + max(0, grade - 5))
            groups = [(0, LINGSHI, stones, stones * 3 // 2)]
            if award >= 3:
                groups.append((0, _DICE_EXTRA[room], award - 2, award - 2))
            if award == 5:
                groups.append((_DICE_TOP_CHANCE, _DICE_TOP[room], 1, 1))
            rows += [items.random_row(group_id, "博饼奖励", n, seed, item_id, num, upper, 1, names)
                     for n, (seed, item_id, num, upper) in enumerate(groups, start=1)]
    return rows


def bobing_consume_cfg():
    rows = []
    for room in range(DICE_ROOMS):
        for grade in range(len(_DICE)):
            for n, stake in enumerate(_STAKES[room], start=1):
                rows.append({"ID": 1000 * (room + 1) + 10 * grade + n, "SceneLevel": room, "TouZiLevel": grade,
                             "Consume": stake, "BeiZhu": f"{'初级' if room == 0 else '高级'}博饼房押注"})
    return rows


BOARD_LEVELS = range(1, 8)


def xuanshang_tai_cfg():
    return [{"Level": L, "ShowTaskNum": 5 + L, "GetTaskNum": 3 + L, "RefreshNum": 3,
             "OngoingTaskNum": 2 + L // 3, "OverTaskNum": 5 * L} for L in BOARD_LEVELS]


def xuanshang_task_cfg():
    rows = []
    for L in BOARD_LEVELS:
        step = L - 1
        tasks = [
            (105001, str(LINGCAO), 10 + 5 * step, 1, "灵田告急", "提交灵草", "提交"),
            (105001, str(LINGMU), 10 + 5 * step, 1, "丹房缺柴", "提交灵木", "提交"),
            (105001, str(XUANTIE), 5 + 2 * step, 2, "器堂征铁", "提交玄铁", "提交"),
            (105001, str(SHOUGU), 5 + 2 * step, 2, "清剿妖兽", "提交兽骨", "提交"),
            (100008, "", 2 + step // 2, 2, "勤耕灵田", "上交灵草次数", "进行中"),
            (102001, "", 2 + step // 2, 3, "丹房历练", "炼制丹药炉数", "进行中"),
        ]
        for n, (kind, param, progress, quality, tip, what, button) in enumerate(tasks, start=1):
            q = min(5, quality + step // 3)
            intro = f"{what}×{progress}" if kind == 105001 else f"{what}达到{progress}次"
            rows.append({"ID": 100 * L + n, "Level": L, "XuanShangType": kind, "TaskIntroduce": intro,
                         "TaskParameter": param, "TaskProgress": progress, "Quality": q, "Tip": tip,
                         "Introduce": intro,
                         "Award": f"{LINGSHI}_{(50 + 25 * step) * q};{GONGXIAN}_{(5 + 3 * step) * q}",
                         "Weight": 100, "ButtonText": button})
    return rows
