"""Merchant offers: one goods group per stall and shop floor.

The group id is the stall's BuildingType followed by the two-digit floor
("100101" = resources, floor 1); the server draws a floor's offers from its
group, one row per Group that fires (GroupSeed / 10000, always at 0): every
offer has a Group of its own and GroupSeed 0, so all of them are on sale. Floor f serves realm f (the ninth floor still the eighth realm's goods).
Index is the offer number, unique over the table; floor 1 keeps 1..18.
"""
import items
import realms
from items import (LINGSHI, LINGYU, LINGCAO, LINGMU, XUANTIE, HANTIE, SHOUGU, YAODAN, POFENGSHI,
                   JINGLI, XIAOSHI, QIANKUNDAI, XUANTIAN_DAI)

FLOORS = range(1, 10)
NO_LIMIT = -1

_GEAR = {1: [(40111001, f"{LINGSHI}_500"), (40211001, f"{LINGSHI}_400"), (40112002, f"{LINGYU}_20")],
         2: [(40121003, f"{LINGSHI}_2000"), (40221002, f"{LINGSHI}_1500"), (40122003, f"{LINGYU}_60")],
         3: [(40131004, f"{LINGYU}_150"), (40231004, f"{LINGYU}_120"), (40133004, f"{LINGYU}_150")]}
_TREASURES = {1: [(50100011, f"{LINGYU}_30"), (50200011, f"{LINGYU}_30")],
              2: [(50100031, f"{LINGYU}_60"), (50200021, f"{LINGYU}_80")],
              3: [(50100021, f"{LINGYU}_120"), (50200021, f"{LINGYU}_80")]}


def _offers(floor):
    """(stall, item, units per purchase, price, daily limit, permanent limit)"""
    b = min(floor, len(realms.REALMS))
    f = floor
    offers = [
        (1001, LINGCAO, 10, f"{LINGSHI}_{30 * f}", 5, NO_LIMIT),
        (1001, LINGMU, 10, f"{LINGSHI}_{30 * f}", 5, NO_LIMIT),
        (1001, XUANTIE, 3, f"{LINGSHI}_{60 * f}", 5, NO_LIMIT),
        (1001, POFENGSHI, 1, f"{LINGSHI}_200", 3, NO_LIMIT),
        (1002, realms.xiuwei_pill_id(b), 1, f"{LINGSHI}_{80 * b * b}", 10, NO_LIMIT),
        (1002, JINGLI, 1, f"{LINGSHI}_100", 5, NO_LIMIT),
        (1002, XIAOSHI, 1, f"{LINGSHI}_60", 5, NO_LIMIT),
        (1002, QIANKUNDAI, 1, f"{LINGYU}_5", 10, 10),
    ]
    if b <= len(realms.DUJIE_PILLS):
        offers.append((1002, realms.dujie_pill_id(b), 1, f"{LINGYU}_{10 * b}", 2, NO_LIMIT))
    offers += [(1003, XUANTIE, 5, f"{LINGSHI}_{90 * f}", 5, NO_LIMIT),
               (1003, SHOUGU, 5, f"{LINGSHI}_{40 * f}", 5, NO_LIMIT)]
    offers += [(1004, item, 1, price, 1, 1) for item, price in _GEAR[min(f, 3)]]
    offers += [(1005, item, 1, price, 1, 1) for item, price in _TREASURES[min(f, 3)]]
    offers += [(1006, LINGSHI, 100 * f, f"{LINGSHI}_1", 3, NO_LIMIT),
               (1006, realms.xiuwei_pill_id(b), 2, f"{LINGSHI}_1", 1, NO_LIMIT)]
    if f >= 2:
        offers += [(1001, HANTIE, 2, f"{LINGSHI}_{150 * f}", 3, NO_LIMIT),
                   (1002, realms.xiuwei_pill_id(b, True), 1, f"{LINGYU}_{3 * b}", 3, NO_LIMIT),
                   (1002, XUANTIAN_DAI, 1, f"{LINGYU}_25", 2, 5)]
    if f >= 3:
        offers.append((1003, YAODAN, 1, f"{LINGYU}_{5 * b}", 3, NO_LIMIT))
    return offers


def shop_random_cfg():
    names = {r["ID"]: r["Name"] for r in items.item_cfg()}
    rows = []
    index = 0
    for floor in FLOORS:
        by_stall = sorted(_offers(floor), key=lambda o: o[0])
        for stall, item, num, price, daily, ever in by_stall:
            index += 1
            rows.append({"ID": f"{stall}{floor:02d}", "Index": index, "Group": index, "GroupSeed": 0,
                         "ItemID": item, "Wupinbeizhu": names[item], "Num": num, "Price": price, "Probability": 100,
                         "BuyCount": daily, "LimitBuyCount": ever, "IsBuyLimit": ever != NO_LIMIT})
    return rows
