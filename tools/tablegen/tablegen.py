#!/usr/bin/env python3
"""Writes the game's 43 config tables to content/ResConfig/ and checks that
they agree with each other.

    python3 tools/tablegen/tablegen.py            # write every table, then check
    python3 tools/tablegen/tablegen.py --check    # check the written tables only
    python3 tools/tablegen/tablegen.py --add-icons  # also add missing icons to the artgen manifest
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import battle  # noqa: E402
import check  # noqa: E402
import formulas  # noqa: E402
import icons  # noqa: E402
import items  # noqa: E402
import schema  # noqa: E402
import shops  # noqa: E402
import world  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "content", "ResConfig")

# File name -> rows, in the loader's order.
BUILDERS = {
    "PlotCfg": world.plot_cfg,
    "CharacterCfg": lambda: world.CHARACTERS,
    "BuildingCfg": world.building_cfg,
    "ItemCfg": items.item_cfg,
    "CreateBuildingCfg": world.create_building_cfg,
    "CangKuCfg": world.cang_ku_cfg,
    "XiuLianCfg": formulas.xiulian_cfg,
    "CharacterAttributeCfg": formulas.character_attribute_cfg,
    "UseDanYaoCfg": formulas.use_danyao_cfg,
    "LianDanCfg": formulas.lian_dan_cfg,
    "ZhiWuCfg": world.zhi_wu_cfg,
    "ChengJiuCfg": world.cheng_jiu_cfg,
    "TaskEnumCfg": world.task_enum_cfg,
    "XuanShangTaiCfg": formulas.xuanshang_tai_cfg,
    "XuanShangTaskCfg": formulas.xuanshang_task_cfg,
    "SkillCfg": lambda: battle.SKILLS,
    "SkillMoveCfg": lambda: battle.SKILL_MOVES,
    "SkillBulletCfg": lambda: battle.BULLETS,
    "MonsterCfg": lambda: battle.MONSTERS,
    "AttributeCfg": formulas.attribute_cfg,
    "MapCfg": lambda: battle.MAPS,
    "BulidingPlotCfg": world.buliding_plot_cfg,
    "EquipCfg": items.equip_cfg,
    "EquipAttributeCfg": formulas.equip_attribute_cfg,
    "EquipSuitCfg": lambda: items.EQUIP_SUITS,
    "AttributeEnumCfg": items.attribute_enum_cfg,
    "DuanZaoEquipCfg": items.duanzao_equip_cfg,
    "MapResourceCfg": battle.map_resource_cfg,
    "FaBaoCfg": items.fabao_cfg,
    "FuBenCfg": lambda: battle.FUBEN,
    "TrapCfg": lambda: battle.TRAPS,
    "BuffCfg": lambda: battle.BUFFS,
    "JiGuanCfg": lambda: battle.JIGUAN,
    "QianKunDaiCfg": lambda: items.QIANKUNDAI_CFG,
    "QianKunDaiRandomCfg": lambda: items.qiankundai_random_cfg() + formulas.dice_reward_rows(),
    "MapMonsterCfg": battle.map_monster_cfg,
    "ShopRandomCfg": shops.shop_random_cfg,
    "ShopGuardCfg": formulas.shop_guard_cfg,
    "ShopGuardAttributeCfg": formulas.shop_guard_attribute_cfg,
    "MapMonsterCageCfg": battle.map_monster_cage_cfg,
    "MainTaskCfg": world.main_task_cfg,
    "BoBingCfg": formulas.bobing_cfg,
    "BoBingConsumeCfg": formulas.bobing_consume_cfg,
}


def dump(rows):
    """One row per line: small diffs, still one JSON array."""
    lines = [json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows]
    return "[\n" + ",\n".join("  " + line for line in lines) + "\n]\n"


def build():
    tables = {}
    for name, builder in BUILDERS.items():
        tables[name] = [schema.normalise(name, dict(r)) for r in builder()]
    return tables


def write(tables):
    os.makedirs(OUT, exist_ok=True)
    for name, rows in tables.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            f.write(dump(rows))


def read():
    tables = {}
    for name in BUILDERS:
        with open(os.path.join(OUT, name + ".json"), encoding="utf-8") as f:
            tables[name] = json.load(f)
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only check the tables already written")
    parser.add_argument("--add-icons", action="store_true", help="add the icons the tables name to the manifest")
    args = parser.parse_args()
    if args.check:
        tables = read()
    else:
        tables = build()
        write(tables)
    problems = check.check(tables)
    for p in problems:
        print(p, file=sys.stderr)
    if args.add_icons:
        added = icons.add_missing(os.path.join(REPO, "tools", "artgen", "manifest.json"), tables)
        print(f"{added} icon(s) added to the artgen manifest")
    print(f"{len(tables)} tables, {sum(len(r) for r in tables.values())} rows, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
