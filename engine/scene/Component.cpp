/*
 * Finds a component's registered name through its dynamic type, so derived classes need no
 * override.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/content/ComponentRegistry.h"

namespace engine {

std::string_view Component::TypeName() const { return ComponentRegistry::Instance().NameOf(typeid(*this)); }

}  // namespace engine
