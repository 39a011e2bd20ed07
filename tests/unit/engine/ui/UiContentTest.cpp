// Windows built from content: every UI component is registered under its
// name, fields and node references arrive, bad fields are reported; text
// draws crisp glyphs in its colours.
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(UiContentTest, GivenRegistration_ThenEveryUiComponentIsKnownByName) {
    // BuildUi repeats this call for every tree it builds, so registering again must be harmless.
    RegisterUiComponents();
    for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider",
                             "InputField", "ScrollRect", "Scrollbar", "VerticalLayoutGroup", "HorizontalLayoutGroup",
                             "GridLayoutGroup", "ContentSizeFitter", "Mask"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST(UiContentTest, GivenWindowTemplate_ThenFieldsAndEnumsAreSet_AndTheButtonWorks) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    // The button's centre lies 700 from the middle and the grid reaches at most 300, so the later
    // click cannot land on the grid.
    Node& wnd = BuildUi(canvas.node(), R"({
        "name": "TestWnd",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
          {"name": "Title", "components": [
              {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
               "sizeDelta": [0, 120]},
              {"type": "Text", "text": "<color=#ff8b1a>炼丹</color>", "fontSize": 48, "color": "#ffffff",
               "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "raycastTarget": false}]},
          {"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]},
              {"type": "GridLayoutGroup", "cellSize": [180, 180], "spacing": [20, 20], "padding": [10, 10, 10, 10],
               "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"},
              {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]},
          {"name": "CloseButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -700],
              "sizeDelta": [300, 100]}, {"type": "Image", "color": "#336699"},
              {"type": "Button", "pressedColor": "#808080"}]}
        ]})");
    // Template keys and C++ members do not always share a name: horizontalOverflow fills
    // Horizontal, and constraint fills Limit.
    const Text* title = wnd.Find("Title")->Get<Text>();
    // GetText returns the source with its tags; they are parsed for drawing, not stripped from the
    // stored text.
    EXPECT_EQ(title->GetText(), "<color=#ff8b1a>炼丹</color>");
    EXPECT_EQ(title->FontSize, 48);
    EXPECT_EQ(title->Alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->Horizontal, HorizontalOverflow::Overflow);
    EXPECT_FALSE(title->RaycastTarget);
    const auto* grid = wnd.Find("Grid")->Get<GridLayoutGroup>();
    EXPECT_EQ(grid->Limit, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->ChildAlignment, TextAnchor::UpperCenter);
    // All four padding values are 10, so this shows that the array arrived but not which element
    // belongs to which side.
    EXPECT_FLOAT_EQ(grid->PaddingTop, 10);

    Button& close = *wnd.Find("CloseButton")->Get<Button>();
    EXPECT_EQ(close.PressedColor, Color::Hex(0x808080));
    int clicks = 0;
    close.OnClick.AddListener([&] { ++clicks; });
    // Goes through pointer input at the button's place on screen instead of calling OnClick
    // directly, so layout and hit testing have to work too.
    app.Click(CentreOf(close.node()));
    EXPECT_EQ(clicks, 1);
}

TEST(UiContentTest, GivenBadFieldValues_ThenTheTemplateIsRefusedWithTheReason) {
    TestApp app;
    // These templates do not go through BuildUi, so the components must be registered here.
    // Otherwise a template could be refused for an unknown type and not for its bad field.
    RegisterUiComponents();
    // Has to exist before the templates are built, so that it is there when the errors are logged.
    LogCapture log;
    // One fault per template: an unknown enum name, two padding values where four are needed, a
    // reference to a node that is not there, and a colour that is not in hex form.
    for (const char* json : {R"({"name": "A", "components": [{"type": "Text", "alignment": "Sideways"}]})",
                             R"({"name": "B", "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2]}]})",
                             R"({"name": "C", "components": [{"type": "Slider", "fillRect": "Nowhere"}]})",
                             R"({"name": "D", "components": [{"type": "Image", "color": "blue"}]})"}) {
        // The parsed asset is used without a check, so Parse must accept these texts and leave the
        // bad values to be found by Instantiate, which returns null.
        EXPECT_EQ(TemplateAsset::Parse("bad", json)->Instantiate(), nullptr) << json;
    }
    EXPECT_TRUE(log.Contains("alignment", LogLevel::Error));
    EXPECT_TRUE(log.Contains("padding", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
}

// Counts the pixels of a captured image that satisfy a test. The area is in screen pixels from the
// top left and must lie within the image, because nothing here clamps it.
int CountPixels(const std::vector<uint8_t>& rgba, Vec2i size, const Rect& area, auto&& match) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            // The capture stores its bottom row first, so y is flipped, and each pixel takes four
            // bytes. On a 540x960 screen, x = 0, y = 0 is row 959, at byte 959 * 540 * 4 =
            // 2071440.
            const size_t at = (static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4;
            if (match(&rgba[at])) ++n;
        }
    return n;
}

// The screen is half the canvas size, so the 80-unit font gives 40-pixel glyphs and the 1000-unit
// label covers 500 pixels, from x 20 to 520.
TEST(TextDrawTest, GivenRichText_ThenGlyphsDrawInTheTagColourAndTheBaseColour) {
    TestApp app(Vec2i{540, 960});
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& label = MakeRect(canvas.node(), "Label", {0, 0}, {1000, 200});
    Text& text = label.Add<Text>();
    text.FontSize = 80;
    text.Alignment = TextAnchor::MiddleLeft;
    text.SetColor(Color::Hex(0x00ff00));
    text.SetText("修仙<color=#ff0000>修仙</color>");
    const std::vector<uint8_t> rgba = app.Capture();
    const Rect r = label.Get<RectTransform>()->ScreenRect();
    // The green pair ends and the red pair begins 80 pixels in. The right area starts 10 pixels
    // later to stay clear of that border.
    const Rect left{r.x, r.y, 80, r.h}, right{r.x + 90, r.y, 80, r.h};  // 2 glyphs of 40 px each side
    // The wide thresholds leave out edge pixels that are only partly covered and so have a blended
    // colour.
    auto green = [](const uint8_t* p) { return p[1] > 200 && p[0] < 50; };
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 50; };
    const Vec2i size = app->ScreenSize();
    EXPECT_GT(CountPixels(rgba, size, left, green), 100);
    EXPECT_EQ(CountPixels(rgba, size, left, red), 0);
    EXPECT_GT(CountPixels(rgba, size, right, red), 100);
}

TEST(TextDrawTest, GivenLongText_WhenTheCanvasScaleChanges_ThenGlyphsAreRasterisedForTheScreenSize) {
    // The same text on a half-size screen covers about a quarter of the pixels.
    auto inked = [](Vec2i screen) {
        TestApp app(screen);
        Canvas& canvas = MakeCanvas(app->GetWorld());
        Node& label = MakeRect(canvas.node(), "Label", {0, 0}, {1000, 400});
        Text& text = label.Add<Text>();
        text.FontSize = 60;
        // Sixteen glyphs of 60 units take 960 of the label's 1000, so the text stays on one line
        // at either screen size and the two counts compare the same layout.
        text.SetText("天地玄黄宇宙洪荒日月盈昃辰宿列张");
        const std::vector<uint8_t> rgba = app.Capture();
        return CountPixels(rgba, screen, {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)},
                           [](const uint8_t* p) { return p[0] > 128; });
    };
    const int full = inked({1080, 1920});
    const int half = inked({540, 960});
    EXPECT_GT(full, 0);
    // Both sides are halved, so the area falls to a quarter. Edge pixels pass or fail the
    // brightness test differently at each size, hence the tolerance of 0.06.
    EXPECT_NEAR(static_cast<double>(half) / full, 0.25, 0.06);
}

}  // namespace
