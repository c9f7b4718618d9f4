/*
 * Creates, edits or shows a report group on a single page. Reports are built in a summary tree
 * whose editor is passed to the data-plot and bot editors. Workers fetch the sites, frequency
 * types and users, plus the stored group when editing, and their replies fill the form. Editing
 * chains these requests: frequency types first, then the group's details, then its site's users,
 * whose rows are selected to match the stored recipients. Submitting checks the form and sends one
 * record for each checked run schedule, each through its own worker. A count of outstanding
 * replies and a failure flag decide when the page completes.
 */
#include "Frontend/services/AlterServicesWindow.h"

#include "ui_AlterServicesWindow.h"

#include "Frontend/services/ReportBotEditor.h"
#include "Frontend/services/ReportColumns.h"
#include "Frontend/services/ReportDataPlotEditor.h"
#include "Frontend/services/ReportLists.h"
#include "api/objects/services/AlterServiceObject.h"
#include "api/objects/services/GetServiceDetailObject.h"
#include "api/objects/users/GetUsersInOrganisationObject.h"
#include "api/workers/services/AlterServiceWorker.h"
#include "api/workers/services/GetServiceDetailWorker.h"
#include "api/workers/services/GetServiceFrequencyTypesWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>

using namespace ReportLists;

AlterServicesWindow::AlterServicesWindow(QWidget* parent, QString userEmail, bool isEdit, bool viewOnly,
                                         int serviceGroupID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterServicesWindow>())
    , userEmail(std::move(userEmail))
    , jwt(std::move(jwt))
    , isEdit(isEdit)
    , serviceGroupID(serviceGroupID)
{
    ui->setupUi(this);
    new ReportColumns(this, ui->layoutReportMain, ui->twReportsSummary);

    sitesWorker = new GetOrganisationsWorker(this, this->jwt);
    parentsWorker = new GetParentsWorker(this, this->jwt);
    frequencyTypesWorker = new GetServiceFrequencyTypesWorker(this);
    usersWorker = new GetUsersInOrganisationWorker(this, this->jwt);
    detailWorker = new GetServiceDetailWorker(this);
    // The summary editor is created first because the data-plot and bot editors below are built
    // with it.
    summary = new ReportSummaryEditor(
        {ui->twReportsSummary, ui->edtReportAttachment, ui->btnReportAddAttachment, ui->btnReportRemove,
         ui->btnReportCancel, ui->btnReportUp, ui->btnReportDown, ui->edtReportDataPlot,
         ui->btnReportAddDataPlot, ui->cbReportDevices, ui->cbReportParameters, ui->btnReportAddParameter,
         ui->cbReportBotCategory, ui->cbReportBotType, ui->chbUseDefaultParameter, ui->tbReportBotParameters,
         ui->cbReportNonDeafultParameters, ui->dtReportStartDate, ui->dtReportEndDate},
        this);
    dataPlots =
        new ReportDataPlotEditor({ui->edtReportDataPlot, ui->btnReportAddDataPlot, ui->cbReportDevices,
                                  ui->cbReportParameters, ui->btnReportAddParameter},
                                 summary, this);
    bots = new ReportBotEditor({ui->cbReportBotCategory, ui->cbReportBotType, ui->chbUseDefaultParameter,
                                ui->swReportBotParameters, ui->tbReportBotParameters,
                                ui->cbReportNonDeafultParameters, ui->dtReportStartDate, ui->dtReportEndDate,
                                ui->btnReportAddBot},
                               summary, this);

    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterServicesWindow::SitesReady);
    // Sites and parents both come back through SitesReady into the same combo, so whichever reply
    // arrives last fills it.
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this, &AlterServicesWindow::SitesReady);
    connect(frequencyTypesWorker, &GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady, this,
            &AlterServicesWindow::FrequencyTypesReady);
    connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
            &AlterServicesWindow::UsersReady);
    connect(detailWorker, &GetServiceDetailWorker::ServcieDetailsReady, this,
            &AlterServicesWindow::ShowReportDetails);
    // All five list workers report transport errors through the same display.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             sitesWorker, parentsWorker, frequencyTypesWorker, usersWorker, detailWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &Outcomes::showWorkerError);

    connect(ui->chbReportCreateParentReport, &QCheckBox::clicked, this,
            &AlterServicesWindow::chbReportCreateParentReportClicked);
    connect(ui->cbReportsSite, &QComboBox::activated, this, &AlterServicesWindow::cbReportsSiteActivated);

    // Typed text never becomes a row of a list.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setInsertPolicy(QComboBox::NoInsert);

    // Frequency types are requested in every mode; in edit mode their reply also starts the
    // details request.
    frequencyTypesWorker->SendRequest();
    bots->requestCategories();

    // In edit mode the site is fixed and the parent option is hidden, and the four run-schedule
    // boxes become exclusive so only one frequency can be checked. For a new group the sites are
    // requested and the boxes stay independent, giving one report for each checked frequency.
    if (isEdit) {
        ui->chbReportCreateParentReport->hide();
        ui->cbReportsSite->setEnabled(false);
        runScheduleGroup = new QButtonGroup(this);
        runScheduleGroup->setExclusive(true);
        for (QCheckBox* box : runScheduleBoxes())
            runScheduleGroup->addButton(box);
    } else {
        RequestSites(false);
    }

    // View-only is applied on top of either mode; the user table is disabled, so the stored
    // recipients can be seen but not changed.
    if (viewOnly) {
        ui->gbReportAttachments->hide();
        ui->gbReportDataPlot->hide();
        ui->gbReportBots->hide();
        ui->edtReportGroupName->setEnabled(false);
        ui->sbReportRunTime->setEnabled(false);
        for (QCheckBox* box : runScheduleBoxes())
            box->setEnabled(false);
        ui->tbReportUsers->setEnabled(false);
        ui->btnReportRemove->hide();
        ui->btnReportCancel->hide();
    }
}

AlterServicesWindow::~AlterServicesWindow() = default;

QList<QCheckBox*> AlterServicesWindow::runScheduleBoxes() const
{
    return {ui->chbReportRunSchedule1, ui->chbReportRunSchedule2, ui->chbReportRunSchedule3,
            ui->chbReportRunSchedule4};
}

// Sites, parents and frequencies.

void AlterServicesWindow::RequestSites(bool parents)
{
    if (parents)
        parentsWorker->SendRequest();
    else
        sitesWorker->SendRequest();
}

void AlterServicesWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui->cbReportsSite, sitesModel, data, this);
}

void AlterServicesWindow::chbReportCreateParentReportClicked(bool checked)
{
    // Switching between sites and parents empties the combo, the user table and the devices before
    // the other list is requested, so nothing from the previous list stays chosen.
    emptyModel(ui->cbReportsSite, sitesModel, this);
    Outcomes::replaceModel(ui->tbReportUsers, new QStandardItemModel);
    // Cleared to match the new empty table, so UsersReady and later reads never use the old model.
    usersModel = nullptr;
    dataPlots->clearDevices();
    RequestSites(checked);
}

void AlterServicesWindow::FrequencyTypesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Box k takes row k+1 (row 0 is skipped) when that row has an id and a name. For example, with
    // four rows, rows 1 to 3 caption boxes 0 to 2, and box 3 is unchecked and hidden.
    frequencyTypes.clear();
    const QList<QCheckBox*> boxes = runScheduleBoxes();
    for (int box = 0; box < int(boxes.size()); ++box) {
        const int row = box + 1;
        if (row < data->size() && data->at(row).size() >= 2) {
            frequencyTypes.append({data->at(row).at(0), data->at(row).at(1)});
            boxes.at(box)->setText(data->at(row).at(1));
        } else {
            // A box without a frequency offers nothing to send.
            boxes.at(box)->setChecked(false);
            boxes.at(box)->hide();
        }
    }
    // The details are requested only now, once frequencyTypes is filled, because checkFrequency
    // matches the stored frequency against it.
    if (isEdit) {
        GetServiceDetailObject request;
        request.setServiceGroupID(serviceGroupID);
        detailWorker->SetRequestData(request.toJson());
        detailWorker->SendRequest();
    }
}

// Recipients and devices.

void AlterServicesWindow::cbReportsSiteActivated(int index)
{
    // Every activation clears the recipients and devices first, even when the same site is chosen
    // again; if isChoice rejects the row, they stay empty.
    Outcomes::replaceModel(ui->tbReportUsers, new QStandardItemModel);
    usersModel = nullptr;
    dataPlots->clearDevices();
    if (!isChoice(ui->cbReportsSite, index))
        return;
    // Column 0 of the site list holds the organisation id, which is used for both the users and
    // the devices.
    const int organisation = number(cell(sitesModel, index, 0));
    GetUsersInOrganisationObject users;
    users.setOrganisationID(organisation);
    usersWorker->SetRequestData(users.toJson());
    sendLatest(usersWorker);
    dataPlots->loadDevices(organisation);
}

void AlterServicesWindow::UsersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Column 0 of the user table holds the user id, which buildReport and the preselection below
    // both read.
    usersModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbReportUsers, usersModel);
    PageLayout::hideAndStretch(ui->tbReportUsers->horizontalHeader(), {0});
    // Rows are preselected only in edit mode and only when there are stored recipients; recipients
    // is filled by ShowReportDetails before it requests the users.
    if (!isEdit || recipients.isEmpty())
        return;
    // A set of the stored ids, so each table row is checked with a single lookup.
    QSet<QString> wanted;
    for (const stSERV_USER& user : recipients)
        wanted.insert(user.UserID);
    QItemSelection selection;
    for (int row = 0; row < usersModel->rowCount(); ++row) {
        if (wanted.contains(cell(usersModel, row, 0)))
            selection.select(usersModel->index(row, 0),
                             usersModel->index(row, usersModel->columnCount() - 1));
    }
    // Select adds to any selection already present, and each matched row is selected across all of
    // its columns.
    ui->tbReportUsers->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// Loading a report.

void AlterServicesWindow::ShowReportDetails(bool Status, stSERV_OBJECT service, QString msg)
{
    if (!Status) {
        Dialogs::critical(msg);
        return;
    }
    // The site is shown as edit text because the combo is disabled and no site list is loaded in
    // edit mode.
    ui->cbReportsSite->setEditText(service.Organisation);
    ui->edtReportGroupName->setText(service.GroupName);
    ui->sbReportRunTime->setValue(service.HourOfDayToRun);
    // These values cannot be edited on the page; they are kept so buildReport can send them back
    // unchanged.
    organisationID = service.OrganisationID;
    loadedIsParent = service.IsParent;
    loadedIntervalInMinutes = service.IntervalInMinutes;
    loadedServiceTypeID = service.ServiceTypeID;
    checkFrequency(service.FrequencyTypeID);
    summary->loadTree(service);
    // Stored before the users request, so UsersReady can preselect these recipients.
    recipients = service.UsersInServiceGroup;
    GetUsersInOrganisationObject users;
    users.setOrganisationID(organisationID);
    usersWorker->SetRequestData(users.toJson());
    sendLatest(usersWorker);
    dataPlots->loadDevices(organisationID);
}

// Checks the first box whose frequency id matches; if none matches, every box stays as it was.
void AlterServicesWindow::checkFrequency(int frequencyTypeID)
{
    const QList<QCheckBox*> boxes = runScheduleBoxes();
    for (int box = 0; box < int(frequencyTypes.size()) && box < int(boxes.size()); ++box) {
        if (number(frequencyTypes.at(box).first) == frequencyTypeID) {
            boxes.at(box)->setChecked(true);
            return;
        }
    }
}

// Submit.

stSERV_OBJECT AlterServicesWindow::buildReport() const
{
    stSERV_OBJECT report;
    report.GroupName = ui->edtReportGroupName->text().trimmed();
    report.HourOfDayToRun = ui->sbReportRunTime->value();
    // Edit sends back the loaded ids and settings. A new group takes the chosen site and the
    // parent box, with interval 0 and service type 1.
    if (isEdit) {
        report.ServiceGroupID = serviceGroupID;
        report.OrganisationID = organisationID;
        report.IsParent = loadedIsParent;
        report.IntervalInMinutes = loadedIntervalInMinutes;
        report.ServiceTypeID = loadedServiceTypeID;
    } else {
        const int site = chosenRow(ui->cbReportsSite);
        // With no chosen site the organisation is 0; SubmitReport refuses that case before
        // building.
        report.OrganisationID = site < 0 ? 0 : number(cell(sitesModel, site, 0));
        report.IsParent = ui->chbReportCreateParentReport->isChecked();
        report.IntervalInMinutes = 0;
        report.ServiceTypeID = 1;
    }
    if (ui->tbReportUsers->selectionModel() && ui->tbReportUsers->model()) {
        QModelIndexList rows = ui->tbReportUsers->selectionModel()->selectedRows(0);
        // Sorted by row, so recipients are sent in table order rather than in the order they were
        // selected.
        std::sort(rows.begin(), rows.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& index : rows) {
            stSERV_USER user;
            user.UserID = index.data().toString();
            report.UsersInServiceGroup.append(user);
        }
    }

    report.Services = summary->attachments(isEdit);
    return report;
}

void AlterServicesWindow::SubmitReport()
{
    // One submit at a time: its replies decide whether the page completes.
    if (outstanding > 0)
        return;
    // In edit mode the combo's text stands for the site because no list was loaded; a new group
    // needs a chosen row.
    const bool siteChosen =
        isEdit ? !ui->cbReportsSite->currentText().isEmpty() : chosenRow(ui->cbReportsSite) >= 0;
    if (!siteChosen) {
        Dialogs::critical(QStringLiteral("Please select a site."));
        return;
    }
    if (ui->edtReportGroupName->text().isEmpty()) {
        Dialogs::critical(QStringLiteral("Please enter a report group name."));
        return;
    }
    QList<int> boxes;
    const QList<QCheckBox*> checks = runScheduleBoxes();
    for (int box = 0; box < int(checks.size()); ++box) {
        // Only boxes with a loaded frequency count. Boxes disabled after an earlier partial
        // success are also unchecked, so a submit after a failure sends only the frequencies not
        // yet created.
        if (checks.at(box)->isChecked() && box < frequencyTypes.size())
            boxes.append(box);
    }
    if (boxes.isEmpty()) {
        Dialogs::critical(QStringLiteral("Please select a run schedule."));
        return;
    }
    if (!ui->tbReportUsers->selectionModel() ||
        ui->tbReportUsers->selectionModel()->selectedRows().isEmpty()) {
        Dialogs::critical(QStringLiteral("Please select recpients."));
        return;
    }
    const QString fault = summary->treeFault();
    if (!fault.isEmpty()) {
        Dialogs::critical(fault);
        return;
    }

    // A new group always sends the reason "New Report"; an edit asks for one, and cancelling ends
    // the submit with nothing sent.
    QString reason = QStringLiteral("New Report");
    if (isEdit) {
        const std::optional<QString> answer =
            Dialogs::askReason(QStringLiteral("Are you sure you want to update the ") +
                               ui->edtReportGroupName->text() + QStringLiteral(" report?\r\nReason:"));
        if (!answer)
            return;
        reason = *answer;
    }

    const stSERV_OBJECT report = buildReport();
    // outstanding starts at the number of requests, so the last reply can be recognised. For
    // example, with boxes 0 and 2 checked, two copies go out carrying those boxes' frequency ids,
    // and outstanding starts at 2.
    submitFailed = false;
    outstanding = int(boxes.size());
    for (int box : boxes) {
        stSERV_OBJECT copy = report;
        copy.FrequencyTypeID = number(frequencyTypes.at(box).first);
        AlterServiceObject request(this, isEdit);
        request.setUserEmail(userEmail);
        request.setReport(copy);
        request.setReason(reason);
        // A worker per request, so that each reply is known to belong to its run schedule.
        auto* worker = new AlterServiceWorker(this, isEdit);
        connect(worker, &AlterServiceWorker::ServiceAltered, this,
                [this, worker, box](bool status, QString message) {
                    // deleteLater is used because the worker is still delivering this signal.
                    worker->deleteLater();
                    AlterFinished(box, status, std::move(message));
                });
        connect(worker, &AlterServiceWorker::WorkerError, this, [this, worker, box](QString error) {
            worker->deleteLater();
            submitTransportFailed(box, error);
        });
        worker->SetRequestData(request.toJson());
        ++requestsSent;
        worker->SendRequest();
    }
}

void AlterServicesWindow::AlterFinished(int box, bool Status, QString message)
{
    // Each reply lowers outstanding; any failure marks the whole submit as failed and shows its
    // message.
    ++repliesReceived;
    --outstanding;
    if (!Status) {
        submitFailed = true;
        Dialogs::critical(message);
    } else if (!isEdit) {
        // This frequency's report exists now: a later submit must not create it again.
        runScheduleBoxes().at(box)->setChecked(false);
        runScheduleBoxes().at(box)->setEnabled(false);
    }
    // The page completes only when every request of this submit succeeded.
    if (outstanding == 0 && !submitFailed)
        Outcomes::completeWithSuccess(this, &AlterServicesWindow::ActionComplete, message);
}

// A transport error ends its request like a failed reply: outstanding drops and the submit is
// marked failed, so the page does not complete. The box is left as it was.
void AlterServicesWindow::submitTransportFailed(int, const QString& error)
{
    --outstanding;
    submitFailed = true;
    Outcomes::showWorkerError(error);
}
