// The table of generator kinds a manifest entry can name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Fonts.h"
#include "Params.h"

namespace artgen {

/// One generated picture; suffix is appended to the entry's path ("" or "_3").
struct Picture {
    std::string suffix;
    Canvas canvas;
};

using PictureMaker = std::vector<Picture> (*)(Params& params, FontLibrary& fonts);
/// Returns mono samples at kSampleRate.
using SoundMaker = std::vector<float> (*)(Params& params);

struct Kind {
    std::string_view name;
    PictureMaker picture = nullptr;
    SoundMaker sound = nullptr;
};

/// The kind of that name, or nullptr.
const Kind* findKind(std::string_view name);
/// Every kind name, comma separated, for error messages.
std::string kindNames();

}  // namespace artgen
