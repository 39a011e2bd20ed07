#pragma once

namespace engine {

/// Registers every engine component class with the content registry, so
/// scenes and templates can name them.
void RegisterEngineComponents();

}  // namespace engine
