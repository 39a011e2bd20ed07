/*
 * Counts colliders as they enter and leave, and recolours the node's sprite from that count at the
 * start and after each change.
 */
#include "engine/gallery/TriggerLamp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

void TriggerLamp::Start() { Show(); }

void TriggerLamp::OnTriggerEnter(const Contact&) {
    ++m_Inside;
    ++m_Visits;
    Show();
}

void TriggerLamp::OnTriggerExit(const Contact&) {
    // Stops an unmatched exit from making the count negative, which would leave the lamp idle on
    // the next enter.
    if (m_Inside > 0) --m_Inside;
    Show();
}

void TriggerLamp::Show() {
    if (auto* sprite = node().Get<SpriteRenderer>()) sprite->Color = m_Inside > 0 ? LitColor : IdleColor;
}

void RegisterGalleryComponents() {
    ComponentRegistry::Instance()
        .Register<TriggerLamp>("TriggerLamp")
        .Field("idleColor", &TriggerLamp::IdleColor)
        .Field("litColor", &TriggerLamp::LitColor);
}

}  // namespace engine
