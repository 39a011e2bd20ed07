#pragma once
// The view of the character walking the estate: translated by code, the
// camera following, its walk animation eased in and out by a blend, and the
// counters of the herbs and wood it carries.
#include "battle/controller/Controller.h"

class YangChengController : public Controller {
public:
    /// How fast the current blend approaches its target, per second.
    static constexpr float kBlendRate = 4.0f;

    engine::Node* daggeratk1fx = nullptr;
    float targetBlend = 0;
    float currentBlend = 0;
    float ReleaseDis = 5;
    engine::Node* LingCaoItemObj = nullptr;
    engine::Text* LingCaoCountText = nullptr;
    engine::Node* KuangShiItemObj = nullptr;
    engine::Text* KuangSHiCountText = nullptr;
    engine::Node* LingMuItemObj = nullptr;
    engine::Text* LingMuCountText = nullptr;

    void Init(TimerSvc* timer, ResSvc* res) override;
    void SetBlend(float blend) override { targetBlend = blend; }
    void SetHp(float) override {}
    void SetMp(float) override {}
    void SetLingCaoUI(int count) override;
    void SetLingMuUI(int count) override;
    void FixedUpdate(float dt) override;
    /// Puts the camera on the character (camera = character - offset).
    void MoveCamera();

private:
    static void ShowCount(engine::Node* item, engine::Text* text, int count);

    engine::NodeRef camTrans;
    engine::Vec3 camOffset{};
};
