/*
 * Places a container's active children in two steps: Measure settles their sizes, and a subclass's
 * Place turns those into offsets and the size of the whole block. Arrange writes the offsets to
 * the children, while PreferredSize keeps just the block size and adds the padding. Both run
 * Measure, so even asking for the preferred size changes the children's anchors and may change
 * their sizes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 LayoutGroup::Inner(const Rect& own) const {
    return {own.w - PaddingLeft - PaddingRight, own.h - PaddingTop - PaddingBottom};
}

std::vector<LayoutGroup::Slot> LayoutGroup::Measure(const Rect& own, float pixelScale) {
    const Vec2 inner = Inner(own);
    std::vector<Slot> slots;
    for (size_t i = 0; i < node().ChildCount(); ++i) {
        Node& child = *node().Child(i);
        RectTransform* rt = child.Get<RectTransform>();
        if (!child.ActiveInHierarchy() || !rt) continue;
        // The container owns the place: a move of the child's node is dropped.
        rt->SyncFromNode();
        // With both anchors on one point the parent adds no span, so SizeDelta is the child's size
        // and can be stored in the slot below.
        rt->AnchorMin = rt->AnchorMax = {0, 1};
        // The driven size comes first because a fitter may measure text against the current width;
        // on an axis it fits, the fitter's size replaces the driven one.
        DriveSize(*rt, inner);
        if (ContentSizeFitter* fitter = rt->Parts().fitter) fitter->Fit(*rt, own, pixelScale);
        slots.push_back({rt, rt->SizeDelta});
    }
    return slots;
}

void LayoutGroup::Arrange(const Rect& own, float pixelScale) {
    const std::vector<Slot> slots = Measure(own, pixelScale);
    Vec2 block;
    const std::vector<Vec2> offsets = Place(slots, Inner(own), AnchorFactors(ChildAlignment), block);
    // A 100 by 40 child with a centred pivot, padding 10 and offset 0 gets the anchored position
    // (60, -30).
    for (size_t i = 0; i < slots.size(); ++i) {
        RectTransform& child = *slots[i].child;
        const Vec2 size = slots[i].size;
        const Vec2 topLeft{PaddingLeft + offsets[i].x, PaddingTop + offsets[i].y};
        // Anchored at the container's top-left corner, y up.
        child.AnchoredPosition = {topLeft.x + child.Pivot.x * size.x, -(topLeft.y + (1 - child.Pivot.y) * size.y)};
    }
}

Vec2 LayoutGroup::PreferredSize(const Rect& own, float pixelScale) {
    const std::vector<Slot> slots = Measure(own, pixelScale);
    Vec2 block;
    Place(slots, Inner(own), AnchorFactors(ChildAlignment), block);
    return {block.x + PaddingLeft + PaddingRight, block.y + PaddingTop + PaddingBottom};
}

std::vector<Vec2> LinearLayoutGroup::Place(const std::vector<Slot>& slots, Vec2 inner, Vec2 align, Vec2& block) const {
    const int main = m_Axis, cross = 1 - m_Axis;
    float total = 0, widest = 0;
    for (const Slot& s : slots) {
        total += AxisOf(s.size, main);
        widest = std::max(widest, AxisOf(s.size, cross));
    }
    // Gaps lie between children; without the check, size() - 1 would wrap for an empty list.
    if (!slots.empty()) total += Spacing * static_cast<float>(slots.size() - 1);
    AxisOf(block, main) = total;
    AxisOf(block, cross) = widest;

    std::vector<Vec2> offsets;
    // A factor of 0.5 with 300 inside and 100 used starts the first child at 100.
    float at = (AxisOf(inner, main) - total) * AxisOf(align, main);
    for (const Slot& s : slots) {
        Vec2 offset;
        AxisOf(offset, main) = at;
        AxisOf(offset, cross) = (AxisOf(inner, cross) - AxisOf(s.size, cross)) * AxisOf(align, cross);
        offsets.push_back(offset);
        at += AxisOf(s.size, main) + Spacing;
    }
    return offsets;
}

void LinearLayoutGroup::DriveSize(RectTransform& child, Vec2 inner) const {
    if (ExpandCrossAxis) AxisOf(child.SizeDelta, 1 - m_Axis) = AxisOf(inner, 1 - m_Axis);
}

Vec2i GridLayoutGroup::GridShape(size_t count, Vec2 inner) const {
    const int n = static_cast<int>(std::max<size_t>(count, 1));
    auto fitting = [](float space, float cell, float gap) {
        const float step = cell + gap;
        // The last cell needs no gap, so one is added to the space: 320 wide with cells of 100 and
        // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell that
        // just fits.
        return step > 0 ? std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step))) : 1;
    };
    // Division rounded up: 7 cells over 3 columns take 3 rows.
    auto across = [n](int other) { return (n + other - 1) / other; };
    int cols, rows;
    if (Limit == Constraint::FixedColumnCount) {
        cols = std::max(1, ConstraintCount);
        rows = across(cols);
    } else if (Limit == Constraint::FixedRowCount) {
        rows = std::max(1, ConstraintCount);
        cols = across(rows);
    } else if (StartAxis == Axis::Horizontal) {
        cols = fitting(inner.x, CellSize.x, Spacing.x);
        rows = across(cols);
    } else {
        rows = fitting(inner.y, CellSize.y, Spacing.y);
        cols = across(rows);
    }
    // Only as many columns (rows) as the cells fill along the start axis.
    if (StartAxis == Axis::Horizontal) {
        // Rows are worked out again from the columns, so a fixed row count may not be reached: 4
        // cells limited to 3 rows need 2 columns and fill 2 rows.
        cols = std::min(cols, n);
        rows = across(cols);
    } else {
        rows = std::min(rows, n);
        cols = across(rows);
    }
    return {cols, rows};
}

std::vector<Vec2> GridLayoutGroup::Place(const std::vector<Slot>& slots, Vec2 inner, Vec2 align, Vec2& block) const {
    std::vector<Vec2> offsets;
    if (slots.empty()) {
        block = {};
        return offsets;
    }
    const Vec2i shape = GridShape(slots.size(), inner);
    block = {shape.x * CellSize.x + (shape.x - 1) * Spacing.x, shape.y * CellSize.y + (shape.y - 1) * Spacing.y};
    const Vec2 start{(inner.x - block.x) * align.x, (inner.y - block.y) * align.y};
    for (size_t i = 0; i < slots.size(); ++i) {
        const int k = static_cast<int>(i);
        // With 3 columns and a horizontal start, index 4 lands in column 1, row 1.
        const int col = StartAxis == Axis::Horizontal ? k % shape.x : k / shape.y;
        const int row = StartAxis == Axis::Horizontal ? k / shape.x : k % shape.y;
        offsets.push_back({start.x + col * (CellSize.x + Spacing.x), start.y + row * (CellSize.y + Spacing.y)});
    }
    return offsets;
}

void GridLayoutGroup::DriveSize(RectTransform& child, Vec2) const { child.SizeDelta = CellSize; }

}  // namespace engine
