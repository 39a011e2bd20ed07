#pragma once
// Player-like fighters: translated by code, the camera following. The shop
// battle's fighters move the camera only for the player's own one, and the
// developer controller reads the keyboard.
#include "battle/controller/Controller.h"

namespace engine {
class Camera2D;
}

class PlayerController : public Controller {
public:
    engine::Node* daggeratk1fx = nullptr;  // an effect placed on the template, optional
    float targetBlend = 0;
    float currentBlend = 0;

    void Init(TimerSvc* timer, ResSvc* res) override;
    void SetBlend(float blend) override { targetBlend = blend; }
    void FixedUpdate(float dt) override;

protected:
    /// Whether this fighter moves the camera.
    virtual bool FollowsCamera() const { return true; }
    void MoveCamera();

    engine::NodeRef m_Camera;
    engine::Vec2 m_CameraOffset{};
};

class SoloPlayerController : public PlayerController {
public:
    bool IsMainPlayer = false;

protected:
    bool FollowsCamera() const override { return IsMainPlayer; }
};

/// The developer's controller: keyboard axes, speed 5.
class TestController : public PlayerController {
public:
    static constexpr float kSpeed = 5.0f;
    void FixedUpdate(float dt) override;
};
