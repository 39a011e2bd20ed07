#pragma once
// The manager of a walkable estate scene, on its object tagged "MapRoot":
// it readies the scene's objects, spawns the walking character at its
// arrival point and steers it. The production, shop and sect objects add
// their lists here as they come.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/NetEnums.h"
#include "shell/core/ServiceRefs.h"

namespace engine {
class Text;
}
class StateMgr;
class EntityYangCheng;
class LianDanFangItem;
class LingShuItem;
class CangKuItem;
class PlotManager;
class LingTianItem;

class YangChengMgr : public engine::Component, public ServiceRefs {
public:
    static constexpr const char* kPlayerTemplate = "Prefab/Player/YangChengPlayer";
    static constexpr const char* kMoveEffectTemplate = "Prefab/Other/MoveEffectItem";

    engine::Node* MoveEffectGroup = nullptr;
    engine::Text* ShopLevelText = nullptr;  // the shop street's floor label
    std::vector<LingShuItem*> lingShuItems;    // trees
    std::vector<CangKuItem*> CangKuItems;      // storages
    std::vector<PlotManager*> PlotManagers;    // plot families
    std::vector<LianDanFangItem*> LianDanFangItems;  // alchemy rooms
    std::vector<LingTianItem*> LingTianItems;  // herb fields
    LingShuItem* CurrentLingShu = nullptr;     // the tree the player stands at

    ~YangChengMgr() override;
    /// Readies the scene and puts the character at `pos`.
    void Init(engine::Vec2 pos);
    /// Steers the character; zero stops it. Ignored while it cannot be controlled.
    void SetSelfPlayerMoveDir(engine::Vec2 dir);
    engine::Vec2 GetSelfPlayerPos() const;
    void SetBaseResUI(int count, NetWork::BaseResType type);
    /// Saves where the character stands for the current stay scene.
    void SetLastPos();
    engine::Node* GetPlayer() const;
    /// A tap marker at `pos`.
    void LoadMoveEffectItem(engine::Vec2 pos);
    EntityYangCheng* Player() const { return entitySelfPlayer.get(); }
    /// Chops the tree the player stands at; false when there is none or it is cooling down.
    bool OnClickKanShuButtonHandle();

private:
    void LoadPlayer(engine::Vec2 pos);
    void InitSceneObjects();

    std::shared_ptr<EntityYangCheng> entitySelfPlayer;
    StateMgr* stateMgr = nullptr;
};
