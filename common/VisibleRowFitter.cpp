#include "common/VisibleRowFitter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <climits>

VisibleRowFitter::VisibleRowFitter(QTableView* view)
    : QObject(view)
    , view(view)
    , viewport(view->viewport())
    , refit(
          this, [this] { fit(); },
          QueuedPass::Reset | QueuedPass::Layout | QueuedPass::Rows | QueuedPass::Data)
{
    // Scrolling brings new rows into view before the next paint, so they are fitted at once.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &VisibleRowFitter::fit);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { refit.schedule(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { refit.schedule(); });
    viewport->installEventFilter(this);
    refit.follow(view->model());
}

bool VisibleRowFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && viewport && watched == viewport)
        refit.schedule();
    return QObject::eventFilter(watched, event);
}

void VisibleRowFitter::fit()
{
    refit.running();
    refit.follow(view->model());
    QHeaderView* rows = view->verticalHeader();
    const int count = rows->count();
    if (count == 0)
        return;

    int visual = std::max(0, rows->visualIndexAt(0));
    int y = rows->sectionViewportPosition(rows->logicalIndex(visual));
    const int bottom = view->viewport()->height();
    int smallest = INT_MAX;
    for (; visual < count && y < bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row))
            continue;
        view->resizeRowToContents(row);
        const int height = rows->sectionSize(row);
        smallest = std::min(smallest, height);
        y += height;
    }

    // Rows not yet shown take the height of a one-line row, so that fitting them changes nothing
    // unless their text wraps.
    if (!calibrated && smallest != INT_MAX) {
        calibrated = true;
        if (smallest != rows->defaultSectionSize()) {
            rows->setDefaultSectionSize(smallest);
            // The view's height rules count in the row height, which no event of the view announces.
            QCoreApplication::postEvent(view, new QEvent(QEvent::LayoutRequest));
            fit();
        }
    }
}
