#pragma once
// A picture (or a flat colour) over the element's rectangle, optionally
// filled only in part: from one edge (bars) or around the centre (rings and
// cooldown masks, drawn as a triangle fan).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
/// 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// Triangles of a picture: positions in own space, texture coordinates (v down).
struct ImageMesh {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    std::vector<int> indices;
};

/// Builds the triangles of a picture over `rect` filled by `amount` in [0, 1].
void BuildImageMesh(const Rect& rect, FillMethod method, float amount, FillOrigin origin, bool clockwise,
                    ImageMesh& out);

class Image : public Graphic {
public:
    /// Picture resource path ("UI/Icon/10010001"); empty draws a flat colour.
    std::string SpritePath;
    FillMethod Fill = FillMethod::None;
    /// Part shown, in [0, 1].
    float FillAmount = 1;
    FillOrigin Origin = 0;
    /// Radial fills sweep clockwise from the origin.
    bool FillClockwise = true;

    /// Size of the picture in pixels (= canvas units); zero when there is none.
    Vec2 NativeSize() const;
    /// Sizes the element to its picture.
    void SetNativeSize();

    void DrawGraphic(Renderer2D& renderer, const Rect& rect, const Affine& toScreen, float pixelScale) const override;
    /// A sprite track shows its picture (sheet frames are not cut from UI pictures).
    void SetAnimatedSprite(const std::string& path, int) override { SpritePath = path; }

private:
    const Texture* TextureFor(Renderer2D& renderer) const;

    mutable std::shared_ptr<Texture> m_Texture;
    mutable std::string m_LoadedPath;  // path m_Texture was loaded for
    mutable bool m_Loaded = false;
};

}  // namespace engine
