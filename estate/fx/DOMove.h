#pragma once
// An icon flying to a target object by an exponential approach, removed on
// arrival when asked to.
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

class DOMove : public engine::Component {
public:
    static constexpr float kPull = 5;  // fraction of the gap closed per second
    static constexpr float kArrived = 0.05f;

    engine::NodeRef Targer;
    bool IsMove = false;
    bool NeedDes = false;

    void Init(engine::Node& target, bool needDes);
    void Update(float dt) override;
};
