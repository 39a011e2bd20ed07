"""The realm ladder and everything that follows it by formula: the 72 levels,
the per-level player values, the pills of each realm and their recipes."""

REALMS = ["练气", "筑基", "结丹", "元婴", "化神", "炼虚", "合体", "大乘"]
SUBLEVELS = ["一重", "二重", "三重", "四重", "五重", "六重", "七重", "八重", "九重"]
MAX_LEVEL = 72
LEVELS_PER_REALM = 9

# Cultivation pill and tribulation pill names per realm (index = BigLevel - 1).
XIUWEI_PILLS = ["聚气丹", "筑基丹", "凝元丹", "婴元丹", "化神丹", "炼虚丹", "合道丹", "大乘丹"]
DUJIE_PILLS = ["渡劫丹", "筑基渡劫丹", "结丹渡劫丹", "元婴渡劫丹", "化神渡劫丹", "炼虚渡劫丹", "合体渡劫丹"]
# One seal character per realm, shown on the pill icons.
REALM_SEAL = ["练", "筑", "结", "婴", "神", "虚", "合", "乘"]


def big_level(level):
    return (level - 1) // LEVELS_PER_REALM + 1


def little_level(level):
    return (level - 1) % LEVELS_PER_REALM + 1


def level_name(level):
    return REALMS[big_level(level) - 1] + SUBLEVELS[little_level(level) - 1]


def first_level(big):
    return LEVELS_PER_REALM * (big - 1) + 1


def xiuwei_pill_id(big, upper=False):
    """20200011 聚气丹, 20200012 聚气丹·上, 20200021 筑基丹 …"""
    return 20200000 + 10 * big + (2 if upper else 1)


def dujie_pill_id(big):
    """20300011 渡劫丹, 20300021 筑基渡劫丹 … (no pill for the last realm)"""
    return 20300000 + 10 * big + 1


def xiuwei_recipe_id(big):
    # 1 and 2 are the first two realms' cultivation recipes, 3 and 4 their
    # tribulation recipes (the new character's seed holds 1 and 3); from the
    # third realm on the two recipes of realm b are 2b-1 and 2b.
    return {1: 1, 2: 2}.get(big, 2 * big - 1)


def dujie_recipe_id(big):
    return {1: 3, 2: 4}.get(big, 2 * big)


def pill_xiuwei(big, upper=False):
    return (90 if upper else 40) * big * big


def pill_satiety(upper=False):
    return 12 if upper else 10


def realm_xiuwei(level):
    b, l = big_level(level), little_level(level)
    return 100 * b * b * (3 + l) // 3


def satiety_cap(big):
    return 100 + 20 * (big - 1)


def energy_cap(big):
    return 100 + 10 * (big - 1)


DUJIE_PILL_PERCENT = 10.0
