/*
 * Creates or edits one device. One worker per lookup list fills combo boxes; the constructor
 * requests sites, types and units. In edit mode the sites reply triggers the detail request, which
 * fills the form and requests the record's software versions and template parameters. In create
 * mode the choices form a chain (type, configuration, hardware, software, template parameters),
 * and each choice drops replies owed to earlier choices and empties the later lists. Create mode
 * moves template rows between possible and selected tables. Edit mode edits device.Parameters in
 * place. SubmitDevice sends once, guarded by submitting.
 */
#include "Frontend/devices/AlterDevicesWindow.h"

#include "Frontend/devices/DeviceParameters.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/AlterDeviceObject.h"
#include "api/objects/devices/GetConfigNumbersObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/GetHardwareVesionsObject.h"
#include "api/objects/devices/GetSoftwareVersionsObject.h"
#include "api/objects/devices/GetTemplateParametersObject.h"
#include "api/workers/devices/AlterDeviceWorker.h"
#include "api/workers/devices/GetConfigNumbersWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDeviceTypesWorker.h"
#include "api/workers/devices/GetHardwareVersionsWorker.h"
#include "api/workers/devices/GetSoftwareVersionsWorker.h"
#include "api/workers/devices/GetTemplateParametersWorker.h"
#include "api/workers/devices/GetUnitsOfMeasurementsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"
#include "ui_AlterDevicesWindow.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <memory>

namespace {

// The row that the box's text names: the current row while its text is shown, else the first row of
// that text. Typed text that names no row is no choice.
int chosenRow(const QComboBox* box)
{
    // Worked cases: text B with current row 2 showing B gives 2. Text B typed while row 0 is
    // current gives the first row reading exactly B. Text that matches no row gives -1, as does
    // empty text.
    const QString text = box->currentText();
    if (text.isEmpty())
        return -1;
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == text)
        return box->currentIndex();
    return box->findText(text, Qt::MatchExactly);
}

QString cell(const QStandardItemModel* model, int row, int column)
{
    // A row or column outside the model gives an invalid index, whose data converts to an empty
    // string.
    return model->index(row, column).data().toString();
}

int idAt(const QStandardItemModel* model, int row)
{
    // Column 0 of every lookup row holds its id; an empty or non-numeric cell converts to 0.
    return cell(model, row, 0).toInt();
}

// Builds a request of type Object, sets its one field through the member-function pointer, and
// sends it on the worker. For example, send<GetConfigNumbersObject>(w,
// &GetConfigNumbersObject::setDeviceTypeID, 7) posts a request for device type 7. The object is
// freed on return, after its JSON has been handed to the worker.
template <typename Object, typename Setter, typename Value, typename Worker>
void send(Worker* worker, Setter setter, const Value& value)
{
    auto object = std::make_unique<Object>();
    (object.get()->*setter)(value);
    worker->SetRequestData(object->toJson());
    worker->SendRequest();
}

} // namespace

AlterDevicesWindow::AlterDevicesWindow(QWidget* parent, QString userEmail, bool isEdit, QString deviceID,
                                       bool isAdmin, QString jwt)
    : QWidget(parent)
    , ui(new Ui::AlterDevicesWindow)
    , userEmail(std::move(userEmail))
    , isEdit(isEdit)
    , deviceID(std::move(deviceID))
    , isAdmin(isAdmin)
{
    ui->setupUi(this);

    deviceTypesWorker = new GetDeviceTypesWorker(this);
    connect(deviceTypesWorker, &GetDeviceTypesWorker::AllDeviceTypesReady, this,
            &AlterDevicesWindow::DeviceTypesReady);
    configNumbersWorker = new GetConfigNumbersWorker(this);
    connect(configNumbersWorker, &GetConfigNumbersWorker::AllConfigNumbersReady, this,
            &AlterDevicesWindow::ConfigNumbersReady);
    hardwareVersionsWorker = new GetHardwareVersionsWorker(this);
    connect(hardwareVersionsWorker, &GetHardwareVersionsWorker::AllHardwareVerReady, this,
            &AlterDevicesWindow::HardwareVersionsReady);
    softwareVersionsWorker = new GetSoftwareVersionsWorker(this);
    connect(softwareVersionsWorker, &GetSoftwareVersionsWorker::AllSoftwareVerReady, this,
            &AlterDevicesWindow::SoftwareVersionsReady);
    sitesWorker = new GetOrganisationsWorker(this, std::move(jwt));
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterDevicesWindow::SitesReady);
    templateParametersWorker = new GetTemplateParametersWorker(this);
    connect(templateParametersWorker, &GetTemplateParametersWorker::AllTemplateParamsReady, this,
            &AlterDevicesWindow::TemplateParametersReady);
    deviceDetailWorker = new GetDeviceDetailWorker(this);
    connect(deviceDetailWorker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            &AlterDevicesWindow::ShowDeviceDetails);
    alterDeviceWorker = new AlterDeviceWorker(this, isEdit);
    connect(alterDeviceWorker, &AlterDeviceWorker::DeviceAltered, this, &AlterDevicesWindow::DeviceAltered);
    unitsWorker = new GetUnitsOfMeasurementsWorker(this);
    connect(unitsWorker, &GetUnitsOfMeasurementsWorker::AllUnitsReady, this, &AlterDevicesWindow::UnitsReady);

    // The lookup workers share the plain error handler. The send worker has its own below, so that
    // an error also clears submitting and the user can submit again.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             deviceTypesWorker, configNumbersWorker, hardwareVersionsWorker, softwareVersionsWorker,
             sitesWorker, templateParametersWorker, deviceDetailWorker, unitsWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterDevicesWindow::showWorkerError);
    connect(alterDeviceWorker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        submitting = false;
        showWorkerError(error);
    });

    connect(ui->cbDeviceType, qOverload<int>(&QComboBox::activated), this,
            &AlterDevicesWindow::cbDevicesDeviceTypeActivated);
    connect(ui->cbDeviceConfigNumber, qOverload<int>(&QComboBox::activated), this,
            &AlterDevicesWindow::cbDevicesDeviceConfigActivated);
    connect(ui->cbDeviceHV, qOverload<int>(&QComboBox::activated), this,
            &AlterDevicesWindow::cbDevicesDeviceHVActivated);
    connect(ui->cbDeviceSV, qOverload<int>(&QComboBox::activated), this,
            &AlterDevicesWindow::cbDevicesDeviceSVActivated);
    connect(ui->btnDevicePossibleToSelectedParameters, &QPushButton::clicked, this,
            &AlterDevicesWindow::btnDevicePossibleToSelectedParametersClicked);
    connect(ui->btnDeviceSelectedToPossiblePramaters, &QPushButton::clicked, this,
            &AlterDevicesWindow::btnDeviceSelectedToPossiblePramatersClicked);
    connect(ui->tbDevicePossibleParameters, &QTableView::doubleClicked, this,
            &AlterDevicesWindow::tbDevicePossibleParametersDoubleClicked);
    connect(ui->tbDeviceSelectedParameters, &QTableView::doubleClicked, this,
            &AlterDevicesWindow::tbDeviceSelectedParametersDoubleClicked);
    connect(ui->tbDeviceParameterDetails, &QTableView::clicked, this,
            &AlterDevicesWindow::tbDeviceParameterDetailsClicked);
    connect(ui->btnDeviceUpdateParameter, &QPushButton::clicked, this,
            &AlterDevicesWindow::btnDeviceUpdateParameterClicked);
    connect(ui->cbDeviceParameters, qOverload<int>(&QComboBox::activated), this,
            &AlterDevicesWindow::cbDeviceParametersActivated);
    connect(ui->btnDeviceParameterAdd, &QPushButton::clicked, this,
            &AlterDevicesWindow::btnDeviceParameterAddClicked);

    // Typed text never becomes a row of a list.
    for (QComboBox* box :
         {ui->cbDeviceSites, ui->cbDeviceType, ui->cbDeviceConfigNumber, ui->cbDeviceHV, ui->cbDeviceSV})
        box->setInsertPolicy(QComboBox::NoInsert);

    // Every box starts with an empty model that the box owns and no row chosen, so clearModel and
    // fillBox have a model to work on before any reply.
    const std::pair<QComboBox*, QStandardItemModel**> boxes[] = {
        {ui->cbDeviceType, &typesModel},
        {ui->cbDeviceConfigNumber, &configNumbersModel},
        {ui->cbDeviceHV, &hardwareVersionsModel},
        {ui->cbDeviceSV, &softwareVersionsModel},
        {ui->cbDeviceSites, &sitesModel},
        {ui->cbDeviceParameterUnits, &unitsModel},
        {ui->cbDeviceParameters, &possibleParametersModel}};
    for (const auto& [box, model] : boxes) {
        *model = new QStandardItemModel(box);
        box->setModel(*model);
        box->setCurrentIndex(-1);
    }
    selectedParametersModel = new QStandardItemModel;
    Outcomes::replaceModel(ui->tbDeviceSelectedParameters, selectedParametersModel);
    parameterDetailsModel = new QStandardItemModel;
    Outcomes::replaceModel(ui->tbDeviceParameterDetails, parameterDetailsModel);
    // In create mode possibleParametersModel is pointed at a new model for the possible-parameters
    // table, replacing the pointer to the parameter box's model set just above.
    if (!isEdit) {
        possibleParametersModel = new QStandardItemModel;
        Outcomes::replaceModel(ui->tbDevicePossibleParameters, possibleParametersModel);
    }

    ui->tbDevicePossibleParameters->verticalHeader()->hide();
    ui->tbDeviceSelectedParameters->verticalHeader()->hide();
    ui->edtDeviceParameterName->setEnabled(false);
    ui->edtDeviceParameterFormula->setEnabled(false);
    ui->cbDeviceParameterUnits->setEnabled(false);
    ui->btnDeviceUpdateParameter->setEnabled(false);
    ui->btnDeviceParameterAdd->setEnabled(false);
    // A new device starts with a posting time of 10 minutes; edit mode overwrites it from the
    // record.
    ui->sbDevicePostingTime->setValue(10);
    ui->horizontalSpacer->changeSize(0, 0);
    // The configuration, hardware and software boxes are enabled one at a time as the chain
    // advances.
    ui->cbDeviceConfigNumber->setEnabled(false);
    ui->cbDeviceHV->setEnabled(false);
    ui->cbDeviceSV->setEnabled(false);

    if (!isEdit) {
        ui->gbDeviceParametersDetails->hide();
    } else {
        ui->gbDeviceParamerters->hide();
        ui->edtDeviceSerialNumber->setEnabled(false);
        ui->edtDeviceUID->setEnabled(false);
        ui->cbDeviceType->setEnabled(false);
        ui->cbDeviceSV->setEnabled(true);
    }

    // Only these three lists are requested at start. The others follow a choice or, in edit mode,
    // the detail reply.
    sitesWorker->SendRequest();
    deviceTypesWorker->SendRequest();
    unitsWorker->SendRequest();
}

AlterDevicesWindow::~AlterDevicesWindow()
{
    delete ui;
}

void AlterDevicesWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

// A list's new model replaces the box's old one (the box deletes it) with no row chosen.
bool AlterDevicesWindow::fillBox(QComboBox* box, QStandardItemModel*& model, bool status,
                                 const TableData& data)
{
    // A failed reply keeps the old model and returns false, so callers skip their follow-up steps.
    if (!status) {
        Outcomes::showListFailure(data);
        return false;
    }
    model = tableToModel(data);
    model->setParent(box);
    box->setModel(model);
    // Column 1 is the text shown; column 0 is the id that idAt reads.
    box->setModelColumn(1);
    box->setCurrentIndex(-1);
    return true;
}

void AlterDevicesWindow::clearModel(QStandardItemModel*& model)
{
    // clear() removes rows and headers but keeps the model object, so the box or table still using
    // it stays valid; a null pointer is skipped.
    if (model)
        model->clear();
}

void AlterDevicesWindow::DeviceTypesReady(bool status, TableData data)
{
    fillBox(ui->cbDeviceType, typesModel, status, data);
    // Filling empties the box; in edit mode it shows the record's type whichever reply came first.
    if (isEdit && recordLoaded)
        ui->cbDeviceType->setEditText(device.Description);
}

void AlterDevicesWindow::ConfigNumbersReady(bool status, TableData data)
{
    fillBox(ui->cbDeviceConfigNumber, configNumbersModel, status, data);
}

void AlterDevicesWindow::HardwareVersionsReady(bool status, TableData data)
{
    fillBox(ui->cbDeviceHV, hardwareVersionsModel, status, data);
}

void AlterDevicesWindow::SoftwareVersionsReady(bool status, TableData data)
{
    if (!fillBox(ui->cbDeviceSV, softwareVersionsModel, status, data) || !isEdit)
        return;
    // Selects the row whose id equals the record's software version; with no match the box keeps
    // no choice, as fillBox left it.
    for (int row = 0; row < softwareVersionsModel->rowCount(); ++row) {
        if (idAt(softwareVersionsModel, row) == device.SoftwareVersionID) {
            ui->cbDeviceSV->setCurrentIndex(row);
            break;
        }
    }
}

void AlterDevicesWindow::SitesReady(bool status, TableData data)
{
    // Sites come first in edit mode because ShowDeviceDetails looks up the record's site among
    // sitesModel's rows. Dropping pending detail requests keeps an earlier detail reply from
    // filling the form.
    if (!fillBox(ui->cbDeviceSites, sitesModel, status, data) || !isEdit)
        return;
    auto request = std::make_unique<GetDeviceDetailObject>();
    request->setDeviceID(deviceID);
    deviceDetailWorker->transport()->dropPending();
    deviceDetailWorker->SetRequestData(request->toJson());
    deviceDetailWorker->SendRequest();
}

void AlterDevicesWindow::UnitsReady(bool status, TableData data)
{
    fillBox(ui->cbDeviceParameterUnits, unitsModel, status, data);
}

void AlterDevicesWindow::requestSoftwareVersions(int hardwareVersionID)
{
    // Dropping first means a reply to an earlier hardware choice can no longer fill the software
    // box.
    softwareVersionsWorker->transport()->dropPending();
    send<GetSoftwareVersionsObject>(softwareVersionsWorker, &GetSoftwareVersionsObject::setHardwareVersionID,
                                    hardwareVersionID);
}

void AlterDevicesWindow::requestTemplateParameters(int softwareVersionID)
{
    templateParametersWorker->transport()->dropPending();
    send<GetTemplateParametersObject>(templateParametersWorker,
                                      &GetTemplateParametersObject::setSoftwareVersionID, softwareVersionID);
}

// Each choice in the chain forgets the lists still owed to an earlier choice, so that only the chain
// now shown can fill the boxes after it.
void AlterDevicesWindow::cbDevicesDeviceTypeActivated(int index)
{
    // An activation with index -1 is ignored.
    if (index < 0)
        return;
    configNumbersWorker->transport()->dropPending();
    hardwareVersionsWorker->transport()->dropPending();
    softwareVersionsWorker->transport()->dropPending();
    templateParametersWorker->transport()->dropPending();
    // For example, choosing the type row whose id cell is 5 requests configuration numbers for
    // type 5. It also empties the four later lists and the selected parameters, and enables only
    // the configuration box.
    send<GetConfigNumbersObject>(configNumbersWorker, &GetConfigNumbersObject::setDeviceTypeID,
                                 idAt(typesModel, index));
    clearModel(configNumbersModel);
    clearModel(hardwareVersionsModel);
    clearModel(softwareVersionsModel);
    clearModel(possibleParametersModel);
    clearModel(selectedParametersModel);
    ui->cbDeviceConfigNumber->setEnabled(true);
    ui->cbDeviceHV->setEnabled(false);
    ui->cbDeviceSV->setEnabled(false);
}

void AlterDevicesWindow::cbDevicesDeviceConfigActivated(int index)
{
    if (index < 0)
        return;
    hardwareVersionsWorker->transport()->dropPending();
    softwareVersionsWorker->transport()->dropPending();
    templateParametersWorker->transport()->dropPending();
    send<GetHardwareVesionsObject>(hardwareVersionsWorker, &GetHardwareVesionsObject::setConfigNumberID,
                                   idAt(configNumbersModel, index));
    clearModel(hardwareVersionsModel);
    clearModel(softwareVersionsModel);
    clearModel(possibleParametersModel);
    clearModel(selectedParametersModel);
    ui->cbDeviceHV->setEnabled(true);
    ui->cbDeviceSV->setEnabled(false);
}

void AlterDevicesWindow::cbDevicesDeviceHVActivated(int index)
{
    if (index < 0)
        return;
    templateParametersWorker->transport()->dropPending();
    requestSoftwareVersions(idAt(hardwareVersionsModel, index));
    clearModel(softwareVersionsModel);
    clearModel(possibleParametersModel);
    clearModel(selectedParametersModel);
    ui->cbDeviceSV->setEnabled(true);
}

void AlterDevicesWindow::cbDevicesDeviceSVActivated(int index)
{
    if (index < 0)
        return;
    requestTemplateParameters(idAt(softwareVersionsModel, index));
    clearModel(possibleParametersModel);
    // Only create mode clears the selected table here; TemplateParametersReady clears both lists
    // anyway when its reply arrives.
    if (!isEdit)
        clearModel(selectedParametersModel);
}

void AlterDevicesWindow::ShowDeviceDetails(bool status, stDEVICE_OBJECT record, QString message)
{
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }
    device = record;
    // recordLoaded lets DeviceTypesReady put the record's type text back if the types reply
    // arrives after this one.
    recordLoaded = true;
    ui->edtDeviceSerialNumber->setText(device.SerialNumber);
    ui->edtDeviceUID->setText(device.DeviceID);
    ui->edtDeviceName->setText(device.Name);
    // Type, configuration and hardware are shown as the record's texts, not looked up as rows. In
    // edit mode SubmitDevice only checks that these texts are non-empty.
    ui->cbDeviceType->setEditText(device.Description);
    ui->cbDeviceConfigNumber->setEditText(device.ConfigNumber);
    ui->cbDeviceHV->setEditText(device.HardwareVersion);
    ui->sbDevicePostingTime->setValue(device.PostingTimeInMinutes);
    ui->cbDeviceSites->setCurrentIndex(-1);
    // The site row is found by id. With no match the box keeps no choice, and SubmitDevice refuses
    // until a site is picked.
    for (int row = 0; row < sitesModel->rowCount(); ++row) {
        if (idAt(sitesModel, row) == device.OrganisationID) {
            ui->cbDeviceSites->setCurrentIndex(row);
            break;
        }
    }
    // The software reply selects the record's version in SoftwareVersionsReady. In edit mode the
    // template reply fills the parameter box used for adding.
    requestSoftwareVersions(device.HardwareVersionID);
    requestTemplateParameters(device.SoftwareVersionID);
    showParameterDetails();
}

stDEVICE_OBJECT AlterDevicesWindow::setupNewDevice()
{
    stDEVICE_OBJECT record;
    // Texts are trimmed. A box with no chosen row leaves that field of the record at its default.
    record.DeviceID = ui->edtDeviceUID->text().trimmed();
    record.Name = ui->edtDeviceName->text().trimmed();
    record.SerialNumber = ui->edtDeviceSerialNumber->text().trimmed();
    record.PostingTimeInMinutes = ui->sbDevicePostingTime->value();
    const int configRow = chosenRow(ui->cbDeviceConfigNumber);
    if (configRow >= 0) {
        // Columns 2 and 3 of the chosen configuration row carry the primary and secondary codes.
        record.PrimaryCode = cell(configNumbersModel, configRow, 2);
        record.SecondaryCode = cell(configNumbersModel, configRow, 3);
    }
    const int siteRow = chosenRow(ui->cbDeviceSites);
    if (siteRow >= 0)
        record.OrganisationID = idAt(sitesModel, siteRow);
    const int softwareRow = chosenRow(ui->cbDeviceSV);
    if (softwareRow >= 0)
        record.SoftwareVersionID = idAt(softwareVersionsModel, softwareRow);
    for (int row = 0; row < selectedParametersModel->rowCount(); ++row) {
        stPARAM_OBJECT parameter;
        // Selected-table columns: 0 code, 1 name, 3 unit id, 4 formula.
        parameter.Code = cell(selectedParametersModel, row, 0);
        parameter.Name = cell(selectedParametersModel, row, 1);
        parameter.Formula = cell(selectedParametersModel, row, 4);
        parameter.UnitOfMeasurementID = cell(selectedParametersModel, row, 3).toInt();
        record.Parameters.append(parameter);
    }
    return record;
}

void AlterDevicesWindow::SubmitDevice()
{
    // A press while a request is out does nothing.
    if (submitting)
        return;
    // In edit mode the disabled type, configuration and hardware boxes show the record's texts.
    const auto looksUp = [this](QComboBox* box, bool recordText) {
        return recordText ? !box->currentText().isEmpty() : chosenRow(box) >= 0;
    };
    const std::pair<bool, QString> checks[] = {
        {!ui->edtDeviceUID->text().isEmpty(), QStringLiteral("Please fill in the Device UID.")},
        {!ui->edtDeviceSerialNumber->text().isEmpty(), QStringLiteral("Please fill in the Serial Number.")},
        {!ui->edtDeviceName->text().isEmpty(), QStringLiteral("Please fill in the Device Name.")},
        {chosenRow(ui->cbDeviceSites) >= 0, QStringLiteral("Please select a Site to assign the device to.")},
        {looksUp(ui->cbDeviceType, isEdit), QStringLiteral("Please select a Device Type.")},
        {looksUp(ui->cbDeviceConfigNumber, isEdit), QStringLiteral("Please select  Config Number.")},
        {looksUp(ui->cbDeviceHV, isEdit), QStringLiteral("Please select a Hardware Version.")},
        {chosenRow(ui->cbDeviceSV) >= 0, QStringLiteral("Please select a Software Version.")},
    };
    // The checks run in order, and only the first failure is reported. Site and software always
    // need a real row; type, configuration and hardware need one only in create mode.
    for (const auto& [passed, text] : checks) {
        if (!passed) {
            Dialogs::information(text);
            return;
        }
    }

    QString reason = QStringLiteral("New Device");
    // Create mode sends the fixed reason. Edit mode asks for one, and a cancelled dialog sends
    // nothing.
    if (isEdit) {
        const auto answer =
            Dialogs::askReason(QStringLiteral("Are you sure you want to create ") + " " +
                               ui->edtDeviceName->text() + QStringLiteral(" device?\r\nReason:"));
        if (!answer)
            return;
        reason = *answer;
    }

    auto request = std::make_unique<AlterDeviceObject>(this, isEdit);
    request->setUserEmail(userEmail);
    if (!isEdit) {
        request->setDevice(setupNewDevice());
    } else {
        // Only the name, site, software version and posting time come from the form. The rest of
        // the loaded record, including the parameters edited in place, goes back as loaded.
        device.Name = ui->edtDeviceName->text().trimmed();
        device.OrganisationID = idAt(sitesModel, chosenRow(ui->cbDeviceSites));
        device.SoftwareVersionID = idAt(softwareVersionsModel, chosenRow(ui->cbDeviceSV));
        // A stored posting time the box cannot show goes back unchanged unless the user changed it.
        const int shown = qBound(ui->sbDevicePostingTime->minimum(), device.PostingTimeInMinutes,
                                 ui->sbDevicePostingTime->maximum());
        // For example, if the box allows 1 to 60 and the record holds 120, the box shows 60. Left
        // at 60, the record keeps 120; set to 45, it sends 45.
        if (ui->sbDevicePostingTime->value() != shown)
            device.PostingTimeInMinutes = ui->sbDevicePostingTime->value();
        request->setDevice(device);
    }
    request->setReason(reason);
    // submitting is set just before the send and cleared by DeviceAltered or by the send worker's
    // error.
    submitting = true;
    alterDeviceWorker->SetRequestData(request->toJson());
    alterDeviceWorker->SendRequest();
}

void AlterDevicesWindow::DeviceAltered(bool Success, QString message)
{
    submitting = false;
    if (Success)
        Outcomes::completeWithSuccess(this, &AlterDevicesWindow::ActionComplete, message);
    else
        Outcomes::showFailure(message);
}

// Parameters.

void AlterDevicesWindow::fitParameterTable(QTableView* table)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns 3 and 4 hold the unit id and formula that setupNewDevice reads; they and column 5
    // are hidden from view.
    for (int column : {3, 4, 5})
        table->hideColumn(column);
    table->resizeRowsToContents();
}

void AlterDevicesWindow::TemplateParametersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    clearModel(possibleParametersModel);
    clearModel(selectedParametersModel);
    // Edit mode puts the template parameters into the parameter box for adding, not into the
    // tables.
    if (isEdit) {
        fillBox(ui->cbDeviceParameters, possibleParametersModel, true, data);
        return;
    }
    auto possible = std::make_shared<QList<QList<QString>>>();
    auto selected = std::make_shared<QList<QList<QString>>>();
    // Row 0 is the header and goes into both tables. Each later row goes to selected when its last
    // cell reads true, ignoring case and spaces, and to possible otherwise. For example, rows
    // header, [A,…,"TRUE "], [B,…,"false"] give selected = header + A and possible = header + B.
    for (int row = 0; row < data->size(); ++row) {
        const QList<QString>& cells = data->at(row);
        if (row == 0) {
            possible->append(cells);
            selected->append(cells);
        } else if (!cells.isEmpty() && cells.last().trimmed().toLower() == QStringLiteral("true")) {
            selected->append(cells);
        } else {
            possible->append(cells);
        }
    }
    possibleParametersModel = tableToModel(possible);
    Outcomes::replaceModel(ui->tbDevicePossibleParameters, possibleParametersModel);
    fitParameterTable(ui->tbDevicePossibleParameters);
    selectedParametersModel = tableToModel(selected);
    Outcomes::replaceModel(ui->tbDeviceSelectedParameters, selectedParametersModel);
    fitParameterTable(ui->tbDeviceSelectedParameters);
}

void AlterDevicesWindow::moveRows(QModelIndexList rows, QStandardItemModel* from, QStandardItemModel*& to,
                                  QTableView* target)
{
    // After the move, the target table's hidden columns and row heights are set again.
    moveSelectedRows(rows, from, to);
    fitParameterTable(target);
}

void AlterDevicesWindow::btnDevicePossibleToSelectedParametersClicked()
{
    moveRows(ui->tbDevicePossibleParameters->selectionModel()->selectedRows(0), possibleParametersModel,
             selectedParametersModel, ui->tbDeviceSelectedParameters);
}

void AlterDevicesWindow::btnDeviceSelectedToPossiblePramatersClicked()
{
    moveRows(ui->tbDeviceSelectedParameters->selectionModel()->selectedRows(0), selectedParametersModel,
             possibleParametersModel, ui->tbDevicePossibleParameters);
}

void AlterDevicesWindow::tbDevicePossibleParametersDoubleClicked(QModelIndex index)
{
    if (index.isValid())
        moveRows({index.siblingAtColumn(0)}, possibleParametersModel, selectedParametersModel,
                 ui->tbDeviceSelectedParameters);
}

void AlterDevicesWindow::tbDeviceSelectedParametersDoubleClicked(QModelIndex index)
{
    if (index.isValid())
        moveRows({index.siblingAtColumn(0)}, selectedParametersModel, possibleParametersModel,
                 ui->tbDevicePossibleParameters);
}

void AlterDevicesWindow::showParameterDetails()
{
    // The details table is rebuilt from device.Parameters each time. Each row's place in that list
    // is read back through ParameterPlaceRole when it is clicked.
    parameterDetailsModel = parametersToModel(device.Parameters);
    Outcomes::replaceModel(ui->tbDeviceParameterDetails, parameterDetailsModel);
    QHeaderView* header = ui->tbDeviceParameterDetails->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ui->tbDeviceParameterDetails->hideColumn(3);
    ui->tbDeviceParameterDetails->hideColumn(5);
    ui->tbDeviceParameterDetails->resizeRowsToContents();
}

// Entries are told apart by their place in the working list: added entries all carry ParameterID 0.
void AlterDevicesWindow::tbDeviceParameterDetailsClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    const int place = index.siblingAtColumn(0).data(ParameterPlaceRole).toInt();
    // A place outside the working list is ignored.
    if (place < 0 || place >= device.Parameters.size())
        return;
    selectedParameterPlace = place;
    const stPARAM_OBJECT& parameter = device.Parameters.at(place);
    ui->edtDeviceParameterName->setText(parameter.Name);
    ui->edtDeviceParameterFormula->setText(parameter.Formula);
    // The unit row is found by id. With no match the box shows no unit, and Update then keeps the
    // entry's unit.
    int unitRow = -1;
    for (int row = 0; row < unitsModel->rowCount(); ++row) {
        if (idAt(unitsModel, row) == parameter.UnitOfMeasurementID) {
            unitRow = row;
            break;
        }
    }
    ui->cbDeviceParameterUnits->setCurrentIndex(unitRow);
    ui->edtDeviceParameterName->setEnabled(true);
    ui->edtDeviceParameterFormula->setEnabled(true);
    ui->cbDeviceParameterUnits->setEnabled(true);
    ui->btnDeviceUpdateParameter->setEnabled(true);
}

void AlterDevicesWindow::btnDeviceUpdateParameterClicked()
{
    if (selectedParameterPlace < 0 || selectedParameterPlace >= device.Parameters.size())
        return;
    stPARAM_OBJECT& parameter = device.Parameters[selectedParameterPlace];
    parameter.Name = ui->edtDeviceParameterName->text().trimmed();
    parameter.Formula = ui->edtDeviceParameterFormula->text().trimmed();
    // No unit chosen keeps the entry's unit: a rename never loses it.
    const int unitRow = ui->cbDeviceParameterUnits->currentIndex();
    if (unitRow >= 0) {
        parameter.UnitOfMeasurement = cell(unitsModel, unitRow, 1);
        parameter.UnitOfMeasurementID = idAt(unitsModel, unitRow);
    }
    // After an update the editor is cleared and locked until another row is clicked. Setting
    // selectedParameterPlace to -1 makes a second Update press do nothing.
    showParameterDetails();
    ui->edtDeviceParameterName->clear();
    ui->edtDeviceParameterFormula->clear();
    ui->cbDeviceParameterUnits->setCurrentIndex(-1);
    ui->edtDeviceParameterName->setEnabled(false);
    ui->edtDeviceParameterFormula->setEnabled(false);
    ui->cbDeviceParameterUnits->setEnabled(false);
    ui->btnDeviceUpdateParameter->setEnabled(false);
    selectedParameterPlace = -1;
}

void AlterDevicesWindow::cbDeviceParametersActivated(int)
{
    // The Add button waits for a parameter to be chosen in the box, and is disabled again after
    // each add.
    ui->btnDeviceParameterAdd->setEnabled(true);
}

void AlterDevicesWindow::btnDeviceParameterAddClicked()
{
    const int row = ui->cbDeviceParameters->currentIndex();
    if (row < 0)
        return;
    const QString name = cell(possibleParametersModel, row, 1);
    // Names must be unique in the working list. For example, with Flow already present, adding
    // Flow shows an error and changes nothing.
    for (const stPARAM_OBJECT& parameter : device.Parameters) {
        if (parameter.Name == name) {
            Dialogs::critical(QStringLiteral("Parameter already exists, cannot be added."));
            return;
        }
    }
    stPARAM_OBJECT parameter;
    // The entry is read from the template row using the same columns as setupNewDevice: 0 code, 1
    // name, 3 unit id, 4 formula.
    parameter.Code = cell(possibleParametersModel, row, 0);
    parameter.Name = name;
    parameter.Formula = cell(possibleParametersModel, row, 4);
    parameter.UnitOfMeasurementID = cell(possibleParametersModel, row, 3).toInt();
    device.Parameters.append(parameter);
    showParameterDetails();
    ui->btnDeviceParameterAdd->setEnabled(false);
}
