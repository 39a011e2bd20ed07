// The short forms of window and item files: component keys, layout short
// forms and defaults, theme styles, "text", "set" on template instances,
// elements bound by name, "./" paths, the shared template cache and checking
// a whole file at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/unit/engine/content/ContentFolderTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A window with elements: a label, a close node and an optional icon.
struct Dialog : Component {
    // Bound to the node named Title. The field is a Text, so the node found must carry one; a bare
    // node of that name is an error.
    Text* title = nullptr;
    Node* close = nullptr;
    // The one element registered as optional; it stays null when no node named Icon exists.
    Node* icon = nullptr;
};

// Plain references, for paths written by hand.
struct Link : Component {
    // Filled from a node path written in the file, not by looking for a node's name.
    Node* target = nullptr;
    Text* label = nullptr;
};

// Stream output drops trailing zeros, so 0.5 prints as "0.5" and 440 as "440". The expected
// strings below depend on that; std::to_string would print 0.500000.
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Vec(Vec2 v) { return "[" + Num(v.x) + "," + Num(v.y) + "]"; }

// The nodes of a tree, their component kinds in order and the fields these tests set.
std::string Describe(const Node& node, const std::string& indent = "") {
    // The "(off)" mark reads the node's own flag, so a child under an inactive parent is not
    // marked unless it is switched off itself.
    std::string out = indent + node.Name() + (node.ActiveSelf() ? "" : " (off)") + ":";
    for (const auto& c : node.Components()) {
        out += " " + std::string(c->TypeName());
        // The five pairs come in the order minimum anchor, maximum anchor, pivot, position, size.
        // A child that fills its parent thus reads [0,0][1,1][0.5,0.5][0,0][0,0].
        if (auto* rt = dynamic_cast<const RectTransform*>(c.get()))
            out += Vec(rt->AnchorMin) + Vec(rt->AnchorMax) + Vec(rt->Pivot) + Vec(rt->AnchoredPosition) +
                   Vec(rt->SizeDelta);
        // Only the green channel is printed, which is enough to tell #00ff00 (1) from #ff0000 (0)
        // but not from white (1). Tests that care about the full colour compare it separately.
        if (auto* image = dynamic_cast<const Image*>(c.get()))
            out += "(" + image->SpritePath + " " + Num(image->GetColor().g) + ")";
        if (auto* text = dynamic_cast<const Text*>(c.get()))
            out += "(" + text->GetText() + " " + std::to_string(text->FontSize) + ")";
    }
    out += "\n";
    // Parents come before their children, and each level adds two spaces, so the text shows the
    // nesting as well as the order of siblings.
    for (size_t i = 0; i < node.ChildCount(); ++i) out += Describe(*node.Child(i), indent + "  ");
    return out;
}

class CompactFormTest : public engine::testing::ContentFolderTest {
protected:
    // Googletest calls this once for each suite, and CompactSetTest inherits it, so one run can
    // register the same types twice. Registration has to stand being repeated.
    static void SetUpTestSuite() {
        RegisterUiComponents();
        auto& r = ComponentRegistry::Instance();
        // Element takes the name of a node to look for, and the third argument true makes it
        // optional. Title and Close are therefore required wherever a TestDialog is used.
        r.Register<Dialog>("TestDialog")
            .Element("Title", &Dialog::title)
            .Element("Close", &Dialog::close)
            .Element("Icon", &Dialog::icon, true);
        r.Register<Link>("TestLink").Field("target", &Link::target).Field("label", &Link::label);
    }

    /// Styles for the files read after it (the theme is read once per resources).
    void Theme(const std::string& styles) { Write("UI/Theme", R"({"styles": )" + styles + "}"); }
    // Writes the same file on every call and reads it back with LoadTemplate. Tests call this
    // several times on one resources object and expect different results, so LoadTemplate must
    // read the file anew, unlike the shared Template call. Gives null when the file can't be
    // loaded.
    std::unique_ptr<Node> Build(const std::string& text) {
        Write("Prefab/Window", text);
        auto asset = resources->LoadTemplate("Prefab/Window");
        return asset ? asset->Instantiate() : nullptr;
    }
    std::string Tree(const std::string& text) {
        auto node = Build(text);
        // Two failed builds give the same "(not built)" text and would compare equal. Tests that
        // compare two trees therefore also look for a known piece in one of them.
        return node ? Describe(*node) : "(not built)";
    }
    std::vector<std::string> Check(const std::string& text) {
        Write("Prefab/Window", text);
        auto asset = resources->LoadTemplate("Prefab/Window");
        // An unreadable file comes back as one made-up problem, not as an empty list, so it can't
        // pass for a file without problems. A test that expects one problem then fails on the
        // wording.
        return asset ? asset->Check() : std::vector<std::string>{"(not read)"};
    }
    // Problems of the file, one per line, for messages.
    static std::string Lines(const std::vector<std::string>& problems) {
        std::string out;
        for (const std::string& p : problems) out += p + "\n";
        return out;
    }
    static const RectTransform& Layout(const Node* node) {
        // Static because a reference to it is returned. It lets a test with a missing node or
        // layout record its failure and go on with default values instead of reading through null.
        // ASSERT can't be used for this, since it needs a function returning void.
        static const RectTransform none;
        EXPECT_NE(node, nullptr);
        const RectTransform* rt = node ? node->Get<RectTransform>() : nullptr;
        EXPECT_NE(rt, nullptr) << (node ? node->Path() : "");
        return rt ? *rt : none;
    }
};

// ----- components -----

TEST_F(CompactFormTest, GivenComponentKeys_ThenTheTreeIsTheListsInTheWritersOrder) {
    // Text is written before Image, which is not alphabetical order, so a reader that sorted the
    // keys would fail. The cell likewise names its RectTransform after its Button and must keep it
    // there.
    const std::string keys = R"({"name": "Row", "Text": {"text": "甲", "fontSize": 20}, "Image": {"sprite": "UI/A"},
        "children": [{"name": "Cell", "Button": {}, "RectTransform": {"sizeDelta": [5, 6]}}]})";
    const std::string list = R"({"name": "Row", "components": [{"type": "Text", "text": "甲", "fontSize": 20},
                                                   {"type": "Image", "sprite": "UI/A"}],
        "children": [{"name": "Cell", "components": [{"type": "Button"}, {"type": "RectTransform", "sizeDelta": [5, 6]}]}]})";
    const std::string tree = Tree(keys);
    EXPECT_EQ(tree, Tree(list));
    // No layout stands before Text, because the row names none and has no parent to fill.
    EXPECT_NE(tree.find("Row: Text(甲 20) Image(UI/A 1)"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Cell: Button RectTransform"), std::string::npos) << tree;
}

TEST_F(CompactFormTest, GivenKeysAndAListOnOneNode_ThenComponentsFollowTheKeysOrder) {
    // The list stands between two component keys, so its Text has to land between Button and
    // Image, not before or after both.
    auto node = Build(R"({"Button": {}, "components": [{"type": "Text"}], "Image": {}})");
    ASSERT_NE(node, nullptr);
    std::vector<std::string_view> kinds;
    for (const auto& c : node->Components()) kinds.push_back(c->TypeName());
    EXPECT_EQ(kinds, (std::vector<std::string_view>{"Button", "Text", "Image"}));
}

// ----- layout -----

TEST_F(CompactFormTest, EachAnchorPresetSetsItsAnchorsAndPivotAndFillsItsStretchedAxes) {
    struct Case { const char* preset; Vec2 min, max, pivot, size; };
    // The size follows from the anchors: an axis whose anchors coincide gets the default of 100,
    // and an axis they span gets 0, since the size is then a difference from the parent. For
    // stretchTop, x runs from 0 to 1 and gives 0, while y is 1 at both ends and gives 100. Y grows
    // upwards, so top is 1.
    const Case cases[] = {
        {"center", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}},
        {"top", {.5f, 1}, {.5f, 1}, {.5f, 1}, {100, 100}},
        {"bottom", {.5f, 0}, {.5f, 0}, {.5f, 0}, {100, 100}},
        {"left", {0, .5f}, {0, .5f}, {0, .5f}, {100, 100}},
        {"right", {1, .5f}, {1, .5f}, {1, .5f}, {100, 100}},
        {"topLeft", {0, 1}, {0, 1}, {0, 1}, {100, 100}},
        {"topRight", {1, 1}, {1, 1}, {1, 1}, {100, 100}},
        {"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {100, 100}},
        {"bottomRight", {1, 0}, {1, 0}, {1, 0}, {100, 100}},
        {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}},
        {"stretchTop", {0, 1}, {1, 1}, {.5f, 1}, {0, 100}},
        {"stretchMiddle", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 100}},
        {"stretchBottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 100}},
        {"stretchLeft", {0, 0}, {0, 1}, {0, .5f}, {100, 0}},
        {"stretchCenter", {.5f, 0}, {.5f, 1}, {.5f, .5f}, {100, 0}},
        {"stretchRight", {1, 0}, {1, 1}, {1, .5f}, {100, 0}},
    };
    for (const Case& c : cases) {
        auto node = Build(std::string(R"({"anchor": ")") + c.preset + "\"}");
        const RectTransform& rt = Layout(node.get());
        EXPECT_EQ(rt.AnchorMin, c.min) << c.preset;
        EXPECT_EQ(rt.AnchorMax, c.max) << c.preset;
        EXPECT_EQ(rt.Pivot, c.pivot) << c.preset;
        EXPECT_EQ(rt.SizeDelta, c.size) << c.preset;
        EXPECT_EQ(rt.AnchoredPosition, (Vec2{0, 0})) << c.preset;
    }
}

TEST_F(CompactFormTest, RectPivotAndAnchorListsSetTheLayoutFields) {
    struct Case { const char* keys; Vec2 min, max, pivot, pos, size; };
    // Four numbers in "rect" are position and size, two are the size alone. Anchor numbers set no
    // pivot, which stays at the centre. With [0.2, 0.3, 0.2, 1] the x anchors coincide and the
    // width is 100, while y spans 0.3 to 1 and the height is 0. On a stretched axis a size of -16
    // means 16 less than the parent. The last case writes "rect" before "anchor" to show that the
    // order of these keys doesn't matter.
    const Case cases[] = {
        {R"("rect": [10, 20, 30, 40])", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {30, 40}},
        {R"("rect": [30, 40])", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {30, 40}},
        {R"("anchor": "top", "rect": [0, -30, 1000, 90])", {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -30}, {1000, 90}},
        {R"("anchor": "stretch", "rect": [-16, -16])", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-16, -16}},
        {R"("anchor": "topLeft", "pivot": [0.5, 0.5])", {0, 1}, {0, 1}, {.5f, .5f}, {0, 0}, {100, 100}},
        {R"("pivot": [0, 1])", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}},
        {R"("anchor": [0, 0, 1, 0.5])", {0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}},
        {R"("anchor": [0.2, 0.3, 0.2, 1])", {.2f, .3f}, {.2f, 1}, {.5f, .5f}, {0, 0}, {100, 0}},
        {R"("rect": [1, 2, 3, 4], "anchor": "bottomRight", "pivot": [0, 0])", {1, 0}, {1, 0}, {0, 0}, {1, 2}, {3, 4}},
    };
    for (const Case& c : cases) {
        auto node = Build(std::string("{") + c.keys + "}");
        const RectTransform& rt = Layout(node.get());
        EXPECT_EQ(rt.AnchorMin, c.min) << c.keys;
        EXPECT_EQ(rt.AnchorMax, c.max) << c.keys;
        EXPECT_EQ(rt.Pivot, c.pivot) << c.keys;
        EXPECT_EQ(rt.AnchoredPosition, c.pos) << c.keys;
        EXPECT_EQ(rt.SizeDelta, c.size) << c.keys;
    }
}

TEST_F(CompactFormTest, MalformedLayoutShortFormsAreReportedAtTheirKey) {
    struct Case { const char* keys; const char* expected; };
    // The files give their root no name, so the reports call it Node, the default. The part after
    // the dot is the short form's key, not the layout field it would have set.
    const Case cases[] = {
        {R"("anchor": "middle")", "Prefab/Window:Node.anchor: no anchor preset named middle"},
        {R"("anchor": [0, 1])", "Prefab/Window:Node.anchor: expected a preset name or [minX, minY, maxX, maxY]"},
        {R"("rect": [1, 2, 3])", "Prefab/Window:Node.rect: expected [x, y, width, height] or [width, height]"},
        {R"("rect": ["wide", 2])", "Prefab/Window:Node.rect: expected"},
        {R"("pivot": 0.5)", "Prefab/Window:Node.pivot: expected [x, y]"},
    };
    for (const Case& c : cases) {
        auto problems = Check(std::string("{") + c.keys + "}");
        ASSERT_EQ(problems.size(), 1u) << c.keys << "\n" << Lines(problems);
        // Searched for and not compared whole, because an expected text may be just the start of
        // the report, as in the case with "wide".
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(CompactFormTest, GivenAUiParent_ThenAChildThatNamesNoLayoutFillsIt) {
    // Only Panel names a layout. Group gets one because its parent has one, and that in turn gives
    // Inner one, so the rule carries down through nodes that name nothing.
    auto node = Build(R"({"name": "Panel", "rect": [200, 100], "children": [
        {"name": "Plain"}, {"name": "Picture", "Image": {}}, {"name": "Placed", "rect": [10, 10]},
        {"name": "Group", "children": [{"name": "Inner"}]}]})");
    ASSERT_NE(node, nullptr);
    for (const char* path : {"Plain", "Picture", "Group", "Group/Inner"}) {
        const RectTransform& rt = Layout(node->Find(path));
        EXPECT_EQ(rt.AnchorMin, (Vec2{0, 0})) << path;
        EXPECT_EQ(rt.AnchorMax, (Vec2{1, 1})) << path;
        EXPECT_EQ(rt.SizeDelta, (Vec2{0, 0})) << path;
    }
    EXPECT_EQ(Layout(node->Find("Placed")).AnchorMin, (Vec2{.5f, .5f})) << "a child with a rect keeps its own";
    // A layout that is filled in goes in front of the node's written components, here before
    // Image.
    EXPECT_EQ(node->Find("Picture")->Components().front()->TypeName(), "RectTransform");
}

TEST_F(CompactFormTest, GivenAParentWithoutLayout_ThenItsChildrenGetNone) {
    // No node in this tree names a layout, so there is nothing to pass down. Scene nodes without
    // UI must not gain a RectTransform they didn't ask for.
    auto node = Build(R"({"name": "World", "children": [{"name": "Sprite", "children": [{"name": "Leaf"}]}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Find("Sprite")->Get<RectTransform>(), nullptr);
    EXPECT_EQ(node->Find("Sprite/Leaf")->Get<RectTransform>(), nullptr);
}

TEST_F(CompactFormTest, GivenAnExplicitRectTransform_ThenItsFieldsWinOverTheShortFormsInItsPlace) {
    // The explicit layout is tried as a key and as a list entry. It stands before the short forms
    // in the file, so it can't win merely by being read last. Its size [9, 8] beats the 3 by 4 of
    // "rect" and its pivot beats the one from "top", while the position [1, 2] and the anchors,
    // which it leaves out, still come from the short forms.
    for (const char* own : {R"("RectTransform": {"sizeDelta": [9, 8], "pivot": [0, 0]})",
                            R"("components": [{"type": "RectTransform", "sizeDelta": [9, 8], "pivot": [0, 0]}])"}) {
        auto node = Build(std::string(R"({"Image": {}, )") + own + R"(, "anchor": "top", "rect": [1, 2, 3, 4]})");
        ASSERT_NE(node, nullptr) << own;
        const RectTransform& rt = Layout(node.get());
        EXPECT_EQ(rt.AnchorMin, (Vec2{.5f, 1})) << own;
        EXPECT_EQ(rt.AnchoredPosition, (Vec2{1, 2})) << own;
        EXPECT_EQ(rt.SizeDelta, (Vec2{9, 8})) << own;
        EXPECT_EQ(rt.Pivot, (Vec2{0, 0})) << own;
        ASSERT_EQ(node->Components().size(), 2u) << "one layout, not two: " << own;
        // The layout keeps the place it was written in, after Image, and is not moved to the front
        // like a filled-in one.
        EXPECT_EQ(node->Components()[1]->TypeName(), "RectTransform") << own;
    }
}

// ----- styles -----

TEST_F(CompactFormTest, GivenAStyle_ThenItsComponentsAndChildrenComeUnderTheNodesOwnKeys) {
    Theme(R"({"card": {"rect": [320, 112], "Image": {"sprite": "UI/Card", "color": "#ff0000"},
                       "children": [{"name": "Label", "Text": {"fontSize": 20}}, {"name": "Shine", "Image": {}}]}})");
    // Children are matched by name: Label joins the node's text with the style's font size of 20.
    // Shine exists only in the style and comes next, and Badge exists only in the node and is
    // added last. Components merge field by field, so Image keeps the style's sprite under the
    // node's colour.
    auto node = Build(R"({"name": "Ok", "style": "card", "rect": [0, 5, 200, 80], "Image": {"color": "#00ff00"},
        "children": [{"name": "Label", "Text": {"text": "确定"}}, {"name": "Badge"}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Describe(*node),
              "Ok: RectTransform[0.5,0.5][0.5,0.5][0.5,0.5][0,5][200,80] Image(UI/Card 1)\n"
              "  Label: RectTransform[0,0][1,1][0.5,0.5][0,0][0,0] Text(确定 20)\n"
              "  Shine: RectTransform[0,0][1,1][0.5,0.5][0,0][0,0] Image( 1)\n"
              "  Badge: RectTransform[0,0][1,1][0.5,0.5][0,0][0,0]\n");
    // The tree text shows only green, which white would match too, so the whole colour is compared
    // here.
    EXPECT_EQ(node->Get<Image>()->GetColor(), Color::Hex(0x00ff00));
}

TEST_F(CompactFormTest, StylesBuildOnEachOtherAndAListAppliesInOrder) {
    Theme(R"({"label": {"Text": {"fontSize": 20, "text": "base"}},
              "big": {"style": "label", "Text": {"fontSize": 40}},
              "named": {"Text": {"text": "named"}}})");
    struct Case { const char* style; const char* expected; };
    // The later style wins field by field. "big" alone takes the text "base" from "label" and
    // raises 20 to 40. Adding "named" after it replaces only the text, giving named 40; putting
    // "named" first lets the text inherited by "big" replace it, giving base 40.
    const Case cases[] = {
        {R"("big")", "Text(base 40)"},
        {R"(["big", "named"])", "Text(named 40)"},
        {R"(["named", "big"])", "Text(base 40)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tree(std::string(R"({"name": "L", "style": )") + c.style + "}"), std::string("L: ") + c.expected + "\n")
            << c.style;
}

TEST_F(CompactFormTest, UnknownStylesAndLoopsAreReportedWithFileAndNodePath) {
    // The first two styles name each other, and "broken" builds on a style that isn't there. Both
    // faults sit in the theme, yet they are reported at the node that uses the style.
    Theme(R"({"a": {"style": "b"}, "b": {"style": "a"}, "broken": {"style": "nope"}})");
    struct Case { const char* style; const char* expected; };
    const Case cases[] = {
        {R"("nope")", "Prefab/Window:Root/Child.style: no style named nope"},
        {R"(["a"])", "Prefab/Window:Root/Child.style: styles build on each other in a loop"},
        {R"("broken")", "Prefab/Window:Root/Child.style: no style named nope"},
        {R"(7)", "Prefab/Window:Root/Child.style: expected a style name or a list of them"},
    };
    for (const Case& c : cases) {
        auto problems = Check(std::string(R"({"name": "Root", "children": [{"name": "Child", "style": )") + c.style + "}]}");
        ASSERT_EQ(problems.size(), 1u) << c.style << "\n" << Lines(problems);
        EXPECT_EQ(problems[0], c.expected);
    }
}

// ----- text -----

TEST_F(CompactFormTest, TextGoesToTheNodesOwnLabelElseTheFirstBelow) {
    struct Case { const char* entry; const char* labelled; };
    // The second entry tells depth first from breadth first: Deep lies lower than B but comes
    // earlier in the tree, so it takes the text. "." stands for the built node itself and is
    // handled by the test, not passed to Find.
    const Case cases[] = {
        {R"({"Text": {}, "children": [{"name": "Below", "Text": {}}]})", "."},
        {R"({"children": [{"name": "A", "children": [{"name": "Deep", "Text": {}}]}, {"name": "B", "Text": {}}]})",
         "A/Deep"},
        {R"({"children": [{"name": "A"}, {"name": "B", "Text": {}}, {"name": "C", "Text": {}}]})", "B"},
    };
    for (const Case& c : cases) {
        std::string entry = c.entry;
        // Position 1 is just after the opening brace, so "text" becomes the first key of the
        // entry. It must still reach labels that the file only names further on.
        entry.insert(1, R"("text": "道号", )");
        auto node = Build(entry);
        ASSERT_NE(node, nullptr) << c.entry;
        Node* labelled = std::string_view(c.labelled) == "." ? node.get() : node->Find(c.labelled);
        ASSERT_NE(labelled, nullptr) << c.entry;
        EXPECT_EQ(labelled->Get<Text>()->GetText(), "道号") << c.entry;
        int texts = 0;
        // A std::function, because the lambda calls itself to walk down the children.
        std::function<void(const Node&)> count = [&](const Node& n) {
            if (n.Get<Text>() && n.Get<Text>()->GetText() == "道号") ++texts;
            for (size_t i = 0; i < n.ChildCount(); ++i) count(*n.Child(i));
        };
        count(*node);
        // Counting over the whole tree catches a text that also went to a second label, which the
        // check of the expected one would miss.
        EXPECT_EQ(texts, 1) << "only one label takes it: " << c.entry;
    }
}

TEST_F(CompactFormTest, TextWithoutALabelIsAnError) {
    // An Image below the node doesn't count; only a Text can take the words.
    auto problems = Check(R"({"name": "Button", "children": [{"name": "Icon", "Image": {}}], "text": "出发"})");
    EXPECT_EQ(problems, (std::vector<std::string>{"Prefab/Window:Button.text: no Text on or under the node"}));
}

// ----- templates and "set" -----

class CompactSetTest : public CompactFormTest {
protected:
    void SetUp() override {
        CompactFormTest::SetUp();
        // The tests below lean on these details: the fixed size of 440 by 96, a Name that takes
        // its layout from the parent, and a Badge that is inactive and has no Text.
        Write("Prefab/Row", R"({"name": "Row", "rect": [440, 96], "Image": {"sprite": "UI/Back"}, "children": [
            {"name": "Icon", "rect": [80, 80], "Image": {"sprite": "UI/Icon"}},
            {"name": "Name", "Text": {"text": "丹药", "fontSize": 34}},
            {"name": "Badge", "active": false}]})");
    }
};

TEST_F(CompactSetTest, SetAsAnObjectChangesAddsActivatesAndLabelsNodesInsideTheInstance) {
    // The keys under "set" are paths inside the instance, and each value is written like an
    // ordinary node entry. What it leaves out stays as in the template.
    auto node = Build(R"({"name": "List", "rect": [500, 500], "children": [{"template": "Prefab/Row", "name": "First",
        "set": {"Icon": {"Image": {"sprite": "UI/Herb"}, "Button": {}, "rect": [0, 0, 64, 64]},
                "Name": {"text": "灵草"}, "Badge": {"active": true}}}]})");
    ASSERT_NE(node, nullptr);
    // Icon has a new sprite, a smaller rect and an added Button after its old components. Name
    // keeps its font size of 34 because only the text was set, and Badge has lost its "(off)"
    // mark.
    EXPECT_EQ(Describe(*node->Find("First")),
              "First: RectTransform[0.5,0.5][0.5,0.5][0.5,0.5][0,0][440,96] Image(UI/Back 1)\n"
              "  Icon: RectTransform[0.5,0.5][0.5,0.5][0.5,0.5][0,0][64,64] Image(UI/Herb 1) Button\n"
              "  Name: RectTransform[0,0][1,1][0.5,0.5][0,0][0,0] Text(灵草 34)\n"
              "  Badge: RectTransform[0,0][1,1][0.5,0.5][0,0][0,0]\n");
}

TEST_F(CompactSetTest, SetAsAListGivesTheSameInstanceAsTheObject) {
    // "." means the instance's own root. In the list form an entry without a path, like the Button
    // below, means the same.
    const std::string object = R"({"template": "Prefab/Row", "name": "R",
        "set": {"Icon": {"Image": {"sprite": "UI/Herb"}}, "Name": {"Text": {"text": "灵草"}}, ".": {"Button": {}}}})";
    const std::string list = R"({"template": "Prefab/Row", "name": "R", "set": [
        {"path": "Icon", "type": "Image", "fields": {"sprite": "UI/Herb"}},
        {"path": "Name", "type": "Text", "fields": {"text": "灵草"}},
        {"type": "Button", "fields": {}}]})";
    const std::string tree = Tree(object);
    EXPECT_EQ(tree, Tree(list));
    // Equal trees don't prove that the changes were applied, so the new text and the Button on the
    // root are looked for as well.
    EXPECT_NE(tree.find("Text(灵草 34)"), std::string::npos) << tree;
    EXPECT_NE(tree.find("R: RectTransform[0.5,0.5][0.5,0.5][0.5,0.5][0,0][440,96] Image(UI/Back 1) Button"),
              std::string::npos)
        << tree;
}

TEST_F(CompactSetTest, GivenAnAnchorOnAnInstance_ThenItKeepsTheTemplatesSizeOnAxesItDoesNotStretch) {
    struct Case { const char* anchor; Vec2 size; };
    // The template is 440 by 96. An anchor given on the instance must not bring back the default
    // of 100: stretchTop zeroes the width and keeps 96, stretchLeft keeps 440 and zeroes the
    // height.
    const Case cases[] = {{"bottomRight", {440, 96}}, {"stretchTop", {0, 96}}, {"stretchLeft", {440, 0}},
                          {"stretch", {0, 0}}};
    for (const Case& c : cases) {
        auto node = Build(std::string(R"({"rect": [900, 900], "children": [{"template": "Prefab/Row", "anchor": ")") +
                          c.anchor + "\"}]}");
        // The instance gives no name of its own, so it is found under the name of the template's
        // root.
        EXPECT_EQ(Layout(node ? node->Find("Row") : nullptr).SizeDelta, c.size) << c.anchor;
    }
}

TEST_F(CompactSetTest, BrokenChangesAreReportedAtTheirSpot) {
    struct Case { const char* set; const char* expected; };
    // The spot depends on how far the change got. A missing path or a malformed list entry is
    // reported at "set" itself, while a bad entry for a node that exists is reported at that node,
    // such as Row/Badge.
    const Case cases[] = {
        {R"({"Nowhere": {"active": true}})", "Prefab/Window:Row.set: no node at Nowhere"},
        {R"({"Icon": "on"})", "Prefab/Window:Row/Icon: a node entry must be an object"},
        {R"({"Badge": {"text": "新"}})", "Prefab/Window:Row/Badge.text: no Text on or under the node"},
        {R"([{"path": "Name", "type": "Text", "fields": [1]}])", "Prefab/Window:Row.set: expected the fields as an object, found [1]"},
        {R"([{"path": 3, "type": "Text"}])", "Prefab/Window:Row.set: expected a node path, found 3"},
        {R"("Icon")", "Prefab/Window:Row.set: must be {path: entry} or a list"},
    };
    for (const Case& c : cases) {
        auto problems = Check(std::string(R"({"template": "Prefab/Row", "name": "Row", "set": )") + c.set + "}");
        ASSERT_EQ(problems.size(), 1u) << c.set << "\n" << Lines(problems);
        EXPECT_EQ(problems[0], c.expected);
    }
}

TEST_F(CompactSetTest, NestingATemplateAHundredTimesReadsItsFileOnce) {
    std::string children;
    // The comma goes before every entry but the first, as JSON allows none at the end.
    for (int i = 0; i < 100; ++i) children += std::string(i ? "," : "") + R"({"template": "Prefab/Row"})";
    Write("Prefab/List", R"({"name": "List", "children": [)" + children + "]}");
    auto list = resources->LoadTemplate("Prefab/List");
    ASSERT_NE(list, nullptr);
    // Template hands out the shared plan that nested uses refer to. The loop below compares
    // pointers, so a second read with equal contents would still fail.
    const auto row = resources->Template("Prefab/Row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(list->Root().children.size(), 100u);
    for (const NodePlan& child : list->Root().children) EXPECT_EQ(child.nested, row) << "one shared read";

    // The file changes on disk; what was read stays, for every later file too.
    Write("Prefab/Row", R"({"name": "Changed"})");
    Write("Prefab/Other", R"({"children": [{"template": "Prefab/Row"}]})");
    // This file is read after Row changed on disk, yet its child is named Row and not Changed: the
    // nested template comes from the cache, even for a newly read file.
    auto other = resources->LoadTemplate("Prefab/Other")->Instantiate();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->FindChild("Row"), nullptr);
    // Instantiated only after the change on disk, so the hundred children must come from the plan
    // in memory.
    auto built = list->Instantiate();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->ChildCount(), 100u);
    EXPECT_EQ(Resources({root.string()}).Template("Prefab/Row")->Root().name, "Changed")
        << "another resources set reads the file anew";
}

TEST_F(CompactSetTest, ABrokenNestedTemplateIsReportedEachTimeItIsUsed) {
    // "spride" is no field of Image. The file can still be loaded, so its problem has to travel up
    // to the files that use it.
    Write("Prefab/Bad", R"({"Image": {"spride": "UI/A"}})");
    Write("Prefab/Two", R"({"children": [{"name": "A", "template": "Prefab/Bad"}, {"name": "B", "template": "Prefab/Bad"}]})");
    auto problems = resources->LoadTemplate("Prefab/Two")->Check();
    // Bad is shared between both children, but sharing the read must not merge the reports; each
    // use gets its own.
    ASSERT_EQ(problems.size(), 2u) << Lines(problems);
    // The place of use comes first, then the nested file's own report with its own path. Node is
    // the default name of the unnamed roots.
    EXPECT_NE(problems[0].find("Prefab/Two:Node/A.template: Prefab/Bad:Node/Image: unknown field spride"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Prefab/Two:Node/B.template"), std::string::npos) << problems[1];
}

// ----- elements and paths -----

TEST_F(CompactFormTest, ElementsAreBoundByNameUnlessTheFileSetsThem) {
    // There are two nodes named Title, and the one inside Frame comes first in depth-first order
    // although the other lies higher. A node named Close exists too, so the test shows that the
    // written path to Other replaces the search by name.
    auto node = Build(R"({"name": "Dlg", "TestDialog": {"Close": "Other"}, "children": [
        {"name": "Frame", "children": [{"name": "Title", "Text": {}}, {"name": "Icon"}]},
        {"name": "Title", "Text": {}}, {"name": "Close"}, {"name": "Other"}]})");
    ASSERT_NE(node, nullptr);
    auto* dialog = node->Get<Dialog>();
    EXPECT_EQ(dialog->title, node->Find("Frame/Title")->Get<Text>()) << "the first so named, depth first";
    EXPECT_EQ(dialog->close, node->Find("Other")) << "a path in the file wins";
    EXPECT_EQ(dialog->icon, node->Find("Frame/Icon")) << "an optional element binds when it is there";
}

TEST_F(CompactFormTest, AnOptionalElementMayBeMissing) {
    auto node = Build(R"({"TestDialog": {}, "children": [{"name": "Title", "Text": {}}, {"name": "Close"}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get<Dialog>()->icon, nullptr);
}

TEST_F(CompactFormTest, MissingOrWrongElementsAreErrorsNamingFieldAndOwner) {
    struct Case { const char* children; const char* expected; };
    // In the first case the required Close is absent. In the second both nodes exist, but Title
    // has no Text to bind. Names are searched below the node that owns the component, so the
    // reports speak of Dlg/Panel and not of the file's root.
    const Case cases[] = {
        {R"([{"name": "Title", "Text": {}}])",
         "Prefab/Window:Dlg/Panel/TestDialog.Close: no node named 'Close' under 'Dlg/Panel'"},
        {R"([{"name": "Title"}, {"name": "Close"}])",
         "Prefab/Window:Dlg/Panel/TestDialog.Title: node 'Dlg/Panel/Title' has no Text"},
    };
    for (const Case& c : cases) {
        auto problems = Check(std::string(R"({"name": "Dlg", "children": [{"name": "Panel", "TestDialog": {}, "children": )") +
                              c.children + "}]}");
        ASSERT_EQ(problems.size(), 1u) << c.children << "\n" << Lines(problems);
        EXPECT_EQ(problems[0], c.expected);
    }
}

TEST_F(CompactFormTest, PathsStartingWithDotSlashStartAtTheComponentsOwnNode) {
    Theme(R"({"linked": {"TestLink": {"target": "./Knob", "label": "./Knob/Label"},
                         "children": [{"name": "Knob", "children": [{"name": "Label", "Text": {}}]}]}})");
    // A and B share one style, so its "./" paths have to be worked out anew for each node that
    // uses it. A path from the file's root could fit only one of them. C writes such a path, which
    // leaves out the name Root itself.
    auto node = Build(R"({"name": "Root", "children": [{"name": "A", "style": "linked"}, {"name": "B", "style": "linked"},
        {"name": "C", "TestLink": {"label": "A/Knob/Label"}}]})");
    ASSERT_NE(node, nullptr);
    for (const char* owner : {"A", "B"}) {
        auto* link = node->Find(owner)->Get<Link>();
        EXPECT_EQ(link->target, node->Find(std::string(owner) + "/Knob")) << owner;
        EXPECT_EQ(link->label, node->Find(std::string(owner) + "/Knob/Label")->Get<Text>()) << owner;
    }
    EXPECT_EQ(node->Find("C")->Get<Link>()->label, node->Find("A/Knob/Label")->Get<Text>())
        << "other paths start at the file's root";
}

TEST_F(CompactFormTest, ADotSlashAloneIsTheComponentsOwnNode) {
    // The link sits on a child, because on the root a path taken from the file's root could give
    // the same node and prove nothing.
    auto node = Build(R"({"children": [{"name": "A", "TestLink": {"target": "./"}}]})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Find("A")->Get<Link>()->target, node->Find("A"));
}

TEST_F(CompactFormTest, ADotSlashPathThatFindsNothingNamesItself) {
    // The report quotes the path as it was written, not joined to the owner's path.
    auto problems = Check(R"({"name": "Root", "children": [{"name": "A", "TestLink": {"target": "./Knob"}}]})");
    EXPECT_EQ(problems, (std::vector<std::string>{"Prefab/Window:Root/A/TestLink.target: no node at './Knob'"}));
}

// ----- checking a file -----

TEST_F(CompactFormTest, CheckReportsEveryProblemOfAFileEachNamingFileNodeAndField) {
    fs::create_directories(root / "UI");
    // The sprite path has no extension, so UI/Here must find Here.png. The contents are no real
    // picture, which shows that checking asks only whether the file exists.
    std::ofstream(root / "UI" / "Here.png") << "picture";
    // Seen and Ref are the entries without a problem. Ref points at Gone/Kept, whose parent names
    // a missing template: children written in the file must survive that, or one mistake would
    // cause a second report.
    auto problems = Check(R"({"name": "Wnd", "children": [
        {"name": "Back", "Image": {"sprite": "UI/NoSuchPicture", "colour": "#fff"}},
        {"name": "Seen", "Image": {"sprite": "UI/Here"}},
        {"name": "Title", "Text": {"fontSize": "big"}, "TestLink": {"target": "Nowhere"}},
        {"name": "Gone", "template": "Prefab/Missing", "children": [{"name": "Kept"}]},
        {"name": "Ref", "TestLink": {"target": "Gone/Kept"}},
        {"name": "Odd", "Sparkle": {}}]})");
    const std::vector<std::string> expected = {
        "Prefab/Window:Wnd/Back/Image: unknown field colour",
        "Prefab/Window:Wnd/Back/Image.sprite: no picture at UI/NoSuchPicture",
        "Prefab/Window:Wnd/Title/Text.fontSize: expected an integer",
        "Prefab/Window:Wnd/Gone.template: no template at Prefab/Missing",
        "Prefab/Window:Wnd/Odd.Sparkle: unknown node key or component type",
        "Prefab/Window:Wnd/Title/TestLink.target: no node at 'Nowhere'",
    };
    // Not an ASSERT, so the loop still runs and names each report that is missing or repeated.
    EXPECT_EQ(problems.size(), expected.size()) << Lines(problems);
    for (const std::string& e : expected) {
        int seen = 0;
        // Matched by its start, as a report may go on after the expected part. The bool adds 0 or
        // 1; with each expected text seen once and the totals equal, no other report can be hiding
        // in the list.
        for (const std::string& p : problems) seen += p.starts_with(e);
        EXPECT_EQ(seen, 1) << e << "\namong\n" << Lines(problems);
    }
}

TEST_F(CompactFormTest, CheckReportsAProblemOfTheRootTemplateInsteadOfStopping) {
    // The missing template at the root and the unknown Image field are two separate problems, so
    // the second shows that checking went on past the first.
    auto problems = Check(R"({"name": "Wnd", "template": "Prefab/Missing", "Image": {"spride": 1}})");
    EXPECT_EQ(problems.size(), 2u) << Lines(problems);
}

}  // namespace
