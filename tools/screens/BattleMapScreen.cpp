/*
 * Prepares battle scenes for pictures in two separate ways. FrameWholeMap works on a scene that is
 * already loaded and only moves and resizes its camera around the walls. StageBattleInPlay starts
 * a fight through BattleSys, waits until the battle is under way and lets it run on for a moment.
 * A scene that cannot be staged ends in an exception, not in a wrong picture.
 */
#include "tools/screens/BattleMapScreen.h"

#include <algorithm>
#include <stdexcept>

#include "battle/flow/BattleSys.h"
#include "engine/app/App.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {

constexpr float kMarginUnits = 0.3f;
// Game seconds the load may take, the real seconds its file may be read in,
// and the game seconds of fighting before the picture.
constexpr double kLoadGameSec = 10;
constexpr double kLoadRealSec = 30;
constexpr double kFightSec = 3.5;

/// The first map of the tables on `scene`.
const MapCfg& MapOn(const std::string& scene) {
    for (const MapCfg& map : ResSvc::Instance->MapCfg.Rows())
        if (map.SceneName == scene) return map;
    throw std::runtime_error("screen: no map uses " + scene);
}

NetWork::CharacterBattleItem Fighter(const std::string& name, int level) {
    NetWork::CharacterBattleItem record;
    record.Name = name;
    record.Level = level;
    return record;
}

// Walks the node and all its descendants, widening bounds by each sprite. The first sprite
// replaces bounds outright, so the empty starting rectangle never pulls the result towards the
// origin; any stays false when no sprite was found.
void GrowBounds(const engine::Node& node, engine::Rect& bounds, bool& any) {
    if (const auto* sprite = node.Get<engine::SpriteRenderer>()) {
        const engine::Rect b = sprite->Bounds();
        if (!any) bounds = b;
        // The old right and top edges are still needed below, so the new corner is held apart
        // until the whole rectangle is assigned.
        const float x = std::min(bounds.x, b.x), y = std::min(bounds.y, b.y);
        bounds = {x, y, std::max(bounds.xMax(), b.xMax()) - x, std::max(bounds.yMax(), b.yMax()) - y};
        any = true;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) GrowBounds(*node.Child(i), bounds, any);
}

}  // namespace

const std::vector<std::string>& BattleMapScenes() {
    static const std::vector<std::string> scenes = {"Battle_Plot",    "Battle_ShenYuan01", "Battle_ShenYuan02",
                                                    "Battle_FuBen01", "Battle_FuBen02",    "Battle_Solo"};
    return scenes;
}

void FrameWholeMap(ScreenStage& stage) {
    engine::Rect bounds;
    bool any = false;
    GrowBounds(stage.At("MapRoot/Walls"), bounds, any);
    engine::Camera2D* camera = engine::Camera2D::Main();
    if (!any || !camera) throw std::runtime_error("screen: the map has no walls or no camera");
    const engine::Vec2i screen = stage.app.ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // Dividing the width by the aspect gives the view height that width needs, and the larger need
    // wins. Walls 12 wide and 20 high at aspect 0.5 need 24, so the half height is 12.3 with the
    // margin.
    camera->OrthoHalfHeight = std::max(bounds.h, bounds.w / aspect) * 0.5f + kMarginUnits;
    const engine::Vec2 centre = bounds.Center();
    // Keeps the camera's own z, so only its place over the map changes.
    camera->node().SetWorldPosition({centre.x, centre.y, camera->node().WorldPosition().z});
}

void StageBattleInPlay(ScreenStage& stage, const std::string& scene) {
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);
    BattleSys& battles = *BattleSys::Instance;
    const NetWork::CharacterData& own = *DataSvc::Instance->CharacterData();
    // The duel is tested first because MapOn throws for a scene that no map row names.
    if (scene == BattlerMgr::kSoloScene) {
        battles.StartSolo(Fighter(own.Name.value_or(""), own.Level), Fighter("赤霞", own.Level));
    } else if (const MapCfg& map = MapOn(scene); map.MapType == static_cast<int>(NetWork::MapType::PloeMode)) {
        battles.StartPlotBattle(map.ID, Fighter("白眉长老", 20), {}, {});
    } else {
        battles.StartBattle(map.ID, {});
    }
    // The battle manager is tested before its state, as it may still be null while the scene
    // loads.
    const bool begun = stage.bot.Until(
        [&] { return battles.battlerMgr && battles.battlerMgr->m_BattleState == BattleState::UnderWay; }, kLoadGameSec,
        kLoadRealSec);
    if (!begun) throw std::runtime_error("screen: the battle on " + scene + " never began");
    stage.bot.Seconds(kFightSec);
}
