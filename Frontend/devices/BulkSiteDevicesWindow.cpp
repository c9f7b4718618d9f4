/*
 * Moves a set of selected devices to one chosen site in a single request. The constructor copies
 * the selected rows into a ReviewRunner, keeps their IDs in the runner's order, builds one panel
 * per record and has the runner load each device's details, then requests the site list.
 * FillSitesCombo fills the site box from that reply. SubmitBulkSites resolves the typed or picked
 * site and asks for a reason. It then sends all the IDs with the site's ID and name, and
 * ShowBulkResult reports the outcome.
 */
#include "Frontend/devices/BulkSiteDevicesWindow.h"

#include "ui_BulkSitesDeviceWindow.h"

#include "Frontend/devices/DevicePanel.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/BulkDeviceObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/workers/devices/BulkDeviceWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/ReviewRunner.h"
#include "common/TableHelpers.h"

#include <QBoxLayout>
#include <QPointer>
#include <QStandardItemModel>

#include <initializer_list>
#include <utility>

BulkSiteDevicesWindow::BulkSiteDevicesWindow(QWidget* parent, QString email, QModelIndexList rows,
                                             QAbstractItemModel* model, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BulkSitesDeviceWindow>())
    , userEmail(std::move(email))
{
    ui->setupUi(this);

    organisationsWorker = new GetOrganisationsWorker(this, jwt);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &BulkSiteDevicesWindow::FillSitesCombo);
    bulkWorker = new BulkDeviceWorker(this);
    connect(bulkWorker, &BulkDeviceWorker::DeviceUpdates, this, &BulkSiteDevicesWindow::ShowBulkResult);
    // Both workers report errors the same way, so one loop attaches a single handler through their
    // shared ManagementAPIWorker base.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{organisationsWorker, bulkWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this,
                [](QString error) { Outcomes::showWorkerError(error); });

    // An empty placeholder, so sitesModel is not null before the site list arrives; FillSitesCombo
    // deletes it on the first fill.
    sitesModel = new QStandardItemModel(this);
    // Typed text never becomes a site of its own.
    ui->cbDeviceSites->setInsertPolicy(QComboBox::NoInsert);

    runner = new ReviewRunner(this, ReviewRunner::copyRows(model, rows));
    // deviceIDs follows the runner's record order, so record i, panel i and deviceIDs[i] all
    // describe the same device.
    for (const ReviewRecord& record : runner->records())
        deviceIDs.append(record.id);
    ui->scrlDevices->setWidgetResizable(true);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    // Each panel builds its form when it comes into view.
    auto* loader = new LazyPanelLoader(ui->scrlDevices, this);
    // Every panel holds this same pool through the shared pointer, which keeps it alive while any
    // panel still holds it.
    const auto forms = std::make_shared<LazyFormPool<DevicePanel>>();
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyDevicePanel(true);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        columnLayout->addWidget(panel);
    }
    columnLayout->addStretch();
    ui->scrlDevices->setWidget(column);

    runner->showOneLoadFailure();
    // The detail callbacks may run after the window is gone; the QPointer is null then, and the
    // callback returns early.
    QPointer<BulkSiteDevicesWindow> self(this);
    runner->loadDetails(
        [](const ReviewRecord& record) {
            auto* worker = new GetDeviceDetailWorker;
            GetDeviceDetailObject request;
            request.setDeviceID(record.id);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetDeviceDetailWorker::DeviceDetailsReady,
        [self](int index, bool status, const stDEVICE_OBJECT& device, const QString& message) {
            if (!self)
                return;
            if (status)
                self->panels.at(index)->FillDevicePanel(device);
            else
                Dialogs::warning(message);
        });

    // Sent last, after the reply handler is connected.
    organisationsWorker->SendRequest();
}

BulkSiteDevicesWindow::~BulkSiteDevicesWindow() = default;

void BulkSiteDevicesWindow::FillSitesCombo(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The box is moved to the new model before the old one is deleted, so it never points at a
    // freed model.
    QStandardItemModel* previous = sitesModel;
    sitesModel = tableToModel(data);
    sitesModel->setParent(this);
    ui->cbDeviceSites->setModel(sitesModel);
    // Column 1 is shown as the site's text; column 0 is read as its ID at submit time.
    ui->cbDeviceSites->setModelColumn(1);
    // No site stays chosen after a reload, so the user must pick again.
    ui->cbDeviceSites->setCurrentIndex(-1);
    delete previous;
}

int BulkSiteDevicesWindow::chosenSiteRow() const
{
    // Example: the user picks row 3 and then types over the text; currentIndex can still be 3
    // while the text differs. The exact, case-sensitive search then decides, and text that matches
    // no row gives -1.
    const QString text = ui->cbDeviceSites->currentText();
    if (text.isEmpty())
        return -1;
    const int current = ui->cbDeviceSites->currentIndex();
    if (current >= 0 && ui->cbDeviceSites->itemText(current) == text)
        return current;
    return ui->cbDeviceSites->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void BulkSiteDevicesWindow::SubmitBulkSites()
{
    // One save at a time.
    if (bulkWorker->transport()->pendingCount() > 0)
        return;
    // A text that names no site is no choice: nothing goes out for a site 0.
    if (chosenSiteRow() < 0) {
        Dialogs::information(QStringLiteral("Please select a site."));
        return;
    }
    QPointer<BulkSiteDevicesWindow> self(this);
    // The window may be gone when the question returns, which self catches; an empty optional ends
    // the submit with nothing sent.
    const std::optional<QString> reason = Dialogs::askReason(
        QStringLiteral("Are you sure you want to add the device(s) to the selected site. ") +
        QStringLiteral("?\r\nReason:"));
    if (!self || !reason)
        return;
    // The site list may have been reloaded while the question was open.
    const int row = chosenSiteRow();
    if (row < 0) {
        Dialogs::information(QStringLiteral("Please select a site."));
        return;
    }
    // Column 0 holds the ID as text; toInt turns text that is not a number into 0.
    organisationID = sitesModel->index(row, 0).data().toString().toInt();
    organisation = ui->cbDeviceSites->itemText(row);

    BulkDeviceObject request;
    request.setUserEmail(userEmail);
    // A single entry carries every device ID together with the one site they all move to.
    request.setDevices({deviceIDs, organisationID, organisation});
    request.setReason(*reason);
    bulkWorker->SetRequestData(request.toJson());
    bulkWorker->SendRequest();
}

void BulkSiteDevicesWindow::ShowBulkResult(bool Status, QString message)
{
    // On success the helper is given this window and its ActionComplete signal; on failure only
    // the message is shown.
    if (Status)
        Outcomes::completeWithSuccess(this, &BulkSiteDevicesWindow::ActionComplete, message);
    else
        Outcomes::showFailure(message);
}
