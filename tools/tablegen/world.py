"""The story, the estate buildings and plots, the sect ranks, achievements
and the task tables."""
from items import LINGSHI, LINGYU, GONGXIAN, CHENGJIU, LINGCAO, LINGMU, XUANTIE

ELDER, GUIDE, STEWARD, ALCHEMIST = 1, 2, 3, 4
CHARACTERS = [
    {"ID": ELDER, "Name": "白眉长老", "LiHui": "npc_elder"},
    {"ID": GUIDE, "Name": "引路师姐", "LiHui": "npc_guide"},
    {"ID": STEWARD, "Name": "执事", "LiHui": "npc_steward"},
    {"ID": ALCHEMIST, "Name": "丹堂长老", "LiHui": "npc_alchemist"},
]

BLACK, NORMAL = 1, 2
LEFT, RIGHT = 1, 2
HIDE_SPEAKER = 2

# Scene id -> (kind, [(speaker, side, quit way, line)]); black scenes have no speakers.
SCENES = {
    101: (BLACK, [(0, 0, 0, "青岚山下，暮色四合，山门前只剩一盏孤灯。"),
                  (0, 0, 0, "林中忽起狼嚎，一群妖狼循着生人气息扑向山门。"),
                  (0, 0, 0, "白眉长老拂袖而出，挡在倒地的少年身前……")]),
    102: (NORMAL, [(ELDER, LEFT, 0, "区区妖狼，也敢犯我青岚山门！"),
                   (GUIDE, RIGHT, 0, "长老，这少年伤得不轻，却一步也没退。"),
                   (ELDER, LEFT, 0, "临危不乱，身具灵根，是块修仙的好材料。"),
                   (ELDER, LEFT, HIDE_SPEAKER, "带他上山吧，从今日起，你便是青岚宗弟子。")]),
    100: (NORMAL, [(GUIDE, RIGHT, 0, "你醒了？这里是青岚宗外门，往后这座洞府便归你了。"),
                   (STEWARD, LEFT, 0, "新入门的弟子，先从杂役做起。种灵草、炼丹药，都是功课。"),
                   (GUIDE, RIGHT, 0, "修为靠丹药，丹药靠灵草。先去灵田采些灵草吧。"),
                   (STEWARD, LEFT, HIDE_SPEAKER, "若有不明之处，随时来宗门大殿寻我。")]),
    201: (NORMAL, [(STEWARD, LEFT, 0, "灵田里的灵草该采了，采下后送进灵草仓库。")]),
    202: (NORMAL, [(GUIDE, RIGHT, 0, "做得不错！灵草是炼丹的根本，要常去照看。")]),
    203: (NORMAL, [(ALCHEMIST, LEFT, 0, "有了灵草，便该开炉炼丹了。"),
                   (ALCHEMIST, LEFT, 0, "去丹房炼一炉聚气丹给我瞧瞧。")]),
    204: (NORMAL, [(ALCHEMIST, LEFT, 0, "丹成了！服下聚气丹，修为自会精进。")]),
    205: (NORMAL, [(STEWARD, LEFT, 0, "灵田须勤加照看，再上交三次灵草。")]),
    206: (NORMAL, [(STEWARD, LEFT, 0, "勤勉可嘉，你的宗门贡献我已记下了。")]),
    207: (NORMAL, [(ALCHEMIST, LEFT, 0, "炼丹讲究火候，再炼三炉，熟能生巧。")]),
    208: (NORMAL, [(ALCHEMIST, LEFT, 0, "三炉皆成，你已初窥丹道门径。")]),
    209: (NORMAL, [(GUIDE, RIGHT, 0, "听说南疆深渊又有妖兽出没。"),
                  (GUIDE, RIGHT, 0, "出发之前，先把灵田打理妥当，再上交五次灵草。")]),
    210: (NORMAL, [(GUIDE, RIGHT, 0, "准备妥当，可以去深渊历练了，记得带上法宝。")]),
    211: (NORMAL, [(ALCHEMIST, LEFT, 0, "修为将满之时须渡天劫，多炼几炉丹药备着。"),
                  (ALCHEMIST, LEFT, 0, "去炼五炉丹药来。")]),
    212: (NORMAL, [(ALCHEMIST, LEFT, 0, "丹药齐备，渡劫之时便多了几分把握。")]),
    213: (NORMAL, [(ELDER, LEFT, 0, "我观你根骨不凡，只是心性尚需磨砺。"),
                   (ELDER, LEFT, 0, "再上交十次灵草，静心耕耘。")]),
    214: (NORMAL, [(ELDER, LEFT, 0, "心性已定。外门弟子之中，你当为翘楚。"),
                   (ELDER, LEFT, HIDE_SPEAKER, "去宗门大殿晋升职务吧，修仙之路还长。")]),
}


def plot_cfg():
    rows = []
    for scene, (kind, lines) in SCENES.items():
        for order, (speaker, side, quit, text) in enumerate(lines, start=1):
            rows.append({"ID": scene, "Unlock": 0, "PlotType": kind, "Order": order, "Character": speaker,
                         "Position": side, "EnterWay": 1, "QuitWay": quit, "Message": text})
    return rows


# Main task chain: (id, task type, progress, accept scene, finish scene, note)
GET_LINGCAO_TIMES, LIANDAN_TIMES = 100008, 102001
MAIN_TASKS = [
    (1001, GET_LINGCAO_TIMES, 1, 201, 202, "上交一次灵草"),
    (1002, LIANDAN_TIMES, 1, 203, 204, "炼制一炉丹药"),
    (1003, GET_LINGCAO_TIMES, 3, 205, 206, "上交三次灵草"),
    (1004, LIANDAN_TIMES, 3, 207, 208, "炼制三炉丹药"),
    (1005, GET_LINGCAO_TIMES, 5, 209, 210, "上交五次灵草"),
    (1006, LIANDAN_TIMES, 5, 211, 212, "炼制五炉丹药"),
    (1007, GET_LINGCAO_TIMES, 10, 213, 214, "上交十次灵草"),
]


def main_task_cfg():
    rows = []
    for n, (id, kind, progress, accept, finish, note) in enumerate(MAIN_TASKS):
        before = "0" if n == 0 else f"1_{MAIN_TASKS[n - 1][0]}"
        after = MAIN_TASKS[n + 1][0] if n + 1 < len(MAIN_TASKS) else 0
        rows.append({"ID": id, "TaskType": kind, "BeiZhu": note, "Precondition": before, "precondition": before,
                     "TaskParameter": "", "TaskProgress": progress, "PlayPlot": f"1_{accept};3_{finish}",
                     "NextTaskID": after})
    return rows


TASK_ENUM = [
    (100001, "采集灵草", "累计采集灵草数量"), (100002, "采集灵木", "累计采集灵木数量"),
    (100003, "采集矿石", "累计采集矿石数量"), (100004, "获得玄铁", "累计获得玄铁数量"),
    (100005, "采矿次数", "累计采矿次数"), (100006, "伐木次数", "累计伐木次数"),
    (100007, "种田次数", "累计种植灵田次数"), (100008, "上交灵草", "累计上交灵草次数"),
    (101001, "农植夫等级", "农植夫职业等级"), (101002, "林植夫等级", "林植夫职业等级"),
    (101003, "战修等级", "战修职业等级"), (101004, "炼丹师等级", "炼丹师职业等级"),
    (101005, "采矿师等级", "采矿师职业等级"), (102001, "炼丹次数", "累计炼制丹药炉数"),
    (103001, "锁妖塔层数", "通过锁妖塔的层数"), (104001, "击杀妖兽", "累计击杀妖兽数量"),
    (104002, "击杀品阶妖兽", "击杀指定品阶的妖兽"), (104003, "击杀品阶五行妖兽", "击杀指定品阶与五行的妖兽"),
    (105001, "提交物品", "提交指定的物品"),
]


def task_enum_cfg():
    return [{"ID": id, "Name": name, "Introduce": intro, "InitCount": 0, "NeedRecord": True}
            for id, name, intro in TASK_ENUM]


SECT_HALL, PEAK_HALL = 102, 106
SENTINEL = "999999"
# (task type, hall, tip, [counts])
ACHIEVEMENT_CHAINS = [
    (GET_LINGCAO_TIMES, SECT_HALL, "勤耕不辍", [5, 20, 50]),
    (LIANDAN_TIMES, SECT_HALL, "丹道初成", [3, 10]),
    (100001, PEAK_HALL, "百草丰登", [100, 500, 2000]),
    (100002, PEAK_HALL, "伐木为薪", [100, 500]),
]


def cheng_jiu_cfg():
    what = {GET_LINGCAO_TIMES: "上交灵草{n}次", LIANDAN_TIMES: "炼制丹药{n}炉", 100001: "采集灵草{n}株",
            100002: "采集灵木{n}根"}
    rows = []
    for kind, hall, tip, counts in ACHIEVEMENT_CHAINS:
        for order, n in enumerate(counts, start=1):
            rows.append({"ID": kind * 10 + order, "ChengJiuType": kind, "Tip": f"{tip}·{order}", "BuildingType": hall,
                         "Order": order, "Parameter": str(n), "Introduce": what[kind].format(n=n),
                         "Award": f"{CHENGJIU}_{10 * order};{LINGSHI}_{100 * order}"})
        last = len(counts) + 1
        rows.append({"ID": kind * 10 + last, "ChengJiuType": kind, "Tip": f"{tip}·圆满", "BuildingType": hall,
                     "Order": last, "Parameter": SENTINEL, "Introduce": "此项成就已全部达成",
                     "Award": f"{CHENGJIU}_0;{LINGSHI}_0"})
    return rows


# Sect ranks: (rank, name, contribution needed, achievement points needed, promotion award, functions)
RANKS = [
    (1, "杂役", 100, 10, "", "1"),
    (2, "外门弟子", 300, 30, f"{LINGSHI}_500;{LINGYU}_5", "1;101"),
    (3, "内门弟子", 800, 60, f"{LINGSHI}_1000;{LINGYU}_10", "1;2;101;102"),
    (4, "亲传弟子", 2000, 100, f"{LINGSHI}_2000;{LINGYU}_20", "1;2;3;101;102"),
    (5, "长老", 5000, 200, f"{LINGSHI}_5000;{LINGYU}_50", "1;2;3;101;102;103"),
    (6, "峰主", 99999, 9999, f"{LINGSHI}_10000;{LINGYU}_100", "1;2;3;101;102;103"),
]


def zhi_wu_cfg():
    return [{"ID": rank, "Name": name, "ZhiWuType": rank, "GongXianDian": f"{GONGXIAN}_{gx}",
             "ChengJiuDian": f"{CHENGJIU}_{cj}", "UpLevelAward": award, "KaoHeParameter": f"{GONGXIAN}_{gx}",
             "FunctionType": funcs} for rank, name, gx, cj, award, funcs in RANKS]


# Estate buildings: type -> (name, picture stem)
BUILDINGS = {4: ("炼器阁", "LianQiGe"), 7: ("炼丹房", "LianDanFang"), 8: ("灵草仓库", "LingTianCangKu"),
             9: ("灵木仓库", "LingMuCangKu"), 10: ("炼器工作台", "GongZuoTai"), 11: ("福地", "FuDi"),
             12: ("商店", "ShangDian"), 13: ("商店楼梯", "ShopLouTi"), 14: ("洞府大门", "DF_Door")}


def building_cfg():
    rows = []
    for kind, (name, stem) in BUILDINGS.items():
        for level in range(1, 4):
            rows.append({"ID": kind * 100 + level, "Type": kind, "Level": level, "Name": f"{name}·{level}级",
                         "Image": f"{stem}_{level}", "RepairDescription": f"修缮{name}",
                         "UpCondition": 2, "UpParameter": 9 * (level - 1) + 5 if level < 3 else 0,
                         "UpConsume": f"{LINGSHI}_{500 * level};{LINGMU}_{20 * level}" if level < 3 else "",
                         "UpTime": 600 * level if level < 3 else 0,
                         "UpDescription": f"升级后{name}效率提升" if level < 3 else "已达最高等级",
                         "IsUp": 1 if level < 3 else 0})
    return rows


def create_building_cfg():
    rows = []
    for kind, (name, stem) in BUILDINGS.items():
        production = {7: "20200011_1", 8: f"{LINGCAO}_0", 9: f"{LINGMU}_0"}.get(kind, "")
        rows.append({"ID": kind * 100 + 1, "Type": kind, "BuildingName": name, "Level": 1,
                     "Consume": f"{LINGSHI}_200", "ProductionTime": "0", "Production": production})
    return rows


def cang_ku_cfg():
    return [{"Level": level, "CangKuType": kind, "Capacity": cap}
            for kind in (1, 2) for level, cap in ((1, 300), (2, 600), (3, 1000))]


RANK, REALM = 1, 2
# (resource type, position, price, condition, parameter)
PLOTS = [
    (1, 0, "", REALM, 1), (1, 1, f"{LINGSHI}_200;{LINGMU}_20", REALM, 3),
    (1, 2, f"{LINGSHI}_500;{LINGMU}_50", REALM, 6), (1, 3, f"{LINGSHI}_800;{GONGXIAN}_50", RANK, 2),
    (2, 0, "", REALM, 1), (2, 1, f"{LINGSHI}_300;{LINGCAO}_20", REALM, 4),
    (3, 0, "", REALM, 1), (3, 1, f"{LINGSHI}_300;{XUANTIE}_5", REALM, 5),
    (3, 2, f"{LINGSHI}_600;{XUANTIE}_10", REALM, 10),
]


def buliding_plot_cfg():
    what = {1: "灵田", 2: "灵木林", 3: "地火"}
    rows = []
    for n, (kind, pos, price, cond, param) in enumerate(PLOTS, start=1):
        need = f"职务达到{param}级" if cond == RANK else f"境界达到{param}级"
        rows.append({"ID": n, "BaseResType": kind, "Position": pos, "UpConsume": price, "UpCondition": cond,
                     "UpParameter": param, "UnLockTip": f"{need}可开启第{pos + 1}块{what[kind]}"})
    return rows

