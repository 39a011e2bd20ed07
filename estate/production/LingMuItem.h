#pragma once
// A piece of wood dropped by a felled tree: the player picks it up by
// touching it; a piece touched at the carry cap is lost.
#include "engine/scene/Component.h"

class LingMuItem : public engine::Component {
public:
    void OnTriggerEnter(const engine::Contact& contact) override;
};
