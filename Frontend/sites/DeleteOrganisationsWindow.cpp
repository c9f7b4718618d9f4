/*
 * Shows one site or parent and everything its delete would take with it, and deletes it when the
 * list window's Action is pressed. LoadSite sends six per-site lookups and the full entity list
 * through workers that are made once and reused. Before each load, the requests still out on those
 * workers are dropped, so each Ready handler fills its own table, the details or the tree only for
 * the entity now shown. The detailsShown and treeShown flags are cleared by each load, set by the
 * details and tree replies, and gate ConfirmAction. Deletes go through their own worker with the
 * target remembered per worker, and DeleteFinished either closes the page or reloads the family's
 * top.
 */
#include "Frontend/sites/DeleteOrganisationsWindow.h"

#include "ui_DeleteOrganisationsWindow.h"

#include "Frontend/sites/EntityTree.h"
#include "Frontend/sites/SiteFields.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/GetDeviceDetailsInOrganisationObject.h"
#include "api/objects/notifications/GetOrganisationNotificationsObject.h"
#include "api/objects/services/GetServicesInOrganisationObject.h"
#include "api/objects/sites/DeleteOrganisationObject.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/objects/sites/GetOrganisationNotificationLogObject.h"
#include "api/objects/sites/NotificationSetupReportObject.h"
#include "api/objects/users/GetUsersDetailsInOrganisationObject.h"
#include "api/workers/devices/GetDevicesDetailsInOrganisationWorker.h"
#include "api/workers/notifications/GetOrganisationNotificationsWorker.h"
#include "api/workers/notifications/NotificationTables.h"
#include "api/workers/services/GetServicesInOrganisationWorker.h"
#include "api/workers/services/ServiceTables.h"
#include "api/workers/sites/DeleteOrganisationWorker.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "api/workers/sites/GetOrganisationNotificationLogWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"
#include "api/workers/sites/NotificationSetupReportWorker.h"
#include "api/workers/users/GetUsersDetailsInOrganisationWorker.h"
#include "api/workers/users/UserTables.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/HighlightedRowDelegate.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Marker cells must hold exactly this text, case included, for showList to highlight their row;
// any other text, such as "true", leaves the row plain.
const QString MarkedText = QStringLiteral("True");

// Sends one lookup of a site through its worker; the request object lives for this call only.
template <typename RequestObject, typename Worker> void sendForSite(Worker* worker, int organisationID)
{
    RequestObject request;
    request.setOrganisationID(organisationID);
    // The request data is set before SendRequest so that the lookup carries this organisationID.
    worker->SetRequestData(request.toJson());
    worker->SendRequest();
}

// The first item of exactly that text becomes current; a text that no item holds changes nothing.
void chooseItem(QComboBox* box, const QString& text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        box->setCurrentIndex(row);
}

} // namespace

template <typename Worker, typename Signal, typename Handler, typename... Args>
void DeleteOrganisationsWindow::freshWorker(Worker*& worker, Signal signal, Handler handler,
                                            const Args&... args)
{
    // The worker is reused rather than replaced, so the signal and error connections from its
    // first creation stay single and a handler never runs twice for one reply.
    if (worker) {
        // Replies still out belong to the entity shown before: they fill nothing.
        worker->transport()->dropPending();
        return;
    }
    // The page is passed first and any extra args, the jwt for the token workers, follow it.
    worker = new Worker(this, args...);
    connect(worker, signal, this, handler);
    connect(worker, &ManagementAPIWorker::WorkerError, this, &DeleteOrganisationsWindow::showWorkerError);
}

DeleteOrganisationsWindow::DeleteOrganisationsWindow(QWidget* parent, QString userEmail, int organisationID,
                                                     QString jwt, bool viewOnly)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SitesDeleteWindow>())
    , organisationID(organisationID)
    , userEmail(std::move(userEmail))
    , viewOnly(viewOnly)
    , jwt(std::move(jwt))
{
    // This runs before anything else, since every later step reaches its widgets through ui.
    ui->setupUi(this);

    // The workers come first so that LoadSite below has them; deleteWorker is still null here, so
    // prepareDeleteWorker makes the first delete worker.
    makeLookupWorkers();
    prepareDeleteWorker();
    // The setup report worker is made here only and LoadSite never resets it, so a report request
    // already out keeps its reply after another entity is chosen.
    freshWorker(setupReportWorker, &NotificationSetupReportWorker::NotificationSetupReport,
                &DeleteOrganisationsWindow::ReportRequestFinished);

    // Each table gets an empty model at once, so the views have a model before any reply; showList
    // later swaps in the filled model through the same pointer.
    const std::pair<QStandardItemModel**, QTableView*> lists[] = {
        {&usersModel, ui->tbSiteDeleteUsers},
        {&devicesModel, ui->tbSiteDeleteDevices},
        {&reportsModel, ui->tbSiteDeleteReports},
        {&notificationsModel, ui->tbSiteDeleteNotifications},
        {&notificationLogModel, ui->tbSiteDeleteNotificationsLog},
    };
    for (const auto& [model, view] : lists) {
        *model = new QStandardItemModel;
        Outcomes::replaceModel(view, *model);
    }

    // A click on a user row lists every site of that user, read from the row's Sites column even
    // though showList hides it.
    connect(ui->tbSiteDeleteUsers, &QTableView::clicked, this, &DeleteOrganisationsWindow::ShowUserSites);
    connect(ui->btnSiteNotificationReport, &QPushButton::clicked, this,
            &DeleteOrganisationsWindow::RequestNotificationSetupReport);
    connect(ui->twSiteEntityMapping, &QTreeWidget::itemClicked, this,
            &DeleteOrganisationsWindow::EntityClicked);
    connect(ui->btnSiteNotificationLogExport, &QPushButton::clicked, this,
            &DeleteOrganisationsWindow::ExportNotificationLog);

    LoadSite();

    // View mode shows the setup report box, hides the parent warning (showParentWarning never
    // shows it in this mode) and puts a blank tooltip on all five tables.
    if (viewOnly) {
        ui->gbNotificationSetupReport->show();
        ui->lblSiteInfo->hide();
        for (const auto& [model, view] : lists)
            view->setToolTip(QStringLiteral(" "));
    } else {
        ui->gbNotificationSetupReport->hide();
        ui->lblSiteInfo->show();
    }
}

DeleteOrganisationsWindow::~DeleteOrganisationsWindow() = default;

void DeleteOrganisationsWindow::makeLookupWorkers()
{
    freshWorker(detailWorker, &GetOrganisationDetailWorker::OrgainisationDetailsReady,
                &DeleteOrganisationsWindow::ShowSiteDetails);
    freshWorker(entitiesWorker, &GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady,
                &DeleteOrganisationsWindow::EntitiesReady, jwt);
    freshWorker(usersWorker, &GetUsersDetailsInOrganisationWorker::AllUsersReady,
                &DeleteOrganisationsWindow::UsersReady, jwt);
    freshWorker(devicesWorker, &GetDevicesDetailsInOrganisationWorker::AllDevicesInOrgReady,
                &DeleteOrganisationsWindow::DevicesReady);
    freshWorker(reportsWorker, &GetServicesInOrganisationWorker::AllServicesReady,
                &DeleteOrganisationsWindow::ReportsReady, jwt);
    freshWorker(notificationsWorker, &GetOrganisationNotificationsWorker::OrganisationNotificationsReady,
                &DeleteOrganisationsWindow::NotificationsReady);
    freshWorker(notificationLogWorker, &GetOrganisationNotificationLogWorker::OrganisationNotifLogReady,
                &DeleteOrganisationsWindow::NotificationLogReady);
}

void DeleteOrganisationsWindow::LoadSite()
{
    // The flags are cleared first so that ConfirmAction refuses until the new entity's details and
    // tree have both arrived; makeLookupWorkers then drops replies still out for the previous
    // entity, so those replies cannot set the flags again.
    detailsShown = false;
    treeShown = false;
    makeLookupWorkers();

    sendForSite<GetOrganisationDetailObject>(detailWorker, organisationID);
    sendForSite<GetUsersDetailsInOrganisationObject>(usersWorker, organisationID);
    sendForSite<GetDeviceDetailsInOrganisationObject>(devicesWorker, organisationID);
    sendForSite<GetServicesInOrganisationObject>(reportsWorker, organisationID);
    sendForSite<GetOrganisationNotificationsObject>(notificationsWorker, organisationID);
    sendForSite<GetOrganisationNotificationLogObject>(notificationLogWorker, organisationID);
    // The entity list takes no request data: it is the full list, and EntitiesReady cuts the
    // family of organisationID out of it.
    entitiesWorker->SendRequest();
}

void DeleteOrganisationsWindow::ShowSiteDetails(bool status, stORG_OBJECT record, QString message)
{
    // On failure detailsShown stays false, so a delete stays refused until a later load brings the
    // details.
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }

    // Every field is disabled, since the page only shows the site, in both modes.
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui->edtSiteName, ui->edtSiteContactNumber, ui->edtSiteEmail, ui->edtSiteWebsite,
             ui->cbSiteCountry, ui->cbSiteProvince, ui->cbSiteTimeZone, ui->edtSiteCity,
             ui->edtSiteStreetName, ui->edtSiteStreetNumber, ui->edtSiteBuildingNumber, ui->edtSitePostalCode,
             ui->edtSiteClientNumber, ui->edtSiteVatNumber, ui->dtSiteStartDate, ui->dtSiteEndDate,
             ui->cbSiteContractType})
        field->setEnabled(false);

    // siteName feeds the reason question and the success toast through DeleteTarget.
    siteName = record.Name;
    detailsShown = true;

    SiteFields::showRecord(*ui, record);
    // Province and time zone are chosen by exact text; a value missing from the box's list leaves
    // its current item as it was.
    chooseItem(ui->cbSiteProvince, record.Province);
    chooseItem(ui->cbSiteTimeZone, record.Timezone);
}

void DeleteOrganisationsWindow::EntitiesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    BuildEntityTree(data, QString::number(organisationID));
}

void DeleteOrganisationsWindow::BuildEntityTree(const TableData& table, const QString& id)
{
    EntityTree::show(ui->twSiteEntityMapping, table, id);
    // The item of id is looked for after the tree is built, and treeShown is set only when it is
    // found; an id missing from the list therefore keeps the delete refused.
    for (QTreeWidgetItemIterator it(ui->twSiteEntityMapping); *it; ++it) {
        if ((*it)->text(EntityTree::OrganisationID) == id) {
            showParentWarning(*it);
            treeShown = true;
            return;
        }
    }
}

void DeleteOrganisationsWindow::showParentWarning(const QTreeWidgetItem* item)
{
    // For example, a parent item with two children in delete mode gets the red warning, while a
    // site with none, or any item in view mode, hides it. ConfirmAction reads this label's
    // visibility as its has-children test.
    if (!item || item->childCount() == 0 || viewOnly) {
        ui->lblSiteInfo->hide();
        return;
    }
    // The name is HTML-escaped because the label shows this text as rich text, and a name holding
    // markup characters would otherwise change it.
    ui->lblSiteInfo->setText(QStringLiteral("<span style='color:red;'>") +
                             item->text(EntityTree::Name).toHtmlEscaped() +
                             QStringLiteral(" is the parent of other sites, delete the children sites before "
                                            "deleting the parent site</span>"));
    ui->lblSiteInfo->show();
}

void DeleteOrganisationsWindow::EntityClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Clicking moves the page to that entity: the warning follows the clicked item at once, and
    // the reload fetches every part again, a rebuilt tree included.
    organisationID = item->text(EntityTree::OrganisationID).toInt();
    showParentWarning(item);
    LoadSite();
}

void DeleteOrganisationsWindow::UsersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The user id, the site list and the HasMultipleOrganisations flag are hidden; in delete mode,
    // rows whose flag reads True are highlighted.
    const TableLayout& users = SiteUserDetailsTable::layout();
    const int several = users.column(u"HasMultipleOrganisations");
    showList(data, ui->tbSiteDeleteUsers, ui->gbUsers, usersModel,
             {users.column(u"UserID"), users.column(u"Sites"), several}, false, several);
}

void DeleteOrganisationsWindow::NotificationsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    const TableLayout& bands = OrganisationNotificationsTable::layout();
    // Bands flagged as matching another organisation are highlighted, and the band id and the flag
    // itself are hidden; unlike the users table, rows are fitted to their content.
    const int shared = bands.column(u"HasMatchingNotificationBandIDWithDifferentOrganisation");
    showList(data, ui->tbSiteDeleteNotifications, ui->gbNotifications, notificationsModel,
             {bands.column(u"NotificationBandID"), shared}, true, shared);
}

void DeleteOrganisationsWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showList(data, ui->tbSiteDeleteDevices, ui->gbDevices, devicesModel, {}, true, -1);
}

void DeleteOrganisationsWindow::ReportsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showList(data, ui->tbSiteDeleteReports, ui->gbReport, reportsModel,
             {SiteServicesTable::layout().column(u"ServiceGroupID")}, true, -1);
}

void DeleteOrganisationsWindow::NotificationLogReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showList(data, ui->tbSiteDeleteNotificationsLog, ui->gbNotificationLog, notificationLogModel, {}, true,
             -1);
}

void DeleteOrganisationsWindow::showList(const TableData& data, QTableView* view, QGroupBox* box,
                                         QStandardItemModel*& model, std::initializer_list<int> hiddenColumns,
                                         bool fitRows, int markerColumn)
{
    QStandardItemModel* replacement = tableToModel(data);
    HighlightedRowDelegate* marks = nullptr;
    // Highlighting happens only in delete mode and only for a list that has a marker column, where
    // -1 means none. For example, marker cells True, False, True give rows 0 and 2 to the
    // delegate.
    if (!viewOnly && markerColumn >= 0) {
        std::vector<int> marked;
        for (int row = 0; row < replacement->rowCount(); ++row) {
            if (replacement->index(row, markerColumn).data(Qt::DisplayRole).toString() == MarkedText)
                marked.push_back(row);
        }
        marks = new HighlightedRowDelegate({}, std::move(marked), {}, nullptr);
    }
    Outcomes::replaceModel(view, replacement, marks);
    model = replacement;

    view->setWordWrap(true);
    // Each column's hidden state is set both ways, so a reload cannot leave hidden a column that
    // this list does not hide.
    for (int column = 0; column < replacement->columnCount(); ++column)
        view->setColumnHidden(column, std::find(hiddenColumns.begin(), hiddenColumns.end(), column) !=
                                          hiddenColumns.end());
    if (fitRows)
        view->resizeRowsToContents();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // The group box shows only when the reply has data; a null or empty table hides the whole
    // group.
    box->setVisible(data && !data->isEmpty());
}

void DeleteOrganisationsWindow::ShowUserSites(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The model is taken from the clicked index itself, and Email and Sites are read from that
    // same row whether or not their columns are visible.
    const QAbstractItemModel* model = index.model();
    const QString email = model->index(index.row(), SiteUserDetailsTable::layout().column(u"Email"))
                              .data(Qt::DisplayRole)
                              .toString();
    const QString sites = model->index(index.row(), SiteUserDetailsTable::layout().column(u"Sites"))
                              .data(Qt::DisplayRole)
                              .toString();
    Dialogs::readOnlyText(email + QStringLiteral(" belongs to the folowing site(s):\n ") + sites);
}

void DeleteOrganisationsWindow::RequestNotificationSetupReport()
{
    NotificationSetupReportObject request;
    // The report is asked for the entity now shown, with the user's email; LoadSite does not drop
    // its reply.
    request.setNotificationSetupReport(organisationID, userEmail);
    setupReportWorker->SetRequestData(request.toJson());
    setupReportWorker->SendRequest();
}

void DeleteOrganisationsWindow::ReportRequestFinished(bool status, QString message)
{
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::showSuccess(message);
}

void DeleteOrganisationsWindow::ExportNotificationLog()
{
    // Exports whatever model the log table shows at the moment.
    ExportCSV::Export(ui->tbSiteDeleteNotificationsLog->model(), this);
}

void DeleteOrganisationsWindow::ConfirmAction()
{
    // View mode has no delete, so the Action does nothing here.
    if (viewOnly)
        return;
    // Until the tree of the entity shown has arrived, it is not known whether the entity has children.
    if (!ui->lblSiteInfo->isHidden() || !treeShown) {
        Dialogs::critical(
            QStringLiteral("The site you are trying to delete is a prent site of other sites. \n"
                           "Please delete the children sites first."));
        return;
    }
    // The question, the request and the toast must name one entity, so its details must be here.
    if (!detailsShown) {
        Dialogs::critical(
            QStringLiteral("The details of the site have not been received yet. Please wait for "
                           "them before deleting the site."));
        return;
    }

    // The target is taken before the question opens. Replies handled while it is open, such as a
    // finished earlier delete reloading the top, can change organisationID and siteName, but the
    // request still goes for the entity the question named.
    const DeleteTarget target{organisationID, siteName};
    // The QPointer becomes null if the page is destroyed while the question is open.
    const QPointer<DeleteOrganisationsWindow> alive(this);
    const std::optional<QString> reason =
        Dialogs::askReason(QStringLiteral("Are you sure you want to delete ") + target.name +
                           QStringLiteral(" and all its users, notifications, reports and devices.") +
                           QStringLiteral(" ?\r\nReason:"));
    // A reply that arrived while the question was open may have closed the page.
    if (!alive || !reason)
        return;

    // The worker is chosen after the question, because a delete still out may have finished
    // meanwhile and left the current worker free for reuse.
    prepareDeleteWorker();
    // The target is stored under the worker that will answer, so its reply reports the entity it
    // was sent for even if the page has moved on.
    deleteTargets.insert(deleteWorker, target);
    DeleteOrganisationObject request;
    request.setOrganisationID(target.organisationID);
    request.setUserEmail(userEmail);
    request.setReason(*reason);
    deleteWorker->SetRequestData(request.toJson());
    deleteWorker->SendRequest();
}

void DeleteOrganisationsWindow::prepareDeleteWorker()
{
    // A worker with nothing pending is reused; when deleteWorker is null, a new one is made.
    if (deleteWorker && deleteWorker->transport()->pendingCount() == 0)
        return;
    // A delete still out keeps its worker, which answers for the entity it was sent for.
    auto* worker = new DeleteOrganisationWorker(this);
    connect(worker, &DeleteOrganisationWorker::OrganisationDeleted, this,
            [this, worker](bool status, QString message) {
                const DeleteTarget target = deleteTargets.value(worker);
                // A worker that has been replaced is retired after its reply: its entry is removed
                // and the object goes through deleteLater, which lets this handler finish first.
                // The current worker keeps its entry until the next insert overwrites it.
                if (worker != deleteWorker) {
                    deleteTargets.remove(worker);
                    worker->deleteLater();
                }
                DeleteFinished(status, std::move(message), target);
            });
    connect(worker, &ManagementAPIWorker::WorkerError, this, &DeleteOrganisationsWindow::showWorkerError);
    deleteWorker = worker;
}

void DeleteOrganisationsWindow::DeleteFinished(bool status, QString message, DeleteTarget target)
{
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::showSuccess(QStringLiteral("Successfully deleted ") + target.name + QStringLiteral("."));

    // The tree still shows the family of the deleted entity, and its top item decides what happens
    // next. For example, deleting site 42 under top 7 reloads 7, while deleting 7 itself emits
    // ActionComplete. With no tree, nothing follows the toast.
    QTreeWidgetItem* top = ui->twSiteEntityMapping->topLevelItem(0);
    if (!top)
        return;
    const int topID = top->text(EntityTree::OrganisationID).toInt();
    if (topID == target.organisationID) {
        emit ActionComplete();
        return;
    }
    // Something below the top went: show the top-level parent with what remains under it.
    organisationID = topID;
    // Selecting the top keeps the tree's selection in line with the entity now loaded.
    ui->twSiteEntityMapping->clearSelection();
    top->setSelected(true);
    LoadSite();
}

void DeleteOrganisationsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
