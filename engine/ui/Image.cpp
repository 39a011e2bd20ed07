#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void AddQuad(const Rect& r, const Rect& uv, ImageMesh& out) {
    const int base = static_cast<int>(out.positions.size());
    out.positions.insert(out.positions.end(), {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}});
    // v runs down the picture: the bottom edge is uv.yMax.
    out.uvs.insert(out.uvs.end(), {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A point of the unit square [-1, 1]^2 placed in `rect`, with its texture coordinate.
void AddSquarePoint(const Rect& rect, Vec2 p, ImageMesh& out) {
    const float u = (p.x + 1) * 0.5f, v = (p.y + 1) * 0.5f;
    out.positions.push_back({rect.x + u * rect.w, rect.y + v * rect.h});
    out.uvs.push_back({u, 1 - v});
}

// Where the ray from the centre at `degrees` leaves the unit square.
Vec2 SquareEdge(float degrees) {
    const float r = degrees * kDegToRad;
    const Vec2 d{std::cos(r), std::sin(r)};
    const float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return {d.x * t, d.y * t};
}

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The sector from the origin sweeping `amount` of a turn, as a fan about the
// centre through the square's corners that fall inside it. Worked in the
// unit square so the sweep is even in picture space whatever the aspect.
void AddRadial(const Rect& rect, float amount, FillOrigin origin, bool clockwise, ImageMesh& out) {
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360;
    const float dir = clockwise ? -1.0f : 1.0f;

    const int centre = static_cast<int>(out.positions.size());
    AddSquarePoint(rect, {0, 0}, out);
    AddSquarePoint(rect, SquareEdge(start), out);
    std::vector<float> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float along = Wrap360((corner - start) * dir);
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    std::sort(corners.begin(), corners.end());
    for (float along : corners) AddSquarePoint(rect, SquareEdge(start + dir * along), out);
    AddSquarePoint(rect, SquareEdge(start + dir * sweep), out);
    const int last = static_cast<int>(out.positions.size()) - 1;
    for (int i = centre + 1; i < last; ++i) out.indices.insert(out.indices.end(), {centre, i, i + 1});
}

}  // namespace

void BuildImageMesh(const Rect& rect, FillMethod method, float amount, FillOrigin origin, bool clockwise,
                    ImageMesh& out) {
    out.positions.clear();
    out.uvs.clear();
    out.indices.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::None || amount >= 1) {
        AddQuad(rect, {0, 0, 1, 1}, out);
        return;
    }
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = rect.w * amount;
            if (origin == 1)
                AddQuad({rect.xMax() - w, rect.y, w, rect.h}, {1 - amount, 0, amount, 1}, out);
            else
                AddQuad({rect.x, rect.y, w, rect.h}, {0, 0, amount, 1}, out);
            break;
        }
        case FillMethod::Vertical: {
            const float h = rect.h * amount;
            if (origin == 1)
                AddQuad({rect.x, rect.yMax() - h, rect.w, h}, {0, 0, 1, amount}, out);
            else
                AddQuad({rect.x, rect.y, rect.w, h}, {0, 1 - amount, 1, amount}, out);
            break;
        }
        case FillMethod::Radial360:
            AddRadial(rect, amount, origin, clockwise, out);
            break;
        case FillMethod::None:
            break;
    }
}

const Texture* Image::TextureFor(Renderer2D& renderer) const {
    if (!m_Loaded || m_LoadedPath != SpritePath) {
        m_Loaded = true;
        m_LoadedPath = SpritePath;
        // The renderer reports a missing picture (once per path).
        m_Texture = SpritePath.empty() ? nullptr : renderer.LoadTexture(SpritePath);
    }
    return m_Texture.get();
}

Vec2 Image::NativeSize() const {
    Renderer2D* renderer = Renderer2D::Current();
    if (!renderer) return {};
    const Texture* t = TextureFor(*renderer);
    return t ? Vec2{static_cast<float>(t->Width()), static_cast<float>(t->Height())} : Vec2{};
}

void Image::SetNativeSize() {
    const Vec2 size = NativeSize();
    RectTransform* rt = node().Get<RectTransform>();
    if (!rt || (size.x <= 0 && size.y <= 0)) return;
    rt->AnchorMax = rt->AnchorMin;
    rt->SizeDelta = size;
}

void Image::DrawGraphic(Renderer2D& renderer, const Rect& rect, const Affine& toScreen, float) const {
    const Color color = DrawColor();
    if (color.a <= 0) return;
    // Scratch buffers: drawing runs on the main thread only.
    static ImageMesh mesh;
    BuildImageMesh(rect, Fill, FillAmount, Origin, FillClockwise, mesh);
    if (mesh.indices.empty()) return;
    static std::vector<Vertex> vertices;
    vertices.clear();
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        vertices.push_back({toScreen.Apply(mesh.positions[i]), color, mesh.uvs[i]});
    renderer.DrawGeometry(TextureFor(renderer), vertices, mesh.indices);
}

}  // namespace engine
