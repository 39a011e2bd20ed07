#pragma once
// The manager of a battle map, on the scene object tagged "MapRoot": when
// the map loads it makes the pick-up group, hands the battle its groups and
// sets up the map's ore veins, monster cages and traps from the tables. It
// also knows the switches under it, so a map whose goal is to throw them all
// can ask whether that is done.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class Node;
}
class BattlerMgr;
class TrapBase;
class KuangShiItem;
struct MapCfg;

class BattleMapMgr : public engine::Component {
public:
    static constexpr const char* kTag = "MapRoot";
    static constexpr const char* kAwardItemGroupName = "AwardItemGroup";

    /// Number the cages of each group 1, 2, 3 ... as their positions.
    bool ChangePosition = true;
    engine::Node* BulletGroupObj = nullptr;
    /// Its children are cage groups, their children the cages.
    engine::Node* MonsterCageObj = nullptr;
    engine::Node* TrapGroupObj = nullptr;
    std::vector<TrapBase*> TrapList;
    std::vector<KuangShiItem*> KuangShiItems;
    /// The part of the world the camera may show (the map and its rim);
    /// unset (equal corners), the camera follows the player anywhere.
    engine::Vec2 ViewMin{}, ViewMax{};
    /// Made by Init, under this object.
    engine::Node* AwardItemGroup = nullptr;

    /// Sets the map up for `battle`; without a map only the pick-up group is made.
    void Init(BattlerMgr& battle, const MapCfg* map);
    /// True when the map has switches and every one has been thrown.
    bool AllSwitchesActivated() const;
    /// The camera centre nearest `centre` whose view (`halfView` each way)
    /// stays inside the view area; centred on an axis the view outgrows.
    engine::Vec2 ClampView(engine::Vec2 centre, engine::Vec2 halfView) const;

private:
    void InitCages(BattlerMgr& battle, int mapMonsterGroup);
    void InitTraps(BattlerMgr& battle, int mapID);
    void CollectSwitches();

    std::vector<engine::NodeRef> m_Switches;
};
