#include "common/VisibleRowFitter.h"

#include <QAbstractItemModel>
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
{
    // Scrolling brings new rows into view before the next paint, so they are fitted at once.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &VisibleRowFitter::fit);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, &VisibleRowFitter::schedule);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VisibleRowFitter::schedule);
    viewport->installEventFilter(this);
    watchModel();
}

void VisibleRowFitter::watchModel()
{
    QAbstractItemModel* model = view->model();
    if (model == watchedModel)
        return;
    if (watchedModel)
        disconnect(watchedModel, nullptr, this, nullptr);
    watchedModel = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &VisibleRowFitter::schedule);
    connect(model, &QAbstractItemModel::layoutChanged, this, &VisibleRowFitter::schedule);
    connect(model, &QAbstractItemModel::rowsInserted, this, &VisibleRowFitter::schedule);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &VisibleRowFitter::schedule);
    connect(model, &QAbstractItemModel::dataChanged, this, &VisibleRowFitter::schedule);
}

bool VisibleRowFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && viewport && watched == viewport)
        schedule();
    return QObject::eventFilter(watched, event);
}

void VisibleRowFitter::schedule()
{
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(this, &VisibleRowFitter::fit, Qt::QueuedConnection);
}

void VisibleRowFitter::fit()
{
    pending = false;
    watchModel();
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
            fit();
        }
    }
}
