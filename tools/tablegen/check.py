"""Consistency checks over the written tables: every reference resolves,
every key the game asks for exists, and the literals the client relies on
are present. Each problem names the table, the row and the field."""
import battle
import realms
import schema


def groups(text):
    """The number groups of a list text; raises on a non-number."""
    if not text:
        return []
    return [[int(n) for n in g.split("_")] for g in text.split(";")]


class Checker:
    def __init__(self, tables):
        self.t = tables
        self.problems = []
        self.items = {r["ID"]: r for r in tables["ItemCfg"]}

    def fail(self, table, row, field, what):
        self.problems.append(f"{table} row {row + 1} {field}: {what}")

    def rows(self, table):
        return enumerate(self.t[table])

    def keyed(self, table, key):
        out = {}
        for i, r in self.rows(table):
            if r[key] in out:
                self.fail(table, i, key, f"duplicate key {r[key]!r}")
            out[r[key]] = r
        return out

    def parse(self, table, i, field, text):
        try:
            return groups(text)
        except ValueError:
            self.fail(table, i, field, f"not a number list: {text!r}")
            return []

    def item_list(self, table, i, field, text, pairs=True):
        for g in self.parse(table, i, field, text):
            if g[0] not in self.items:
                self.fail(table, i, field, f"unknown item {g[0]}")
            if pairs and len(g) != 2:
                self.fail(table, i, field, f"not an item_count pair: {g}")

    def ref(self, table, i, field, value, known, what):
        if value not in known:
            self.fail(table, i, field, f"unknown {what} {value!r}")


def check(tables):
    c = Checker(tables)
    problems = c.problems
    for name, fields in schema.TABLES.items():
        if name not in tables:
            problems.append(f"{name}: missing")
            continue
        for i, r in c.rows(name):
            try:
                if schema.normalise(name, r) != {k: v for k, v in r.items()}:
                    c.fail(name, i, "-", "fields out of order or missing")
            except ValueError as e:
                c.fail(name, i, "-", str(e))
    if problems:
        return problems
    items = c.keyed("ItemCfg", "ID")
    skills = c.keyed("SkillCfg", "ID")
    moves = c.keyed("SkillMoveCfg", "ID")
    bullets = c.keyed("SkillBulletCfg", "ID")
    buffs = c.keyed("BuffCfg", "ID")
    monsters = c.keyed("MonsterCfg", "ID")
    maps = c.keyed("MapCfg", "ID")
    equips = c.keyed("EquipCfg", "EquipID")
    fabao = c.keyed("FaBaoCfg", "ID")
    bags = c.keyed("QianKunDaiCfg", "ID")
    random_groups = {x["ID"] for x in tables["QianKunDaiRandomCfg"]}
    recipes = c.keyed("LianDanCfg", "ID")
    pills = c.keyed("UseDanYaoCfg", "ID")
    tasks = c.keyed("TaskEnumCfg", "ID")
    main_tasks = c.keyed("MainTaskCfg", "ID")
    c.keyed("CharacterAttributeCfg", "ID")
    c.keyed("ZhiWuCfg", "ZhiWuType")
    c.keyed("XuanShangTaiCfg", "Level")
    c.keyed("XuanShangTaskCfg", "ID")
    c.keyed("AttributeEnumCfg", "ID")
    c.keyed("TrapCfg", "ID")
    c.keyed("ShopRandomCfg", "Index")
    characters = {r["ID"] for r in tables["CharacterCfg"]}
    attrs = {(r["Level"], r["Type"]) for r in tables["AttributeCfg"]}
    plots = {}
    for i, r in c.rows("PlotCfg"):
        plots.setdefault(r["ID"], []).append(r)
        if r["PlotType"] == 2:
            c.ref("PlotCfg", i, "Character", r["Character"], characters, "character")
    for pid, lines in plots.items():
        if sorted(l["Order"] for l in lines) != list(range(1, len(lines) + 1)):
            problems.append(f"PlotCfg scene {pid}: Order does not run 1..{len(lines)}")

    # Levels 1..72 in every per-level table.
    levels = list(range(1, realms.MAX_LEVEL + 1))
    if [r["ID"] for r in tables["XiuLianCfg"]] != levels:
        problems.append("XiuLianCfg: ID must run 1..72")
    if [r["ID"] for r in tables["CharacterAttributeCfg"]] != levels:
        problems.append("CharacterAttributeCfg: ID must run 1..72")
    for L in levels:
        for t in range(5):
            if (L, t) not in attrs:
                problems.append(f"AttributeCfg: no row for level {L} type {t}")

    # Items.
    for i, r in c.rows("ItemCfg"):
        if not 1 <= r["Type"] <= 7:
            c.fail("ItemCfg", i, "Type", r["Type"])
        if not 1 <= r["Quality"] <= 5:
            c.fail("ItemCfg", i, "Quality", r["Quality"])
        if r["Type"] == 4:
            c.ref("ItemCfg", i, "PropType", r["PropType"], equips, "EquipCfg")
        if r["Type"] == 5:
            c.ref("ItemCfg", i, "ID", r["ID"], fabao, "FaBaoCfg")
        if r["PropType"] in ("xiuweidan", "dujiedan"):
            c.ref("ItemCfg", i, "ID", r["ID"], pills, "UseDanYaoCfg")
            if not 1 <= r["ItemLevel"] <= len(realms.REALMS):
                c.fail("ItemCfg", i, "ItemLevel", "a pill carries its realm")
        if r["PropType"] == "qiankundai":
            c.ref("ItemCfg", i, "UseParameter", r["UseParameter"], bags, "QianKunDaiCfg")
        if r["UseEffect"] in (2, 3):
            c.parse("ItemCfg", i, "UseParameter", r["UseParameter"])
        if r["UseEffect"] == 1:
            if not r["UseParameter"]:
                c.fail("ItemCfg", i, "UseParameter", "a gift needs an item list or a random group")
            elif not r["UseParameter"][0].isdigit():
                c.ref("ItemCfg", i, "UseParameter", r["UseParameter"], random_groups, "QianKunDaiRandomCfg")
            else:
                c.item_list("ItemCfg", i, "UseParameter", r["UseParameter"])
        c.item_list("ItemCfg", i, "ResolveHarvest", r["ResolveHarvest"])
    for pid in pills:
        if pid not in items or items[pid]["PropType"] not in ("xiuweidan", "dujiedan"):
            problems.append(f"UseDanYaoCfg: {pid} is not a pill item")

    # Equipment.
    attr_rows = {}
    for i, r in c.rows("EquipAttributeCfg"):
        attr_rows[(r["EquipType"], r["ItemLevel"], r["Level"])] = r
        for g in c.parse("EquipAttributeCfg", i, "Attribute", r["Attribute"]):
            if not 1 <= g[0] <= 12 or len(g) != 2:
                c.fail("EquipAttributeCfg", i, "Attribute", g)
        c.item_list("EquipAttributeCfg", i, "UpConsume", r["UpConsume"])
    for i, r in c.rows("EquipCfg"):
        if not 1 <= r["EquipSlot"] <= 4:
            c.fail("EquipCfg", i, "EquipSlot", r["EquipSlot"])
        for g in c.parse("EquipCfg", i, "Skill", r["Skill"]):
            c.ref("EquipCfg", i, "Skill", g[0], skills, "skill")
        if r["EquipSlot"] == 1 and len(groups(r["Skill"])) != 5:
            c.fail("EquipCfg", i, "Skill", "a weapon needs one group per quality 1..5")
    for id, r in items.items():
        if r["Type"] == 4 and r["PropType"] in equips:
            word = equips[r["PropType"]]["EquipType"]
            for lv in range(1, 21):
                if (word, r["ItemLevel"], lv) not in attr_rows:
                    problems.append(f"EquipAttributeCfg: no row ({word}, {r['ItemLevel']}, {lv}) for item {id}")
    for i, r in c.rows("EquipAttributeCfg"):
        if not 1 <= r["Level"] <= 20:
            c.fail("EquipAttributeCfg", i, "Level", r["Level"])
    suits = {}
    for i, r in c.rows("EquipSuitCfg"):
        suits.setdefault(r["EquipSuitID"], set()).add(r["SuitNum"])
    for s, nums in suits.items():
        if nums != {2, 3, 4}:
            problems.append(f"EquipSuitCfg: suit {s} needs rows for 2, 3 and 4 pieces")
    if sorted(r["ID"] for r in tables["AttributeEnumCfg"]) != list(range(1, 13)):
        problems.append("AttributeEnumCfg: ids 1..12 expected")
    for i, r in c.rows("FaBaoCfg"):
        c.ref("FaBaoCfg", i, "Skill", r["Skill"], skills, "skill")
        c.ref("FaBaoCfg", i, "ID", r["ID"], items, "item")
    for i, r in c.rows("QianKunDaiCfg"):
        c.item_list("QianKunDaiCfg", i, "ConsumeCount", r["ConsumeCount"])
        if not r["ConsumeCount"].startswith("20100061_"):
            c.fail("QianKunDaiCfg", i, "ConsumeCount", "the first pair must be the seal-breaking stone")
        c.ref("QianKunDaiCfg", i, "RangeID", r["RangeID"], {x["ID"] for x in tables["QianKunDaiRandomCfg"]},
              "bag content group")
    for i, r in c.rows("BoBingCfg"):
        c.ref("BoBingCfg", i, "RandomID", r["RandomID"], random_groups, "reward group")
    seen = set()
    for i, r in c.rows("QianKunDaiRandomCfg"):
        c.ref("QianKunDaiRandomCfg", i, "ItemID", r["ItemID"], items, "item")
        if (r["ID"], r["ItemID"]) in seen:
            c.fail("QianKunDaiRandomCfg", i, "ItemID", "listed twice in its group")
        seen.add((r["ID"], r["ItemID"]))
    forge_types = set()
    for i, r in c.rows("DuanZaoEquipCfg"):
        c.item_list("DuanZaoEquipCfg", i, "Consume", r["Consume"])
        c.ref("DuanZaoEquipCfg", i, "Production", int(r["Production"]), items, "item")
        made = items.get(int(r["Production"]))
        if made and (made["Type"] != 4 or equips[made["PropType"]]["EquipType"] != r["EquipType"]
                     or equips[made["PropType"]]["EquipSlot"] != r["EquipSlot"]):
            c.fail("DuanZaoEquipCfg", i, "Production", "not an equipment piece of this type and slot")
        if (r["Level"], r["EquipType"]) in forge_types:
            c.fail("DuanZaoEquipCfg", i, "EquipType", "two rows of one type at one tier")
        forge_types.add((r["Level"], r["EquipType"]))

    # Growth.
    for i, r in c.rows("CharacterAttributeCfg"):
        for g in c.parse("CharacterAttributeCfg", i, "UnLockPeiFang", r["UnLockPeiFang"]):
            if g[1] not in recipes or recipes[g[1]]["Type"] != g[0]:
                c.fail("CharacterAttributeCfg", i, "UnLockPeiFang", f"no recipe {g[1]} of kind {g[0]}")
    for i, r in c.rows("LianDanCfg"):
        c.item_list("LianDanCfg", i, "Consume", r["Consume"])
        pill = c.parse("LianDanCfg", i, "Production", r["Production"])
        if pill:
            c.ref("LianDanCfg", i, "Production", pill[0][0], pills, "pill")
        if not c.parse("LianDanCfg", i, "Num", r["Num"]):
            c.fail("LianDanCfg", i, "Num", "empty yield list")
    for i, r in c.rows("ZhiWuCfg"):
        for f in ("GongXianDian", "ChengJiuDian", "UpLevelAward"):
            c.item_list("ZhiWuCfg", i, f, r[f])
    if sorted(r["ZhiWuType"] for r in tables["ZhiWuCfg"]) != list(range(1, 7)):
        problems.append("ZhiWuCfg: ranks 1..6 expected")
    for i, r in c.rows("BulidingPlotCfg"):
        c.item_list("BulidingPlotCfg", i, "UpConsume", r["UpConsume"])

    # Battle chain.
    for i, r in c.rows("SkillCfg"):
        for g in c.parse("SkillCfg", i, "SkillBullet", r["SkillBullet"]):
            c.ref("SkillCfg", i, "SkillBullet", g[0], bullets, "bullet")
        for g in c.parse("SkillCfg", i, "SkillMoveList", r["SkillMoveList"]):
            c.ref("SkillCfg", i, "SkillMoveList", g[0], moves, "skill move")
        if not 1 <= r["Target"] <= 5:
            c.fail("SkillCfg", i, "Target", r["Target"])
    for i, r in c.rows("SkillBulletCfg"):
        delays = c.parse("SkillBulletCfg", i, "DelayTime", r["DelayTime"])
        if delays and len(delays) < r["BulletNum"] - 1:
            c.fail("SkillBulletCfg", i, "DelayTime", "fewer delays than bullets after the first")
        if r["Offset"] and len(c.parse("SkillBulletCfg", i, "Offset", r["Offset"])) < r["BulletNum"]:
            c.fail("SkillBulletCfg", i, "Offset", "fewer angles than bullets")
        if r["MoveType"] in (3, 4):
            c.fail("SkillBulletCfg", i, "MoveType", "orbiting and fixed-position bullets are not used")
        effect_check(c, "SkillBulletCfg", i, r["ButtleEffect"], buffs, monsters, attrs)
    for i, r in c.rows("TrapCfg"):
        effect_check(c, "TrapCfg", i, r["ButtleEffect"], buffs, monsters, attrs)
    for i, r in c.rows("BuffCfg"):
        for g in c.parse("BuffCfg", i, "BuffEffect", r["BuffEffect"]):
            if g[0] == 10001:
                c.ref("BuffCfg", i, "BuffEffect", g[1], buffs, "buff")
        c.parse("BuffCfg", i, "TriggerCondition", r["TriggerCondition"])
        if "ExitCondition" in r and not r["ExitCondition"]:
            c.fail("BuffCfg", i, "ExitCondition", "present but empty ends the buff at once")
    for i, r in c.rows("MonsterCfg"):
        for g in c.parse("MonsterCfg", i, "Skill", r["Skill"]):
            c.ref("MonsterCfg", i, "Skill", g[0], skills, "skill")
        if not 1 <= r["MonsterLevelType"] <= 4:
            c.fail("MonsterCfg", i, "MonsterLevelType", r["MonsterLevelType"])
    sets = {}
    for i, r in c.rows("MapMonsterCfg"):
        if (r["ID"], r["MonsterGroupID"]) in sets:
            c.fail("MapMonsterCfg", i, "MonsterGroupID", "duplicate group in its set")
        sets[(r["ID"], r["MonsterGroupID"])] = r
    cages = {}
    for i, r in c.rows("MapMonsterCageCfg"):
        cages.setdefault(r["ID"], {})[r["PositionID"]] = r
        c.ref("MapMonsterCageCfg", i, "MonsterID", r["MonsterID"], monsters, "monster")
    ores = {}
    for i, r in c.rows("MapResourceCfg"):
        ores.setdefault(r["ID"], {})[r["PositionID"]] = r
        c.ref("MapResourceCfg", i, "Product", r["Product"], items, "item")
    mechs = {}
    for i, r in c.rows("JiGuanCfg"):
        mechs.setdefault(r["MapID"], set()).add(r["TrapPosition"])
        c.ref("JiGuanCfg", i, "MapID", r["MapID"], maps, "map")
        if (r["TrapLevel"], 1) not in attrs:
            c.fail("JiGuanCfg", i, "TrapLevel", "no AttributeCfg row of type 1")
    floors = set()
    for i, r in c.rows("MapCfg"):
        scene = r["SceneName"]
        if scene not in battle.SCENE_CAGES:
            c.fail("MapCfg", i, "SceneName", f"unknown scene {scene}")
            continue
        spawned = set()
        for group, count in battle.SCENE_CAGES[scene].items():
            mm = sets.get((r["MapMonster"], group))
            if not mm:
                c.fail("MapCfg", i, "MapMonster", f"set {r['MapMonster']} has no group {group} for {scene}")
                continue
            if (mm["MonsterLevel"], 1) not in attrs:
                c.fail("MapMonsterCfg", 0, "MonsterLevel", mm["MonsterLevel"])
            for pos in range(1, count + 1):
                cage = cages.get(mm["CageID"], {}).get(pos)
                if not cage:
                    c.fail("MapCfg", i, "MapMonster", f"cage {mm['CageID']} has no position {pos}")
                    continue
                spawned.add(cage["MonsterID"])
                m = monsters.get(cage["MonsterID"])
                if m and (mm["MonsterLevel"], m["MonsterLevelType"]) not in attrs:
                    c.fail("MapCfg", i, "MapMonster", "no AttributeCfg row for a spawned monster")
        veins = battle.SCENE_VEINS[scene]
        for pos in range(1, veins + 1):
            if pos not in ores.get(r["MapResource"], {}):
                c.fail("MapCfg", i, "MapResource", f"set {r['MapResource']} has no vein {pos} for {scene}")
        for pos in mechs.get(r["ID"], set()):
            if pos not in battle.SCENE_TRAPS[scene]:
                c.fail("MapCfg", i, "ID", f"mechanism {pos} is not in {scene}")
        goal = c.parse("MapCfg", i, "SuccessCondition", r["SuccessCondition"])
        if not goal or goal[0][0] not in (1, 2, 3, 4):
            c.fail("MapCfg", i, "SuccessCondition", "goal 1-4 expected")
        elif goal[0][0] == 4 and goal[0][1] not in spawned:
            c.fail("MapCfg", i, "SuccessCondition", f"monster {goal[0][1]} is spawned by no cage of the map")
        c.item_list("MapCfg", i, "Award", r["Award"])
        for g in c.parse("MapCfg", i, "PlayPlot", r["PlayPlot"]):
            c.ref("MapCfg", i, "PlayPlot", g[1], plots, "story scene")
        if r["MapType"] == 1:
            if (r["Area"], r["Floor"]) in floors:
                c.fail("MapCfg", i, "Floor", "two maps on one floor")
            floors.add((r["Area"], r["Floor"]))
    for area in {a for a, _ in floors}:
        got = sorted(f for a, f in floors if a == area)
        if got != list(range(1, len(got) + 1)):
            problems.append(f"MapCfg: floors of area {area} are not 1..n")
    for i, r in c.rows("TrapCfg"):
        pass
    trap_ids = {r["ID"] for r in tables["TrapCfg"]}
    for scene, traps in battle.SCENE_TRAPS.items():
        for trap in traps.values():
            if trap not in trap_ids:
                problems.append(f"scene {scene}: trap {trap} has no TrapCfg row")
    by_dungeon = {}
    for i, r in c.rows("FuBenCfg"):
        by_dungeon.setdefault(r["ID"], []).append(r["HardLevel"])
        m = maps.get(r["MapID"])
        if not m or m["MapType"] != 2:
            c.fail("FuBenCfg", i, "MapID", "not a dungeon map")
        if (r["LimitLevel"], 0) not in attrs:
            c.fail("FuBenCfg", i, "LimitLevel", r["LimitLevel"])
        c.item_list("FuBenCfg", i, "Award", r["Award"], pairs=False)
    for d, hards in by_dungeon.items():
        if hards != list(range(1, len(hards) + 1)):
            problems.append(f"FuBenCfg {d}: difficulties must run 1..n")

    # Tasks and shops.
    for i, r in c.rows("MainTaskCfg"):
        c.ref("MainTaskCfg", i, "TaskType", r["TaskType"], {100008, 102001}, "counted task type")
        if r["NextTaskID"]:
            c.ref("MainTaskCfg", i, "NextTaskID", r["NextTaskID"], main_tasks, "main task")
        for g in c.parse("MainTaskCfg", i, "PlayPlot", r["PlayPlot"]):
            c.ref("MainTaskCfg", i, "PlayPlot", g[1], plots, "story scene")
    for i, r in c.rows("XuanShangTaskCfg"):
        c.ref("XuanShangTaskCfg", i, "XuanShangType", r["XuanShangType"], tasks, "task type")
        c.ref("XuanShangTaskCfg", i, "Level", r["Level"], {x["Level"] for x in tables["XuanShangTaiCfg"]},
              "board level")
        if r["XuanShangType"] in (100008, 102001) and r["TaskParameter"]:
            c.fail("XuanShangTaskCfg", i, "TaskParameter", "counted kinds need an empty parameter")
        elif r["XuanShangType"] == 105001:
            c.item_list("XuanShangTaskCfg", i, "TaskParameter", r["TaskParameter"], pairs=False)
        elif r["XuanShangType"] not in (100008, 102001):
            c.fail("XuanShangTaskCfg", i, "XuanShangType", "the client never counts this kind")
        c.item_list("XuanShangTaskCfg", i, "Award", r["Award"])
    chains = {}
    for i, r in c.rows("ChengJiuCfg"):
        c.ref("ChengJiuCfg", i, "ChengJiuType", r["ChengJiuType"], tasks, "task type")
        chains.setdefault(r["ChengJiuType"], []).append(r)
        if not r["Parameter"].isdigit():
            c.fail("ChengJiuCfg", i, "Parameter", "one decimal integer expected")
        c.item_list("ChengJiuCfg", i, "Award", r["Award"])
        if len(groups(r["Award"])) < 2:
            c.fail("ChengJiuCfg", i, "Award", "two pairs are shown")
    for kind, rows in chains.items():
        if [x["Order"] for x in rows] != list(range(1, len(rows) + 1)) or rows[-1]["Parameter"] != "999999":
            problems.append(f"ChengJiuCfg {kind}: Order must run 1..n and end with the 999999 sentinel")
        if len({x["BuildingType"] for x in rows}) != 1:
            problems.append(f"ChengJiuCfg {kind}: one chain belongs to one hall")
    for i, r in c.rows("MainTaskCfg"):
        c.ref("MainTaskCfg", i, "TaskType", r["TaskType"], tasks, "task type")
    for i, r in c.rows("ShopRandomCfg"):
        c.ref("ShopRandomCfg", i, "ItemID", r["ItemID"], items, "item")
        price = c.parse("ShopRandomCfg", i, "Price", r["Price"])
        c.item_list("ShopRandomCfg", i, "Price", r["Price"])
        if not price or price[0][1] <= 0:
            c.fail("ShopRandomCfg", i, "Price", "a price above 0 is needed")
        if r["BuyCount"] <= 0:
            c.fail("ShopRandomCfg", i, "BuyCount", "a daily limit above 0 is needed")
    for i, r in c.rows("ShopGuardCfg"):
        c.item_list("ShopGuardCfg", i, "RandomID", r["RandomID"])
    for i, r in c.rows("ShopGuardAttributeCfg"):
        if (r["GuardLevel"], 0) not in attrs:
            c.fail("ShopGuardAttributeCfg", i, "GuardLevel", r["GuardLevel"])
        families = []
        for g in c.parse("ShopGuardAttributeCfg", i, "FaBaoItemID", r["FaBaoItemID"]):
            c.ref("ShopGuardAttributeCfg", i, "FaBaoItemID", g[0], fabao, "treasure")
            families.append(fabao.get(g[0], {}).get("Type"))
        if len(families) != len(set(families)):
            c.fail("ShopGuardAttributeCfg", i, "FaBaoItemID", "two treasures of one family")
    for f in range(1, 10):
        for n in range(6):
            for table in ("ShopGuardCfg", "ShopGuardAttributeCfg"):
                if not any(r["ShopFloor"] == f and r["GuardCount"] == n for r in tables[table]):
                    problems.append(f"{table}: no row for floor {f}, count {n}")
    dice = {(r["SceneLevel"], r["TouZiLevel"]): r for r in tables["BoBingCfg"]}
    rooms = {room for room, _ in dice}
    for room in rooms:
        for grade in range(11):
            if (room, grade) not in dice:
                problems.append(f"BoBingCfg: no grade {grade} in room {room}")
            if not any(r["SceneLevel"] == room and r["TouZiLevel"] == grade for r in tables["BoBingConsumeCfg"]):
                problems.append(f"BoBingConsumeCfg: no stake for room {room} grade {grade}")
        if sum(1 for (rm, _), r in dice.items() if rm == room and r["IsNeed"]) < 5:
            problems.append(f"BoBingCfg: room {room} needs at least 5 staked grades")
    for i, r in c.rows("BoBingCfg"):
        for g in c.parse("BoBingCfg", i, "ShowTouZiNum", r["ShowTouZiNum"]):
            if not 1 <= g[0] <= 6:
                c.fail("BoBingCfg", i, "ShowTouZiNum", g)
    for i, r in c.rows("BoBingConsumeCfg"):
        c.item_list("BoBingConsumeCfg", i, "Consume", r["Consume"])

    literals(c, items, equips, fabao, skills, maps, plots)
    return problems


def effect_check(c, table, i, text, buffs, monsters, attrs):
    for g in c.parse(table, i, "ButtleEffect", text):
        if g[0] == 10001:
            c.ref(table, i, "ButtleEffect", g[1], buffs, "buff")
        elif g[0] == 5:
            c.ref(table, i, "ButtleEffect", g[1], monsters, "monster")
            m = monsters.get(g[1])
            if m and (g[2], m["MonsterLevelType"]) not in attrs:
                c.fail(table, i, "ButtleEffect", "no AttributeCfg row for the summoned monster")


def literals(c, items, equips, fabao, skills, maps, plots):
    p = c.problems
    for id in (10010001, 10020001, 10000011, 10030001, 10040001, 20100061, 40700015):
        if id not in items:
            p.append(f"ItemCfg: literal item {id} missing")
    for id in (10010001, 10020001):
        if items.get(id, {}).get("Type") != 1:
            p.append(f"ItemCfg: {id} must be a currency")
    elder = items.get(40700015)
    if elder:
        sk = groups(equips[elder["PropType"]]["Skill"])
        if len(sk) < elder["Quality"] or sk[elder["Quality"] - 1][0] not in skills:
            p.append("EquipCfg: the elder's sword names no skill for its quality")
    for id in (50100055, 50100115, 50200025, 50200035, 50200045, 50200065):
        if id not in fabao or id not in items:
            p.append(f"FaBaoCfg/ItemCfg: elder treasure {id} missing")
    if skills.get(40100011, {}).get("SkillConsume", 1) != 0:
        p.append("SkillCfg: 40100011 must exist and cost no MP")
    story = maps.get(40001)
    if not story or story["MapType"] != 3:
        p.append("MapCfg: story map 40001 of MapType 3 missing")
    else:
        moments = {g[0] for g in groups(story["PlayPlot"])}
        if not {1, 3} <= moments:
            p.append("MapCfg 40001: PlayPlot needs a before (1) and an after (3) story")
    if 100 not in plots:
        p.append("PlotCfg: scene 100 missing")
    for word in ("xiuweidan", "dujiedan", "qiankundai", "ziyuan"):
        if not any(r["PropType"] == word for r in items.values()):
            p.append(f"ItemCfg: no item of PropType {word}")
    for word in ("jian", "gong", "shan"):
        if not any(r["EquipType"] == word for r in equips.values()):
            p.append(f"EquipCfg: no equipment of type {word}")
