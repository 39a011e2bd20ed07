/*
 * Reads a picture's frame rectangles from JSON and hands them out in pixels or as texture
 * coordinates. Load goes through a shared cache that calls Parse with the picture's size; Parse
 * picks the grid or the list reader, and both return rectangles in texture pixels. Bad content is
 * thrown as ContentError, so a constructed sheet has at least one frame and a non-zero picture
 * size.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonAsset.h"

namespace engine {
namespace {

// Requires an integer in the JSON: 4.0 is refused just as a missing key or 0 is. `where` only
// prefixes the message.
int PositiveInt(const nlohmann::json& object, const char* key, const char* where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer() || it->get<int>() < 1)
        throw ContentError(std::string(where) + ": \"" + key + "\" must be a whole number of at least 1");
    return it->get<int>();
}

std::vector<Rect> GridFrames(const nlohmann::json& grid, Vec2i texture) {
    if (!grid.is_object()) throw ContentError("\"grid\" must be an object {\"cols\", \"rows\"}");
    const int cols = PositiveInt(grid, "cols", "grid");
    const int rows = PositiveInt(grid, "rows", "grid");
    const int count = grid.contains("count") ? PositiveInt(grid, "count", "grid") : cols * rows;
    if (count > cols * rows) throw ContentError("grid: \"count\" is larger than cols x rows");
    // Without this check the whole-number division below could give cells of zero width or height.
    if (texture.x < cols || texture.y < rows) throw ContentError("grid: more cells than the picture has pixels");
    // Whole-pixel cells, so neighbouring frames never bleed into each other.
    const float w = static_cast<float>(texture.x / cols), h = static_cast<float>(texture.y / rows);
    std::vector<Rect> frames;
    // A 100x50 picture with 3 columns and 2 rows has cells of 33x25, leaving the last pixel column
    // unused. Frame 4 is column 1, row 1, so it starts at (33, 25).
    for (int i = 0; i < count; ++i) frames.push_back({static_cast<float>(i % cols) * w, static_cast<float>(i / cols) * h, w, h});
    return frames;
}

std::vector<Rect> ListedFrames(const nlohmann::json& list, Vec2i texture) {
    if (!list.is_array() || list.empty()) throw ContentError("\"frames\" must be a non-empty list of [x, y, w, h]");
    std::vector<Rect> frames;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& f = list[i];
        const std::string where = "frames[" + std::to_string(i) + "]";
        if (!f.is_array() || f.size() != 4) throw ContentError(where + ": expected [x, y, w, h]");
        for (const auto& v : f)
            if (!v.is_number()) throw ContentError(where + ": expected [x, y, w, h] numbers");
        const Rect r{f[0].get<float>(), f[1].get<float>(), f[2].get<float>(), f[3].get<float>()};
        // A frame may touch the right and bottom edges but not pass them, which keeps its texture
        // coordinates within [0, 1]. Fractional pixels are accepted.
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.xMax() > static_cast<float>(texture.x) ||
            r.yMax() > static_cast<float>(texture.y))
            throw ContentError(where + ": outside the " + std::to_string(texture.x) + "x" + std::to_string(texture.y) +
                               " picture");
        frames.push_back(r);
    }
    return frames;
}

JsonAssetCache<SpriteSheet>& Cache() {
    static JsonAssetCache<SpriteSheet> cache("sprite sheet");
    return cache;
}

}  // namespace

SpriteSheet SpriteSheet::Parse(const nlohmann::json& json, Vec2i textureSize) {
    if (!json.is_object()) throw ContentError("a sprite sheet must be an object with \"grid\" or \"frames\"");
    if (textureSize.x <= 0 || textureSize.y <= 0) throw ContentError("the picture has no pixels");
    // The two are equal when both keys are present or both are absent, and either case is an
    // error.
    if (json.contains("grid") == json.contains("frames"))
        throw ContentError("a sprite sheet needs exactly one of \"grid\" and \"frames\"");
    return SpriteSheet(json.contains("grid") ? GridFrames(json["grid"], textureSize)
                                             : ListedFrames(json["frames"], textureSize),
                       textureSize);
}

// The size is passed as text, such as "256x128", beside the path because the parsed frames depend
// on it.
std::shared_ptr<const SpriteSheet> SpriteSheet::Load(const std::string& picturePath, Vec2i textureSize) {
    return Cache().Load(picturePath + ".sheet", std::to_string(textureSize.x) + "x" + std::to_string(textureSize.y),
                        [textureSize](const nlohmann::json& json) { return Parse(json, textureSize); });
}

// Frame (33, 25, 33, 25) of a 100x50 picture becomes (0.33, 0.5, 0.33, 0.5). The index is not
// checked here.
Rect SpriteSheet::FrameUv(size_t index) const {
    const Rect& r = m_Frames[index];
    const float w = static_cast<float>(m_TextureSize.x), h = static_cast<float>(m_TextureSize.y);
    return {r.x / w, r.y / h, r.w / w, r.h / h};
}

}  // namespace engine
