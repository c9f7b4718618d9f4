#include "Frontend/users/PageFit.h"

#include "common/PageLayout.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <memory>

SideBySide::SideBySide(QBoxLayout* row, QWidget* page)
    : QObject(page)
    , row(row)
    , page(page)
{
    for (int index = 0; index < row->count(); ++index)
        ownStretch.append(row->stretch(index));
    page->installEventFilter(this);
    arrange();
}

int SideBySide::sideBySideWidth() const
{
    int spacing = row->spacing();
    if (spacing < 0)
        spacing = page->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, page);
    int width = PageLayout::itemsSideBySide(*row, std::max(0, spacing));
    for (QLayout* layout = row; layout; layout = qobject_cast<QLayout*>(layout->parent())) {
        const QMargins margins = layout->contentsMargins();
        width += margins.left() + margins.right();
    }
    return width;
}

bool SideBySide::eventFilter(QObject* watched, QEvent* event)
{
    // A field that grows for its text asks for a new layout; the page's width comes with its resize.
    if ((watched == page && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ||
        (watched == holder && event->type() == QEvent::LayoutRequest))
        arrange();
    return QObject::eventFilter(watched, event);
}

void SideBySide::arrange()
{
    QWidget* now = row->parentWidget();
    if (now != holder) {
        if (holder && holder != page)
            holder->removeEventFilter(this);
        holder = now;
        if (holder)
            holder->installEventFilter(this);
    }
    // Room for a vertical scroll bar is kept whether or not one shows, so that one coming or going
    // never turns the row.
    const int room = page->width() - page->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page);
    const QBoxLayout::Direction wanted =
        sideBySideWidth() <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row->direction() != wanted)
        row->setDirection(wanted);
    // One under the other, the items keep together at the top and the last one takes what height is
    // left, rather than gaps opening between them.
    int last = -1;
    for (int index = 0; index < row->count(); ++index) {
        if (!row->itemAt(index)->isEmpty())
            last = index;
    }
    for (int index = 0; index < row->count() && index < ownStretch.size(); ++index) {
        const int stretch =
            wanted == QBoxLayout::LeftToRight ? ownStretch.at(index) : (index == last ? 1 : 0);
        if (row->stretch(index) != stretch)
            row->setStretch(index, stretch);
    }
}

void keepColumnTitlesInView(QTreeView* view)
{
    QHeaderView* header = view->header();
    auto fit = [view, header] {
        if (!header->model())
            return;
        int width = 0;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (!header->isSectionHidden(logical))
                width += PageLayout::titleWidth(*header, logical);
        }
        width +=
            2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        if (view->minimumWidth() != width)
            view->setMinimumWidth(width);
    };
    // The header's font and style sheet arrive with its polish, after the page is built.
    QObject::connect(header, &QHeaderView::geometriesChanged, view, fit);
    QObject::connect(header, &QHeaderView::sectionCountChanged, view, fit);
    fit();
}

void keepColumnInView(QTableView* view, const QString& title)
{
    QHeaderView* header = view->horizontalHeader();
    // The visual place the column was moved from, while it stands second.
    auto movedFrom = std::make_shared<int>(-1);
    auto pending = std::make_shared<bool>(false);
    // The rows in view were fitted to the columns in view, of which a moved column may not have been.
    auto fitRowsInView = [view] {
        const int rows = view->model()->rowCount(view->rootIndex());
        for (int row = std::max(0, view->rowAt(0)); row < rows; ++row) {
            if (view->rowViewportPosition(row) > view->viewport()->height())
                break;
            view->resizeRowToContents(row);
        }
    };
    auto fit = [view, header, title, movedFrom, fitRowsInView] {
        const QAbstractItemModel* model = header->model();
        if (!model)
            return;
        int column = -1;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (model->headerData(logical, Qt::Horizontal).toString() == title)
                column = logical;
        }
        if (column < 0 || header->isSectionHidden(column))
            return;
        int first = -1;
        for (int visual = 0; visual < header->count() && first < 0; ++visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                first = visual;
        }
        const int second = first + 1;
        // A reset model brings the columns back in their own order.
        if (*movedFrom >= 0 && header->visualIndex(column) != second)
            *movedFrom = -1;

        // The width the columns share, as their fitting counts it: a vertical scroll bar's room kept.
        // Only the order changes here, never a width, so that this never undoes the fitting.
        const int room = PageLayout::widthBesideScrollBar(*view);
        const bool fits = header->length() <= room;
        if (fits && *movedFrom >= 0) {
            header->moveSection(second, *movedFrom);
            *movedFrom = -1;
            fitRowsInView();
        } else if (!fits && *movedFrom < 0 && header->visualIndex(column) > second) {
            *movedFrom = header->visualIndex(column);
            header->moveSection(*movedFrom, second);
            fitRowsInView();
        }
    };
    // After the columns have been fitted (the fitting sizes every column in turn) or the view resized.
    auto schedule = [view, fit, pending] {
        if (*pending)
            return;
        *pending = true;
        QMetaObject::invokeMethod(
            view,
            [fit, pending] {
                *pending = false;
                fit();
            },
            Qt::QueuedConnection);
    };
    QObject::connect(header, &QHeaderView::sectionResized, view, schedule);
    QObject::connect(header, &QHeaderView::geometriesChanged, view, schedule);
}
