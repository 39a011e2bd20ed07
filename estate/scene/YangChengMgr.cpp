/*
 * Prepares a walkable scene and passes orders on to its character. Init takes the services first,
 * then sets up the state manager, readies the listed objects and loads the character last, because
 * the walker needs both the services and the state manager. After that, steering, counters and
 * position all go through entitySelfPlayer; while it is missing, those calls do nothing or return
 * a zero position or null.
 */
#include "estate/scene/YangChengMgr.h"

#include "battle/controller/Controller.h"
#include "battle/state/StateMgr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "estate/alchemy/LianDanFangItem.h"
#include "estate/plot/PlotManager.h"
#include "estate/production/CangKuItem.h"
#include "estate/production/LingShuItem.h"
#include "estate/production/LingTianItem.h"
#include "estate/walker/EntityYangCheng.h"
#include "estate/walker/YangChengController.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using engine::Vec2;

namespace {
// Compared with a squared length, so a direction shorter than 0.00001 counts as no direction.
constexpr float kStopSq = 1e-10f;
}

YangChengMgr::~YangChengMgr() = default;

void YangChengMgr::Init(Vec2 pos) {
    TakeServices();
    // Set up once; a repeated Init keeps the same state manager and hands it to the new walker.
    if (!stateMgr) {
        stateMgr = &node().GetOrAdd<StateMgr>();
        stateMgr->Init();
    }
    InitSceneObjects();
    if (ShopLevelText && dataSvc && dataSvc->GetStayScene() == NetWork::StayScene::ShangDian)
        ShopLevelText->SetText(std::to_string(dataSvc->GetShopFloorNum()) + "层");
    LoadPlayer(pos);
}

// Trees, storages, plot families and alchemy rooms before the fields, which read the plots.
void YangChengMgr::InitSceneObjects() {
    for (LingShuItem* tree : lingShuItems)
        if (tree) tree->Init();
    for (CangKuItem* storage : CangKuItems)
        if (storage) storage->Init();
    for (PlotManager* family : PlotManagers)
        if (family) family->Init();
    for (LianDanFangItem* room : LianDanFangItems)
        if (room) room->Init();
    for (LingTianItem* field : LingTianItems)
        if (field) field->Init();
}

// Builds the entity around a freshly loaded template and joins it to its view. A missing template
// throws, so Init does not return normally without a character.
void YangChengMgr::LoadPlayer(Vec2 pos) {
    engine::Node* obj = resSvc ? resSvc->LoadTemplate(kPlayerTemplate, false) : nullptr;
    if (!obj) throw std::runtime_error(std::string("no walker template ") + kPlayerTemplate);
    entitySelfPlayer = std::make_shared<EntityYangCheng>();
    EntityYangCheng& walker = *entitySelfPlayer;
    walker.stateMgr = stateMgr;
    walker.m_EntityType = EntityType::Teammate;
    walker.obj = obj->Ref();
    // The view may be absent; the walker then has no controller, its counters are dropped and
    // GetSelfPlayerPos gives zero.
    auto* view = obj->Get<YangChengController>();
    // The camera's offset is taken from the template's own framing, before the walker moves to its point.
    if (view) {
        view->Init(timerSvc, resSvc);
        view->SetEntity(&walker);
        walker.controller = view;
    }
    obj->SetWorldPosition({pos, 0});
    if (view) {
        // The walker has just jumped to its arrival point, so the camera is brought along now and
        // not at the first step.
        view->MoveCamera();
        if (const NetWork::CharacterData* character = dataSvc ? dataSvc->CharacterData() : nullptr)
            view->SetMessage(character->Name.value_or(""), character->Level);
    }
    // Must follow the controller's assignment above, since the entity ignores counts without one.
    // Zero hides both carried items at the start.
    walker.SetBaseResUI(0, NetWork::BaseResType::LingCao);
    walker.SetBaseResUI(0, NetWork::BaseResType::LingMu);
    walker.Init();
    walker.Idle();
}

void YangChengMgr::SetSelfPlayerMoveDir(Vec2 dir) {
    if (!entitySelfPlayer || !entitySelfPlayer->canControl) return;
    // The squared length avoids a root: (0.000001, 0) gives 1e-12 and stops the walker, (0.001, 0)
    // gives 1e-6 and moves it.
    if (Vec2::Dot(dir, dir) < kStopSq) {
        entitySelfPlayer->Idle();
    } else {
        entitySelfPlayer->Move();
        entitySelfPlayer->SetDir(dir);
    }
}

Vec2 YangChengMgr::GetSelfPlayerPos() const {
    return entitySelfPlayer && entitySelfPlayer->controller ? entitySelfPlayer->Position() : Vec2{};
}

void YangChengMgr::SetBaseResUI(int count, NetWork::BaseResType type) {
    if (entitySelfPlayer) entitySelfPlayer->SetBaseResUI(count, type);
}

// The position is filed under the current stay scene, so call this while GetStayScene() still
// names the scene being left.
void YangChengMgr::SetLastPos() {
    if (dataSvc && entitySelfPlayer) dataSvc->SetScenePlayerPos(dataSvc->GetStayScene(), GetSelfPlayerPos());
}

engine::Node* YangChengMgr::GetPlayer() const { return entitySelfPlayer ? entitySelfPlayer->Object() : nullptr; }

void YangChengMgr::LoadMoveEffectItem(Vec2 pos) {
    if (!resSvc) return;
    if (engine::Node* marker = resSvc->LoadTemplate(kMoveEffectTemplate, true, MoveEffectGroup))
        marker->SetWorldPosition({pos, 0});
}

// With no current tree this is false without a call; otherwise the tree's own answer is passed on.
bool YangChengMgr::OnClickKanShuButtonHandle() { return CurrentLingShu && CurrentLingShu->KanShuHandle(); }
