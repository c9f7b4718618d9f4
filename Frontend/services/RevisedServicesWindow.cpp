/*
 * Review page for the reports selected in the list. The constructor copies each selected row's id
 * and name into a ReviewRunner, wires the workers, sets up the per-report delete request and asks
 * for the run frequencies. FrequencyTypesReady keeps at most four of them, then BuildReportPanels
 * makes one lazy panel per record and has the runner load each report's details into its panel
 * through ShowReportDetails. ConfirmAction then either confirms deletes through the runner or
 * sends one enable/disable request for all records; enableDisableOut and switched stop a second
 * send.
 */
#include "Frontend/services/RevisedServicesWindow.h"

#include "Frontend/services/ReportPanel.h"

#include "ui_AlterServicesWindow.h"

#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/services/EnableDisableServiceObject.h"
#include "api/objects/services/GetServiceDetailObject.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/services/EnableDisableServiceWorker.h"
#include "api/workers/services/GetServiceDetailWorker.h"
#include "api/workers/services/GetServiceFrequencyTypesWorker.h"
#include "api/workers/services/ServiceTables.h"
#include "common/Dialogs.h"
#include "common/LazyPanel.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/ReviewRunner.h"
#include "common/TableHelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The form has four run-schedule boxes. Frequency types beyond this count are dropped and never
// matched.
constexpr int RunScheduleBoxes = 4;

QList<QCheckBox*> runScheduleBoxes(Ui::AlterServicesWindow& form)
{
    return {form.chbReportRunSchedule1, form.chbReportRunSchedule2, form.chbReportRunSchedule3,
            form.chbReportRunSchedule4};
}

} // namespace

// Any mode other than 0 means delete.
RevisedServicesWindow::RevisedServicesWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                                             int mode, QAbstractItemModel* listModel)
    : ReviewPage(parent)
    , userEmail(std::move(userEmail))
    , deleteMode(mode != 0)
{
    registerServiceMetaTypes();
    // The ids and names are read once: a list reloaded meanwhile changes nothing here.
    runner = new ReviewRunner(this, ReviewRunner::copyRows(listModel, selectedRows,
                                                           ServicesTable::layout().column(u"ServiceGroupID"),
                                                           ServicesTable::layout().column(u"GroupName")));
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);
    // built is set before the signal, so panelsBuilt() already reads true in any slot connected to
    // PanelsBuilt.
    connect(runner, &ReviewRunner::loaded, this, [this] {
        built = true;
        emit PanelsBuilt();
    });

    frequencyTypesWorker = new GetServiceFrequencyTypesWorker(this);
    connect(frequencyTypesWorker, &GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady, this,
            &RevisedServicesWindow::FrequencyTypesReady);
    connect(frequencyTypesWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        // The page is checked again after the message, because it may be gone by the time
        // showWorkerError returns.
        QPointer<RevisedServicesWindow> self(this);
        Outcomes::showWorkerError(error);
        if (self)
            noPanels();
    });

    enableDisableWorker = new EnableDisableServiceWorker(this);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &RevisedServicesWindow::EnableDisableFinished);
    connect(enableDisableWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        // The flag is cleared so that Action can send the request again after a failure.
        enableDisableOut = false;
        Outcomes::showWorkerError(error);
    });

    // For a report named "Weekly" and the message "Deleted", this gives "Weekly: Deleted".
    runner->setOutcomeText([](const ReviewRecord& report, const QString& message) {
        return report.name + QStringLiteral(": ") + message;
    });
    // Each report gets its own worker carrying the user, its group id and the reason given, sent
    // one at a time.
    runner->sendEach(
        [this](const ReviewRecord& report, const QString& reason) {
            auto* worker = new DeleteServiceGroupWorker;
            DeleteServiceGroupObject request;
            request.setUserEmail(this->userEmail);
            request.setServiceGroupID(report.number());
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteServiceGroupWorker::ServiceGroupDeleted, ReviewRunner::Pace::OneAtATime);

    // The panels' run-schedule boxes need the frequencies before any report can be shown.
    frequencyTypesWorker->SendRequest();
}

RevisedServicesWindow::~RevisedServicesWindow() = default;

// Row 0 of the data is not read. Rows 1 to 4 give (id, name) pairs, one per box; for example, six
// rows keep rows 1 to 4. Null data keeps none, and the panels are still built with all boxes
// hidden.
void RevisedServicesWindow::FrequencyTypesReady(bool status, TableData data)
{
    if (!status) {
        QPointer<RevisedServicesWindow> self(this);
        Outcomes::showListFailure(data);
        if (self)
            noPanels();
        return;
    }
    // A second answer (there is only one request) would build the panels twice.
    if (!panels.isEmpty() || built)
        return;
    frequencyTypes.clear();
    for (int row = 1; data && row < data->size() && row <= RunScheduleBoxes; ++row)
        frequencyTypes.append({data->at(row).value(0), data->at(row).value(1)});
    BuildReportPanels();
}

// The maker captures a copy of the frequency list, so every form is built with the same boxes. The
// height is measured once from the maker and used for every panel. All panels share one form pool.
void RevisedServicesWindow::BuildReportPanels()
{
    // A panel builds its form when it comes into view; a report answered before keeps its details until then.
    auto* loader = new LazyPanelLoader(scrollArea(), this);
    const LazyFormPanel<ReportPanel>::Maker make = [types = frequencyTypes] {
        return std::make_unique<ReportPanel>(types);
    };
    const auto forms = std::make_shared<LazyFormPool<ReportPanel>>();
    const int height = LazyFormPanel<ReportPanel>::heightOf(make, forms.get());
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyFormPanel<ReportPanel>(make, height);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        addPanel(panel);
    }
    showPanels();
    loader->materializeVisible();
    // showPanels runs before this check, so an empty selection still shows the empty page before
    // PanelsBuilt is emitted.
    if (runner->count() == 0) {
        noPanels();
        return;
    }
    runner->loadDetails(
        [](const ReviewRecord& report) {
            auto* worker = new GetServiceDetailWorker;
            GetServiceDetailObject request;
            request.setServiceGroupID(report.number());
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetServiceDetailWorker::ServcieDetailsReady,
        [this](int index, bool status, stSERV_OBJECT service, QString msg) {
            // A failed detail request only warns; that panel stays unfilled and the rest go on.
            if (!status) {
                Dialogs::warning(msg);
                return;
            }
            // The service and types are copied into the fill, so the details survive until the
            // panel builds its form.
            panels.at(index)->fill([service, types = frequencyTypes](ReportPanel& panel) {
                ShowReportDetails(panel.form(), service, types);
            });
        });
}

// Fills the read-only fields. It checks the first box whose frequency id parses as a base-10
// number equal to FrequencyTypeID and unchecks the rest. For example, ids "1", "2", "3" and
// FrequencyTypeID 2 check box 1; no match leaves all unchecked. The users table then gets a new
// three-column model, and only its column 0 is passed to hideAndStretch.
void RevisedServicesWindow::ShowReportDetails(Ui::AlterServicesWindow& form, const stSERV_OBJECT& service,
                                              const QList<QPair<QString, QString>>& frequencyTypes)
{
    form.cbReportsSite->setEditText(service.Organisation);
    form.edtReportGroupName->setText(service.GroupName);
    form.sbReportRunTime->setValue(service.HourOfDayToRun);

    const QList<QCheckBox*> boxes = runScheduleBoxes(form);
    int matched = -1;
    for (int box = 0; box < frequencyTypes.size() && box < RunScheduleBoxes && matched < 0; ++box) {
        bool isNumber = false;
        const int id = frequencyTypes.at(box).first.toInt(&isNumber, 10);
        if (isNumber && id == service.FrequencyTypeID)
            matched = box;
    }
    for (int box = 0; box < RunScheduleBoxes; ++box)
        boxes.at(box)->setChecked(box == matched);

    auto* users = new QStandardItemModel(0, 3);
    users->setHorizontalHeaderLabels(
        {QStringLiteral("UserID"), QStringLiteral("Firstname"), QStringLiteral("Lastname")});
    for (const stSERV_USER& user : service.UsersInServiceGroup)
        users->appendRow({new QStandardItem(user.UserID), new QStandardItem(user.Firstname),
                          new QStandardItem(user.Lastname)});
    Outcomes::replaceModel(form.tbReportUsers, users);
    PageLayout::hideAndStretch(form.tbReportUsers->horizontalHeader(), {0});
    form.tbReportUsers->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

// Marks the page built even though no panel was filled, so waiters on PanelsBuilt go on.
void RevisedServicesWindow::noPanels()
{
    // The page stays empty; the Action button still works on the selection.
    built = true;
    emit PanelsBuilt();
}

// True while any record's delete request is still out.
bool RevisedServicesWindow::deleteInFlight() const
{
    for (int index = 0; index < runner->count(); ++index) {
        if (runner->state(index) == ReviewRunner::State::InFlight)
            return true;
    }
    return false;
}

// In delete mode, nothing is asked while a delete is out, and the count given is only the records
// still pending. In enable/disable mode, the request is blocked while one is out or after one
// succeeded, so it goes once per page. It covers every record, and no reason (a cancel) sends
// nothing.
void RevisedServicesWindow::ConfirmAction()
{
    if (runner->count() == 0)
        return;
    const QString question =
        QCoreApplication::translate("RevisedServicesWindow", "Are you sure you want to ");
    const QString ending = QCoreApplication::translate("RevisedServicesWindow", " report(s)?\r\nReason:");
    if (deleteMode) {
        // Only the reports not deleted yet are asked about and sent, and nothing while a delete is out.
        const int pending = runner->pendingCount();
        if (pending > 0 && !deleteInFlight())
            runner->confirmAll(question + QStringLiteral("delete ") + QString::number(pending) + ending);
        return;
    }

    if (enableDisableOut || switched)
        return;
    QPointer<RevisedServicesWindow> self(this);
    const std::optional<QString> answer = Dialogs::askReason(question + QStringLiteral("enable/disable ") +
                                                             QString::number(runner->count()) + ending);
    if (!self || !answer)
        return;
    EnableDisableServiceObject request;
    request.setUserEmail(userEmail);
    for (const ReviewRecord& report : runner->records())
        request.addServiceGroupID(report.number());
    request.setReason(*answer);
    enableDisableWorker->SetRequestData(request.toJson());
    enableDisableOut = true;
    enableDisableWorker->SendRequest();
}

// The flag is cleared whatever the outcome. Only a success shown by showEnableDisableOutcome, with
// the page still alive, sets switched and completes the page.
void RevisedServicesWindow::EnableDisableFinished(bool status, const TableData& data)
{
    enableDisableOut = false;
    QPointer<RevisedServicesWindow> self(this);
    if (!Outcomes::showEnableDisableOutcome(status, data, QStringLiteral("Enable/Disable successful.")) ||
        !self)
        return;
    switched = true;
    emit ActionComplete();
}
