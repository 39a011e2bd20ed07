"""The pictures the tables name, as artgen manifest entries: item icons
(also under UI/Battle/ for ore products), skill icons, forging type pictures
and suit emblems. Only paths the manifest lacks are added."""
import json
import re

import realms

_PILL_COLOURS = {"xiuweidan": ("jade", "paleJade"), "dujiedan": ("gold", "cinnabar")}
_TIER_BLADE = {1: "#c9dde3", 2: "#a9d8f0", 3: "#e07a5f", 7: "#e8f4ff"}
_TIER_SHADE = {1: "q1", 2: "q3", 3: "q4", 7: "q5"}


def _item_icon(r, equips):
    t, prop, q = r["Type"], r["PropType"], r["Quality"]
    if prop in _PILL_COLOURS:
        primary, secondary = _PILL_COLOURS[prop]
        if r["ID"] % 10 == 2:
            primary = "q3"
        return {"shape": "pill", "primary": primary, "secondary": secondary,
                "label": realms.REALM_SEAL[r["ItemLevel"] - 1]}
    if t == 4:
        word = equips[prop]["EquipType"]
        tier = r["ItemLevel"]
        return {"jian": {"shape": "sword", "primary": _TIER_BLADE[tier], "accent": _TIER_SHADE[tier]},
                "gong": {"shape": "wood", "primary": "#8a5a34", "accent": _TIER_SHADE[tier], "label": "弓"},
                "shan": {"shape": "scroll", "secondary": "#f4ead0", "accent": _TIER_SHADE[tier], "label": "扇"},
                "hujia": {"shape": "armour", "accent": _TIER_SHADE[tier]},
                "yaoshi": {"shape": "jade", "primary": "#5fbf94" if tier == 1 else "#62c2d0",
                           "accent": _TIER_SHADE[tier]},
                "xie": {"shape": "talisman", "primary": "#b9a27a", "accent": _TIER_SHADE[tier], "label": "靴",
                        "labelLayout": "center"}}[word]
    by_id = {
        10000011: {"shape": "talisman", "label": "功", "labelLayout": "center"},
        10000012: {"shape": "talisman", "primary": "#9fd3c7", "label": "成", "labelLayout": "center"},
        10050001: {"shape": "ore", "primary": "#9aa8b0", "secondary": "#5b4f45"},
        10050002: {"shape": "ore", "primary": "#8fd0ff", "secondary": "#4f5b66"},
        10060001: {"shape": "wood", "primary": "#e8e0cc", "secondary": "#bfb59a", "accent": "#e8e0cc"},
        10060002: {"shape": "pill", "primary": "#a65ee0", "secondary": "#5a2f7a", "label": "妖"},
        20100061: {"shape": "ore", "primary": "#d8b15a", "secondary": "#6d6a66", "label": "封"},
        20400011: {"shape": "pill", "primary": "cinnabar", "secondary": "gold", "label": "力"},
        20400021: {"shape": "pill", "primary": "#7fc6a4", "secondary": "paleJade", "label": "消"},
        20500011: {"shape": "bag"},
        20500021: {"shape": "bag", "primary": "#3f5fb0", "secondary": "gold"},
        20600011: {"shape": "bag", "primary": "cinnabar", "secondary": "gold", "label": "礼"},
        50100115: {"shape": "pill", "primary": "#6f5fe0", "secondary": "gold", "label": "雷"},
        50200025: {"shape": "jade", "primary": "#e8d27a", "secondary": "#fff3c4"},
        50200035: {"shape": "talisman", "primary": "#f0e0b0", "label": "灵", "labelLayout": "center"},
        50200045: {"shape": "talisman", "primary": "#e0705a", "label": "狂", "labelLayout": "center",
                   "labelColor": "#ffffff"},
        50200065: {"shape": "pill", "primary": "#5fd08a", "secondary": "paleJade", "label": "春"},
        50100011: {"shape": "talisman", "label": "剑", "labelLayout": "center", "labelColor": "cinnabar"},
        50100021: {"shape": "pill", "primary": "#8f7fe0", "secondary": "gold", "label": "雷"},
        50100031: {"shape": "ore", "primary": "#bfe8ff", "secondary": "#6d8a9a", "label": "冰"},
        50200011: {"shape": "jade"},
        50200021: {"shape": "talisman", "primary": "#e0705a", "label": "怒", "labelLayout": "center",
                   "labelColor": "#ffffff"},
    }
    return by_id.get(r["ID"])


_SKILL_CHAR = {"剑": "剑", "斩": "剑", "箭": "箭", "扇": "风", "风": "风", "飞": "飞", "雷": "雷", "冰": "冰",
               "护": "护", "召": "召", "狂": "狂", "怒": "怒", "春": "春", "咬": "牙", "毒": "毒", "震": "震",
               "唤": "唤", "扑": "扑", "骨": "骨", "火": "火", "妖": "妖"}


def _skill_icon(r):
    char = next((v for k, v in _SKILL_CHAR.items() if k in r["Name"]), r["Name"][0])
    passive = r["Target"] == 1
    return {"shape": "talisman", "primary": "#9fd3c7" if passive else "#ecd27a", "label": char,
            "labelLayout": "center", "labelColor": "cinnabar", "labelSize": 40}


def wanted(tables):
    equips = {r["EquipID"]: r for r in tables["EquipCfg"]}
    out = {}
    ore_products = {r["Product"] for r in tables["MapResourceCfg"]}
    for r in tables["ItemCfg"]:
        look = _item_icon(r, equips)
        if look:
            out["UI/Icon/" + r["Icon"]] = look
            if r["ID"] in ore_products:
                out["UI/Battle/" + r["Icon"]] = look
    for r in tables["SkillCfg"]:
        out["UI/SkillIcon/" + r["SkillIcon"]] = _skill_icon(r)
    for word, char in (("jian", "剑"), ("gong", "弓"), ("shan", "扇"), ("hujia", "甲"), ("yaoshi", "佩"),
                       ("xie", "靴")):
        out["UI/EquipType/" + word] = {"shape": "talisman", "label": char, "labelLayout": "center",
                                       "labelColor": "cinnabar", "labelSize": 48}
    for r in tables["EquipSuitCfg"]:
        out["UI/EquipSuit/" + str(r["EquipSuitID"])] = {"shape": "jade", "primary": "gold", "label": r["SuitName"][0]}
    return out


def add_missing(manifest_path, tables):
    with open(manifest_path, encoding="utf-8") as f:
        text = f.read()
    have = {a["path"] for a in json.loads(text)["assets"]}
    new = []
    for path, look in wanted(tables).items():
        if path not in have:
            entry = {"path": path, "kind": "icon"}
            entry.update(look)
            new.append("    " + json.dumps(entry, ensure_ascii=False, separators=(", ", ": ")))
    if not new:
        return 0
    last = list(re.finditer(r'^\s*\{"path":[^\n]*\}', text, re.M))[-1]
    text = text[:last.end()] + ",\n" + ",\n".join(new) + text[last.end():]
    json.loads(text)
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.write(text)
    return len(new)
