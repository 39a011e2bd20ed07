/*
 * Gathers the strings by which the game names its content, so that a moved resource is changed in
 * one place. They come in three shapes: complete paths used as they are, folders ending in a
 * slash, and file-name prefixes, the last two needing a name appended. Nothing here checks that a
 * resource exists, so a wrong string compiles and shows up when it is used. Being plain character
 * pointers, two of them can't be joined with +; one side must be a std::string.
 */
#pragma once
// Resource paths of the game's content (no extensions: resources are
// addressed by path).

namespace PathDefine {

// ----- config tables -----
inline constexpr const char* PlotCfg = "ResConfig/PlotCfg";
// In this group the constant repeats the last part of its path. If a table file is renamed, the
// string has to follow.
inline constexpr const char* CharacterCfg = "ResConfig/CharacterCfg";
inline constexpr const char* BuildingCfg = "ResConfig/BuildingCfg";
// ItemCfg, MapCfg and FuBenCfg are also names of row types. Keep the PathDefine:: qualifier in
// code that uses both, since a using directive for this namespace would make the bare name
// ambiguous.
inline constexpr const char* ItemCfg = "ResConfig/ItemCfg";
inline constexpr const char* CreateBuildingCfg = "ResConfig/CreateBuildingCfg";
inline constexpr const char* CangKuCfg = "ResConfig/CangKuCfg";
inline constexpr const char* XiuLianCfg = "ResConfig/XiuLianCfg";
inline constexpr const char* CharacterAttributeCfg = "ResConfig/CharacterAttributeCfg";
inline constexpr const char* UseDanYaoCfg = "ResConfig/UseDanYaoCfg";
inline constexpr const char* LianDanCfg = "ResConfig/LianDanCfg";
inline constexpr const char* ZhiWuCfg = "ResConfig/ZhiWuCfg";
inline constexpr const char* ChengJiuCfg = "ResConfig/ChengJiuCfg";
inline constexpr const char* TaskEnumCfg = "ResConfig/TaskEnumCfg";
inline constexpr const char* XuanShangTaiCfg = "ResConfig/XuanShangTaiCfg";
inline constexpr const char* XuanShangTaskCfg = "ResConfig/XuanShangTaskCfg";
inline constexpr const char* SkillCfg = "ResConfig/SkillCfg";
// A separate table from SkillCfg and SkillBulletCfg; the three share a prefix but have a path
// each.
inline constexpr const char* SkillMoveCfg = "ResConfig/SkillMoveCfg";
inline constexpr const char* SkillBulletCfg = "ResConfig/SkillBulletCfg";
inline constexpr const char* MonsterCfg = "ResConfig/MonsterCfg";
inline constexpr const char* AttributeCfg = "ResConfig/AttributeCfg";
// Four tables begin with Map: this one, MapResourceCfg, MapMonsterCfg and MapMonsterCageCfg. Check
// the full name when adding a use.
inline constexpr const char* MapCfg = "ResConfig/MapCfg";
/// Spelled as the table file is named.
inline constexpr const char* BulidingPlotCfg = "ResConfig/BulidingPlotCfg";
inline constexpr const char* EquipCfg = "ResConfig/EquipCfg";
inline constexpr const char* EquipAttributeCfg = "ResConfig/EquipAttributeCfg";
inline constexpr const char* EquipSuitCfg = "ResConfig/EquipSuitCfg";
// Not to be mixed up with AttributeCfg, which is a different file.
inline constexpr const char* AttributeEnumCfg = "ResConfig/AttributeEnumCfg";
inline constexpr const char* DuanZaoEquipCfg = "ResConfig/DuanZaoEquipCfg";
inline constexpr const char* MapResourceCfg = "ResConfig/MapResourceCfg";
inline constexpr const char* FaBaoCfg = "ResConfig/FaBaoCfg";
inline constexpr const char* FuBenCfg = "ResConfig/FuBenCfg";
inline constexpr const char* TrapCfg = "ResConfig/TrapCfg";
inline constexpr const char* BuffCfg = "ResConfig/BuffCfg";
inline constexpr const char* JiGuanCfg = "ResConfig/JiGuanCfg";
inline constexpr const char* QianKunDaiCfg = "ResConfig/QianKunDaiCfg";
inline constexpr const char* QianKunDaiRandomCfg = "ResConfig/QianKunDaiRandomCfg";
inline constexpr const char* ShopRandomCfg = "ResConfig/ShopRandomCfg";
inline constexpr const char* MapMonsterCfg = "ResConfig/MapMonsterCfg";
inline constexpr const char* ShopGuardCfg = "ResConfig/ShopGuardCfg";
inline constexpr const char* ShopGuardAttributeCfg = "ResConfig/ShopGuardAttributeCfg";
inline constexpr const char* MapMonsterCageCfg = "ResConfig/MapMonsterCageCfg";
inline constexpr const char* MainTaskCfg = "ResConfig/MainTaskCfg";
inline constexpr const char* BoBingCfg = "ResConfig/BoBingCfg";
inline constexpr const char* BoBingConsumeCfg = "ResConfig/BoBingConsumeCfg";

// ----- UI list-entry templates -----
inline constexpr const char* BlackPlotItem = "Prefab/UIItem/BlackPlotItem";
// The templates of this group are complete paths without a closing slash, so nothing is appended.
inline constexpr const char* ItemGroup = "Prefab/UIItem/ItemGroup";
inline constexpr const char* LogErrorItem = "Prefab/UIItem/LogErrorItem";
inline constexpr const char* UpDescriptionItem = "Prefab/UIItem/UpDescriptionItem";
inline constexpr const char* ProductionItem = "Prefab/UIItem/ProductionItem";
inline constexpr const char* DanYaoItem = "Prefab/UIItem/DanYaoItem";
inline constexpr const char* FunctionItem = "Prefab/UIItem/FunctionItem";
inline constexpr const char* ChengJiuItem = "Prefab/UIItem/ChengJiuItem";
inline constexpr const char* XuanShangTaskItem = "Prefab/UIItem/XuanShangTaskItem";
inline constexpr const char* DamageTextItem = "Prefab/UIItem/DamageTextItem";
inline constexpr const char* SkillButtonItem = "Prefab/UIItem/SkillButtonItem";
inline constexpr const char* BattleAwardItem = "Prefab/UIItem/BattleAwardItem";
inline constexpr const char* EquipItem = "Prefab/UIItem/EquipItem";
inline constexpr const char* DongKuItem = "Prefab/UIItem/DongKuItem";
inline constexpr const char* DuanZaoChooseItem = "Prefab/UIItem/DuanZaoChooseItem";
inline constexpr const char* UseFaBaoItem = "Prefab/UIItem/UseFaBaoItem";
inline constexpr const char* ChooseFuBenItem = "Prefab/UIItem/ChooseFuBenItem";
inline constexpr const char* ShopItem = "Prefab/UIItem/ShopItem";
inline constexpr const char* BoBingConsumeItem = "Prefab/UIItem/BoBingConsumeItem";

// ----- picture folders (a file name is appended) -----
inline constexpr const char* CharacterImage = "UI/Character/";
// The slash belongs to the constant, so the caller adds the bare file name: "UI/Building/" and "a"
// give "UI/Building/a".
inline constexpr const char* BuildingImage = "UI/Building/";
// The folder itself, for files whose whole name the caller supplies. The four constants after it
// point into the same folder but already hold the start of a file name.
inline constexpr const char* ItemQualityImage = "UI/Quality/";
// A prefix without an underscore: appending "3" gives "UI/Quality/fx3".
inline constexpr const char* QualityFx = "UI/Quality/fx";
// Here the underscore is part of the prefix, so appending "3" gives "UI/Quality/yuan_3". Adding
// another underscore would name a different file.
inline constexpr const char* QualityYuan = "UI/Quality/yuan_";
inline constexpr const char* QualityShop = "UI/Quality/shop_";
inline constexpr const char* QualityTip = "UI/Quality/tip_";
inline constexpr const char* ItemIconImage = "UI/Icon/";
inline constexpr const char* FunctionIcon = "UI/FunctionIcon/";
// The folder isn't named after the constant, so a search for the constant's name won't lead to the
// pictures.
inline constexpr const char* TaskStage = "UI/Image/";
inline constexpr const char* SkillIcon = "UI/SkillIcon/";
inline constexpr const char* EquipSuitIcon = "UI/EquipSuit/";
inline constexpr const char* EquipTypeIcon = "UI/EquipType/";
// Points at the battle picture folder, again under a name unlike the constant's.
inline constexpr const char* KuangShiIcon = "UI/Battle/";
inline constexpr const char* TouZiIcon = "UI/TouZi/";

// ----- character templates -----
inline constexpr const char* BattlePlayer = "Prefab/Player/BattlePlayer";
// Its own template beside BattlePlayer, so a change to one path leaves the other as it was.
inline constexpr const char* BattleSoloPlayer = "Prefab/Player/BattleSoloPlayer";
inline constexpr const char* YangChengPlayer = "Prefab/Player/YangChengPlayer";
inline constexpr const char* BoBingPlayer = "Prefab/Player/BoBingPlayer";

// ----- scene-object folders and templates (a name is appended to folders) -----
inline constexpr const char* MonsterItem = "Prefab/Monster/";
// A folder despite the singular name: it needs a template name after it, as do MonsterItem, FXItem
// and WarningFXItem.
inline constexpr const char* BulletItem = "Prefab/BulletItem/";
inline constexpr const char* FXItem = "Prefab/FX/";
// Stands beside Prefab/FX and not inside it, so these effects can't be reached through FXItem.
inline constexpr const char* WarningFXItem = "Prefab/WarningFX/";
// From here to the end of the group the paths are complete again, and appending a name would break
// them.
inline constexpr const char* MoveEffectItem = "Prefab/Other/MoveEffectItem";
inline constexpr const char* LingCaoItem = "Prefab/BuildItem/LingCaoItem";
// Stored with the building templates and not under Prefab/UIItem, where the list entries are.
inline constexpr const char* LingCaoUIItem = "Prefab/BuildItem/LingCaoUIItem";
inline constexpr const char* LingMuItem = "Prefab/BuildItem/LingMuItem";
inline constexpr const char* LingMuUIItem = "Prefab/BuildItem/LingMuUIItem";

// ----- scene names -----
inline constexpr const char* ShopScene = "DongFu_ShangDian";
// Scene names are bare, with no folder in front, unlike the resource paths above. The value of
// ShopScene differs from its constant's name, so search for the value as well when renaming a
// scene.
inline constexpr const char* DuanZaoFangScene = "DuanZaoFang";
// Last of the scene names kept here; the scene of the one-against-one battle is in
// Constants::SoloScene.
inline constexpr const char* BoBingScene = "BoBing";

}  // namespace PathDefine
