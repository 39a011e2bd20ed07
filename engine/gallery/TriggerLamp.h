#pragma once
// A demonstration piece of the control gallery: lights its sprite while any
// collider is inside its trigger area, and counts the visits.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TriggerLamp : public Component {
public:
    Color IdleColor = Color::Hex(0x3fa58a, 0.5f);
    Color LitColor = Color::Hex(0xd8b15a, 0.9f);

    /// Colliders inside the area now.
    int Inside() const { return m_Inside; }
    /// Times a collider has entered.
    int Visits() const { return m_Visits; }

    void Start() override;
    void OnTriggerEnter(const Contact&) override;
    void OnTriggerExit(const Contact&) override;

private:
    void Show();
    int m_Inside = 0;
    int m_Visits = 0;
};

/// Registers the gallery's demonstration components.
void RegisterGalleryComponents();

}  // namespace engine
