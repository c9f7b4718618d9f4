#include "Frontend/notifications/NotificationLayout.h"

#include "common/PageLayout.h"
#include "common/QueuedPass.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {

// Cells measured at the most; the trees of these pages hold a few dozen.
constexpr int MostCells = 2000;

class SideBySide : public QObject
{
public:
    explicit SideBySide(QBoxLayout* row)
        : QObject(row)
        , row(row)
    {
        setObjectName(QStringLiteral("sideBySide"));
        // Fixed now, so that the width the items need side by side is the same whichever way they stand.
        row->setSpacing(row->spacing());
        for (int index = 0; index < row->count(); ++index)
            stretches.push_back(row->stretch(index));
        arrange();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::ParentChange:
            arrange();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }

    // The width the row's items need side by side, as the box lays them out: each at its least, the
    // spacing between those shown, and the row's margins.
    int sideBySideWidth() const
    {
        const QMargins margins = row->contentsMargins();
        return margins.left() + margins.right() + PageLayout::itemsSideBySide(*row, row->spacing());
    }

    void arrange()
    {
        QWidget* holder = row->parentWidget();
        if (!holder || arranging)
            return;
        arranging = true;
        // The widget that the width comes from: the scroll area the row lies in, or else its window.
        QWidget* contents = holder;
        QAbstractScrollArea* area = nullptr;
        for (QWidget* widget = holder; widget; widget = widget->parentWidget()) {
            contents = widget;
            QWidget* up = widget->parentWidget();
            auto* scroller = up ? qobject_cast<QAbstractScrollArea*>(up->parentWidget()) : nullptr;
            if (scroller && scroller->viewport() == up) {
                area = scroller;
                break;
            }
            if (widget->isWindow())
                break;
        }
        // Where the row's widget moves (into a scroll area, into a panel), the row is arranged anew.
        watch(holder);
        watch(area ? area->viewport() : contents);

        const QRect place = row->geometry();
        if (place.isValid()) {
            // What the margins of the row's parents take between it and the width.
            int margins = place.left() + holder->width() - 1 - place.right();
            for (QWidget* widget = holder; widget != contents && widget->parentWidget();
                 widget = widget->parentWidget())
                margins += widget->x() + widget->parentWidget()->width() - 1 - widget->geometry().right();
            const int width = area ? PageLayout::widthBesideScrollBar(*area) : contents->width();
            const QBoxLayout::Direction wanted =
                sideBySideWidth() + margins <= width ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
            if (row->direction() != wanted) {
                // The stretch shares out the width; one above the other, each item keeps the height it
                // asks for.
                for (int index = 0; index < int(stretches.size()) && index < row->count(); ++index)
                    row->setStretch(index, wanted == QBoxLayout::LeftToRight ? stretches[index] : 0);
                row->setDirection(wanted);
            }
        }
        arranging = false;
    }

    QBoxLayout* row;
    std::vector<int> stretches;
    bool arranging = false;
};

class ItemWidthKeeper : public QObject
{
public:
    explicit ItemWidthKeeper(QTreeView* tree)
        : QObject(tree)
        , tree(tree)
        , refit(
              this, [this] { keep(); },
              QueuedPass::Rows | QueuedPass::Columns | QueuedPass::Reset | QueuedPass::Layout |
                  QueuedPass::Headers | QueuedPass::ShownData)
    {
        setObjectName(QStringLiteral("itemWidthKeeper"));
        tree->installEventFilter(this);
        tree->header()->installEventFilter(this);
        refit.schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            refit.schedule();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Cell {
        QModelIndex index;
        int width;
    };

    // Every row below the parent, depth first, with its depth counted as the tree indents it.
    void collect(const QModelIndex& parent, int depth, std::vector<std::pair<QModelIndex, int>>& rows) const
    {
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(parent) && int(rows.size()) < MostCells; ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            rows.emplace_back(index, depth);
            if (model->hasChildren(index))
                collect(index, depth + 1, rows);
        }
    }

    void keep()
    {
        QAbstractItemModel* model = tree->model();
        refit.follow(model);
        QHeaderView* header = tree->header();
        if (!model || !header->model())
            return;
        std::vector<std::pair<QModelIndex, int>> rows;
        collect(tree->rootIndex(), tree->rootIsDecorated() ? 1 : 0, rows);

        const int columns = header->count();
        std::vector<int> title(columns, 0);
        std::vector<int> need(columns, 0);
        std::vector<std::vector<Cell>> cells(columns);
        int total = 0;
        int shown = 0;
        int widest = -1;
        for (int column = 0; column < columns; ++column) {
            if (header->isSectionHidden(column))
                continue;
            ++shown;
            if (!header->isHidden())
                title[column] = PageLayout::titleWidth(*header, column);
            need[column] = title[column];
            for (const auto& [row, depth] : rows) {
                const QModelIndex cell = row.siblingAtColumn(column);
                int width = tree->sizeHintForIndex(cell).width();
                if (column == tree->treePosition())
                    width += depth * tree->indentation();
                cells[column].push_back({cell, width});
                need[column] = std::max(need[column], width);
            }
            total += need[column];
            if (widest < 0 || need[column] > need[widest])
                widest = column;
        }

        // Room for a blank between the columns besides, so that one text does not run into the next.
        const int room =
            std::min(total + shown * tree->fontMetrics().averageCharWidth(), PageLayout::WidestField);
        // A cell of the widest column that is cut even at the widest the tree grows shows in its tooltip.
        const int allotted = widest < 0 ? 0 : std::max(title[widest], room - (total - need[widest]));
        // A cell's tooltip given before goes once the cell is whole or shows another text; one the page
        // changed since stays as it is.
        std::vector<std::pair<QPersistentModelIndex, QString>> given;
        if (widest >= 0 && total > room) {
            for (const Cell& cell : cells[widest]) {
                if (cell.width > allotted)
                    given.emplace_back(cell.index, cell.index.data(Qt::DisplayRole).toString());
            }
        }
        for (const auto& [index, tip] : tipped) {
            const bool kept =
                std::find(given.begin(), given.end(), std::make_pair(index, tip)) != given.end();
            if (!kept && index.isValid() && index.data(Qt::ToolTipRole).toString() == tip)
                model->setData(index, QVariant(), Qt::ToolTipRole);
        }
        for (const auto& [index, tip] : given) {
            if (index.data(Qt::ToolTipRole).toString() != tip)
                model->setData(index, tip, Qt::ToolTipRole);
        }
        tipped = std::move(given);

        int width = room + 2 * tree->frameWidth();
        if (tree->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            width += tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        if (tree->minimumWidth() != width)
            tree->setMinimumWidth(width);
    }

    QTreeView* tree;
    QueuedPass refit;
    std::vector<std::pair<QPersistentModelIndex, QString>> tipped;
};

} // namespace

namespace NotificationLayout {

void sideBySideWhereRoom(QBoxLayout* row)
{
    if (row && !row->findChild<SideBySide*>(QStringLiteral("sideBySide"), Qt::FindDirectChildrenOnly))
        new SideBySide(row);
}

void keepItemsWhole(QTreeView* tree)
{
    if (tree &&
        !tree->findChild<ItemWidthKeeper*>(QStringLiteral("itemWidthKeeper"), Qt::FindDirectChildrenOnly))
        new ItemWidthKeeper(tree);
}

} // namespace NotificationLayout
