/*
 * Finds a component's registered name from its dynamic type at run time.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/scene/ComponentNames.h"

namespace engine {

std::string_view Component::TypeName() const { return ComponentNames::Instance().Of(typeid(*this)); }

}  // namespace engine
