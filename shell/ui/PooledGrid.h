#pragma once
// A long grid of cells drawn with only the cells that fit on screen: the
// grid's container keeps one row more than the viewport shows, and as the
// list scrolls the same cells are bound to the entries now in view. The
// container's GridLayoutGroup places them; its top and bottom padding stand
// for the rows above and below, so the scroll area keeps the whole list's
// height and the scroll bar its place.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/ui/ElementOps.h"

template <class Item>
class PooledGrid {
public:
    using Bind = std::function<void(Item&, size_t entry)>;

    /// Takes the grid container (the scroll area's content) and the cells' template path; once.
    void Attach(engine::Node* container, std::string templatePath) {
        if (m_Container) return;
        m_Container = container;
        m_Template = std::move(templatePath);
        m_Grid = container->Get<engine::GridLayoutGroup>();
        m_Scroll = container->GetInParent<engine::ScrollRect>();
        m_PadTop = m_Grid->PaddingTop;
        m_PadBottom = m_Grid->PaddingBottom;
        if (m_Scroll) m_Scroll->OnValueChanged.AddListener([this](engine::Vec2) { Refresh(); });
    }

    /// Shows `count` entries from the top; `bind` draws entry i on a cell.
    void Show(size_t count, Bind bind) {
        m_Count = count;
        m_Bind = std::move(bind);
        m_FirstRow = kNone;
        // The top rows are drawn first, so the content has its whole height when the view goes to the top.
        Draw(0);
        if (!m_Scroll) return;
        m_Scroll->StopMovement();
        m_Scroll->SetVerticalNormalizedPosition(1);
    }

    /// Rebinds the cells when the rows in view (or the viewport's size) changed.
    void Refresh() {
        if (m_Bind) Draw(FirstVisibleRow());
    }

    /// The cells made so far (shown or hidden).
    size_t CellCount() const { return m_Container->ChildCount(); }
    /// The entry drawn on the first shown cell.
    size_t FirstEntry() const { return m_FirstRow == kNone ? 0 : m_FirstRow * Columns(); }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    /// Rows assumed in view before the viewport has been laid out.
    static constexpr size_t kDefaultRows = 8;

    float RowHeight() const { return m_Grid->CellSize.y + m_Grid->Spacing.y; }
    size_t Columns() const {
        if (m_Grid->Limit == engine::GridLayoutGroup::Constraint::FixedColumnCount)
            return static_cast<size_t>(std::max(1, m_Grid->ConstraintCount));
        const auto* rect = m_Container->Get<engine::RectTransform>();
        const float inner = rect->Size().x - m_Grid->PaddingLeft - m_Grid->PaddingRight + m_Grid->Spacing.x;
        return static_cast<size_t>(std::max(1.0f, inner / (m_Grid->CellSize.x + m_Grid->Spacing.x)));
    }
    float ViewHeight() const {
        const engine::RectTransform* view = m_Scroll ? m_Scroll->Viewport() : nullptr;
        if (!view) return 0;
        view->GetWorldCorners();  // lays the view out when it has not been since it opened
        return view->Size().y;
    }
    size_t VisibleRows() const {
        const float view = ViewHeight();
        return view <= 0 ? kDefaultRows : static_cast<size_t>(view / RowHeight()) + 1;
    }
    size_t Rows() const { return (m_Count + Columns() - 1) / Columns(); }
    size_t FirstVisibleRow() const {
        if (!m_Scroll) return 0;
        const float hidden = std::max(0.0f, m_Container->Get<engine::RectTransform>()->Size().y - ViewHeight());
        const float scrolled = (1 - m_Scroll->VerticalNormalizedPosition()) * hidden - m_PadTop;
        return scrolled <= 0 ? 0 : static_cast<size_t>(scrolled / RowHeight());
    }
    /// Binds the cells from row `wanted` on (kept inside the list), unless they show those rows already.
    void Draw(size_t wanted) {
        const size_t columns = Columns();
        const size_t rows = Rows();
        const size_t poolRows = VisibleRows() + 1;
        const size_t first = std::min(wanted, rows > poolRows ? rows - poolRows : 0);
        if (first == m_FirstRow && poolRows == m_PoolRows) return;
        m_FirstRow = first;
        m_PoolRows = poolRows;
        const size_t begin = first * columns;
        const size_t shown = std::min(poolRows * columns, m_Count - begin);
        const size_t shownRows = (shown + columns - 1) / columns;
        m_Grid->PaddingTop = m_PadTop + static_cast<float>(first) * RowHeight();
        m_Grid->PaddingBottom = m_PadBottom + static_cast<float>(rows - first - shownRows) * RowHeight();
        ElementOps::FillList<Item>(m_Container, shown, m_Template,
                                   [&](Item& cell, size_t i) { m_Bind(cell, begin + i); });
    }

    engine::Node* m_Container = nullptr;
    engine::GridLayoutGroup* m_Grid = nullptr;
    engine::ScrollRect* m_Scroll = nullptr;
    std::string m_Template;
    Bind m_Bind;
    float m_PadTop = 0;
    float m_PadBottom = 0;
    size_t m_Count = 0;
    size_t m_FirstRow = kNone;
    size_t m_PoolRows = 0;
};
