"""Field lists of the 43 config tables, in record order.

Every row the generator writes carries every field of its record, filled
with the zero value when the data leaves it out, except the fields marked
OPTIONAL: those are written only when given (a buff's exit condition must be
absent, not empty, for a buff that lasts its duration).
"""

I, F, S, B = "int", "float", "text", "bool"
OPTIONAL = "optional-text"

TABLES = {
    "PlotCfg": [("ID", I), ("Unlock", I), ("PlotType", I), ("Order", I), ("Character", I),
                ("Position", I), ("EnterWay", I), ("QuitWay", I), ("Message", S)],
    "CharacterCfg": [("ID", I), ("Name", S), ("LiHui", S)],
    "BuildingCfg": [("ID", I), ("Type", I), ("Level", I), ("Name", S), ("Image", S),
                    ("RepairDescription", S), ("UpCondition", I), ("UpParameter", I),
                    ("UpConsume", S), ("UpTime", I), ("UpDescription", S), ("IsUp", I)],
    "ItemCfg": [("ID", I), ("Name", S), ("Type", I), ("PropType", S), ("ItemLevel", I),
                ("Quality", I), ("Icon", S), ("Description", S), ("UseLevel", I), ("UseLimit", S),
                ("UseType", I), ("UseEffect", I), ("UseParameter", S), ("IsUseMore", B),
                ("WuXing", I), ("GetItemType", S), ("IsCanSell", B), ("SellNum", I),
                ("ShangDianGongXian", I), ("ResolveHarvest", S)],
    "CreateBuildingCfg": [("ID", I), ("Type", I), ("BuildingName", S), ("Level", I), ("Consume", S),
                          ("ProductionTime", S), ("Production", S), ("AddConsume", S),
                          ("SpecialtyProduction", S), ("SpecialtyProbability", S)],
    "CangKuCfg": [("Level", I), ("CangKuType", I), ("Capacity", I)],
    "XiuLianCfg": [("ID", I), ("Name", S), ("BigLevel", I), ("LittleLevel", I), ("XiuWei", I),
                   ("Rate", I), ("RateIncrease", I), ("ReduceXiuWeiZhi", I), ("DuJieHurt", I),
                   ("BaoShiDu", I), ("DuJieDanNum", I)],
    "CharacterAttributeCfg": [("ID", I), ("Name", S), ("Energy", I), ("UnLockPeiFang", S)],
    "UseDanYaoCfg": [("ID", I), ("Name", S), ("AddXiuWeiZhi", I), ("BaoShiDu", I),
                     ("DuJieProbability", F)],
    "LianDanCfg": [("ID", I), ("Type", I), ("Name", S), ("Level", I), ("Consume", S),
                   ("ConsumeEnergy", I), ("Num", S), ("EffectIntroduce", S), ("Production", S)],
    "ZhiWuCfg": [("ID", I), ("Name", S), ("ZhiWuType", I), ("GongXianDian", S), ("ChengJiuDian", S),
                 ("UpLevelAward", S), ("KaoHeParameter", S), ("FunctionType", S)],
    "ChengJiuCfg": [("ID", I), ("ChengJiuType", I), ("Tip", S), ("BuildingType", I), ("Order", I),
                    ("Parameter", S), ("Introduce", S), ("Award", S)],
    "TaskEnumCfg": [("ID", I), ("Name", S), ("Introduce", S), ("InitCount", I), ("NeedRecord", B)],
    "XuanShangTaiCfg": [("Level", I), ("ShowTaskNum", I), ("GetTaskNum", I), ("RefreshNum", I),
                        ("OngoingTaskNum", I), ("OverTaskNum", I)],
    "XuanShangTaskCfg": [("ID", I), ("Level", I), ("XuanShangType", I), ("TaskIntroduce", S),
                         ("TaskParameter", S), ("TaskProgress", I), ("Quality", I), ("Tip", S),
                         ("Introduce", S), ("GetCondition", S), ("Award", S), ("Weight", I),
                         ("ButtonText", S)],
    "SkillCfg": [("ID", I), ("Name", S), ("SkillIcon", S), ("SkillIntroduce", S), ("ReleaseTime", F),
                 ("AniAction", I), ("ReleaseFX", S), ("FXLevel", I), ("Level", I), ("Target", I),
                 ("TargetNum", I), ("TriggerCondition", S), ("AutoRelease", B), ("ReleaseRange", F),
                 ("SkillCD", F), ("SkillMultiplier", F), ("Damage", F), ("Buff", S), ("SkillBullet", S),
                 ("WarningFX", S), ("BulletDelayTime", I), ("SkillMoveList", S), ("CanMove", B),
                 ("SkillConsume", I)],
    "SkillMoveCfg": [("ID", I), ("Introduce", S), ("MoveTime", F), ("MoveSpeed", F), ("MoveDis", F),
                     ("DelayTime", I), ("CanController", B), ("AddSpeedType", I)],
    "SkillBulletCfg": [("ID", I), ("Introduce", S), ("BulletPrefab", S), ("ReleaseRange", F),
                       ("BulletNum", I), ("SkillParent", I), ("Target", I), ("Offset", S),
                       ("MoveType", I), ("ContinueTime", F), ("MoveSpeed", F), ("MoveDis", F),
                       ("DelayTime", S), ("AddSpeedType", I), ("GetTargetType", I),
                       ("DamageInterval", I), ("DamageType", I), ("Penetrate", I), ("WarningMove", I),
                       ("WarningFX", S), ("WarningTime", I), ("AddEffect", S), ("ButtleEffect", S),
                       ("Damage", F)],
    "MonsterCfg": [("ID", I), ("Name", S), ("Model", S), ("MoveBehavior", I), ("Skill", S),
                   ("WarnRange", I), ("MoveSpeed", F), ("MonsterLevelType", I), ("Level", I),
                   ("BigLevel", I), ("LittleLevel", I)],
    "AttributeCfg": [("Type", I), ("Level", I), ("BigLevel", I), ("LittleLevel", I), ("HP", I),
                     ("MP", I), ("Attack", I), ("Defense", I), ("Speed", F), ("HPRecover", F),
                     ("Critical", F), ("CritCounteract", F), ("CrtiDamage", F),
                     ("CritDamageReduce", F), ("DamageDeepen", F), ("DamageReduce", F)],
    "MapCfg": [("ID", I), ("Name", S), ("MapType", I), ("Area", I), ("Floor", I), ("SceneName", S),
               ("MapLevel", I), ("MapMonster", I), ("MonsterLevel", I), ("MapResource", I),
               ("Beizhu", S), ("EnterCondition", S), ("SuccessCondition", S), ("Introduce", S),
               ("Award", S), ("FirstAward", S), ("PlayPlot", S)],
    "BulidingPlotCfg": [("ID", I), ("BaseResType", I), ("Position", I), ("UpConsume", S),
                        ("UpCondition", I), ("UpParameter", I), ("UnLockTip", S)],
    "EquipCfg": [("ID", I), ("EquipID", S), ("EquipSlot", I), ("EquipType", S), ("WearLevel", I),
                 ("Skill", S)],
    "EquipAttributeCfg": [("EquipType", S), ("ItemLevel", I), ("Level", I), ("Attribute", S),
                          ("UpConsume", S)],
    "EquipSuitCfg": [("EquipSuitID", I), ("SuitName", S), ("SuitNum", I), ("Effect", S),
                     ("Introduce", S)],
    "AttributeEnumCfg": [("ID", I), ("ShowName", S), ("Name", S), ("Introduce", S), ("IsPercent", B)],
    "DuanZaoEquipCfg": [("ID", I), ("Level", I), ("EquipType", S), ("EquipName", S), ("EquipSlot", I),
                        ("ConsumeEnergy", I), ("Consume", S), ("Production", S), ("Introduce", S)],
    "MapResourceCfg": [("ID", I), ("PositionID", I), ("Product", I), ("BeiZhu", S), ("BaseCount", I),
                       ("OffsetCount", I)],
    "FaBaoCfg": [("ID", I), ("Type", S), ("BeiZhu", S), ("CanUse", B), ("Skill", I)],
    "FuBenCfg": [("ID", S), ("Name", S), ("HardLevel", I), ("HardName", S), ("MapID", I),
                 ("LimitLevel", I), ("EquipLevel", I), ("FaBaoCount", I), ("Introduce", S),
                 ("LimitIntroduce", S), ("ChallengeCount", I), ("Award", S)],
    "TrapCfg": [("ID", I), ("Introduce", S), ("TrapMultiplier", F), ("ButtleEffect", S)],
    "BuffCfg": [("ID", I), ("Introduce", S), ("TriggerCondition", S), ("Duration", F),
                ("BuffEffect", S), ("EffectInterval", I), ("ExtraEffect", S), ("CanAdd", B),
                ("ExitCondition", OPTIONAL)],
    "JiGuanCfg": [("MapID", I), ("TrapPosition", I), ("Name", S), ("TrapLevel", I), ("DelayTime", F),
                  ("MoveSpeed", F), ("IntervalTime", F), ("LifeTime", F)],
    "QianKunDaiCfg": [("ID", S), ("ConsumeCount", S), ("GetItemCount", I), ("RangeID", S)],
    "QianKunDaiRandomCfg": [("ID", S), ("beizhu", S), ("Group", I), ("GroupSeed", I),
                            ("TeamLevelMin", I), ("TeamLevelMax", I), ("NumUpper", I), ("Type", S),
                            ("ItemID", I), ("Num", I), ("Probability", I), ("Wupinbeizhu", S)],
    "MapMonsterCfg": [("ID", I), ("IDBeiZhu", S), ("MonsterGroupID", I), ("CageID", I),
                      ("MonsterLevel", I)],
    "ShopRandomCfg": [("ID", S), ("Index", I), ("Group", I), ("GroupSeed", I), ("ItemID", I),
                      ("Wupinbeizhu", S), ("Num", I), ("Price", S), ("Probability", I),
                      ("BuyCount", I), ("LimitBuyCount", I), ("IsBuyLimit", B)],
    "ShopGuardCfg": [("ShopFloor", I), ("GuardCount", I), ("Introduce", S), ("RandomID", S),
                     ("GuardLevel", S), ("Skill", S)],
    "ShopGuardAttributeCfg": [("ShopFloor", I), ("GuardCount", I), ("Introduce", S),
                              ("GuardLevel", I), ("FaBaoItemID", S)],
    "MapMonsterCageCfg": [("ID", I), ("IDBeiZhu", S), ("PositionID", I), ("MonsterID", I),
                          ("BeiZhu", S), ("MonsterLevel", I), ("MaxCount", I), ("MaxCreatTimes", I),
                          ("CreatMonsterTime", F), ("StartCreatMonsterTime", F), ("DropID", S)],
    "MainTaskCfg": [("ID", I), ("TaskType", I), ("BeiZhu", S), ("Precondition", S),
                    ("precondition", S), ("TaskParameter", S), ("TaskProgress", I), ("PlayPlot", S),
                    ("NextTaskID", I)],
    "BoBingCfg": [("ID", I), ("SceneLevel", I), ("TouZiLevel", I), ("AwardLevel", I),
                  ("ShowTouZiNum", S), ("Introduce", S), ("RandomID", S), ("AddCount", I),
                  ("IsNeed", B)],
    "BoBingConsumeCfg": [("ID", I), ("SceneLevel", I), ("TouZiLevel", I), ("Consume", S),
                         ("BeiZhu", S)],
}

ZERO = {I: 0, F: 0.0, S: "", B: False}


def normalise(table, row):
    """The row with every field of its record in order; unknown keys and
    wrongly typed values are errors, so a typo in the data never slips by."""
    fields = TABLES[table]
    known = {name for name, _ in fields}
    unknown = set(row) - known
    if unknown:
        raise ValueError(f"{table}: unknown field(s) {sorted(unknown)} in {row}")
    out = {}
    for name, kind in fields:
        if kind == OPTIONAL:
            if name in row:
                if not isinstance(row[name], str):
                    raise ValueError(f"{table}.{name} must be text: {row}")
                out[name] = row[name]
            continue
        value = row.get(name, ZERO[kind])
        if kind == I:
            if isinstance(value, bool) or not isinstance(value, int):
                raise ValueError(f"{table}.{name} must be an int: {row}")
        elif kind == F:
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                raise ValueError(f"{table}.{name} must be a number: {row}")
            value = float(value)
        elif kind == S:
            if not isinstance(value, str):
                raise ValueError(f"{table}.{name} must be text: {row}")
        elif kind == B:
            if not isinstance(value, bool):
                raise ValueError(f"{table}.{name} must be true/false: {row}")
        out[name] = value
    return out
