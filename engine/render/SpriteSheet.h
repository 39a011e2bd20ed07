#pragma once
// The frames of one picture cut into sprites, described by "PATH.sheet.json"
// next to the picture PATH:
//
//   {"grid": {"cols": 4, "rows": 2, "count": 7}}     // equal cells, row by row from
//                                                    // the top-left; count optional
//   {"frames": [[x, y, w, h], [x, y, w, h], ...]}    // texture pixels, top-left origin
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class SpriteSheet {
public:
    /// Reads a sheet for a picture of `textureSize` pixels; throws ContentError on bad content.
    static SpriteSheet Parse(const nlohmann::json& json, Vec2i textureSize);
    /// The sheet of the picture at `picturePath` ("UI/Battle/Mask"), parsed
    /// once; null (logged) when the sheet file is missing or broken.
    static std::shared_ptr<const SpriteSheet> Load(const std::string& picturePath, Vec2i textureSize);

    /// Number of frames.
    size_t FrameCount() const { return m_Frames.size(); }
    /// Frame `index` in texture pixels, top-left origin (index < FrameCount()).
    const Rect& FramePixels(size_t index) const { return m_Frames[index]; }
    /// Frame `index` as texture coordinates in [0, 1] (v down).
    Rect FrameUv(size_t index) const;

private:
    SpriteSheet(std::vector<Rect> frames, Vec2i textureSize) : m_Frames(std::move(frames)), m_TextureSize(textureSize) {}
    std::vector<Rect> m_Frames;
    Vec2i m_TextureSize;
};

}  // namespace engine
