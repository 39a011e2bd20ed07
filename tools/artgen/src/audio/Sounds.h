// The sound kinds. Each reads its parameters (see tools/artgen/README.md) and
// returns mono samples at kSampleRate.
#pragma once

#include <vector>

#include "Params.h"

namespace artgen {

std::vector<float> makeBlip(Params& params);
std::vector<float> makeChime(Params& params);
std::vector<float> makeLoop(Params& params);

}  // namespace artgen
