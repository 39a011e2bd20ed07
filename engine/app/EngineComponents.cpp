/*
 * Fills the shared ComponentRegistry by calling the registration function of each engine module,
 * then adds Camera2D directly with its two fields. It has to run before content that names these
 * components is loaded.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/gallery/TriggerLamp.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterGalleryComponents();
    ComponentRegistry::Instance()
        .Register<Camera2D>("Camera2D")
        .Field("orthoHalfHeight", &Camera2D::OrthoHalfHeight)
        .Field("background", &Camera2D::Background);
}

}  // namespace engine
