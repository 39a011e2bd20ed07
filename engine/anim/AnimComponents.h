#pragma once

namespace engine {

/// Registers the sprite and animation components ("SpriteRenderer",
/// "Animator", "AnimationPlayer") with the component registry.
void RegisterAnimComponents();

}  // namespace engine
