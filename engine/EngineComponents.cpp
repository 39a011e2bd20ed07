/*
 * Registers the audio components, then Camera2D with the field names through which content sets
 * its half height and background.
 */
#include "engine/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera2D.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterAudioComponents();
    auto& r = ComponentRegistry::Instance();
    r.Register<Camera2D>("Camera2D")
        .Field("orthoHalfHeight", &Camera2D::OrthoHalfHeight)
        .Field("background", &Camera2D::Background);
}

}  // namespace engine
