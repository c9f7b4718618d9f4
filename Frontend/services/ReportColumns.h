#pragma once

#include "common/QueuedPass.h"

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QTreeView;
class QWidget;

// The report page's two columns of groups stand side by side while the page is wide enough for both,
// the summary tree with every item whole; on a narrower page the right column goes below the left, so
// that the page scrolls down rather than sideways and the tree has the page's width.
class ReportColumns : public QObject
{
    Q_OBJECT
public:
    // columns lays out the two column layouts; the tree is in the right one.
    ReportColumns(QWidget* page, QBoxLayout* columns, QTreeView* tree);

    bool sideBySide() const;
    // The width the tree takes for its shown items and titles whole, as the page fits its columns.
    int treeWidth() const;
    // Arranges the columns for the page's width now.
    void arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The width the page gives its columns: its own, less a vertical scroll bar's, which it may show.
    int availableWidth() const;

    QWidget* page;
    QBoxLayout* columns;
    QTreeView* tree;
    // The widget the columns' layout belongs to: the page, or the inner widget of a scroll area the page
    // has moved it into.
    QPointer<QWidget> holder;
    QueuedPass rearrange;
};
