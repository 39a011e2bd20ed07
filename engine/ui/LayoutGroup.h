#pragma once
// Lays the active children of a list container out in a column, a row or a
// grid, every layout: entries the game appends or shows are placed at once,
// hidden entries leave no gap. The container drives its children's anchors
// (to its top-left corner) and anchored positions; the grid also their size.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
    /// Where the block of children sits when it is smaller than the container.
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    /// Places the children inside the container's rectangle `own` (own space).
    void Arrange(const Rect& own, float pixelScale);
    /// Size the container needs for its children, canvas units.
    Vec2 PreferredSize(const Rect& own, float pixelScale);

protected:
    struct Slot {
        RectTransform* child;
        Vec2 size;
    };
    /// Active children with their sizes (after their own fitters), driven to top-left anchors.
    std::vector<Slot> Measure(const Rect& own, float pixelScale);
    Vec2 Inner(const Rect& own) const;
    /// Top-left offsets (from the padded corner, y down) for each slot, aligned
    /// by `align` (AnchorFactors of ChildAlignment); sets the block size.
    virtual std::vector<Vec2> Place(const std::vector<Slot>& slots, Vec2 inner, Vec2 align, Vec2& block) const = 0;
    /// Gives slot sizes the container decides (cross-axis fill, grid cells).
    virtual void DriveSize(RectTransform& child, Vec2 inner) const = 0;
};

/// Children one under another (Vertical) or side by side.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    /// Children take the container's inner width (column) or height (row).
    bool ExpandCrossAxis = false;

protected:
    explicit LinearLayoutGroup(int axis) : m_Axis(axis) {}
    std::vector<Vec2> Place(const std::vector<Slot>& slots, Vec2 inner, Vec2 align, Vec2& block) const override;
    void DriveSize(RectTransform& child, Vec2 inner) const override;

private:
    int m_Axis;  // 0 = row, 1 = column
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

/// Cells of one size in rows (StartAxis Horizontal) or columns, from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 CellSize{100, 100};
    Vec2 Spacing{};
    Axis StartAxis = Axis::Horizontal;
    Constraint Limit = Constraint::Flexible;
    /// Columns or rows of a fixed constraint.
    int ConstraintCount = 2;

protected:
    std::vector<Vec2> Place(const std::vector<Slot>& slots, Vec2 inner, Vec2 align, Vec2& block) const override;
    void DriveSize(RectTransform& child, Vec2 inner) const override;

private:
    /// Columns and rows for `count` cells in an inner area `inner`.
    Vec2i GridShape(size_t count, Vec2 inner) const;
};

}  // namespace engine
