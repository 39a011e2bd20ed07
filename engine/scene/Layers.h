#pragma once
// Named layers (up to 32), shared by physics and rendering. Index 0 is
// "Default"; content names further layers and they are numbered in the order
// they are first seen.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kMax = 32;
    /// Index of the named layer, adding it when new; -1 when all 32 are taken.
    static int Index(std::string_view name);
    /// Index of the named layer, or -1 when it was never named.
    static int Find(std::string_view name);
    /// Name of the layer at `index`, or "" when unused.
    static std::string Name(int index);
};

}  // namespace engine
