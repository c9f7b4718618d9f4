#pragma once

#include <QList>
#include <QModelIndexList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QPushButton;
class QStandardItemModel;
class QTableView;
class QTreeWidgetItem;
class QWidget;

// The named child of parent; a missing one stops the run, since no check after it could mean anything.
template <typename T> T* child(QObject* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QPushButton* button(QObject* window, const char* name);

// Requests of the page's workers still waiting for an answer.
int requestsOut(QObject* page);

// The texts of the toasts open now, oldest first.
QStringList toastTexts();

// Toasts stay open until releaseToasts(), so that a slow run never loses one that a test reads.
void holdToasts();
// Closes every open toast and gives new toasts their usual life again.
void releaseToasts();
// Leaves every open toast to the event loop to delete; true once none is open.
bool toastsDismissed();

// The item of the page's entity tree (twSiteEntityMapping) for an OrganisationID; null when none is.
QTreeWidgetItem* treeItem(QObject* page, const QString& id);
inline QTreeWidgetItem* treeItem(QObject* page, int id)
{
    return treeItem(page, QString::number(id));
}

// The rows that the view's delegate paints with a red tint.
QList<int> redRows(QTableView* view);

// Scrolls a page's scroll area from top to bottom, as a user reading every panel would: a panel builds
// its form when it comes into view.
void scrollThrough(QWidget* page);

// What a form shows, one line per named widget below it (in the order of their paths): whether it is shown
// and enabled, and its text, value, checked state, items, page or, for a view, every cell of its model and
// which columns it hides. Two forms with equal lines show the same to the user.
QStringList formShows(const QWidget* form);

// A list window's model of (id, name) rows, as a review page is handed it.
std::unique_ptr<QStandardItemModel> listModel(const QList<std::pair<QString, QString>>& rows);
// Column 0 of the given rows, in the given order: a selection as the list window passes it on.
QModelIndexList rowsOf(const QStandardItemModel& model, QList<int> rows);
