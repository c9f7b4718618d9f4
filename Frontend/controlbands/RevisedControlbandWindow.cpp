#include "Frontend/controlbands/RevisedControlbandWindow.h"

#include "Frontend/controlbands/ControlBandPanelLoader.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/workers/controlbands/ControlBandChangeWorkers.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "common/DeleteWindow.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

RevisedControlbandWindow::RevisedControlbandWindow(QWidget* parent, QString userEmail,
                                                   QModelIndexList selectedRows, int mode,
                                                   QAbstractItemModel* model)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DeleteWindow>())
    , userEmail(std::move(userEmail))
    , mode(mode != 0)
{
    ui->setupUi(this);

    enableDisableWorker = new EnableDisableControlBandWorker(this);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &RevisedControlbandWindow::EnableDisableFinished);
    connect(enableDisableWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        enableDisableOut = false;
        showWorkerError(error);
    });

    // The list may be replaced while the page is open: what the page shows and acts on is read now.
    for (const QModelIndex& index : selectedRows) {
        if (!model || index.model() != model)
            continue;
        const int row = index.row();
        selectedBands.append({model->index(row, 0).data().toString().toInt(),
                              model->index(row, 1).data().toString().toInt(),
                              model->index(row, 2).data().toString()});
    }
    BuildControlBandPanels();
}

RevisedControlbandWindow::~RevisedControlbandWindow() = default;

void RevisedControlbandWindow::BuildControlBandPanels()
{
    // The panels are laid out once, when the last one is filled: a container on screen would lay all of
    // them out again for every panel added.
    ui->scrlDelete->setWidgetResizable(true);
    panelContainer = new QWidget(this);
    panelContainer->hide();
    panelLayout = new QVBoxLayout(panelContainer);
    BuildNextControlBandPanel();
}

void RevisedControlbandWindow::BuildNextControlBandPanel()
{
    if (nextPanel >= selectedBands.size()) {
        ui->scrlDelete->setWidget(panelContainer);
        panelContainer->show();
        built = true;
        emit PanelsBuilt();
        return;
    }
    const Band& band = selectedBands.at(nextPanel++);
    GetControlBandDetailWorker*& worker = detailWorkers[band.controlTypeID];
    if (!worker)
        worker = new GetControlBandDetailWorker(this, enCTRL_TYPES(band.controlTypeID));
    auto* loader = new ControlBandPanelLoader(this, worker, band.controlBandID, labels);
    panelLayout->addWidget(loader->panel());
    panelLayout->addWidget(ReviewPanels::separator());
    loading = loader;
    // The next request goes once this one is answered; the loader goes after its signal has returned.
    connect(loader, &ControlBandPanelLoader::finished, this,
            [this, loader, type = band.controlTypeID](bool failed) {
                loader->deleteLater();
                if (failed) {
                    // Its late reply belongs to the band that waited for it, not to the next one.
                    if (GetControlBandDetailWorker* stale = detailWorkers.take(type)) {
                        stale->disconnect(this);
                        stale->deleteLater();
                    }
                }
                BuildNextControlBandPanel();
            });
    loader->start();
}

void RevisedControlbandWindow::ConfirmAction()
{
    if (!built || currentDelete >= 0 || enableDisableOut || completed)
        return;

    QList<int> pending;
    for (int i = 0; i < selectedBands.size(); ++i) {
        if (!selectedBands.at(i).deleted)
            pending.append(i);
    }
    const int count = mode ? int(pending.size()) : int(selectedBands.size());
    if (count <= 0)
        return;

    const QString verb = mode ? QStringLiteral("delete ") : QStringLiteral("enable/disable ");
    const std::optional<QString> answer = Dialogs::askReason(
        QCoreApplication::translate("RevisedControlbandWindow", "Are you sure you want to ") + verb +
        QString::number(count) +
        QCoreApplication::translate("RevisedControlbandWindow", " control band(s)?\r\nReason:"));
    if (!answer)
        return;

    if (mode) {
        reason = *answer;
        deleteQueue = pending;
        DeleteNextControlBand();
        return;
    }

    EnableDisableControlBandObject request;
    request.setUserEmail(userEmail);
    for (const Band& band : std::as_const(selectedBands))
        request.addControlBandID(band.controlBandID);
    if (!answer->isEmpty())
        request.setReason(*answer);
    enableDisableWorker->SetRequestData(request.toJson());
    enableDisableOut = true;
    enableDisableWorker->SendRequest();
}

void RevisedControlbandWindow::DeleteNextControlBand()
{
    if (deleteQueue.isEmpty())
        return;
    const int band = deleteQueue.takeFirst();
    currentDelete = band;

    // A worker a request, so that a reply that comes after its time-out still counts for its own band.
    auto* worker = new DeleteControlBandWorker(this);
    connect(worker, &DeleteControlBandWorker::ControlBandDeleted, this,
            [this, worker, band](bool status, const QString& message) {
                worker->deleteLater();
                DeleteFinished(band, status, message);
            });
    connect(worker, &ManagementAPIWorker::WorkerError, this, [this, band](const QString& error) {
        // The request stays open on the transport; its late reply is still counted. The rest waits for
        // the next confirmation.
        if (currentDelete == band) {
            currentDelete = -1;
            deleteQueue.clear();
        }
        showWorkerError(error);
    });

    DeleteControlBandObject request;
    request.setControlBandID(selectedBands.at(band).controlBandID);
    request.setUserEmail(userEmail);
    request.setReason(reason);
    worker->SetRequestData(request.toJson());
    worker->SendRequest();
}

void RevisedControlbandWindow::DeleteFinished(int band, bool Status, const QString& message)
{
    const QString title = selectedBands.at(band).title;
    if (Status) {
        selectedBands[band].deleted = true;
        Outcomes::showSuccess(title + QStringLiteral(": ") + message);
    } else {
        Outcomes::showFailure(title + QStringLiteral(": ") + message);
    }

    const bool late = currentDelete != band;
    if (!late)
        currentDelete = -1;
    const bool allDeleted = std::all_of(selectedBands.cbegin(), selectedBands.cend(),
                                        [](const Band& each) { return each.deleted; });
    if (allDeleted) {
        completeOnce();
        return;
    }
    if (!late)
        DeleteNextControlBand();
}

void RevisedControlbandWindow::EnableDisableFinished(bool status, const TableData& data)
{
    enableDisableOut = false;
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Bands the server could not change are named rather than hidden behind the success toast.
    bool named = false;
    if (data) {
        for (const QList<QString>& row : std::as_const(*data))
            named = named || !row.isEmpty();
    }
    if (named)
        Dialogs::warning(tableToText(data));
    else
        Outcomes::showSuccess(QStringLiteral("Enable/Disable successful."));
    completeOnce();
}

void RevisedControlbandWindow::showWorkerError(const QString& error)
{
    Outcomes::showWorkerError(error);
}

void RevisedControlbandWindow::completeOnce()
{
    if (completed)
        return;
    completed = true;
    emit ActionComplete();
}
