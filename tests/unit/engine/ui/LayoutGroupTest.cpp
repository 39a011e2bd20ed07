// List containers: columns, rows and grids of the active children, placed
// every layout, and containers that grow to what they hold.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Builds small trees of entries under layout groups and size fitters, runs whole frames and
// compares the resulting rectangles with hand-computed places. A test first makes a container and
// gives it a group or fitter, then appends entries, then calls Frames, and measures after that; a
// later change to the tree needs another Frames before it is measured. Entry starts its children
// at a far-off position, so a right answer can come from the layout alone. Place turns screen
// rectangles, whose y runs up, into offsets from the container's corner, whose y runs down. The
// parameterised suites derive from the same fixture to reuse these helpers.
class LayoutGroupTest : public ::testing::Test {
protected:
    // A 400x1000 container centred on the 1080x1920 canvas: top-left corner at (340, 1460).
    Node& Container() { return MakeRect(canvas.node(), "Content", {0, 0}, {400, 1000}); }
    // The name takes the parent's child count before the insertion, so the first child becomes
    // Entry0, the next Entry1.
    Node& Entry(Node& parent, Vec2 size) {
        return MakeImage(parent, "Entry" + std::to_string(parent.ChildCount()), {999, 999}, size);
    }
    // An entry's top-left corner relative to the container's top-left, y down.
    Vec2 Place(const Node& entry) {
        // The constants are the container's corner: x = 540 - 200 = 340 and top = 960 + 500 =
        // 1460. They hold just for the rectangle made by Container on a 1080x1920 screen, so
        // changing either means changing them too. An entry whose top edge is at 1330 gives y =
        // 130.
        const Rect r = entry.Get<RectTransform>()->ScreenRect();
        return {r.x - 340, 1460 - r.yMax()};
    }

    // Declared before canvas, because members are initialised in declaration order and the canvas
    // is created in this app's world.
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
};

TEST_F(LayoutGroupTest, GivenVerticalGroup_ThenChildrenStackWithPaddingAndSpacing) {
    Node& list = Container();
    auto& group = list.Add<VerticalLayoutGroup>();
    group.Spacing = 10;
    group.PaddingLeft = 5;
    group.PaddingTop = 20;
    Node& a = Entry(list, {200, 100});
    Node& b = Entry(list, {150, 50});
    Node& c = Entry(list, {200, 100});
    app.Frames();
    // Down the column, each y is the previous one plus that entry's height plus the spacing: 20,
    // then 20 + 100 + 10 = 130, then 130 + 50 + 10 = 190. The padding comes once before the first
    // entry, with no spacing added to it.
    EXPECT_EQ(Place(a), (Vec2{5, 20}));
    EXPECT_EQ(Place(b), (Vec2{5, 130}));
    EXPECT_EQ(Place(c), (Vec2{5, 190}));
}

TEST_F(LayoutGroupTest, GivenEntriesAppendedAndHidden_ThenTheNextFrameLaysThemOutWithoutGaps) {
    Node& list = Container();
    list.Add<VerticalLayoutGroup>();
    Node& a = Entry(list, {100, 100});
    Node& b = Entry(list, {100, 100});
    app.Frames();
    Node& c = Entry(list, {100, 100});  // appended by the game later
    // An inactive entry takes no room, so c moves up to y = 100, directly under a.
    b.SetActive(false);
    app.Frames();
    EXPECT_EQ(Place(a), (Vec2{0, 0}));
    EXPECT_EQ(Place(c), (Vec2{0, 100}));
    b.SetActive(true);
    app.Frames();
    // Reactivated, b returns to its old sibling slot between a and c rather than going to the end,
    // which pushes c back down to 200.
    EXPECT_EQ(Place(b), (Vec2{0, 100}));
    EXPECT_EQ(Place(c), (Vec2{0, 200}));
}

struct AlignCase {
    TextAnchor alignment;
    Vec2 first;  // top-left of the first of two 100x100 entries in a column
};

class ColumnAlignment : public LayoutGroupTest, public ::testing::WithParamInterface<AlignCase> {};

// Two entries form a block 200 high in a 1000-high container. The vertical part of the anchor
// moves the block as a whole: middle gives (1000 - 200) / 2 = 400, lower gives 800. The horizontal
// part places a child in the 400 width: centre gives (400 - 100) / 2 = 150, right gives 300.
TEST_P(ColumnAlignment, GivenChildAlignment_ThenTheBlockAndEachChildAreAligned) {
    Node& list = Container();
    list.Add<VerticalLayoutGroup>().ChildAlignment = GetParam().alignment;
    Node& a = Entry(list, {100, 100});
    // The second entry is there for its height; without it MiddleRight would put the first one at
    // 450 instead of 400.
    Entry(list, {100, 100});
    app.Frames();
    EXPECT_EQ(Place(a), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(LayoutGroup, ColumnAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {0, 0}},
                                           AlignCase{TextAnchor::UpperCenter, {150, 0}},
                                           AlignCase{TextAnchor::MiddleRight, {300, 400}},
                                           AlignCase{TextAnchor::LowerCenter, {150, 800}}));

TEST_F(LayoutGroupTest, GivenCrossAxisExpansion_ThenChildrenTakeTheInnerWidth) {
    Node& list = Container();
    auto& group = list.Add<VerticalLayoutGroup>();
    group.ExpandCrossAxis = true;
    group.PaddingLeft = group.PaddingRight = 20;
    Node& a = Entry(list, {100, 80});
    app.Frames();
    // The entry asked for 100 but gets the container's width less both paddings, 400 - 20 - 20 =
    // 360.
    EXPECT_FLOAT_EQ(a.Get<RectTransform>()->ScreenRect().w, 360);
}

TEST_F(LayoutGroupTest, GivenHorizontalGroup_ThenChildrenLineUpLeftToRight) {
    Node& row = Container();
    row.Add<HorizontalLayoutGroup>().Spacing = 20;
    Node& a = Entry(row, {100, 60});
    Node& b = Entry(row, {50, 60});
    app.Frames();
    EXPECT_EQ(Place(a), (Vec2{0, 0}));
    // x is the first entry's width plus the spacing, 100 + 20 = 120. Both stay at y = 0, since a
    // row advances along x alone.
    EXPECT_EQ(Place(b), (Vec2{120, 0}));
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    std::vector<Vec2> places;  // of entries 0, 1, 3, 6
};

class GridTable : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

// A cell and its spacing make a step of 110, so a place is (column * 110, row * 110). The axis
// decides which index runs first: with Horizontal a row fills before the next begins, with
// Vertical a column does.
TEST_P(GridTable, GivenGrid_ThenCellsFillRowsOrColumnsFromTheTopLeft) {
    const GridCase& c = GetParam();
    Node& grid = Container();  // 400 wide: three 100-cells with 10 spacing fit a row
    auto& group = grid.Add<GridLayoutGroup>();
    group.CellSize = {100, 100};
    group.Spacing = {10, 10};
    group.StartAxis = c.axis;
    group.Limit = c.constraint;
    // Set for the Flexible case as well, where it has no effect: that grid takes three columns
    // because 3 * 100 + 2 * 10 = 320 fits in 400 and a fourth would need 430.
    group.ConstraintCount = 2;
    std::vector<Node*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Entry(grid, {30, 30}));
    app.Frames();
    // Entry 6 is the telling one, as it starts a new line in each case: row 2 with three columns
    // (y = 220), row 3 with two columns (y = 330), column 3 with two rows (x = 330). That last
    // column ends at 430, past the container's 400, so a fixed row count may overflow sideways.
    const std::vector<Node*> picked = {cells[0], cells[1], cells[3], cells[6]};
    for (size_t i = 0; i < picked.size(); ++i) EXPECT_EQ(Place(*picked[i]), c.places[i]) << "entry " << i;
    EXPECT_EQ(cells[0]->Get<RectTransform>()->ScreenRect().w, 100) << "cells are sized by the grid";
}

INSTANTIATE_TEST_SUITE_P(LayoutGroup, GridTable,
                         ::testing::Values(GridCase{"FlexibleRows",
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    7,
                                                    {{0, 0}, {110, 0}, {0, 110}, {0, 220}}},
                                           GridCase{"TwoColumns",
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    7,
                                                    {{0, 0}, {110, 0}, {110, 110}, {0, 330}}},
                                           GridCase{"TwoRowsByColumn",
                                                    GridLayoutGroup::Axis::Vertical,
                                                    GridLayoutGroup::Constraint::FixedRowCount,
                                                    7,
                                                    {{0, 0}, {0, 110}, {110, 110}, {330, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutGroupTest, GivenSizeFitterOnAColumn_ThenTheContentGrowsWithItsEntries) {
    // Anchors and pivot sit at the top centre, so a change of height moves the bottom edge and
    // leaves the top where it is. The height starts at 0 and has to come from the fitter.
    Node& list = MakeRect(canvas.node(), "Content", {0, 0}, {400, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto& group = list.Add<VerticalLayoutGroup>();
    group.Spacing = 10;
    group.PaddingTop = group.PaddingBottom = 5;
    list.Add<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    Entry(list, {100, 100});
    app.Frames();
    // One entry has no spacing around it: 5 + 100 + 5 = 110.
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->Size().y, 110);
    Entry(list, {100, 100});
    Entry(list, {100, 50});
    app.Frames();
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->Size().y, 5 + 100 + 10 + 100 + 10 + 50 + 5);
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->ScreenRect().yMax(), 1920) << "pinned at the top, growing down";
}

TEST_F(LayoutGroupTest, GivenNestedFittedRows_ThenTheColumnUsesEachRowsFittedHeight) {
    Node& column = Container();
    column.Add<VerticalLayoutGroup>();
    // The row starts with height 0. If the column placed its children before the row was fitted,
    // the entry after it would land at y = 0.
    Node& row = MakeRect(column, "Row", {}, {400, 0});
    row.Add<HorizontalLayoutGroup>();
    row.Add<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    Entry(row, {50, 70});
    Entry(row, {50, 90});
    Node& after = Entry(column, {100, 10});
    app.Frames();
    // A horizontal group's preferred height is that of its tallest child, here 90 out of 70 and
    // 90, and the column has to use it within the same Frames call.
    EXPECT_EQ(Place(after), (Vec2{0, 90}));
}

TEST_F(LayoutGroupTest, GivenSizeFitterOnText_ThenTheRectFollowsTheText) {
    Node& label = MakeRect(canvas.node(), "Label", {0, 0}, {10, 10});
    Text& text = label.Add<Text>();
    text.FontSize = 40;
    label.Add<ContentSizeFitter>().HorizontalFit = FitMode::PreferredSize;
    label.Get<ContentSizeFitter>()->VerticalFit = FitMode::PreferredSize;
    // The fitter has to replace the 10x10 rectangle given above with the measured text, and
    // measure again after each SetText.
    text.SetText("修仙");
    app.Frames();
    const Vec2 two = label.Get<RectTransform>()->Size();
    text.SetText("修仙修仙");
    app.Frames();
    const Vec2 four = label.Get<RectTransform>()->Size();
    EXPECT_GT(two.x, 40);
    // Twice the characters give twice the width, within 2 units, while the height stays the same,
    // so the longer string is still on one line. The explicit line break further down is what
    // makes the label taller.
    EXPECT_NEAR(four.x, 2 * two.x, 2);
    EXPECT_NEAR(four.y, two.y, 0.01f);
    text.SetText("修仙\n修仙");
    app.Frames();
    EXPECT_GT(label.Get<RectTransform>()->Size().y, 1.5f * two.y);
}

}  // namespace
