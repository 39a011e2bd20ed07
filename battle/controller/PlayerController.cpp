/*
 * Moves fighters by translating their node in each fixed step, then places the camera relative to
 * the result. Init records the camera and its offset once; without that record MoveCamera does
 * nothing, which is how fighters that don't follow share the same movement code.
 */
#include "battle/controller/PlayerController.h"

#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/map/BattleMapMgr.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Node.h"

using engine::Vec2;

void PlayerController::Init(TimerSvc* timer, ResSvc* res) {
    Controller::Init(timer, res);
    if (FollowsCamera())
        if (engine::Camera2D* camera = engine::Camera2D::Main()) {
            m_Camera = camera->node().Ref();
            // The offset is fighter minus camera: with the fighter at (3, 0) and the camera at (1,
            // 0) it is (2, 0), so a fighter at (10, 0) later puts the camera at (8, 0).
            m_CameraOffset = node().WorldPosition().xy() - camera->node().WorldPosition().xy();
            MoveCamera();
        }
    if (daggeratk1fx) fxDic[daggeratk1fx->Name()] = daggeratk1fx->Ref();
}

void PlayerController::FixedUpdate(float dt) {
    if (isMove) {
        SetDir();
        Translate(dir.Normalized() * moveSpeed * dt);
        MoveCamera();
    }
    if (skillMove) {
        Translate(LastDir.Normalized() * skillMoveSpeed * dt);
        MoveCamera();
    }
}

void PlayerController::MoveCamera() {
    engine::Node* camera = m_Camera.Get();
    if (!camera) return;
    const engine::Vec3 was = camera->WorldPosition();
    Vec2 at = node().WorldPosition().xy() - m_CameraOffset;
    const BattlerMgr* battle = Entity() ? Entity()->battlerMgr : nullptr;
    const auto* view = camera->Get<engine::Camera2D>();
    if (battle && battle->battleMapMgr && view) {
        const engine::Vec2i screen = engine::App::Get().ScreenSize();
        // Half the width follows from the aspect ratio: a half height of 5 on a 1920 by 1080
        // screen gives about 8.89.
        const float half = view->OrthoHalfHeight;
        at = battle->battleMapMgr->ClampView(
            at, {half * static_cast<float>(screen.x) / static_cast<float>(screen.y), half});
    }
    camera->SetWorldPosition({at, was.z});
}

void TestController::FixedUpdate(float dt) {
    if (engine::App::HasCurrent()) {
        const engine::Input& input = engine::App::Get().GetInput();
        Dir(Vec2{input.Axis("Horizontal"), input.Axis("Vertical")}.Normalized());
    }
    moveSpeed = kSpeed;
    // Runs last, because the base step reads the direction and speed set above.
    PlayerController::FixedUpdate(dt);
}
