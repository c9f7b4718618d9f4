/*
 * Keeps two tables for the band's notification triggers. The first lists every notification band,
 * fetched by the notifications worker and shown through a ModelFilter for search and site
 * filtering. The second holds the linked bands the user adds from the first. A fetched list
 * replaces the filter's source model, and a fetched band's triggers replace the linked model
 * outright, each deleting the old model only after its view or filter has let go of it. Each table
 * has a VisibleRowFitter that is refitted after loads and filter changes. notificationTriggers
 * reads the linked table's first column back as the band IDs to send.
 */
#include "Frontend/controlbands/ControlNotificationsEditor.h"

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "api/HttpWorker.h"
#include "api/workers/notifications/GetNotificationsWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"
#include "common/VisibleRowFitter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

ControlNotificationsEditor::ControlNotificationsEditor(const Widgets& widgets, const QString& jwt,
                                                       QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , notificationsWorker(new GetNotificationsWorker(this, jwt))
    , notificationsModel(new QStandardItemModel(this))
    , linkedNotificationsModel(new QStandardItemModel(this))
{
    connect(notificationsWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &ControlNotificationsEditor::NotificationsReady);
    connect(notificationsWorker, &ManagementAPIWorker::WorkerError, this,
            &ControlNotificationsEditor::WorkerError);

    ui.linked->setModel(linkedNotificationsModel);
    ui.linked->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The all table shows the filter, never the raw model; later loads swap only the filter's
    // source.
    notificationsFilter.setSourceModel(notificationsModel);
    ui.all->setModel(&notificationsFilter);
    notificationRows = new VisibleRowFitter(ui.all);
    linkedRows = new VisibleRowFitter(ui.linked);
}

ControlNotificationsEditor::~ControlNotificationsEditor() = default;

void ControlNotificationsEditor::requestNotifications()
{
    notificationsWorker->transport()->dropPending();
    notificationsWorker->SendRequest();
}

void ControlNotificationsEditor::setSites(QStandardItemModel* sites)
{
    ui.siteFilter->setModel(sites);
    ui.siteFilter->setModelColumn(1);
    // The combo shows column 1 of the site model as its text.
    showNoChoice(ui.siteFilter);
}

void ControlNotificationsEditor::showLinked(const QList<stCTRL_NOTIF_TRIGGER>& triggers)
{
    // The new model is parented to this and set on the view before the old one is deleted, so the
    // view never points at a deleted model.
    QStandardItemModel* linked = notificationTriggersToModel(triggers);
    linked->setParent(this);
    ui.linked->setModel(linked);
    // The row fitter lets go of the old model before it goes.
    linkedRows->fit();
    delete linkedNotificationsModel;
    linkedNotificationsModel = linked;
    PageLayout::hideAndStretch(ui.linked->horizontalHeader(), {0});
}

int ControlNotificationsEditor::linkedCount() const
{
    return linkedNotificationsModel->rowCount();
}

QList<stCTRL_NOTIF_TRIGGER> ControlNotificationsEditor::notificationTriggers() const
{
    QList<stCTRL_NOTIF_TRIGGER> triggers;
    for (int row = 0; row < linkedNotificationsModel->rowCount(); ++row) {
        stCTRL_NOTIF_TRIGGER trigger;
        // IDs are read from column 0 as text and converted; a cell that is not a number gives 0.
        trigger.NotificationBandID = linkedNotificationsModel->index(row, 0).data().toString().toInt();
        triggers.append(trigger);
    }
    return triggers;
}

void ControlNotificationsEditor::fitNotificationRows()
{
    notificationRows->fit();
    linkedRows->fit();
}

void ControlNotificationsEditor::NotificationsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // A failed list keeps the current table and shows the failure. A good one swaps in a new
    // source model and resets the filter with an empty pattern, so a previous search no longer
    // applies.
    QStandardItemModel* fresh = tableToModel(data);
    fresh->setParent(this);
    notificationsFilter.setSourceModel(fresh);
    delete notificationsModel;
    notificationsModel = fresh;
    notificationsFilter.setFilter(QString(), -1);
    QTableView* table = ui.all;
    table->setModel(&notificationsFilter);
    PageLayout::hideAndStretch(table->horizontalHeader(), {0, 2, 6, 8});
    notificationRows->fit();
}

void ControlNotificationsEditor::edtControlNotifSearchReturnPressed()
{
    notificationsFilter.setFilter(ui.search->text(), -1);
    fitNotificationRows();
}

void ControlNotificationsEditor::btnControlNotifSearchClearClicked()
{
    notificationsFilter.setFilter(QString(), -1);
    ui.search->clear();
    fitNotificationRows();
}

void ControlNotificationsEditor::cbControlNotifOrganisationFilterActivated(const QString& text)
{
    // The name is matched as it stands, anywhere in the Site column.
    notificationsFilter.setFilter(QRegularExpression::escape(text), 3);
    fitNotificationRows();
}

void ControlNotificationsEditor::btnControlNotifAddClicked()
{
    // These seven source columns are copied in this order, so linked column 0 is the band ID that
    // notificationTriggers reads and column 1 is the text named in the duplicate message.
    static const int copiedColumns[] = {0, 1, 3, 4, 5, 7, 9};
    const QModelIndexList selected = ui.all->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    for (const QModelIndex& index : selected) {
        // Headers are copied from the source model each time a row goes into an empty linked
        // table.
        if (linkedNotificationsModel->rowCount() == 0) {
            QStringList titles;
            for (int column : copiedColumns)
                titles.append(notificationsModel->headerData(column, Qt::Horizontal).toString());
            linkedNotificationsModel->setColumnCount(int(std::size(copiedColumns)));
            linkedNotificationsModel->setHorizontalHeaderLabels(titles);
        }
        // The first duplicate stops the whole add and keeps the selection. For example, selecting
        // A, B and C while B is already linked adds A, shows the message for B and skips C.
        const int id = index.siblingAtColumn(0).data().toString().toInt();
        for (int row = 0; row < linkedNotificationsModel->rowCount(); ++row) {
            if (linkedNotificationsModel->index(row, 0).data().toString().toInt() == id) {
                Dialogs::information(QStringLiteral("The ") +
                                     linkedNotificationsModel->index(row, 1).data().toString() +
                                     QStringLiteral(" notification is allready added."));
                return;
            }
        }
        QList<QStandardItem*> items;
        for (int column : copiedColumns)
            items.append(new QStandardItem(index.siblingAtColumn(column).data().toString()));
        linkedNotificationsModel->appendRow(items);
        PageLayout::hideAndStretch(ui.linked->horizontalHeader(), {0});
    }
    ui.all->clearSelection();
}

void ControlNotificationsEditor::btnControlNotifRemoveClicked()
{
    QList<int> rows;
    for (const QModelIndex& index : ui.linked->selectionModel()->selectedRows(0))
        rows.append(index.row());
    // Rows go from the highest index down so each removal leaves the remaining indices valid. In
    // ascending order, removing rows 1 and 3 would delete what was row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows))
        linkedNotificationsModel->removeRow(row);
    ui.linked->clearSelection();
}
