#pragma once
// The marker where the player tapped the ground to walk: it plays its
// clip and removes itself.
#include "engine/scene/Component.h"

class MoveEffectItem : public engine::Component {
public:
    static constexpr double kLifeSec = 0.45;
    void Start() override;
};
