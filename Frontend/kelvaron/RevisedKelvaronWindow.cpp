#include "Frontend/kelvaron/RevisedKelvaronWindow.h"

#include "ui_AlterKelvaronWindow.h"

#include "api/objects/kelvaron/DeleteKelvaronObject.h"
#include "api/objects/kelvaron/EnableDisableKelvaronObject.h"
#include "api/objects/kelvaron/GetKelvaronDetailObject.h"
#include "api/workers/kelvaron/DeleteKelvaronWorker.h"
#include "api/workers/kelvaron/EnableDisableKelvaronWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsWorker.h"
#include "api/workers/kelvaron/KelvaronTables.h"
#include "common/DeleteWindow.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QAbstractItemModel>

#include <initializer_list>
#include <utility>

RevisedKelvaronWindow::RevisedKelvaronWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                                             int mode, QAbstractItemModel* listModel)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DeleteWindow>())
    , userEmail(std::move(userEmail))
    , isDelete(mode == 1)
{
    ui->setupUi(this);
    registerKelvaronMetaType();

    deleteWorker = new DeleteKelvaronWorker(this);
    enableDisableWorker = new EnableDisableKelvaronWorker(this);
    connect(deleteWorker, &DeleteKelvaronWorker::KelvaronDeleted, this,
            &RevisedKelvaronWindow::ShowDeleteResult);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &RevisedKelvaronWindow::ShowEnableDisableResult);
    connect(deleteWorker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        // No result comes for this delete: the run stops, and a new confirmation sends what is left.
        currentDelete = -1;
        deleteQueue.clear();
        showWorkerError(std::move(error));
    });
    connect(enableDisableWorker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        enableDisablePending = false;
        showWorkerError(std::move(error));
    });

    // The ids and names are read once: a list reloaded meanwhile changes nothing here.
    const int deviceUIDColumn = KelvaronTable::layout().column(u"DeviceUID");
    const int friendlyNameColumn = KelvaronTable::layout().column(u"FriendlyName");
    for (const QModelIndex& row : std::as_const(selectedRows)) {
        if (!listModel || !row.isValid())
            continue;
        selectedDevices.append({listModel->index(row.row(), deviceUIDColumn).data().toString(),
                                listModel->index(row.row(), friendlyNameColumn).data().toString()});
    }
    BuildPanels();
}

RevisedKelvaronWindow::~RevisedKelvaronWindow() = default;

void RevisedKelvaronWindow::BuildPanels()
{
    ReviewPanels panels(ui->scrlDelete);
    for (int index = 0; index < selectedDevices.size(); ++index)
        panels.addPanel(BuildKelvaronPanel(index));
    panels.show();
    loadNextPanel();
}

QWidget* RevisedKelvaronWindow::BuildKelvaronPanel(int index)
{
    Q_UNUSED(index);
    auto* panel = new QWidget;
    auto form = std::make_shared<Ui::AlterKelvaronWindow>();
    form->setupUi(panel);
    for (QWidget* box :
         std::initializer_list<QWidget*>{form->gbKelvaronLoadshedding, form->gbKelvaronPanelDetails,
                                         form->gbKelvaronSettings, form->gbKelvaronLatestPost})
        box->hide();
    for (QWidget* input : std::initializer_list<QWidget*>{
             form->cbKelvaronSerialNumber, form->edtKelvaronUID, form->edtKelvaronSite,
             form->cbKelvaronOccupancyLevel, form->cbKelvaronBatteryType, form->cbKelvaronInverterType,
             form->sbKelvaronBatteryQuantity})
        input->setEnabled(false);
    form->hsKelvaronTop->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    panelForms.append(form);
    return panel;
}

void RevisedKelvaronWindow::loadNextPanel()
{
    if (nextPanel >= selectedDevices.size())
        return;
    const int index = nextPanel++;
    // One worker a panel, so that each reply fills the panel it was asked for.
    auto* worker = new GetKelvaronDetailsWorker(this);
    connect(worker, &GetKelvaronDetailsWorker::KelvaronDetailsReady, this,
            [this, index, worker](bool status, stKELVARON_METADATA_OBJECT record, QString message) {
                if (status)
                    FillKelvaronPanel(*panelForms.at(index), record);
                else
                    Dialogs::warning(message);
                worker->deleteLater();
                loadNextPanel();
            });
    connect(worker, &ManagementAPIWorker::WorkerError, this, [this, worker](QString error) {
        showWorkerError(std::move(error));
        worker->deleteLater();
        loadNextPanel();
    });
    GetKelvaronDetailObject request;
    request.setDeviceID(selectedDevices.at(index).deviceUID);
    worker->SetRequestData(request.toJson());
    worker->SendRequest();
}

void RevisedKelvaronWindow::FillKelvaronPanel(Ui::AlterKelvaronWindow& form,
                                              const stKELVARON_METADATA_OBJECT& record)
{
    form.cbKelvaronSerialNumber->setEditText(record.SerialNumber);
    form.edtKelvaronUID->setText(record.DeviceID);
    form.sbKelvaronBatteryQuantity->setValue(record.BatteryQTY);
    form.edtKelvaronSite->setText(record.OrganisationName);
    form.sbKelvaronLatitude->setValue(record.Latitude);
    form.sbKelvaronLongitude->setValue(record.Longitude);
    form.cbKelvaronArea->setEditText(record.LoadsheddingArea);
    form.cbKelvaronOccupancyLevel->setEditText(record.OccupancyLevel);
    form.cbKelvaronInverterType->setEditText(record.KelvaronType);
    form.cbKelvaronBatteryType->setEditText(record.BatteryType);
}

int RevisedKelvaronWindow::remainingDevices() const
{
    int remaining = 0;
    for (const Device& device : selectedDevices)
        remaining += device.deleted ? 0 : 1;
    return remaining;
}

void RevisedKelvaronWindow::ConfirmAction()
{
    if (currentDelete >= 0 || enableDisablePending)
        return;
    const int count = isDelete ? remainingDevices() : int(selectedDevices.size());
    if (count == 0)
        return;
    const std::optional<QString> answer =
        Dialogs::askReason(QStringLiteral("Are you sure you want to ") +
                           (isDelete ? QStringLiteral("delete ") : QStringLiteral("enable/disable ")) +
                           QString::number(count) + QStringLiteral(" Kelvaron device(s)?\r\nReason:"));
    if (!answer)
        return;
    reason = *answer;

    if (isDelete) {
        deleteQueue.clear();
        for (int index = 0; index < selectedDevices.size(); ++index) {
            if (!selectedDevices.at(index).deleted)
                deleteQueue.append(index);
        }
        DeleteNextKelvaron();
        return;
    }

    EnableDisableKelvaronObject request;
    request.setUserEmail(userEmail);
    for (const Device& device : std::as_const(selectedDevices))
        request.addDeviceID(device.deviceUID);
    request.setReason(reason);
    enableDisableWorker->SetRequestData(request.toJson());
    enableDisablePending = true;
    enableDisableWorker->SendRequest();
}

void RevisedKelvaronWindow::DeleteNextKelvaron()
{
    if (deleteQueue.isEmpty())
        return;
    currentDelete = deleteQueue.takeFirst();
    const Device& device = selectedDevices.at(currentDelete);
    currentLabel = device.friendlyName;
    DeleteKelvaronObject request;
    request.setUserEmail(userEmail);
    request.setDeviceID(device.deviceUID);
    request.setReason(reason);
    deleteWorker->SetRequestData(request.toJson());
    deleteWorker->SendRequest();
}

void RevisedKelvaronWindow::ShowDeleteResult(bool status, QString message)
{
    if (currentDelete < 0)
        return;
    if (status) {
        selectedDevices[currentDelete].deleted = true;
        Outcomes::showSuccess(currentLabel + QStringLiteral(": ") + message);
    } else {
        Dialogs::critical(currentLabel + QStringLiteral(": ") + message);
    }
    currentDelete = -1;
    if (!deleteQueue.isEmpty()) {
        DeleteNextKelvaron();
        return;
    }
    if (remainingDevices() == 0)
        emit ActionComplete();
}

void RevisedKelvaronWindow::ShowEnableDisableResult(bool status, TableData table)
{
    enableDisablePending = false;
    if (!status) {
        Dialogs::critical(tableToText(table));
        return;
    }
    Outcomes::showSuccess(QStringLiteral("Enable/Disable successful."));
    emit ActionComplete();
}

void RevisedKelvaronWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
