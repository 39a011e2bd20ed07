#pragma once
// The teleport circle of the sect: stepping on it opens the teleport window.
#include "engine/scene/Component.h"

class ChuanSongZhenItem : public engine::Component {
public:
    void OnTriggerEnter(const engine::Contact& contact) override;
};
