/*
 * Switches the report page's column layout between side by side and stacked, from measured widths.
 * Resizes, shows and layout requests on the page or on the widget holding the layout, and
 * expanding or collapsing tree items, are handed to the rearrange pass, whose callback is arrange.
 * arrange sets the tree's minimum width to what its visible items need, sums the minimum widths of
 * the layout's shown items and compares that sum with the width the page can give.
 */
#include "Frontend/services/ReportColumns.h"

#include "common/PageLayout.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>

namespace {

// A report's tree holds tens of items; a longer one is measured by its first rows.
constexpr int MeasuredRows = 500;

} // namespace

ReportColumns::ReportColumns(QWidget* page, QBoxLayout* columns, QTreeView* tree)
    : QObject(page)
    , page(page)
    , columns(columns)
    , tree(tree)
    , rearrange(
          this, [this] { arrange(); },
          QueuedPass::Rows | QueuedPass::RowMoves | QueuedPass::Reset | QueuedPass::Layout | QueuedPass::Data)
{
    // The page's filter stays for the object's life; only the holder's filter moves in arrange.
    page->installEventFilter(this);
    connect(tree, &QTreeView::expanded, this, [this] { rearrange.schedule(); });
    connect(tree, &QTreeView::collapsed, this, [this] { rearrange.schedule(); });
    // The first arrangement runs at once rather than waiting for an event.
    arrange();
}

bool ReportColumns::sideBySide() const
{
    return columns->direction() == QBoxLayout::LeftToRight;
}

bool ReportColumns::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        if (watched == page || watched == holder)
            rearrange.schedule();
        break;
    default:
        break;
    }
    // Events are never consumed; the filter only watches.
    return QObject::eventFilter(watched, event);
}

int ReportColumns::treeWidth() const
{
    QHeaderView* header = tree->header();
    const QAbstractItemModel* model = tree->model();
    // With no model the tree asks for no width.
    if (!model)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(icon, icon);
    option.widget = tree;

    // The columns share the viewport less a vertical scroll bar, whether or not one shows.
    int width =
        2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    // Hidden columns add nothing; each other column takes the larger of its title and its widest
    // cell.
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        int need = PageLayout::titleWidth(*header, column);
        const bool indented = header->visualIndex(column) == 0;
        int rows = 0;
        // indexBelow walks only the rows that are shown, so collapsed branches are not measured,
        // and at most MeasuredRows rows are.
        for (QModelIndex row = model->index(0, 0, tree->rootIndex()); row.isValid() && rows < MeasuredRows;
             row = tree->indexBelow(row), ++rows) {
            const QModelIndex cell = row.siblingAtColumn(column);
            int cellWidth = tree->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
            // Only the column shown first carries the indentation: one step for a decorated root
            // plus one per ancestor below the root. With a decorated root and an indentation of
            // 20, a grandchild of a top-level item adds 3 × 20 = 60.
            if (indented) {
                int depth = tree->rootIsDecorated() ? 1 : 0;
                for (QModelIndex up = cell.parent(); up.isValid() && up != tree->rootIndex();
                     up = up.parent())
                    ++depth;
                cellWidth += depth * tree->indentation();
            }
            need = std::max(need, cellWidth);
        }
        width += need;
    }
    return width;
}

int ReportColumns::availableWidth() const
{
    // Moved into a scroll area, the columns have its width less a vertical scroll bar, shown or not, so
    // that a scroll bar coming or going never changes the arrangement.
    QWidget* viewport = holder ? holder->parentWidget() : nullptr;
    // Only a holder sitting in a scroll area's viewport, and not the page itself, uses the area's
    // width.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
        area && holder != page) {
        return area->width() - 2 * area->frameWidth() -
               area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    }
    return page->width();
}

void ReportColumns::arrange()
{
    rearrange.running();
    rearrange.follow(tree->model());
    // When the layout has moved to another widget the filter moves with it; the page's own filter
    // is never removed here.
    if (QWidget* owner = columns->parentWidget(); owner != holder) {
        if (holder && holder != page)
            holder->removeEventFilter(this);
        holder = owner;
        if (holder && holder != page)
            holder->installEventFilter(this);
    }

    // The tree keeps room for its items whole, beside the left column or below it.
    const int least = treeWidth();
    // Set only when it differs, so a pass that measures the same width leaves the tree's geometry
    // alone.
    if (tree->minimumWidth() != least)
        tree->setMinimumWidth(least);

    const QMargins margins = columns->contentsMargins();
    int need = margins.left() + margins.right();
    int shown = 0;
    for (int index = 0; index < columns->count(); ++index) {
        QLayoutItem* item = columns->itemAt(index);
        // Hidden items add neither width nor spacing.
        if (item->isEmpty())
            continue;
        need += item->minimumSize().width();
        ++shown;
    }
    need += std::max(0, shown - 1) * std::max(0, columns->spacing());
    // Margins of 10 and 10, two shown columns needing 300 and 400 and a spacing of 6 need 726; a
    // width of 726 keeps them side by side, 725 stacks them.
    const QBoxLayout::Direction direction =
        availableWidth() >= need ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (columns->direction() != direction)
        columns->setDirection(direction);
}
