/*
 * Maps component types to their content names. A view returned by Of points into the map, so
 * renaming that type with Set can invalidate it.
 */
#include "engine/scene/ComponentNames.h"

namespace engine {

ComponentNames& ComponentNames::Instance() {
    static ComponentNames names;
    return names;
}

void ComponentNames::Set(const std::type_info& type, std::string name) { m_ByType[std::type_index(type)] = std::move(name); }

std::string_view ComponentNames::Of(const std::type_info& type) const {
    auto it = m_ByType.find(std::type_index(type));
    return it == m_ByType.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace engine
