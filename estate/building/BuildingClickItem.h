#pragma once
// A building's picture as the tap target of its entrance: its collider
// tells the entrance when the pointer is over it and when a tap released on
// it reached the scene (not a window drawn over it).
#include "engine/scene/Component.h"

class BuildingEnterItem;

class BuildingClickItem : public engine::Component {
public:
    BuildingEnterItem* Entrance = nullptr;  // set by the entrance when it starts

    /// True while the pointer is over the picture's collider.
    bool PointerOver() const { return m_PointerOver; }

    void OnPointerEnterWorld() override;
    void OnPointerExitWorld() override;
    void OnPointerUpAsButtonWorld() override;

private:
    bool m_PointerOver = false;
};
