#pragma once
// The class names components go by in content ("Image", "GameRoot"): what
// Component::TypeName reports. The content registry names every class it
// registers; the scene graph only reads the names. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class ComponentNames {
public:
    static ComponentNames& Instance();

    /// Names the component class `type` (a second name replaces the first).
    void Set(const std::type_info& type, std::string name);
    /// Name of a component class, or "" when it has none.
    std::string_view Of(const std::type_info& type) const;

private:
    std::map<std::type_index, std::string> m_ByType;
};

}  // namespace engine
