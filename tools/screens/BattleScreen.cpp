#include "tools/screens/BattleScreen.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "battle/entity/EntityMonster.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/flow/BattleSys.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/SkillMgr.h"
#include "engine/app/App.h"
#include "engine/content/TemplateAsset.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {

// Monsters by MonsterCfg id.
constexpr int kWolf = 20001;
constexpr int kSpider = 20002;
constexpr int kShanXiao = 20004;
constexpr int kFengZu = 20011;
constexpr int kSpiritFox = 20014;
// Skills by SkillCfg id.
constexpr int kFlyingSword = 40200012;
constexpr int kHealing = 40200032;
constexpr int kArrow = 40100031;
constexpr int kBite = 40300011;
constexpr int kSlam = 40300031;

constexpr int kWeakLevel = 9;     // 练气
constexpr int kStrongLevel = 12;  // 筑基
constexpr float kSummonFollowRange = 5;  // as a summoning skill gives it
// Game seconds from the first cast to the picture.
constexpr double kBattleSeconds = 0.7;

constexpr const char* kGroundPicture = "Art/Ground/arena";
constexpr float kTileUnits = 6;  // world units a ground tile covers
constexpr int kTileColumns = 2;
constexpr int kTileRows = 4;

// The arena: a ground of tiles under everything, and the groups that
// world-space bullets and pick-ups are put in.
engine::Node& BuildArena(engine::App& app) {
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (int row = 0; row < kTileRows; ++row)
        for (int column = 0; column < kTileColumns; ++column)
            tiles.push_back({{"name", "Tile"},
                             {"pos", {(column - (kTileColumns - 1) / 2.0f) * kTileUnits,
                                      (row - (kTileRows - 1) / 2.0f) * kTileUnits}},
                             {"SpriteRenderer",
                              {{"sprite", kGroundPicture},
                               {"size", {kTileUnits, kTileUnits}},
                               {"sortingLayer", "Background"}}}});
    const nlohmann::ordered_json arena = {
        {"name", "Arena"},
        {"children", {{{"name", "Ground"}, {"children", tiles}}, {{"name", "BulletGroup"}}, {{"name", "AwardItemGroup"}}}}};
    auto asset = engine::TemplateAsset::Parse("screens/Arena", arena.dump());
    engine::Node* node = app.Instantiate(*asset);
    if (!node) throw std::runtime_error("screen: the arena does not build");
    return *node;
}

// Turns `fighter` to `foe` as its last step of walking would have.
void Face(EntityBase& fighter, const EntityBase& foe) {
    fighter.SetDir(foe.Position() - fighter.Position());
    fighter.SetDir({});
}

// Leaves `fighter` with `share` of its hit points.
void Wound(EntityBase& fighter, float share) {
    fighter.damageUnit.CurrentHp = share * fighter.CalAttribute(BattleAttributeType::MaxHp);
    fighter.RefreshUI(BulletEffect::None, 0);
}

// `fighter` casts `skillID` `beforeShot` seconds before the picture.
void CastBeforeShot(BattlerMgr& battle, EntityBase& fighter, int skillID, double beforeShot) {
    const SkillCfg& skill = ResSvc::Instance->GetSkillCfg(skillID);
    battle.skillMgr->After((kBattleSeconds - beforeShot) * 1000, fighter.shared_from_this(),
                           [&skill](EntityBase& f) { f.Attack(skill); });
}

}  // namespace

void StageBattle(ScreenStage& stage) {
    // The boot scene's backdrop would cover the world.
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);

    BattlerMgr& battle = BattlerMgr::Ensure(stage.At("GameRoot"));
    battle.InitBase(BattleType::Challenge, -1);  // and stays in Start: the AI waits, the casts are the script's
    engine::Node& arena = BuildArena(stage.app);
    battle.BulletGroupObj = arena.FindChild("BulletGroup")->Ref();
    battle.AwardItemGroup = arena.FindChild("AwardItemGroup")->Ref();

    const NetWork::CharacterData& own = *DataSvc::Instance->CharacterData();
    NetWork::CharacterBattleItem record;
    record.Name = own.Name;
    record.Level = own.Level;
    EntityPlayer& player = battle.LoadPlayer(record, {0.8f, -7.0f});
    EntityBase& fox = *battle.LoadZhaoHuanMonster(kSpiritFox, kStrongLevel, player, kSummonFollowRange);
    fox.Object()->SetWorldPosition({-2.4f, -0.4f, 0});  // it has run ahead to the fight
    EntityMonster& wolf = battle.SpawnMonster(kWolf, kWeakLevel, EntityType::Enemy, {-1.2f, 0.4f});
    EntityMonster& shanXiao = battle.SpawnMonster(kShanXiao, kStrongLevel, EntityType::Enemy, {1.0f, 1.6f});
    EntityMonster& archer = battle.SpawnMonster(kFengZu, kStrongLevel, EntityType::Enemy, {-3.8f, 5.8f});
    EntityMonster& spider = battle.SpawnMonster(kSpider, kWeakLevel, EntityType::Enemy, {3.4f, 6.8f});

    Face(player, wolf);
    Face(fox, wolf);
    Face(wolf, fox);
    Face(shanXiao, fox);
    Face(archer, fox);
    Face(spider, player);
    Wound(player, 0.55f);
    Wound(wolf, 0.45f);
    Wound(shanXiao, 0.8f);

    CastBeforeShot(battle, player, kFlyingSword, 0.58);  // mid-way to the wolf, the nearest foe
    CastBeforeShot(battle, shanXiao, kSlam, 0.5);        // at the fox; its warning still on the ground
    CastBeforeShot(battle, fox, kBite, 0.25);            // a red number over the wolf
    CastBeforeShot(battle, player, kHealing, 0.16);      // a green one over the player
    CastBeforeShot(battle, archer, kArrow, 0.15);        // just loosed at the fox
    stage.bot.Seconds(kBattleSeconds - kSettleSeconds);
}

namespace {

// The HUD's seven buttons, in slot order, and how the screen leaves them.
constexpr int kHudSkills[] = {40100011, 40200012, 40100031, 40200032, 40200021, 40200071, 40200041};
constexpr int kCoolingSlot = 1;
constexpr int kManualSlot = 2;
constexpr int kCostlySlot = 4;
constexpr float kCooledShare = 0.4f;

}  // namespace

void StageBattleHud(ScreenStage& stage) {
    StageBattle(stage);
    EntityPlayer& player = *BattlerMgr::Ensure(stage.At("GameRoot")).entitySelfPlayer;
    player.skillDataList.clear();
    for (int id : kHudSkills) player.AddSkill(ResSvc::Instance->GetSkillCfg(id), false);
    player.skillDataList[kManualSlot].AutoRelease = false;
    BattleSys::Instance->SetPlayerCtrlWndState(true);
    BattleSys::Instance->InitPlayerCtrlWndSkillGroup(player.skillDataList, true);
    BattleSys::Instance->SetTaskTip("击败所有妖兽 (2/4)");
    BattleSys::Instance->SetTaskTipAction(true);
    SkillData& cooling = player.skillDataList[kCoolingSlot];
    cooling.SkillFillCount = kCooledShare * cooling.SkillCfg->SkillCD;
    cooling.SkillButtonItem->ShowCooling(true);
    cooling.SkillButtonItem->ShowCountdown(cooling.SkillCfg->SkillCD - cooling.SkillFillCount);
    player.skillDataList[kCostlySlot].SkillButtonItem->ShowLackMp(true);
}

void StageGameOver(ScreenStage& stage, bool won) {
    // The login window's seal would show through beside the window's own.
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);
    DataSvc::Instance->SetIsWin(won);
    DataSvc::Instance->SetBattleGetDataList(won ? DataSvc::ItemCounts{{10010001, 320}, {10030001, 12}, {10040001, 8}}
                                                : DataSvc::ItemCounts{{10010001, 40}});
    BattleSys::Instance->SetGameOverWndState(true, BattleType::Challenge);
}
