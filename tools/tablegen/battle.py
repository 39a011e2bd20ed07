"""Skills, bullets, buffs, monsters and the battle maps with their cages,
ore spots, mechanisms and dungeons.

Scene contract (what each battle scene must hold; see README.md):
  Battle_Plot        cage group 1 (positions 1-3)
  Battle_ShenYuan01  cage group 1 (1-3); veins 1-2; mechanism 1 = blade (trap 80002); exit door
  Battle_ShenYuan02  cage groups 1 (1-3) and 2 (1, the boss); veins 1-2; mechanism 1 = fire (80001); exit door
  Battle_FuBen01     cage groups 1 (1-2), 2 (1) and 3 (1-2, dormant behind the switch); veins 1-2;
                     mechanisms 1 = fire (80001), 2 = blade (80002); exit door
  Battle_FuBen02     cage groups 1 (1-2) and 2 (1); veins 1-2; mechanisms 1 = ice (80003), 2 = blade (80002); exit door
"""
from items import LINGSHI, LINGYU, XUANTIE, HANTIE, YAODAN, QIANKUNDAI, XUANTIAN_DAI, SHOUGU

# Target types, bullet parents, move types, target picks and damage types.
SELF, ENEMY, TEAMMATE = 1, 2, 4
P_SELF, P_MIDDLE, P_TARGET = 1, 2, 3
M_NONE, M_FOLLOW, M_TRANSLATE, M_TELEPORT = 0, 1, 2, 5
DISMIN = 1
ONLY_TARGET, TOUCH_ENEMY, TOUCH_TEAMMATE = 1, 3, 4


def skill(id, name, target, rng, cd, mult, bullets, level=1, auto=True, consume=0, release=400, action=1,
          moves="", delay=0, intro=""):
    return {"ID": id, "Name": name, "SkillIcon": str(id), "SkillIntroduce": intro, "ReleaseTime": release,
            "AniAction": action, "Level": level, "Target": target, "TargetNum": 1, "AutoRelease": auto,
            "ReleaseRange": rng, "SkillCD": cd, "SkillMultiplier": mult, "SkillBullet": bullets,
            "BulletDelayTime": delay, "SkillMoveList": moves, "SkillConsume": consume}


SKILLS = [
    # Weapons (and the bare-handed sword qi).
    skill(40100011, "剑气", ENEMY, 3, 1.0, 1.0, "60001", intro="未持兵刃时以指化剑，斩出一道剑气。"),
    skill(40100021, "青锋斩", ENEMY, 3, 1.0, 1.2, "60001", intro="挥剑斩击身前之敌。"),
    skill(40100022, "三分剑", ENEMY, 3.5, 1.5, 1.0, "60002", level=2, intro="一剑化三，扇形斩击。"),
    skill(40100023, "剑意纵横", ENEMY, 3.5, 3.0, 1.5, "60002", level=3, moves="70001", release=500,
          action=2, intro="突进之后剑气纵横，连斩三剑。"),
    skill(40100031, "连珠箭", ENEMY, 7, 1.2, 1.0, "60003", action=3, intro="射出一支灵箭。"),
    skill(40100032, "穿云箭", ENEMY, 7, 1.6, 0.9, "60019", level=2, action=3, intro="连发三箭，箭如穿云。"),
    skill(40100033, "落星箭", ENEMY, 8, 2.5, 1.6, "60020", level=3, action=3, intro="蓄力一箭，快若流星。"),
    skill(40100041, "清风扇", ENEMY, 5, 1.2, 0.9, "60021", action=2, intro="扇出一道风刃。"),
    skill(40100042, "卷云扇", ENEMY, 5, 1.8, 0.8, "60022", level=2, action=2, intro="风刃三道，卷云而出。"),
    skill(40100043, "八荒风雷", ENEMY, 6, 3.0, 1.4, "60023", level=3, action=2, intro="风雷五道，横扫八荒。"),
    # Treasures: active ones are cast by hand and spend true essence.
    skill(40200011, "青冥飞剑", ENEMY, 8, 4, 2.2, "60004", level=5, auto=False, consume=10, action=2,
          intro="祭出青冥飞剑，追击敌人。"),
    skill(40200012, "飞剑术", ENEMY, 8, 4, 1.6, "60004", level=1, auto=False, consume=10, action=2,
          intro="御使飞剑追击敌人。"),
    skill(40200021, "九霄雷火", ENEMY, 6, 6, 1.0, "60005", level=5, auto=False, consume=15, action=3,
          intro="引九霄雷火降于敌阵，持续灼烧。"),
    skill(40200022, "雷火", ENEMY, 6, 6, 0.7, "60005", level=2, auto=False, consume=15, action=3,
          intro="召下雷火，灼烧范围内的敌人。"),
    skill(40200071, "冰锥连发", ENEMY, 7, 5, 0.9, "60024", level=2, auto=False, consume=10, action=3,
          intro="连发三枚寒冰锥。"),
    skill(40200031, "玄光护身", SELF, 0, 10, 1.0, "60006", level=5, action=1, intro="玄光护体，回复生命。"),
    skill(40200032, "护身", SELF, 0, 10, 0.5, "60006", level=1, action=1, intro="护身灵玉回复少量生命。"),
    skill(40200041, "召灵", SELF, 0, 15, 1.0, "60007", level=5, action=1, intro="召唤灵狐助战。"),
    skill(40200051, "狂意", SELF, 0, 12, 0.3, "60008", level=5, action=1, intro="激发战意，短时间内攻击提高。"),
    skill(40200052, "血怒", SELF, 0, 15, 0.3, "60025", level=2, action=1, intro="生命低于一半时血怒，攻击提高。"),
    skill(40200061, "长春", SELF, 0, 8, 1.0, "60026", level=5, action=1, intro="木灵生机，持续回复生命。"),
    # Monsters.
    skill(40300011, "撕咬", ENEMY, 1.5, 1.5, 1.0, "60011", release=300, intro="扑上撕咬。"),
    skill(40300021, "毒液", ENEMY, 6, 2.5, 1.0, "60012", release=400, action=2, intro="喷吐毒液。"),
    skill(40300031, "震地", ENEMY, 4, 5, 1.8, "60013", level=2, release=600, action=3, intro="重击大地，震伤周围。"),
    skill(40300041, "唤群", SELF, 0, 12, 1.0, "60014", level=2, release=500, action=3, intro="呼唤小妖助阵。"),
    skill(40300051, "扑击", ENEMY, 5, 4, 1.3, "60015", level=2, moves="70002", release=400, action=2,
          intro="猛然扑向敌人。"),
    skill(40300061, "骨矛", ENEMY, 7, 2, 1.1, "60016", release=400, action=2, intro="掷出一支骨矛。"),
    skill(40300071, "火焰吐息", ENEMY, 4, 6, 0.6, "60017", level=2, release=600, action=3,
          intro="吐出烈焰，灼烧地面。"),
    skill(40300081, "妖狂", SELF, 0, 20, 0.3, "60018", level=3, release=500, action=3,
          intro="重伤之际妖性大发，攻击暴涨。"),
]

# The effect each cast shows on its caster (Prefab/FX/<name>): a sword stroke
# for the blades, a burst of essence for bows, fans and treasures; monsters
# show none, their strikes are in their own pictures.
SLASH_SKILLS = {40100011, 40100021, 40100022, 40100023}
for _s in SKILLS:
    _s["ReleaseFX"] = "fx_slash" if _s["ID"] in SLASH_SKILLS else ("" if _s["ID"] >= 40300000 else "fx_cast")

SKILL_MOVES = [
    {"ID": 70001, "Introduce": "突进", "MoveTime": 200, "MoveSpeed": 12.5, "MoveDis": 2.5, "DelayTime": 0,
     "CanController": False},
    # Monster dashes are scaled by the physics step (0.02 s) like monster walking: 150 = 3 units.
    {"ID": 70002, "Introduce": "妖兽扑击", "MoveTime": 300, "MoveSpeed": 500, "MoveDis": 150, "DelayTime": 0,
     "CanController": False},
]


def bullet(id, intro, prefab, rng, effect, num=1, parent=P_SELF, target=ENEMY, offset="", move=M_NONE,
           cont=0, speed=0, dis=0, delay="", pick=DISMIN, interval=0, damage=TOUCH_ENEMY, warn="", warn_time=0,
           warn_move=0):
    return {"ID": id, "Introduce": intro, "BulletPrefab": prefab, "ReleaseRange": rng, "BulletNum": num,
            "SkillParent": parent, "Target": target, "Offset": offset, "MoveType": move, "ContinueTime": cont,
            "MoveSpeed": speed, "MoveDis": dis, "DelayTime": delay, "GetTargetType": pick,
            "DamageInterval": interval, "DamageType": damage, "WarningMove": warn_move, "WarningFX": warn,
            "WarningTime": warn_time, "ButtleEffect": effect}


def self_bullet(id, intro, prefab, effect):
    """An effect on the caster itself: its own side's nearest fighter is the caster."""
    return bullet(id, intro, prefab, 0.1, effect, target=TEAMMATE, cont=100, damage=ONLY_TARGET)


BULLETS = [
    bullet(60001, "剑气斩击", "bl_slash", 3, "1", cont=200),
    bullet(60002, "三道剑气", "bl_slash", 3.5, "1", num=3, offset="0;25;-25", cont=200, delay="80;160"),
    bullet(60003, "灵箭", "bl_arrow", 7, "1", parent=P_MIDDLE, move=M_TRANSLATE, speed=12, dis=8),
    bullet(60004, "飞剑", "bl_feijian", 8, "1", parent=P_MIDDLE, move=M_FOLLOW, speed=10, dis=10,
           damage=ONLY_TARGET),
    # Falls on its target and burns there; a warning would show at the caster, so it has none.
    bullet(60005, "雷火", "bl_leihuo", 6, "1", parent=P_TARGET, move=M_TELEPORT, cont=2000, interval=1),
    bullet(60006, "护身灵光", "bl_heal", 0.1, "2", target=TEAMMATE, cont=300, damage=TOUCH_TEAMMATE),
    self_bullet(60007, "召唤灵狐", "bl_summon", "5_20014_30"),
    self_bullet(60008, "狂意", "bl_buff", "10001_3001"),
    bullet(60011, "撕咬", "bl_bite", 1.5, "1", cont=150),
    bullet(60012, "毒液", "bl_venom", 6, "1", parent=P_MIDDLE, move=M_TRANSLATE, speed=8, dis=7),
    bullet(60013, "震地", "bl_quake", 4, "1", parent=P_TARGET, cont=300, warn="warn_circle", warn_time=800),
    self_bullet(60014, "唤出小妖", "bl_summon", "5_20005_5"),
    bullet(60015, "扑击", "bl_bite", 2, "1", cont=200),
    bullet(60016, "骨矛", "bl_bone", 7, "1", parent=P_MIDDLE, move=M_TRANSLATE, speed=10, dis=8,
           warn="warn_line", warn_time=400, warn_move=1),
    bullet(60017, "烈焰", "bl_fire", 4, "1", parent=P_TARGET, cont=2500, interval=1, warn="warn_circle",
           warn_time=700),
    self_bullet(60018, "妖狂", "bl_buff", "10001_3003"),
    bullet(60019, "三连箭", "bl_arrow", 7, "1", num=3, parent=P_MIDDLE, offset="0;12;-12", move=M_TRANSLATE,
           speed=12, dis=8, delay="60;120"),
    bullet(60020, "落星箭", "bl_arrow", 8, "1", parent=P_MIDDLE, move=M_TRANSLATE, speed=18, dis=10, cont=200),
    bullet(60021, "风刃", "bl_wind", 5, "1", parent=P_MIDDLE, move=M_TRANSLATE, speed=9, dis=6),
    bullet(60022, "三道风刃", "bl_wind", 5, "1", num=3, parent=P_MIDDLE, offset="0;20;-20", move=M_TRANSLATE,
           speed=9, dis=6),
    bullet(60023, "风雷", "bl_wind", 6, "1", num=5, parent=P_MIDDLE, offset="0;15;-15;30;-30",
           move=M_TRANSLATE, speed=10, dis=7, delay="0;0;100;100"),
    bullet(60024, "寒冰锥", "bl_ice", 7, "1", num=3, parent=P_MIDDLE, offset="0;8;-8", move=M_TRANSLATE,
           speed=11, dis=8, delay="100;200"),
    self_bullet(60025, "血怒", "bl_buff", "10001_3002"),
    self_bullet(60026, "长春", "bl_heal", "4_300;10001_3005"),
]

BUFFS = [
    {"ID": 3001, "Introduce": "狂意：攻击提高", "Duration": 5, "BuffEffect": "10003_0", "CanAdd": False},
    {"ID": 3002, "Introduce": "血怒：生命低于一半时攻击提高", "TriggerCondition": "1_50", "Duration": 6,
     "BuffEffect": "10003_0", "CanAdd": False},
    # A one-shot rage that leaves a lasting child buff behind.
    {"ID": 3003, "Introduce": "妖狂：生命低于四成时爆发", "TriggerCondition": "1_40", "Duration": 0,
     "BuffEffect": "10001_3004", "CanAdd": False, "ExitCondition": "1_1"},
    {"ID": 3004, "Introduce": "妖狂余威：攻击提高", "Duration": 8, "BuffEffect": "10003_0", "CanAdd": False},
    {"ID": 3005, "Introduce": "长春：生机焕发，攻击略有提高", "Duration": 4, "BuffEffect": "10003_0", "CanAdd": False},
]

NORMALE, ELITE, BOSS, FUBEN = 1, 2, 3, 4


def monster(id, name, model, skills, warn, speed, kind, level):
    return {"ID": id, "Name": name, "Model": model, "MoveBehavior": 1, "Skill": skills, "WarnRange": warn,
            "MoveSpeed": speed, "MonsterLevelType": kind, "Level": level, "BigLevel": (level - 1) // 9 + 1,
            "LittleLevel": (level - 1) % 9 + 1}


# Move speeds are per physics step: 125 = 2.5 units a second at 0.02 s.
MONSTERS = [
    monster(20001, "山狼", "m_wolf", "40300011", 8, 125, NORMALE, 1),
    monster(20002, "毒蛛", "m_spider", "40300021", 9, 100, NORMALE, 2),
    monster(20003, "狼王", "m_wolfking", "40300011;40300051;40300031", 10, 110, BOSS, 4),
    monster(20004, "黑风山魈", "m_shanxiao", "40300011;40300031;40300041", 10, 100, BOSS, 6),
    monster(20005, "小妖", "m_imp", "40300011", 8, 130, NORMALE, 5),
    monster(20006, "毒蛛母", "m_spiderqueen", "40300021;40300041;40300081", 10, 90, BOSS, 6),
    monster(20007, "赤鳞蟒", "m_python", "40300011;40300071;40300081", 10, 100, BOSS, 7),
    monster(20008, "雪狼", "m_snowwolf", "40300011;40300051", 9, 135, NORMALE, 10),
    monster(20009, "冰魄骷髅", "m_skeleton", "40300061", 10, 90, ELITE, 11),
    monster(20010, "寒骨尸王", "m_boneking", "40300061;40300031;40300081", 11, 90, BOSS, 13),
    monster(20011, "黑风妖卒", "m_fengzu", "40300011;40300051", 9, 115, FUBEN, 5),
    monster(20012, "寒潭水妖", "m_shuiyao", "40300021", 10, 100, FUBEN, 14),
    monster(20013, "寒潭蛟", "m_jiao", "40300061;40300071;40300081", 11, 100, BOSS, 15),
    monster(20014, "灵狐", "m_spiritfox", "40300011", 8, 150, NORMALE, 30),
]

# ---- maps ----
STORY, CHALLENGE, DUNGEON = 3, 1, 2
SY1, SY2, FB1, FB2, PLOT = "Battle_ShenYuan01", "Battle_ShenYuan02", "Battle_FuBen01", "Battle_FuBen02", "Battle_Plot"
# Scene -> cage groups with their positions.
SCENE_CAGES = {PLOT: {1: 3}, SY1: {1: 3}, SY2: {1: 3, 2: 1}, FB1: {1: 2, 2: 1, 3: 2}, FB2: {1: 2, 2: 1}}
SCENE_VEINS = {PLOT: 0, SY1: 2, SY2: 2, FB1: 2, FB2: 2}
SCENE_TRAPS = {PLOT: {}, SY1: {1: 80002}, SY2: {1: 80001}, FB1: {1: 80001, 2: 80002}, FB2: {1: 80003, 2: 80002}}


def _map(id, name, kind, scene, monsters, resource, goal, intro, award="", area=0, floor=0, level=1, plot=""):
    return {"ID": id, "Name": name, "MapType": kind, "Area": area, "Floor": floor, "SceneName": scene,
            "MapLevel": level, "MapMonster": monsters, "MonsterLevel": level, "MapResource": resource,
            "Beizhu": name, "EnterCondition": "", "SuccessCondition": goal, "Introduce": intro, "Award": award,
            "FirstAward": award, "PlayPlot": plot}


MAPS = [
    _map(40001, "山门试炼", STORY, PLOT, 40001, 0, "3_3", "妖狼来犯山门，白眉长老出手斩妖。", level=3,
         plot="1_101;3_102"),
    _map(10101, "南疆深渊·一层", CHALLENGE, SY1, 10101, 5001, "3_5", "深渊入口，山狼出没。击败5只妖兽。",
         f"{LINGSHI}_100;{XUANTIE}_2", 1, 1, 1),
    _map(10102, "南疆深渊·二层", CHALLENGE, SY1, 10102, 5001, "2_60", "妖兽成群，坚持60秒。",
         f"{LINGSHI}_150;{XUANTIE}_3", 1, 2, 2),
    _map(10103, "南疆深渊·三层", CHALLENGE, SY2, 10103, 5002, "4_20003_1", "狼王盘踞于此，击败狼王。",
         f"{LINGSHI}_200;{XUANTIE}_3;20200012_1", 1, 3, 3),
    _map(10104, "南疆深渊·四层", CHALLENGE, SY1, 10104, 5001, "3_8", "滚刀机关遍布，击败8只妖兽。",
         f"{LINGSHI}_250;{XUANTIE}_4", 1, 4, 4),
    _map(10105, "南疆深渊·五层", CHALLENGE, SY2, 10105, 5002, "4_20006_1", "毒蛛巢穴，击败毒蛛母。",
         f"{LINGSHI}_300;{XUANTIE}_5;{QIANKUNDAI}_1", 1, 5, 5),
    _map(10106, "南疆深渊·六层", CHALLENGE, SY2, 10106, 5002, "4_20007_1", "地火深处，赤鳞蟒蛰伏，击败赤鳞蟒。",
         f"{LINGSHI}_400;{HANTIE}_2;20300011_1", 1, 6, 6),
    _map(10201, "北原深渊·一层", CHALLENGE, SY1, 10201, 5004, "3_6", "冰原之下，雪狼成群。击败6只妖兽。",
         f"{LINGSHI}_500;{HANTIE}_3", 2, 1, 10),
    _map(10202, "北原深渊·二层", CHALLENGE, SY1, 10202, 5004, "2_90", "骷髅游荡的冰窟，坚持90秒。",
         f"{LINGSHI}_600;{HANTIE}_4", 2, 2, 11),
    _map(10203, "北原深渊·三层", CHALLENGE, SY2, 10203, 5005, "4_20010_1", "寒骨尸王的墓穴，击败寒骨尸王。",
         f"{LINGSHI}_800;{HANTIE}_5;{XUANTIAN_DAI}_1", 2, 3, 12),
    _map(30101, "黑风洞·普通", DUNGEON, FB1, 30101, 5003, "4_20004_1", "黑风山魈盘踞的洞府，击败黑风山魈。",
         f"{LINGSHI}_300;{QIANKUNDAI}_1", level=5),
    _map(30102, "黑风洞·困难", DUNGEON, FB1, 30102, 5003, "4_20004_1", "黑风山魈盘踞的洞府，击败黑风山魈。",
         f"{LINGSHI}_600;{QIANKUNDAI}_2;{LINGYU}_5", level=12),
    _map(30103, "黑风洞·噩梦", DUNGEON, FB1, 30103, 5003, "4_20004_1", "黑风山魈盘踞的洞府，击败黑风山魈。",
         f"{LINGSHI}_1000;{QIANKUNDAI}_3;{LINGYU}_10;{YAODAN}_2", level=20),
    _map(30201, "寒潭秘境·普通", DUNGEON, FB2, 30201, 5006, "4_20013_1", "寒潭深处有蛟龙潜伏，击败寒潭蛟。",
         f"{LINGSHI}_800;{HANTIE}_3", level=14),
    _map(30202, "寒潭秘境·困难", DUNGEON, FB2, 30202, 5006, "4_20013_1", "寒潭深处有蛟龙潜伏，击败寒潭蛟。",
         f"{LINGSHI}_1500;{HANTIE}_5;{XUANTIAN_DAI}_1", level=22),
    _map(30203, "寒潭秘境·噩梦", DUNGEON, FB2, 30203, 5006, "4_20013_1", "寒潭深处有蛟龙潜伏，击败寒潭蛟。",
         f"{LINGSHI}_2500;{YAODAN}_3;{XUANTIAN_DAI}_2;{LINGYU}_20", level=30),
]

# Monster sets (keyed by the map id that uses them): set -> [(group, cage, level)]
MAP_MONSTERS = {
    40001: [(1, 2001, 3)],
    10101: [(1, 2100, 1)],
    10102: [(1, 2102, 2)],
    10103: [(1, 2101, 3), (2, 2103, 4)],
    10104: [(1, 2104, 4)],
    10105: [(1, 2105, 5), (2, 2106, 6)],
    10106: [(1, 2107, 6), (2, 2108, 7)],
    10201: [(1, 2111, 10)],
    10202: [(1, 2112, 11)],
    10203: [(1, 2111, 12), (2, 2113, 13)],
    # Group 3 waits in the side chamber until its switch is stepped on.
    30101: [(1, 2211, 5), (2, 2212, 6), (3, 2217, 5)],
    30102: [(1, 2213, 12), (2, 2214, 13), (3, 2218, 12)],
    30103: [(1, 2215, 20), (2, 2216, 21), (3, 2219, 20)],
    30201: [(1, 2221, 14), (2, 2222, 15)],
    30202: [(1, 2223, 22), (2, 2224, 23)],
    30203: [(1, 2225, 30), (2, 2226, 31)],
}

# Cages: id -> (note, monsters by position, max alive, max spawns, interval, first delay, drop group)
CAGES = {
    2001: ("山门妖狼", [20001, 20001, 20001], 1, 1, 0, 1, ""),
    # The first floor a new character fights bare-handed: one wolf at a time per cage.
    2100: ("南疆幼狼", [20001, 20001, 20001], 1, 3, 4, 0.5, "DROP_SY"),
    2101: ("南疆狼蛛", [20001, 20002, 20001], 2, 4, 4, 0.5, "DROP_SY"),
    2102: ("南疆狼群", [20001, 20001, 20002], 3, 8, 3, 0.5, "DROP_SY"),
    2103: ("狼王", [20003], 1, 1, 0, 3, "DROP_SYB"),
    2104: ("南疆妖群", [20001, 20002, 20002], 2, 5, 4, 0.5, "DROP_SY"),
    2105: ("蛛群", [20002, 20002, 20002], 2, 3, 5, 0.5, "DROP_SY"),
    2106: ("毒蛛母", [20006], 1, 1, 0, 3, "DROP_SYB"),
    2107: ("地火妖群", [20001, 20002, 20001], 2, 3, 5, 0.5, "DROP_SY"),
    2108: ("赤鳞蟒", [20007], 1, 1, 0, 3, "DROP_SYB"),
    2111: ("北原雪狼", [20008, 20009, 20008], 2, 4, 4, 0.5, "DROP_BY"),
    2112: ("冰窟骷髅", [20009, 20008, 20009], 3, 10, 3, 0.5, "DROP_BY"),
    2113: ("寒骨尸王", [20010], 1, 1, 0, 3, "DROP_BYB"),
    2114: ("寒潭蛟", [20013], 1, 1, 0, 3, "DROP_BYB"),
    2211: ("黑风妖卒", [20011, 20001], 2, 3, 5, 0, "DROP_FB"),
    2212: ("黑风山魈", [20004], 1, 1, 0, 5, "DROP_FBB"),
    2213: ("黑风妖卒", [20011, 20002], 2, 4, 4, 0, "DROP_FB"),
    2214: ("黑风山魈", [20004], 1, 1, 0, 4, "DROP_FBB"),
    2215: ("黑风妖卒", [20011, 20011], 3, 5, 3, 0, "DROP_FB"),
    2216: ("黑风山魈", [20004], 1, 1, 0, 3, "DROP_FBB"),
    2217: ("侧洞伏兵", [20011, 20005], 2, 3, 4, 0, "DROP_FB"),
    2218: ("侧洞伏兵", [20011, 20005], 2, 4, 3, 0, "DROP_FB"),
    2219: ("侧洞伏兵", [20011, 20005], 3, 5, 3, 0, "DROP_FB"),
    2221: ("寒潭水妖", [20012, 20008], 2, 3, 5, 0, "DROP_FB2"),
    2222: ("寒潭蛟", [20013], 1, 1, 0, 5, "DROP_FB2B"),
    2223: ("寒潭水妖", [20012, 20009], 2, 4, 4, 0, "DROP_FB2"),
    2224: ("寒潭蛟", [20013], 1, 1, 0, 4, "DROP_FB2B"),
    2225: ("寒潭水妖", [20012, 20012], 3, 5, 3, 0, "DROP_FB2"),
    2226: ("寒潭蛟", [20013], 1, 1, 0, 3, "DROP_FB2B"),
}

# Ore spot sets: id -> products by vein position
ORE_SETS = {5001: [XUANTIE, XUANTIE], 5002: [XUANTIE, XUANTIE], 5003: [XUANTIE, HANTIE],
            5004: [HANTIE, XUANTIE], 5005: [HANTIE, HANTIE], 5006: [HANTIE, HANTIE]}

TRAPS = [
    {"ID": 80001, "Introduce": "地火", "TrapMultiplier": 0.6, "ButtleEffect": "1"},
    {"ID": 80002, "Introduce": "滚刀", "TrapMultiplier": 1.0, "ButtleEffect": "1"},
    {"ID": 80003, "Introduce": "寒冰刺", "TrapMultiplier": 0.8, "ButtleEffect": "1"},
]

_TRAP_NAMES = {80001: "地火", 80002: "滚刀", 80003: "寒冰刺"}


def _mech(map_id, position, trap, level, delay, speed=0, interval=0, life=0):
    return {"MapID": map_id, "TrapPosition": position, "Name": _TRAP_NAMES[trap], "TrapLevel": level,
            "DelayTime": delay, "MoveSpeed": speed, "IntervalTime": interval, "LifeTime": life}


# (map, position) rows; the trap kind comes from the scene (SCENE_TRAPS).
JIGUAN = [
    _mech(10104, 1, 80002, 4, 0, speed=2.0),
    _mech(10105, 1, 80001, 5, 2, interval=3, life=1),
    _mech(10106, 1, 80001, 6, 1, interval=2.5, life=1.5),
    _mech(10202, 1, 80002, 11, 0, speed=2.5),
    _mech(10203, 1, 80001, 12, 1, interval=2.5, life=1.5),
    _mech(30101, 1, 80001, 5, 2, interval=3, life=1),
    _mech(30102, 1, 80001, 12, 1, interval=2, life=1.5),
    _mech(30102, 2, 80002, 12, 0, speed=2.5),
    _mech(30103, 1, 80001, 20, 1, interval=2, life=2),
    _mech(30103, 2, 80002, 20, 0, speed=3.5),
    _mech(30201, 1, 80003, 14, 1, interval=3, life=1),
    _mech(30202, 1, 80003, 22, 1, interval=2.5, life=1.5),
    _mech(30202, 2, 80002, 22, 0, speed=3),
    _mech(30203, 1, 80003, 30, 0.5, interval=2, life=2),
    _mech(30203, 2, 80002, 30, 0, speed=4),
]

_HARD = {1: "普通", 2: "困难", 3: "噩梦"}


def _fuben(id, name, hard, map_id, level, equip, fabao, count, intro, award):
    return {"ID": id, "Name": name, "HardLevel": hard, "HardName": _HARD[hard], "MapID": map_id,
            "LimitLevel": level, "EquipLevel": equip, "FaBaoCount": fabao, "Introduce": intro,
            "LimitIntroduce": f"以{level}级之身入场，仅可携带{equip}阶及以下装备、{fabao}件法宝。",
            "ChallengeCount": count, "Award": award}


_FB01 = "黑风山中有一洞府，黑风山魈率众妖盘踞其中，时常下山为祸。"
_FB02 = "北原寒潭深不见底，潭中蛟龙吞吐寒气，水妖环伺。"
FUBEN = [
    _fuben("FB01", "黑风洞", 1, 30101, 5, 1, 2, 5, _FB01, f"{LINGSHI};{QIANKUNDAI};{XUANTIE}"),
    _fuben("FB01", "黑风洞", 2, 30102, 12, 2, 3, 5, _FB01, f"{LINGSHI};{QIANKUNDAI};{LINGYU}"),
    _fuben("FB01", "黑风洞", 3, 30103, 20, 3, 4, 3, _FB01, f"{LINGSHI};{QIANKUNDAI};{LINGYU};{YAODAN}"),
    _fuben("FB02", "寒潭秘境", 1, 30201, 14, 2, 2, 5, _FB02, f"{LINGSHI};{HANTIE};{SHOUGU}"),
    _fuben("FB02", "寒潭秘境", 2, 30202, 22, 3, 3, 5, _FB02, f"{LINGSHI};{HANTIE};{XUANTIAN_DAI}"),
    _fuben("FB02", "寒潭秘境", 3, 30203, 30, 3, 4, 3, _FB02, f"{LINGSHI};{YAODAN};{XUANTIAN_DAI};{LINGYU}"),
]


def map_monster_cfg():
    return [{"ID": set_id, "IDBeiZhu": f"怪物组{set_id}", "MonsterGroupID": g, "CageID": cage, "MonsterLevel": lv}
            for set_id, groups in MAP_MONSTERS.items() for g, cage, lv in groups]


def map_monster_cage_cfg():
    names = {m["ID"]: m["Name"] for m in MONSTERS}
    rows = []
    for cage, (note, monsters, alive, spawns, every, first, drop) in CAGES.items():
        for pos, m in enumerate(monsters, start=1):
            rows.append({"ID": cage, "IDBeiZhu": note, "PositionID": pos, "MonsterID": m, "BeiZhu": names[m],
                         "MaxCount": alive, "MaxCreatTimes": spawns, "CreatMonsterTime": every,
                         "StartCreatMonsterTime": first, "DropID": drop})
    return rows


def map_resource_cfg():
    return [{"ID": set_id, "PositionID": pos, "Product": product, "BeiZhu": "矿脉", "BaseCount": 2,
             "OffsetCount": 1}
            for set_id, products in ORE_SETS.items() for pos, product in enumerate(products, start=1)]


# ---- the rest of the abyss ladders, up to floor 72, by formula ----
_NUMERALS = "零一二三四五六七八九"


def chinese_number(n):
    tens, ones = divmod(n, 10)
    if tens == 0:
        return _NUMERALS[ones]
    return (_NUMERALS[tens] if tens > 1 else "") + "十" + (_NUMERALS[ones] if ones else "")


# area -> (name, level offset, handmade floors, normal cage, swarm cage, boss cages, ore sets (SY1, SY2))
_AREAS = {
    1: ("南疆深渊", 0, 6, [2101, 2104, 2107], 2102, [2103, 2106, 2108], (5001, 5002)),
    2: ("北原深渊", 9, 3, [2111], 2112, [2113, 2114], (5004, 5005)),
}
_BOSS_OF_CAGE = {2103: 20003, 2106: 20006, 2108: 20007, 2113: 20010, 2114: 20013}
MAX_FLOOR = 72


def _ladder_floor(area, f):
    name, offset, _, normals, swarm, bosses, (ore1, ore2) = _AREAS[area]
    level = min(MAX_FLOOR, f + offset)
    map_id = 10000 + 100 * area + f
    title = f"{name}·{chinese_number(f)}层"
    ore = f"{XUANTIE}_{2 + f // 3}" if level <= 18 else f"{HANTIE}_{1 + level // 6}"
    award = f"{LINGSHI}_{100 + 60 * (level - 1)};{ore}"
    normal = normals[f % len(normals)]
    if f % 3 == 0:
        cage = bosses[(f // 3) % len(bosses)]
        boss = _BOSS_OF_CAGE[cage]
        bag = QIANKUNDAI if level < 30 else XUANTIAN_DAI
        MAP_MONSTERS[map_id] = [(1, normal, level), (2, cage, min(MAX_FLOOR, level + 1))]
        boss_name = next(m["Name"] for m in MONSTERS if m["ID"] == boss)
        if f % 6 == 0:
            JIGUAN.append(_mech(map_id, 1, 80001, level, 1, interval=2.5, life=1.5))
        return _map(map_id, title, CHALLENGE, SY2, map_id, ore2, f"4_{boss}_1", f"{boss_name}镇守此层，击败{boss_name}。",
                    f"{award};{bag}_1", area, f, level)
    if f % 3 == 1:
        MAP_MONSTERS[map_id] = [(1, normal, level)]
        count = 6 + f // 8
        if f % 4 == 0:
            JIGUAN.append(_mech(map_id, 1, 80002, level, 0, speed=2.0 + level / 24))
        return _map(map_id, title, CHALLENGE, SY1, map_id, ore1, f"3_{count}", f"妖兽横行，击败{count}只妖兽。",
                    award, area, f, level)
    MAP_MONSTERS[map_id] = [(1, swarm, level)]
    seconds = 60 + 10 * (f // 12)
    return _map(map_id, title, CHALLENGE, SY1, map_id, ore1, f"2_{seconds}", f"妖潮汹涌，坚持{seconds}秒。",
                award, area, f, level)


for _area, (_, _, _made, *_rest) in _AREAS.items():
    for _f in range(_made + 1, MAX_FLOOR + 1):
        MAPS.append(_ladder_floor(_area, _f))
MAPS.sort(key=lambda m: m["ID"])
