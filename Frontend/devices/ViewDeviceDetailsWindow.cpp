/*
 * Shows one device's particulars, its parameters and a table of latest posts, and exports that
 * table as CSV. Opening the page asks for the details and for the device's latest posts; clicking
 * a parameter row asks for that parameter's latest posts instead. Both post requests fill the same
 * table through ShowLatestPosts, and each new request first drops whatever is pending on both post
 * workers. The export writes what the post table currently shows.
 */
#include "Frontend/devices/ViewDeviceDetailsWindow.h"

#include "Frontend/devices/DeviceParameters.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/GetDeviceLatestPostObject.h"
#include "api/objects/devices/GetParameterLatestPostsObject.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDeviceLatestPostWorker.h"
#include "api/workers/devices/GetParameterLatestPostsWorker.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"
#include "ui_ViewDeviceDetailsWindow.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <memory>

ViewDeviceDetailsWindow::ViewDeviceDetailsWindow(QWidget* parent, QString userEmail, QString deviceID,
                                                 QString /*jwt*/)
    : QWidget(parent)
    , ui(new Ui::ViewDeviceDetailsWindow)
{
    ui->setupUi(this);

    detailWorker = new GetDeviceDetailWorker(this);
    connect(detailWorker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            &ViewDeviceDetailsWindow::ShowDeviceDetails);
    connect(detailWorker, &GetDeviceDetailWorker::WorkerError, this,
            &ViewDeviceDetailsWindow::showWorkerError);
    latestPostWorker = new GetDeviceLatestPostWorker(this);
    connect(latestPostWorker, &GetDeviceLatestPostWorker::LatestPostReady, this,
            &ViewDeviceDetailsWindow::ShowLatestPosts);
    connect(latestPostWorker, &GetDeviceLatestPostWorker::WorkerError, this,
            &ViewDeviceDetailsWindow::showWorkerError);
    parameterPostsWorker = new GetParameterLatestPostsWorker(this);
    // Parameter posts arrive in the same handler, and so in the same table, as the device's own
    // latest posts.
    connect(parameterPostsWorker, &GetParameterLatestPostsWorker::ParamPostReady, this,
            &ViewDeviceDetailsWindow::ShowLatestPosts);
    connect(parameterPostsWorker, &GetParameterLatestPostsWorker::WorkerError, this,
            &ViewDeviceDetailsWindow::showWorkerError);

    // A click anywhere in a parameter row picks that row's parameter, because the ID is read from
    // column 5 rather than from the clicked column.
    connect(ui->tbDeviceParameterDetails, &QTableView::clicked, this,
            &ViewDeviceDetailsWindow::RequestParameterPosts);
    connect(ui->btnDeviceDetailsExport, &QPushButton::clicked, this,
            &ViewDeviceDetailsWindow::ExportLatestPosts);

    this->deviceID = std::move(deviceID);
    this->userEmail = std::move(userEmail);
    // Both tables stay blank until their first reply; these empty models go with the page.
    latestPostModel = new QStandardItemModel(this);
    parametersModel = new QStandardItemModel(this);

    for (QWidget* field :
         std::initializer_list<QWidget*>{ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->edtDeviceName,
                                         ui->cbDeviceSites, ui->cbDeviceType, ui->cbDeviceConfigNumber,
                                         ui->cbDeviceHV, ui->cbDeviceSV, ui->sbDevicePostingTime})
        field->setEnabled(false);

    // With no device ID nothing is requested and the page stays blank.
    if (!this->deviceID.isEmpty()) {
        auto request = std::make_unique<GetDeviceDetailObject>();
        request->setDeviceID(this->deviceID);
        detailWorker->SetRequestData(request->toJson());
        detailWorker->SendRequest();
        RequestLatestPost(this->deviceID);
    }
}

ViewDeviceDetailsWindow::~ViewDeviceDetailsWindow()
{
    delete ui;
}

void ViewDeviceDetailsWindow::RefreshLatestPost()
{
    // Always asks for the device's own posts, even while the table shows a clicked parameter's
    // posts.
    RequestLatestPost(deviceID);
}

void ViewDeviceDetailsWindow::dropPendingPosts()
{
    // Both workers are cleared because both fill the one table, so only the request sent next is
    // meant to land there.
    latestPostWorker->transport()->dropPending();
    parameterPostsWorker->transport()->dropPending();
}

void ViewDeviceDetailsWindow::RequestLatestPost(QString id)
{
    dropPendingPosts();
    auto request = std::make_unique<GetDeviceLatestPostObject>();
    request->setDeviceID(id);
    latestPostWorker->SetRequestData(request->toJson());
    latestPostWorker->SendRequest();
}

// The row clicked, as the table stands after any sorting.
void ViewDeviceDetailsWindow::RequestParameterPosts(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Column 5 holds the parameter ID and is hidden. toInt gives 0 for a blank or non-numeric
    // cell, and that 0 is still sent.
    const int parameterID = index.siblingAtColumn(5).data().toString().toInt();
    dropPendingPosts();
    auto request = std::make_unique<GetParameterLatestPostsObject>();
    request->setParameterID(parameterID);
    parameterPostsWorker->SetRequestData(request->toJson());
    parameterPostsWorker->SendRequest();
}

void ViewDeviceDetailsWindow::ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString message)
{
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }
    ui->edtDeviceSerialNumber->setText(device.SerialNumber);
    ui->edtDeviceUID->setText(device.DeviceID);
    ui->edtDeviceName->setText(device.Name);
    ui->cbDeviceType->setEditText(device.Description);
    ui->cbDeviceSites->setEditText(device.Organisation);
    ui->cbDeviceConfigNumber->setEditText(device.ConfigNumber);
    ui->cbDeviceHV->setEditText(device.HardwareVersion);
    ui->cbDeviceSV->setEditText(device.SoftwareVersion);
    ui->sbDevicePostingTime->setValue(device.PostingTimeInMinutes);

    // The parameter table is rebuilt from each details reply.
    parametersModel = parametersToModel(device.Parameters);
    Outcomes::replaceModel(ui->tbDeviceParameterDetails, parametersModel);
    ui->tbDeviceParameterDetails->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns 3 and 5 are hidden from view, while column 5 still carries the ID that
    // RequestParameterPosts reads.
    ui->tbDeviceParameterDetails->hideColumn(3);
    ui->tbDeviceParameterDetails->hideColumn(5);
    ui->tbDeviceParameterDetails->resizeRowsToContents();
}

void ViewDeviceDetailsWindow::ShowLatestPosts(bool status, TableData data)
{
    if (!status) {
        // A failed reply is shown as the table's text, and the post table keeps what it showed
        // before.
        Dialogs::critical(tableToText(data), QStringLiteral("1.30"));
        return;
    }
    // Each successful reply replaces the whole table, whichever worker sent it.
    latestPostModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbDeviceLatestPost, latestPostModel);
    ui->tbDeviceLatestPost->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Before the first reply the table has no model yet: the empty one is written.
void ViewDeviceDetailsWindow::ExportLatestPosts()
{
    const QAbstractItemModel* shown = ui->tbDeviceLatestPost->model();
    ExportCSV::Export(shown ? shown : latestPostModel, this);
}

void ViewDeviceDetailsWindow::showWorkerError(QString error)
{
    // Errors from all three workers go through this one shared outcome handler.
    Outcomes::showWorkerError(error);
}
