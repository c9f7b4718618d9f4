#pragma once

#include "common/QueuedPass.h"

#include <QObject>
#include <QPointer>

class QTableView;
class QWidget;

// Sizes the rows of a table to their contents as they come into view. A list of a hundred thousand
// rows then costs the rows on screen, not every row of the list, while wrapped texts still get the
// height they need. Rows never shown keep the height of one line.
class VisibleRowFitter : public QObject
{
    Q_OBJECT
public:
    explicit VisibleRowFitter(QTableView* view);

    // Fits the rows now in view.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view;
    // Kept from construction: while the view is being destroyed its viewport still sends events, and
    // the view can no longer be asked for it.
    QPointer<QWidget> viewport;
    QueuedPass refit;
    bool calibrated = false;
};
