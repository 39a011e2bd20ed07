/*
 * Moves the character's node in each fixed step and keeps the main camera at a fixed offset from
 * it. SetBlend only sets a target, and FixedUpdate brings the animator's value towards it. Init
 * has to run before the character is placed, because it measures the offset from where both stand
 * at that moment.
 */
#include "estate/walker/YangChengController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

void YangChengController::Init(TimerSvc* timer, ResSvc* res) {
    Controller::Init(timer, res);
    if (engine::Camera2D* camera = engine::Camera2D::Main()) {
        camTrans = camera->node().Ref();
        camOffset = node().WorldPosition() - camera->node().WorldPosition();
    }
    if (daggeratk1fx) fxDic[daggeratk1fx->Name()] = daggeratk1fx->Ref();
}

void YangChengController::FixedUpdate(float dt) {
    // The walk eases in and out: the blend moves toward its target at a steady rate.
    if (currentBlend != targetBlend) {
        const float step = kBlendRate * dt;
        // min and max stop exactly on the target, which ends the easing. With dt 0.02 a step is
        // 0.08, so going from 0 to 1 takes 13 steps, the last one cut short.
        currentBlend = currentBlend < targetBlend ? std::min(currentBlend + step, targetBlend)
                                                  : std::max(currentBlend - step, targetBlend);
        if (ani) ani->SetFloat("Blend", currentBlend);
    }
    if (isMove) {
        SetDir();
        // Normalized, so a diagonal or longer direction does not walk faster.
        Translate(dir.Normalized() * moveSpeed * dt);
        MoveCamera();
    }
    if (skillMove) {
        Translate(LastDir.Normalized() * moveSpeed * dt);
        MoveCamera();
    }
}

void YangChengController::MoveCamera() {
    engine::Node* camera = camTrans.Get();
    if (!camera) return;
    const engine::Vec3 at = node().WorldPosition() - camOffset;
    // Only x and y follow; the camera keeps its own depth.
    camera->SetWorldPosition({at.x, at.y, camera->WorldPosition().z});
}

// Zero or less hides the item, and a positive count shows it. The text is written either way, even
// while hidden.
void YangChengController::ShowCount(engine::Node* item, engine::Text* text, int count) {
    if (item) {
        if (!item->ActiveSelf() && count > 0) item->SetActive(true);
        if (count <= 0) item->SetActive(false);
    }
    if (text) text->SetText(std::to_string(count));
}

void YangChengController::SetLingCaoUI(int count) { ShowCount(LingCaoItemObj, LingCaoCountText, count); }

void YangChengController::SetLingMuUI(int count) { ShowCount(LingMuItemObj, LingMuCountText, count); }
