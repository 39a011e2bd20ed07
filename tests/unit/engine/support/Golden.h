#pragma once
// Golden screenshots: a rendered frame compared with a committed PNG in
// tests/golden, within a tolerance that absorbs rounding in the renderer but
// not a control that moved, vanished or changed colour. With the environment
// variable LUMT_UPDATE_GOLDEN set, the frame is written as the new golden
// instead (`make golden`); look at it before committing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::testing {

struct GoldenResult {
    bool ok = false;
    std::string report;  // what differed, for the failure message
};

/// Compares RGBA pixels (top row first) with tests/golden/<name>.png; a
/// difference image is written next to the build's working folder on failure.
GoldenResult CompareWithGolden(const std::vector<uint8_t>& rgba, Vec2i size, const std::string& name);

}  // namespace engine::testing
