// Drawing through the headless backend: positions (y up), colours, clips,
// textures and determinism, read back as pixels.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::Rgba;
using engine::testing::TestApp;

namespace {

// Draws one flat or textured rectangle in screen pixels.
struct ScreenQuad : Component {
    Rect rect;
    Color color = Color::White();
    std::optional<Rect> clip;
    std::shared_ptr<Texture> texture;
    bool CollectDraw(DrawList& list) override {
        list.Add(*this, DrawSpace::Screen, 0, 0);
        return false;
    }
    void Draw(RenderContext& context) const override {
        if (clip) context.Renderer().SetClip(clip);
        context.DrawRect(texture.get(), rect, Affine{}, color);
    }
};

ScreenQuad& AddQuad(TestApp& t, Rect rect, Color color) {
    ScreenQuad& q = t->GetWorld().CreateNode("Quad").Add<ScreenQuad>();
    q.rect = rect;
    q.color = color;
    return q;
}

}  // namespace

TEST(HeadlessRenderTest, GivenQuadAtBottomLeft_WhenRendered_ThenItsPixelsAreInTheBottomRows) {
    TestApp t(Vec2i{64, 32});
    AddQuad(t, {4, 2, 10, 6}, Color::Hex(0xff0000));
    t.Frames();
    EXPECT_EQ(t.PixelAt(8, 4), (Rgba{255, 0, 0, 255}));
    std::vector<uint8_t> rgba = t.Capture();
    // Row 28 from the top is row 3 from the bottom.
    const size_t at = (28 * 64 + 8) * 4;
    EXPECT_EQ(rgba[at], 255);
    EXPECT_EQ(rgba[(4 * 64 + 8) * 4], 0);
}
