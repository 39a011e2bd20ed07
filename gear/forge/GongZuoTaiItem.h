#pragma once
// The forge's workbench: its window is open while the player stands at it.
#include "engine/scene/Component.h"

class GongZuoTaiItem : public engine::Component {
public:
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void SetWnd(const engine::Contact& contact, bool open);
};
