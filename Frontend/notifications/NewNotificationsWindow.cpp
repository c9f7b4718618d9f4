/*
 * Creates a new notification band for each notification type whose tab is ticked. One shared form
 * holds the title, message and trigger zones, and each tab has its own severity tree. The three
 * tabs follow the three type slots of the types list; tabOpen decides whether a tab may take
 * severities and be sent, and a tab whose band was created stays closed. NotificationEditors
 * handles the trigger zones, the site, device and user lists and the severity inputs, and it hands
 * its Add Severity click to AddSeverity here, which writes into every open tab. SubmitNotification
 * checks the form and queues one tree and type id per ticked tab; each reply starts the next
 * create, and ActionComplete is emitted once every counted create has succeeded.
 */
#include "Frontend/notifications/NewNotificationsWindow.h"

#include "Frontend/notifications/NotificationEditors.h"
#include "Frontend/notifications/NotificationLayout.h"
#include "api/HttpWorker.h"
#include "api/objects/notifications/AlterNotificationsObject.h"
#include "api/workers/notifications/AlterNotificationWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"
#include "ui_NewNotificationsWindow.h"

#include <QStandardItemModel>

namespace {

// Matches the row-kind text that the editors write into column 3 of the severity trees.
const QString SeverityKind = QStringLiteral("Severity");

} // namespace

NewNotificationsWindow::NewNotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NewNotificationsWindow>())
    , userEmail(std::move(userEmail))
{
    ui->setupUi(this);
    NotificationLayout::sideBySideWhereRoom(ui->horizontalLayout);
    // Index k of enabledBoxes, severityTrees and notificationTypes.entries all stand for the same
    // tab.
    enabledBoxes = {ui->chbTab1Notifications, ui->chbTab2Notifications, ui->chbTab3Notifications};
    severityTrees = {ui->twTab1NotificationSeverities, ui->twTab2NotificationSeverities,
                     ui->twTab3NotificationSeverities};

    editors = new NotificationEditors(this, jwt, this);
    // Each tree is registered with its buttons in the order remove, up, down, modify, and the
    // registration index is what routes a button to its own tree.
    editors->addSeverityTree({ui->twTab1NotificationSeverities, ui->btnTab1NotificationRemoveSeverity,
                              ui->btnTab1NotificationUP, ui->btnTab1NotificationDown,
                              ui->btnTab1NotificationModifySeverity});
    editors->addSeverityTree({ui->twTab2NotificationSeverities, ui->btnTab2NotificationRemoveSeverity,
                              ui->btnTab2NotificationUp, ui->btnTab2NotificationDown,
                              ui->btnTab2NotificationModifySeverity});
    editors->addSeverityTree({ui->twTab3NotificationSeverities, ui->btnTab3NotificationRemoveSeverity,
                              ui->btnTab3NotificationUp, ui->btnTab3NotificationDown,
                              ui->btnTab3NotificationModifySeverity});
    // Sends the editors' Add Severity click here, so one click can fill every open tab.
    editors->setSeverityAdder([this] { AddSeverity(); });

    sitesWorker = new GetOrganisationsWorker(this, jwt);
    typesWorker = new GetNotificationTypesWorker(this);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &NewNotificationsWindow::TypesReady);
    connect(typesWorker, &ManagementAPIWorker::WorkerError, this, &NewNotificationsWindow::showWorkerError);
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &NewNotificationsWindow::SitesReady);
    connect(sitesWorker, &ManagementAPIWorker::WorkerError, this, &NewNotificationsWindow::showWorkerError);
    connect(editors, &NotificationEditors::WorkerError, this, &NewNotificationsWindow::showWorkerError);
    connect(ui->cbNotificationSite, &QComboBox::activated, this,
            &NewNotificationsWindow::cbNotificationSiteActivated);

    ui->cbNotificationSite->setInsertPolicy(QComboBox::NoInsert);
    ui->cbNotificationDevice->setEnabled(false);
    ui->tabNotificationsSeverities->setCurrentIndex(0);
    // Until the types arrive no tab names a type, and nothing may go out with type 0.
    for (int tab = 0; tab < 3; ++tab) {
        enabledBoxes[tab]->setEnabled(false);
        severityTrees[tab]->setEnabled(false);
    }

    // Nothing here waits on both lists; each reply enables its own part of the page.
    typesWorker->SendRequest();
    sitesWorker->SendRequest();
}

NewNotificationsWindow::~NewNotificationsWindow() = default;

bool NewNotificationsWindow::tabOpen(int tab) const
{
    // The order of the tests keeps the read of entries[tab] behind typesArrived and the range
    // check.
    return typesArrived && tab >= 0 && tab < 3 && !notificationTypes.entries[tab].id.isEmpty() &&
           !created[tab];
}

int NewNotificationsWindow::tabOf(const QTreeWidget* tree) const
{
    // Returns -1 for a tree that is none of the three.
    for (int tab = 0; tab < 3; ++tab) {
        if (severityTrees[tab] == tree)
            return tab;
    }
    return -1;
}

void NewNotificationsWindow::enableOpenTrees()
{
    // This also disables trees whose tab is created or has no type, which matters after
    // InsertSeverity has enabled the tree it wrote into.
    for (int tab = 0; tab < 3; ++tab)
        severityTrees[tab]->setEnabled(tabOpen(tab));
}

void NewNotificationsWindow::closeTab(int tab)
{
    // Marking the tab as created makes tabOpen false, which keeps later severity adds and submits
    // away from it.
    created[tab] = true;
    enabledBoxes[tab]->setChecked(false);
    enabledBoxes[tab]->setEnabled(false);
    severityTrees[tab]->setEnabled(false);
    // Rows follow the tab index, and each row lists the buttons in the order they were registered.
    const std::array<std::array<QPushButton*, 4>, 3> buttons{{
        {ui->btnTab1NotificationRemoveSeverity, ui->btnTab1NotificationUP, ui->btnTab1NotificationDown,
         ui->btnTab1NotificationModifySeverity},
        {ui->btnTab2NotificationRemoveSeverity, ui->btnTab2NotificationUp, ui->btnTab2NotificationDown,
         ui->btnTab2NotificationModifySeverity},
        {ui->btnTab3NotificationRemoveSeverity, ui->btnTab3NotificationUp, ui->btnTab3NotificationDown,
         ui->btnTab3NotificationModifySeverity},
    }};
    for (QPushButton* button : buttons[tab])
        button->setEnabled(false);
}

void NewNotificationsWindow::TypesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    notificationTypes = NotificationTypeSlots::fromTable(data);
    // Set after the slots are filled, so tabOpen reads them only once they hold this list.
    typesArrived = true;
    for (int tab = 0; tab < 3; ++tab) {
        // A list of fewer than three types leaves the remaining tabs closed.
        if (!notificationTypes.entries[tab].id.isEmpty())
            ui->tabNotificationsSeverities->setTabText(tab, notificationTypes.entries[tab].name);
        enabledBoxes[tab]->setEnabled(tabOpen(tab));
    }
    // While a severity is being modified, all trees stay disabled; AddSeverity enables them again
    // once the update is done.
    if (!editors->modifying())
        enableOpenTrees();
}

void NewNotificationsWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The same model backs the device-site box, which is why the activated row can be copied
    // across below.
    siteModel = editors->showSites(data, ui->cbNotificationSite);
}

void NewNotificationsWindow::cbNotificationSiteActivated(int row)
{
    QComboBox* box = ui->cbNotificationSite;
    // A typed site that names no row of the list is no choice.
    if (!siteModel || row < 0 || row >= siteModel->rowCount() || box->currentIndex() != row ||
        box->currentText() != box->itemText(row))
        return;
    // Column 0 holds the site id as text, and column 1 is what the box shows.
    editors->loadUsers(siteModel->index(row, 0).data().toString().toInt());
    ui->cbNotificationDeviceSite->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, so the editors' handler is called directly to load
    // the site's devices.
    editors->cbNotificationDeviceSiteActivated(row);
}

void NewNotificationsWindow::AddSeverity()
{
    SeverityInsertOptions options;
    // Repeated users are reported, and the name, count and user selection are kept so that the
    // same inputs reach each tab; they are cleared once below.
    options.reportRepeatedUsers = true;
    options.keepInputs = true;
    const auto insertInto = [&](int tab) {
        // A refusal in one tab starts with that tab's type id, and the other tabs are still
        // offered the severity.
        options.refusalPrefix = notificationTypes.entries[tab].id + QStringLiteral(": ");
        editors->InsertSeverity(severityTrees[tab], options);
    };
    if (editors->modifying()) {
        // An update goes back into the tree that holds the severity.
        const int tab = editors->selectedSeverity() ? tabOf(editors->selectedSeverity()->treeWidget()) : -1;
        if (tab < 0)
            return;
        // A created tab is not ticked again, but the update is still written into its tree.
        if (tabOpen(tab))
            enabledBoxes[tab]->setChecked(true);
        insertInto(tab);
    } else {
        // A new severity goes into each open tab; created tabs and tabs with no type are skipped.
        for (int tab = 0; tab < 3; ++tab) {
            if (!tabOpen(tab))
                continue;
            enabledBoxes[tab]->setChecked(true);
            insertInto(tab);
        }
    }
    editors->clearSeverityInputs();
    // InsertSeverity enables every tree it writes into, and this puts the closed tabs back to
    // disabled.
    enableOpenTrees();
}

bool NewNotificationsWindow::CheckSeverityUsers(QTreeWidget* tree, QString typeName)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Any severity row without user rows refuses the whole submit.
        if ((*it)->text(3) == SeverityKind && (*it)->childCount() == 0) {
            Dialogs::information(
                QStringLiteral("Please add users to all severities for notification type: ") + typeName);
            return false;
        }
    }
    // Levels are numbered only once the tree has passed the check, before its record is read.
    NotificationEditors::numberLevels(tree);
    return true;
}

void NewNotificationsWindow::SubmitNotification()
{
    // One save at a time: the next submit waits until the running sequence has ended.
    if (createWorker)
        return;
    // The counters are reset before the checks, so an earlier refused submit cannot leave a
    // partial count.
    submittedCount = 0;
    succeededCount = 0;
    if (ui->edtNotificationMessage->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please fill in a Notification Message"));
        return;
    }
    if (ui->edtNotificationTitle->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please fill in a Notification Title"));
        return;
    }
    QList<int> ticked;
    // Only open tabs count, so a tab whose band was already created is never sent again.
    for (int tab = 0; tab < 3; ++tab) {
        if (tabOpen(tab) && enabledBoxes[tab]->isChecked())
            ticked.append(tab);
    }
    if (ticked.isEmpty()) {
        Dialogs::information(QStringLiteral("Please enable a notification type."));
        return;
    }
    if (ui->twNotificationTriggers->topLevelItemCount() == 0) {
        Dialogs::information(QStringLiteral("Please add notification trigger zones."));
        return;
    }
    for (int tab : ticked) {
        if (severityTrees[tab]->topLevelItemCount() == 0) {
            Dialogs::information(QStringLiteral(" Please add severities to ") +
                                 notificationTypes.entries[tab].name + QStringLiteral(" notification type."));
            return;
        }
    }
    for (int tab : ticked) {
        // Once every ticked tab has passed its check, submittedCount equals the number of ticked
        // tabs; AlterFinished compares the successes against it.
        ++submittedCount;
        if (!CheckSeverityUsers(severityTrees[tab], notificationTypes.entries[tab].name))
            return;
    }
    pendingTypes.clear();
    for (int tab : ticked)
        pendingTypes.enqueue({severityTrees[tab], notificationTypes.entries[tab].id});
    SendNextNotification();
}

void NewNotificationsWindow::SendNextNotification()
{
    // An empty queue ends the sequence; the last reply has already cleared createWorker.
    if (pendingTypes.isEmpty())
        return;
    const QPair<QTreeWidget*, QString> next = pendingTypes.dequeue();
    SendNotificationForType(next.first, next.second);
}

void NewNotificationsWindow::SendNotificationForType(QTreeWidget* tree, QString typeID)
{
    const int tab = tabOf(tree);
    // The record is read from the shared form together with this tab's severity tree and type id.
    const stNOTIF_OBJECT record = readBandForm(*ui, tree, typeID);

    AlterNotificationsObject request(this, false);
    request.setUserEmail(userEmail);
    request.setNotification(record);
    request.setReason(QStringLiteral("New Notification"));

    // Each create gets a new worker, deleted after its reply; the QPointer in createWorker becomes
    // null when that happens.
    auto* worker = new AlterNotificationWorker(this, false);
    createWorker = worker;
    connect(worker, &AlterNotificationWorker::NotificationAltered, this,
            [this, worker, tab](bool status, QString message) {
                // A reply from a worker that is no longer current, such as one that arrives after
                // a transport error ended the sequence, shows its outcome but neither counts nor
                // sends the next type.
                const bool current = worker == createWorker;
                if (current)
                    createWorker = nullptr;
                AlterFinished(tab, status, message, current);
                if (current)
                    SendNextNotification();
            });
    connect(worker, &ManagementAPIWorker::WorkerError, this, [this, worker](QString error) {
        // The sequence stops here; the next submit sends what is still ticked.
        if (worker == createWorker) {
            createWorker = nullptr;
            pendingTypes.clear();
        }
        showWorkerError(error);
    });
    // Runs after the worker has read the reply: a result code it does not know reports nothing, and
    // the sequence stops there as after a transport failure.
    connect(worker->transport(), &HttpWorker::HttpReply, this, [this, worker] {
        // When NotificationAltered has already fired, createWorker names the next type's worker by
        // now, so this check leaves that create running.
        if (worker == createWorker) {
            createWorker = nullptr;
            pendingTypes.clear();
        }
        // deleteLater waits for the event loop because this handler runs inside a signal of the
        // worker's transport.
        worker->deleteLater();
    });
    worker->SetRequestData(request.toJson());
    currentTypeName = notificationTypes.entries[tab].name;
    worker->SendRequest();
}

// A reply that comes after its request timed out still shows its outcome and closes a created tab,
// but counts in no later submit.
void NewNotificationsWindow::AlterFinished(int tab, bool Status, QString message, bool counts)
{
    // The type name is read from the slot when the reply arrives.
    const QString typeName = notificationTypes.entries[tab].name;
    if (!Status) {
        Dialogs::critical(typeName + QStringLiteral(": ") + message);
        return;
    }
    Outcomes::showSuccess(typeName + QStringLiteral(": ") + message);
    // Only a success closes the tab, so a failed type stays open for the next submit.
    closeTab(tab);
    // For example, with two ticked tabs the second counted success makes succeededCount 2, equal
    // to submittedCount, and the page reports completion.
    if (counts && ++succeededCount == submittedCount)
        emit ActionComplete();
}

void NewNotificationsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
