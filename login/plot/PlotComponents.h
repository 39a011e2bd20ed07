#pragma once
// The components of the story scenes and the redeem-code window, by the
// names content files use.
namespace engine {
class ComponentRegistry;
}

void RegisterPlotComponents(engine::ComponentRegistry& r);
