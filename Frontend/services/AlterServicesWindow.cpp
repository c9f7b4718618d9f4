#include "Frontend/services/AlterServicesWindow.h"

#include "ui_AlterServicesWindow.h"

#include "api/HttpWorker.h"
#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/objects/services/AlterServiceObject.h"
#include "api/objects/services/GetBotInputParametersObject.h"
#include "api/objects/services/GetBotsInCategoryObject.h"
#include "api/objects/services/GetServiceDetailObject.h"
#include "api/objects/users/GetUsersInOrganisationObject.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"
#include "api/workers/services/AlterServiceWorker.h"
#include "api/workers/services/GetBotCategoriesWorker.h"
#include "api/workers/services/GetBotInputParametersWorker.h"
#include "api/workers/services/GetBotsInCategoryWorker.h"
#include "api/workers/services/GetServiceDetailWorker.h"
#include "api/workers/services/GetServiceFrequencyTypesWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Sends a worker's request so that only its reply fills the page: a reply to an earlier choice still
// out is forgotten.
void sendLatest(ManagementAPIWorker* worker)
{
    worker->transport()->dropPending();
    worker->SendRequest();
}

const QString AddText = QStringLiteral("        Add         ");
const QString AddBotText = QStringLiteral("        Add          ");
const QString RenameText = QStringLiteral("     Rename     ");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString cell(const QAbstractItemModel* model, int row, int column)
{
    return model ? model->index(row, column).data().toString() : QString();
}

int number(const QString& text)
{
    return text.toInt();
}

} // namespace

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

    sitesWorker = new GetOrganisationsWorker(this, this->jwt);
    parentsWorker = new GetParentsWorker(this, this->jwt);
    frequencyTypesWorker = new GetServiceFrequencyTypesWorker(this);
    usersWorker = new GetUsersInOrganisationWorker(this, this->jwt);
    devicesWorker = new GetDevicesInOrganisationWorker(this);
    parametersWorker = new GetDeviceParametersWorker(this);
    botCategoriesWorker = new GetBotCategoriesWorker(this);
    botsWorker = new GetBotsInCategoryWorker(this);
    botParametersWorker = new GetBotInputParametersWorker(this);
    botOtherParametersWorker = new GetBotInputParametersWorker(this);
    detailWorker = new GetServiceDetailWorker(this);

    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterServicesWindow::SitesReady);
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this, &AlterServicesWindow::SitesReady);
    connect(frequencyTypesWorker, &GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady, this,
            &AlterServicesWindow::FrequencyTypesReady);
    connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
            &AlterServicesWindow::UsersReady);
    connect(devicesWorker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &AlterServicesWindow::DevicesReady);
    connect(parametersWorker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
            &AlterServicesWindow::ParametersReady);
    connect(botCategoriesWorker, &GetBotCategoriesWorker::AllBotCategoriesReady, this,
            &AlterServicesWindow::BotCategoriesReady);
    connect(botsWorker, &GetBotsInCategoryWorker::AllBotsInCategoryReady, this,
            &AlterServicesWindow::BotsReady);
    for (GetBotInputParametersWorker* worker : {botParametersWorker, botOtherParametersWorker})
        connect(worker, &GetBotInputParametersWorker::AllBotsInputParametersReady, this,
                &AlterServicesWindow::BotParametersReady);
    connect(detailWorker, &GetServiceDetailWorker::ServcieDetailsReady, this,
            &AlterServicesWindow::ShowReportDetails);
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             sitesWorker, parentsWorker, frequencyTypesWorker, usersWorker, devicesWorker, parametersWorker,
             botCategoriesWorker, botsWorker, botParametersWorker, botOtherParametersWorker, detailWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &Outcomes::showWorkerError);

    connect(ui->chbReportCreateParentReport, &QCheckBox::clicked, this,
            &AlterServicesWindow::chbReportCreateParentReportClicked);
    connect(ui->cbReportsSite, &QComboBox::activated, this, &AlterServicesWindow::cbReportsSiteActivated);
    connect(ui->cbReportDevices, &QComboBox::activated, this, &AlterServicesWindow::cbReportDevicesActivated);
    connect(ui->cbReportBotCategory, &QComboBox::activated, this,
            &AlterServicesWindow::cbReportBotCategoryActivated);
    connect(ui->cbReportBotType, &QComboBox::activated, this, &AlterServicesWindow::cbReportBotTypeActivated);
    connect(ui->chbUseDefaultParameter, &QCheckBox::clicked, this,
            &AlterServicesWindow::chbUseDefaultParameterClicked);
    connect(ui->cbReportNonDeafultParameters, &QComboBox::activated, this,
            &AlterServicesWindow::cbReportNonDeafultParametersActivated);
    connect(ui->twReportsSummary, &QTreeWidget::itemClicked, this,
            &AlterServicesWindow::twReportsSummaryItemClicked);
    connect(ui->twReportsSummary->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AlterServicesWindow::twReportsSummarySelectionChanged);
    connect(ui->btnReportAddAttachment, &QPushButton::clicked, this,
            &AlterServicesWindow::btnReportAddAttachmentClicked);
    connect(ui->btnReportAddDataPlot, &QPushButton::clicked, this,
            &AlterServicesWindow::btnReportAddDataPlotClicked);
    connect(ui->btnReportAddParameter, &QPushButton::clicked, this,
            &AlterServicesWindow::btnReportAddParameterClicked);
    connect(ui->btnReportAddBot, &QPushButton::clicked, this, &AlterServicesWindow::btnReportAddBotClicked);
    connect(ui->btnReportRemove, &QPushButton::clicked, this, &AlterServicesWindow::btnReportRemoveClicked);
    connect(ui->btnReportCancel, &QPushButton::clicked, this, &AlterServicesWindow::btnReportCancelClicked);
    connect(ui->btnReportUp, &QPushButton::clicked, this, &AlterServicesWindow::btnReportUpClicked);
    connect(ui->btnReportDown, &QPushButton::clicked, this, &AlterServicesWindow::btnReportDownClicked);

    // Typed text never becomes a row of a list.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setInsertPolicy(QComboBox::NoInsert);

    frequencyTypesWorker->SendRequest();
    botCategoriesWorker->SendRequest();

    QHeaderView* header = ui->twReportsSummary->header();
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = ColParameterID; column < ColumnCount; ++column)
        ui->twReportsSummary->setColumnHidden(column, true);
    ui->swReportBotParameters->setCurrentIndex(0);
    ui->btnReportAddAttachment->setText(AddText);
    ui->btnReportAddDataPlot->setText(AddText);
    ui->btnReportAddBot->setText(AddBotText);
    ui->btnReportUp->hide();
    ui->btnReportDown->hide();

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

void AlterServicesWindow::showModel(QComboBox* box, QStandardItemModel*& model, const TableData& data)
{
    QStandardItemModel* previous = model;
    model = tableToModel(data);
    model->setParent(this);
    box->setModel(model);
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    delete previous;
}

void AlterServicesWindow::emptyModel(QComboBox* box, QStandardItemModel*& model)
{
    QStandardItemModel* previous = model;
    model = new QStandardItemModel(this);
    box->setModel(model);
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    delete previous;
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
    showModel(ui->cbReportsSite, sitesModel, data);
}

void AlterServicesWindow::chbReportCreateParentReportClicked(bool checked)
{
    emptyModel(ui->cbReportsSite, sitesModel);
    Outcomes::replaceModel(ui->tbReportUsers, new QStandardItemModel);
    usersModel = nullptr;
    emptyModel(ui->cbReportDevices, devicesModel);
    emptyModel(ui->cbReportParameters, parametersModel);
    RequestSites(checked);
}

void AlterServicesWindow::FrequencyTypesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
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
    if (isEdit) {
        GetServiceDetailObject request;
        request.setServiceGroupID(serviceGroupID);
        detailWorker->SetRequestData(request.toJson());
        detailWorker->SendRequest();
    }
}

// Recipients, devices and device parameters.

void AlterServicesWindow::cbReportsSiteActivated(int index)
{
    Outcomes::replaceModel(ui->tbReportUsers, new QStandardItemModel);
    usersModel = nullptr;
    emptyModel(ui->cbReportDevices, devicesModel);
    emptyModel(ui->cbReportParameters, parametersModel);
    if (!isChoice(ui->cbReportsSite, index))
        return;
    const int organisation = number(cell(sitesModel, index, 0));
    GetUsersInOrganisationObject users;
    users.setOrganisationID(organisation);
    usersWorker->SetRequestData(users.toJson());
    sendLatest(usersWorker);
    GetDevicesInOrganisationObject devices;
    devices.setOrganisationID(organisation);
    devicesWorker->SetRequestData(devices.toJson());
    sendLatest(devicesWorker);
}

void AlterServicesWindow::UsersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    usersModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbReportUsers, usersModel);
    ui->tbReportUsers->setColumnHidden(0, true);
    ui->tbReportUsers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    if (!isEdit || recipients.isEmpty())
        return;
    QSet<QString> wanted;
    for (const stSERV_USER& user : recipients)
        wanted.insert(user.UserID);
    QItemSelection selection;
    for (int row = 0; row < usersModel->rowCount(); ++row) {
        if (wanted.contains(cell(usersModel, row, 0)))
            selection.select(usersModel->index(row, 0),
                             usersModel->index(row, usersModel->columnCount() - 1));
    }
    ui->tbReportUsers->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void AlterServicesWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui->cbReportDevices, devicesModel, data);
}

void AlterServicesWindow::cbReportDevicesActivated(int index)
{
    emptyModel(ui->cbReportParameters, parametersModel);
    if (!isChoice(ui->cbReportDevices, index))
        return;
    GetDeviceParametersObject request;
    request.setDeviceID(cell(devicesModel, index, 0));
    parametersWorker->SetRequestData(request.toJson());
    sendLatest(parametersWorker);
    ui->cbReportParameters->setEnabled(true);
}

void AlterServicesWindow::ParametersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui->cbReportParameters, parametersModel, data);
}

// Bots and their parameters.

void AlterServicesWindow::BotCategoriesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui->cbReportBotCategory, botCategoriesModel, data);
}

void AlterServicesWindow::cbReportBotCategoryActivated(int index)
{
    if (!isChoice(ui->cbReportBotCategory, index))
        return;
    GetBotsInCategoryObject request;
    request.setCategoryID(number(cell(botCategoriesModel, index, 0)));
    botsWorker->SetRequestData(request.toJson());
    sendLatest(botsWorker);
    ui->cbReportBotType->setEnabled(true);
}

void AlterServicesWindow::BotsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui->cbReportBotType, botsModel, data);
}

void AlterServicesWindow::cbReportBotTypeActivated(int index)
{
    if (!isChoice(ui->cbReportBotType, index))
        return;
    ui->swReportBotParameters->setCurrentIndex(0);
    ui->chbUseDefaultParameter->setChecked(true);
    selectedBotID = number(cell(botsModel, index, 0));
    RequestBotParameters(true);
}

void AlterServicesWindow::chbUseDefaultParameterClicked(bool checked)
{
    if (checked) {
        ui->swReportBotParameters->setCurrentIndex(0);
        ui->tbReportBotParameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        ui->swReportBotParameters->setCurrentIndex(1);
    }
    RequestBotParameters(checked);
}

void AlterServicesWindow::RequestBotParameters(bool useDefaults)
{
    GetBotInputParametersObject request;
    request.setBotID(selectedBotID);
    botParametersWorker->SetRequestData(request.toJson());
    botParametersWorker->setParameterType(useDefaults ? enDefaultParameters : enTimeParameters);
    sendLatest(botParametersWorker);
    if (!useDefaults) {
        botOtherParametersWorker->SetRequestData(request.toJson());
        botOtherParametersWorker->setParameterType(enOtherParameters);
        sendLatest(botOtherParametersWorker);
    }
}

void AlterServicesWindow::BotParametersReady(bool status, TableData data, enSERV_BOT_PARAM_TYPES type)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    if (type == enTimeParameters) {
        showModel(ui->cbReportNonDeafultParameters, inputParametersModel, data);
    } else if (type == enDefaultParameters || type == enOtherParameters) {
        if (ui->tbReportBotParameters->selectionModel())
            ui->tbReportBotParameters->selectionModel()->clear();
        botParametersModel = tableToModel(data);
        Outcomes::replaceModel(ui->tbReportBotParameters, botParametersModel);
        ui->tbReportBotParameters->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        for (int column : {0, 2, 4})
            ui->tbReportBotParameters->setColumnHidden(column, true);
    }
}

void AlterServicesWindow::cbReportNonDeafultParametersActivated(int index)
{
    if (!isChoice(ui->cbReportNonDeafultParameters, index))
        return;
    const QString code = cell(inputParametersModel, index, 0);
    if (code == QLatin1String("ST") || code == QLatin1String("ET")) {
        ui->dtReportStartDate->setEnabled(true);
        ui->dtReportEndDate->setEnabled(true);
    }
}

// Loading a report.

void AlterServicesWindow::ShowReportDetails(bool Status, stSERV_OBJECT service, QString msg)
{
    if (!Status) {
        Dialogs::critical(msg);
        return;
    }
    ui->cbReportsSite->setEditText(service.Organisation);
    ui->edtReportGroupName->setText(service.GroupName);
    ui->sbReportRunTime->setValue(service.HourOfDayToRun);
    organisationID = service.OrganisationID;
    loadedIsParent = service.IsParent;
    loadedIntervalInMinutes = service.IntervalInMinutes;
    loadedServiceTypeID = service.ServiceTypeID;
    checkFrequency(service.FrequencyTypeID);
    loadTree(service);
    recipients = service.UsersInServiceGroup;
    GetUsersInOrganisationObject users;
    users.setOrganisationID(organisationID);
    usersWorker->SetRequestData(users.toJson());
    sendLatest(usersWorker);
    GetDevicesInOrganisationObject devices;
    devices.setOrganisationID(organisationID);
    devicesWorker->SetRequestData(devices.toJson());
    sendLatest(devicesWorker);
}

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

void AlterServicesWindow::loadTree(const stSERV_OBJECT& service)
{
    QTreeWidget* tree = ui->twReportsSummary;
    for (const stSERV_ATTACHMENT& attachment : service.Services) {
        auto* top = new QTreeWidgetItem(tree);
        top->setText(ColName, attachment.ServiceName);
        top->setText(ColKind, GetItemText(enAttachment));
        top->setText(ColServiceID, QString::number(attachment.ServiceID));
        for (const stSERV_BOT& bot : attachment.Bots) {
            auto* botItem = new QTreeWidgetItem(top);
            botItem->setText(ColName, bot.BotName);
            botItem->setText(ColKind, GetItemText(enBot));
            botItem->setText(ColBotID, QString::number(bot.BotID));
            botItem->setText(ColBotsInServiceID, QString::number(bot.BotsInServiceID));
            for (const stSERV_BOT_PARAMETER& parameter : bot.BotInputParameters) {
                auto* item = new QTreeWidgetItem(botItem);
                item->setText(ColName, parameter.Parameter);
                item->setText(ColKind, GetItemText(enBotParameter));
                item->setText(ColParameterCode, parameter.ParameterCode);
                item->setText(ColParameterValue, parameter.Value);
                item->setText(ColParameterUOM, QString::number(parameter.UnitOfMeasurementID));
            }
        }
        for (const stSERV_DATA_PLOT& plot : attachment.DataPlots) {
            auto* plotItem = new QTreeWidgetItem(top);
            plotItem->setText(ColName, plot.DataPlotName);
            plotItem->setText(ColKind, GetItemText(enDataPlot));
            plotItem->setText(ColDataPlotID, QString::number(plot.DataPlotID));
            plotItem->setText(ColDataPlotsInServiceID, QString::number(plot.DataPlotsInServiceID));
            for (const stSERV_DATA_PLOT_PARAMETER& parameter : plot.DataPlotParameters) {
                auto* item = new QTreeWidgetItem(plotItem);
                item->setText(ColName, parameter.Name);
                item->setText(ColKind, GetItemText(enDataPlotParameter));
                item->setText(ColParameterID, QString::number(parameter.ParameterID));
            }
        }
    }
    tree->expandAll();
}

// The summary tree.

QString AlterServicesWindow::GetItemText(enSERV_ITEM_TYPES type)
{
    switch (type) {
    case enBot:
        return QStringLiteral("Bot");
    case enDataPlot:
        return QStringLiteral("Data Plot");
    case enBotParameter:
        return QStringLiteral("Bot Parameter");
    case enDataPlotParameter:
        return QStringLiteral("Data Plot Parameter");
    case enAttachment:
        break;
    }
    return QStringLiteral("Attachment");
}

enSERV_ITEM_TYPES AlterServicesWindow::GetItemType(const QString& text)
{
    for (enSERV_ITEM_TYPES type : {enBot, enDataPlot, enBotParameter, enDataPlotParameter}) {
        if (text == GetItemText(type))
            return type;
    }
    return enAttachment;
}

void AlterServicesWindow::twReportsSummaryItemClicked(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !item)
        return;
    currentItemType = GetItemType(item->text(ColKind));
    selectedItem = item;
    SetupSummaryItemUI(currentItemType);
    UpdateMoveButtons();
}

void AlterServicesWindow::twReportsSummarySelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = ui->twReportsSummary->selectedItems();
    if (selected.isEmpty()) {
        selectedItem = nullptr;
        SetupSummaryItemUI(enDataPlotParameter);
        return;
    }
    for (QTreeWidgetItem* item : selected) {
        selectedItem = item;
        currentItemType = GetItemType(item->text(ColKind));
        UpdateMoveButtons();
    }
}

void AlterServicesWindow::SetupSummaryItemUI(enSERV_ITEM_TYPES type)
{
    ui->btnReportAddAttachment->setEnabled(true);
    ui->btnReportAddAttachment->setText(AddText);
    ui->edtReportDataPlot->setEnabled(false);
    ui->btnReportAddDataPlot->setEnabled(false);
    ui->btnReportAddDataPlot->setText(AddText);
    ui->cbReportDevices->setEnabled(false);
    ui->cbReportParameters->setEnabled(false);
    ui->btnReportAddParameter->setEnabled(false);
    ui->btnReportAddParameter->setText(AddText);
    ui->cbReportBotCategory->setEnabled(false);
    ui->cbReportBotType->setEnabled(false);
    ui->chbUseDefaultParameter->setChecked(true);
    ui->chbUseDefaultParameter->setEnabled(false);
    ui->tbReportBotParameters->setEnabled(false);
    ui->cbReportNonDeafultParameters->setEnabled(false);
    ui->dtReportStartDate->setEnabled(false);
    ui->dtReportEndDate->setEnabled(false);
    // Remove and Cancel act on the selected item: without one there is nothing for them to do.
    const bool hasItem = selectedItem != nullptr;
    ui->btnReportRemove->setEnabled(hasItem);
    ui->btnReportCancel->setEnabled(hasItem);
    ui->btnReportUp->setEnabled(hasItem);
    ui->btnReportDown->setEnabled(hasItem);
    if (!hasItem)
        return;

    if (type == enAttachment) {
        ui->btnReportAddAttachment->setText(RenameText);
        ui->edtReportDataPlot->setEnabled(true);
        ui->btnReportAddDataPlot->setEnabled(true);
        ui->cbReportBotCategory->setEnabled(true);
        ui->chbUseDefaultParameter->setEnabled(true);
        ui->tbReportBotParameters->setEnabled(true);
        ui->cbReportNonDeafultParameters->setEnabled(true);
    } else if (type == enDataPlot) {
        ui->edtReportDataPlot->setEnabled(true);
        ui->btnReportAddDataPlot->setEnabled(true);
        ui->btnReportAddDataPlot->setText(RenameText);
        ui->cbReportDevices->setEnabled(true);
        ui->btnReportAddParameter->setEnabled(true);
    }
}

void AlterServicesWindow::UpdateMoveButtons()
{
    if (!selectedItem)
        return;
    QTreeWidgetItem* parent = selectedItem->parent();
    const int position =
        parent ? parent->indexOfChild(selectedItem) : ui->twReportsSummary->indexOfTopLevelItem(selectedItem);
    const int count = parent ? parent->childCount() : ui->twReportsSummary->topLevelItemCount();
    const bool movable = selectedItem->childCount() < 2;
    ui->btnReportUp->setEnabled(movable && position > 0);
    ui->btnReportDown->setEnabled(movable && position < count - 1);
}

void AlterServicesWindow::btnReportAddAttachmentClicked()
{
    const QString name = ui->edtReportAttachment->text();
    if (name.isEmpty()) {
        Dialogs::critical(QStringLiteral("Please enter a attachment name."));
        return;
    }
    currentItemType = enAttachment;
    if (selectedItem && selectedItem->text(ColKind) == GetItemText(enAttachment)) {
        selectedItem->setText(ColName, name.trimmed());
        SetupSummaryItemUI(enAttachment);
        ui->edtReportAttachment->clear();
        return;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(ColName, name);
    item->setText(ColKind, GetItemText(enAttachment));
    ui->twReportsSummary->addTopLevelItem(item);
    ui->edtReportAttachment->clear();
}

void AlterServicesWindow::btnReportAddDataPlotClicked()
{
    const QString name = ui->edtReportDataPlot->text();
    if (name.isEmpty()) {
        Dialogs::critical(QStringLiteral("Please enter a dataplot name."));
        return;
    }
    if (!selectedItem)
        return;
    const enSERV_ITEM_TYPES kind = GetItemType(selectedItem->text(ColKind));
    if (kind == enDataPlot) {
        currentItemType = enDataPlot;
        selectedItem->setText(ColName, name.trimmed());
        SetupSummaryItemUI(enDataPlot);
        ui->edtReportDataPlot->clear();
        selectedItem->setExpanded(true);
        return;
    }
    // A data plot belongs under an attachment; under anything else it would be lost at submit.
    if (selectedItem->text(ColKind) != GetItemText(enAttachment))
        return;
    currentItemType = enDataPlot;
    auto* item = new QTreeWidgetItem(selectedItem);
    item->setText(ColName, name.trimmed());
    item->setText(ColKind, GetItemText(enDataPlot));
    ui->edtReportDataPlot->clear();
    selectedItem->setExpanded(true);
}

void AlterServicesWindow::btnReportAddParameterClicked()
{
    const int device = chosenRow(ui->cbReportDevices);
    const int parameter = chosenRow(ui->cbReportParameters);
    if (device < 0 || parameter < 0) {
        Dialogs::critical(QStringLiteral("Please select a device and parameter."));
        return;
    }
    if (!selectedItem || selectedItem->text(ColKind) != GetItemText(enDataPlot))
        return;
    currentItemType = enDataPlotParameter;
    auto* item = new QTreeWidgetItem(selectedItem);
    item->setText(ColName, ui->cbReportDevices->currentText() + QStringLiteral(" - ") +
                               ui->cbReportParameters->currentText());
    item->setText(ColKind, GetItemText(enDataPlotParameter));
    item->setText(ColParameterID, cell(parametersModel, parameter, 0));
    selectedItem->setExpanded(true);
    ui->cbReportDevices->setCurrentIndex(-1);
    emptyModel(ui->cbReportParameters, parametersModel);
    ui->cbReportParameters->setEnabled(false);
}

void AlterServicesWindow::btnReportAddBotClicked()
{
    const int botRow = chosenRow(ui->cbReportBotType);
    if (chosenRow(ui->cbReportBotCategory) < 0 || botRow < 0) {
        Dialogs::critical(QStringLiteral("Please select a bot category and type."));
        return;
    }
    // A bot belongs under an attachment; under anything else it would be lost at submit.
    if (!selectedItem || selectedItem->text(ColKind) != GetItemText(enAttachment))
        return;
    currentItemType = enBot;
    auto* bot = new QTreeWidgetItem;
    bot->setText(ColName, ui->cbReportBotType->currentText());
    bot->setText(ColKind, GetItemText(enBot));
    bot->setText(ColBotID, cell(botsModel, botRow, 0));

    auto addParameter = [bot](const QAbstractItemModel* model, int row, const QString& value) {
        auto* item = new QTreeWidgetItem(bot);
        item->setText(ColName, cell(model, row, 1));
        item->setText(ColKind, GetItemText(enBotParameter));
        item->setText(ColParameterCode, cell(model, row, 0));
        item->setText(ColParameterValue, value);
        item->setText(ColParameterUOM, cell(model, row, 4));
    };
    if (botParametersModel) {
        ui->tbReportBotParameters->selectAll();
        for (int row = 0; row < botParametersModel->rowCount(); ++row)
            addParameter(botParametersModel, row, cell(botParametersModel, row, 3));
    }

    if (!ui->chbUseDefaultParameter->isChecked() && inputParametersModel &&
        inputParametersModel->rowCount() > 0) {
        const int input = chosenRow(ui->cbReportNonDeafultParameters);
        if (input < 0) {
            delete bot;
            Dialogs::critical(QStringLiteral("Please select a non default parameter."));
            return;
        }
        const QString code = cell(inputParametersModel, input, 0);
        if (code != QLatin1String("ST") && code != QLatin1String("ET")) {
            addParameter(inputParametersModel, input, cell(inputParametersModel, input, 3));
        } else {
            const QDateTime start = ui->dtReportStartDate->dateTime();
            const QDateTime end = ui->dtReportEndDate->dateTime();
            if (start >= end) {
                delete bot;
                Dialogs::critical(QStringLiteral("Start time cannot be greater than or equal to end time."));
                return;
            }
            int startRow = -1;
            int endRow = -1;
            for (int row = 0; row < inputParametersModel->rowCount(); ++row) {
                const QString rowCode = cell(inputParametersModel, row, 0);
                if (rowCode == QLatin1String("ST"))
                    startRow = row;
                else if (rowCode == QLatin1String("ET"))
                    endRow = row;
            }
            // A list without one of the two codes: only the member whose row exists is added.
            if (startRow >= 0)
                addParameter(inputParametersModel, startRow, start.toString(DateTimeFormat));
            if (endRow >= 0)
                addParameter(inputParametersModel, endRow, end.toString(DateTimeFormat));
        }
    }
    selectedItem->addChild(bot);
    selectedItem->setExpanded(true);

    Outcomes::replaceModel(ui->tbReportBotParameters, new QStandardItemModel);
    botParametersModel = nullptr;
    ui->swReportBotParameters->setCurrentIndex(0);
    ui->cbReportBotCategory->setCurrentIndex(-1);
    emptyModel(ui->cbReportBotType, botsModel);
    ui->cbReportBotType->setEnabled(false);
}

void AlterServicesWindow::clearTreeSelection()
{
    ui->twReportsSummary->clearSelection();
    selectedItem = nullptr;
    for (QPushButton* button : {ui->btnReportRemove, ui->btnReportCancel, ui->btnReportUp, ui->btnReportDown})
        button->setEnabled(false);
}

void AlterServicesWindow::btnReportRemoveClicked()
{
    QTreeWidgetItem* item = selectedItem;
    if (!item)
        return;
    clearTreeSelection();
    delete item;
    clearTreeSelection();
}

void AlterServicesWindow::btnReportCancelClicked()
{
    if (!selectedItem)
        return;
    clearTreeSelection();
}

void AlterServicesWindow::btnReportUpClicked()
{
    QTreeWidgetItem* item = ui->twReportsSummary->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = ui->twReportsSummary;
    const int position = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    if (position > 0) {
        if (parent) {
            parent->takeChild(position);
            parent->insertChild(position - 1, item);
        } else {
            tree->takeTopLevelItem(position);
            tree->insertTopLevelItem(position - 1, item);
        }
        tree->setCurrentItem(item);
    }
    item->setExpanded(true);
}

void AlterServicesWindow::btnReportDownClicked()
{
    QTreeWidgetItem* item = ui->twReportsSummary->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = ui->twReportsSummary;
    const int position = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (position < count - 1) {
        if (parent) {
            parent->takeChild(position);
            parent->insertChild(position + 1, item);
        } else {
            tree->takeTopLevelItem(position);
            tree->insertTopLevelItem(position + 1, item);
        }
        tree->setCurrentItem(item);
    }
    item->setExpanded(true);
}

// Submit.

stSERV_OBJECT AlterServicesWindow::buildReport() const
{
    stSERV_OBJECT report;
    report.GroupName = ui->edtReportGroupName->text().trimmed();
    report.HourOfDayToRun = ui->sbReportRunTime->value();
    if (isEdit) {
        report.ServiceGroupID = serviceGroupID;
        report.OrganisationID = organisationID;
        report.IsParent = loadedIsParent;
        report.IntervalInMinutes = loadedIntervalInMinutes;
        report.ServiceTypeID = loadedServiceTypeID;
    } else {
        const int site = chosenRow(ui->cbReportsSite);
        report.OrganisationID = site < 0 ? 0 : number(cell(sitesModel, site, 0));
        report.IsParent = ui->chbReportCreateParentReport->isChecked();
        report.IntervalInMinutes = 0;
        report.ServiceTypeID = 1;
    }
    if (ui->tbReportUsers->selectionModel() && ui->tbReportUsers->model()) {
        QModelIndexList rows = ui->tbReportUsers->selectionModel()->selectedRows(0);
        std::sort(rows.begin(), rows.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& index : rows) {
            stSERV_USER user;
            user.UserID = index.data().toString();
            report.UsersInServiceGroup.append(user);
        }
    }

    const QTreeWidget* tree = ui->twReportsSummary;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem* item = tree->topLevelItem(top);
        if (item->text(ColKind) != GetItemText(enAttachment))
            continue;
        stSERV_ATTACHMENT attachment;
        attachment.ServiceName = item->text(ColName);
        if (isEdit)
            attachment.ServiceID = number(item->text(ColServiceID));
        for (int c = 0; c < item->childCount(); ++c) {
            const QTreeWidgetItem* child = item->child(c);
            if (child->text(ColKind) == GetItemText(enBot)) {
                stSERV_BOT bot;
                bot.BotID = number(child->text(ColBotID));
                if (isEdit)
                    bot.BotsInServiceID = number(child->text(ColBotsInServiceID));
                for (int p = 0; p < child->childCount(); ++p) {
                    const QTreeWidgetItem* parameterItem = child->child(p);
                    stSERV_BOT_PARAMETER parameter;
                    parameter.ParameterCode = parameterItem->text(ColParameterCode);
                    parameter.Value = parameterItem->text(ColParameterValue);
                    parameter.UnitOfMeasurementID = number(parameterItem->text(ColParameterUOM));
                    bot.BotInputParameters.append(parameter);
                }
                attachment.Bots.append(bot);
            } else if (child->text(ColKind) == GetItemText(enDataPlot)) {
                stSERV_DATA_PLOT plot;
                plot.DataPlotName = child->text(ColName);
                if (isEdit) {
                    plot.DataPlotID = number(child->text(ColDataPlotID));
                    plot.DataPlotsInServiceID = number(child->text(ColDataPlotsInServiceID));
                }
                for (int p = 0; p < child->childCount(); ++p) {
                    stSERV_DATA_PLOT_PARAMETER parameter;
                    parameter.ParameterID = number(child->child(p)->text(ColParameterID));
                    plot.DataPlotParameters.append(parameter);
                }
                attachment.DataPlots.append(plot);
            }
        }
        report.Services.append(attachment);
    }
    return report;
}

void AlterServicesWindow::SubmitReport()
{
    // One submit at a time: its replies decide whether the page completes.
    if (outstanding > 0)
        return;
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
    QTreeWidget* tree = ui->twReportsSummary;
    if (tree->topLevelItemCount() == 0) {
        Dialogs::critical(QStringLiteral("Please add one or more attachments."));
        return;
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (item->childCount() > 0)
            continue;
        if (item->text(ColKind) == GetItemText(enAttachment)) {
            Dialogs::critical(QStringLiteral("Ensure all attachments has data plots and or bots present."));
            return;
        }
        if (item->text(ColKind) == GetItemText(enDataPlot)) {
            Dialogs::critical(QStringLiteral("Ensure all data plots has parameters present."));
            return;
        }
    }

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

void AlterServicesWindow::submitTransportFailed(int, const QString& error)
{
    --outstanding;
    submitFailed = true;
    Outcomes::showWorkerError(error);
}
