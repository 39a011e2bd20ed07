/*
 * Keeps one list of layer names for the whole program, where a name's position is its layer index;
 * names are only appended, so an index keeps its meaning.
 */
#include "engine/scene/Layers.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int Layers::Find(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int Layers::Index(std::string_view name) {
    if (int i = Find(name); i >= 0) return i;
    auto& names = Names();
    // A known name has already returned above, so a full list refuses only new names.
    if (static_cast<int>(names.size()) >= kMax) return -1;
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

std::string Layers::Name(int index) {
    const auto& names = Names();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

}  // namespace engine
