/*
 * Runs the maintenance page of one device. It shows the device read-only, lists its ignore and
 * maintenance schedules, creates and deletes maintenance schedules, clears the device's data or
 * schedules, and exports data by e-mail or to a local CSV. The constructor gives each kind of
 * request its own long-lived worker and slot, then sends the opening requests: detail, parameters,
 * both schedule lists, frequencies and weekdays. A successful change ends in
 * ShowMaintenanceResult, which reloads both schedule tables. The weekday answer fills weekDays and
 * defaultDayID, which the create handler reads; only the local export makes a fresh worker per
 * click.
 */
#include "Frontend/devices/MaintenanceDeviceWindow.h"

#include "api/HttpWorker.h"
#include "api/objects/devices/ClearDeviceDataObject.h"
#include "api/objects/devices/CreateDeviceMaintenanceObject.h"
#include "api/objects/devices/DeleteDeviceIgnoreScheduleObject.h"
#include "api/objects/devices/DeleteDeviceMaintenanceObject.h"
#include "api/objects/devices/DeleteDeviceObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/GetDeviceIgnoreScheduleObject.h"
#include "api/objects/devices/GetDeviceMaintenanceObject.h"
#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicePrametersDataObject.h"
#include "api/objects/sites/DeviceDataExportObject.h"
#include "api/workers/devices/ClearDeviceDataWorker.h"
#include "api/workers/devices/ClearDeviceMaintenanceWorker.h"
#include "api/workers/devices/CreateDeviceMaintenanceWorker.h"
#include "api/workers/devices/DeleteDeviceIgnoreScheduleWorker.h"
#include "api/workers/devices/DeleteDeviceMaintenanceWorker.h"
#include "api/workers/devices/GetDaysOfWeekWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDeviceIgnoreScheduleWorker.h"
#include "api/workers/devices/GetDeviceMaintenanceFrequencyWorker.h"
#include "api/workers/devices/GetDeviceMaintenanceWorker.h"
#include "api/workers/devices/GetDeviceParametersDataWorker.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "api/workers/sites/DeviceDataExportWorker.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/InfoPopupWidget.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"
#include "ui_MaintenanceDeviceWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>

#include <memory>

namespace {

// Reason sent with every maintenance schedule this page creates.
const QString NewMaintenanceReason = QStringLiteral("New Maintenance");
// Format of the date-times in the particulars rows that are written ahead of a local export.
const QString ParticularsDateFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// A decimal integer, or 0 when the text is not one.
int idOf(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    // Callers treat 0 as "no id". For example, "12" gives 12, while "", "12a" and "0" all give 0,
    // so an id that really is 0 reads as none.
    return ok ? id : 0;
}

QString cellOf(const TableData& data, qsizetype row, qsizetype column)
{
    // Null data or an out-of-range row or column gives an empty string. For example, asking for
    // row 3 of a 2-row table yields a blank cell instead of a crash.
    if (!data || row >= data->size() || column >= data->at(row).size())
        return QString();
    return data->at(row).at(column);
}

// Puts a new model on a combo box, frees the one it replaces and chooses nothing: setting a model makes
// Qt select its first row, which would look like a choice.
void replaceComboModel(QComboBox* box, QStandardItemModel*& model, QStandardItemModel* fresh, QObject* owner)
{
    // The page takes the new model as its child, so the model is freed with the page even if no
    // later answer replaces it.
    fresh->setParent(owner);
    box->setModel(fresh);
    // Column 1, the name, is what the box shows. Column 0 keeps the id, which the handlers read
    // through index(row, 0).
    box->setModelColumn(1);
    // The old model is deleted only after the box has switched to the new one, so the box never
    // points at a freed model.
    delete model;
    model = fresh;
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// Keeps a widget at least as wide as another, which a layout elsewhere sizes.
class KeepWidthOf : public QObject
{
public:
    // The filter is a child of the follower and is removed with it. It watches only the source's
    // events.
    KeepWidthOf(QWidget* source, QWidget* follower)
        : QObject(follower)
        , follower(follower)
    {
        source->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget*>(watched)->width();
            // The width is written only when it differs, so a resize that keeps the same width
            // leaves the follower alone.
            if (follower->minimumWidth() != width)
                follower->setMinimumWidth(width);
        }
        // The event is passed on, not consumed, so the source still resizes as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* follower;
};

} // namespace

MaintenanceDeviceWindow::MaintenanceDeviceWindow(QWidget* parent, QString userEmail, QString deviceID,
                                                 QString /*jwt: none of the page's requests carries it*/)
    : QWidget(parent)
    , ui(new Ui::MaintenanceDeviceWindow)
{
    ui->setupUi(this);
    // The day of the month sits in a stack across the set-up box: its label takes the width of the
    // box's label column, so that its field lines up with the fields above it.
    new KeepWidthOf(ui->label, ui->label_20);
    this->userEmail = std::move(userEmail);
    this->deviceID = std::move(deviceID);

    // Each worker is a child of the page and lives as long as it. A request is made by calling
    // SetRequestData and then SendRequest on the same worker, which is why each kind of request
    // gets its own worker.
    detailWorker = new GetDeviceDetailWorker(this);
    connect(detailWorker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            &MaintenanceDeviceWindow::ShowDeviceDetails);
    dataExportWorker = new DeviceDataExportWorker(this);
    connect(dataExportWorker, &DeviceDataExportWorker::DeviceDataExported, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    parametersWorker = new GetDeviceParametersWorker(this);
    connect(parametersWorker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
            &MaintenanceDeviceWindow::ParametersReady);
    clearDataWorker = new ClearDeviceDataWorker(this);
    connect(clearDataWorker, &ClearDeviceDataWorker::DeviceDataCleared, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    frequenciesWorker = new GetDeviceMaintenanceFrequencyWorker(this);
    connect(frequenciesWorker, &GetDeviceMaintenanceFrequencyWorker::MaintenanceFrequenciesReady, this,
            &MaintenanceDeviceWindow::FrequenciesReady);
    daysWorker = new GetDaysOfWeekWorker(this);
    connect(daysWorker, &GetDaysOfWeekWorker::DaysOFWeekReady, this, &MaintenanceDeviceWindow::SetupWeekdays);
    ignoreSchedulesWorker = new GetDeviceIgnoreScheduleWorker(this);
    connect(ignoreSchedulesWorker, &GetDeviceIgnoreScheduleWorker::IgnoreScheduleReady, this,
            &MaintenanceDeviceWindow::IgnoreSchedulesReady);
    maintenanceSchedulesWorker = new GetDeviceMaintenanceWorker(this);
    connect(maintenanceSchedulesWorker, &GetDeviceMaintenanceWorker::DeviceMaintenanceReady, this,
            &MaintenanceDeviceWindow::MaintenanceSchedulesReady);
    createMaintenanceWorker = new CreateDeviceMaintenanceWorker(this);
    connect(createMaintenanceWorker, &CreateDeviceMaintenanceWorker::DeviceMaintenanceCreated, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    clearMaintenanceWorker = new ClearDeviceMaintenanceWorker(this);
    connect(clearMaintenanceWorker, &ClearDeviceMaintenanceWorker::DeviceMaintenanceCleared, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    deleteIgnoreScheduleWorker = new DeleteDeviceIgnoreScheduleWorker(this);
    connect(deleteIgnoreScheduleWorker, &DeleteDeviceIgnoreScheduleWorker::DeviceIgnoreScheduleDeleted, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    deleteMaintenanceWorker = new DeleteDeviceMaintenanceWorker(this);
    connect(deleteMaintenanceWorker, &DeleteDeviceMaintenanceWorker::DeviceMaintenanceDeleted, this,
            &MaintenanceDeviceWindow::ShowMaintenanceResult);
    // These twelve workers report transport errors through one handler that only shows the
    // message. The per-click parameter-data worker is not in this list; the local export connects
    // its own error handler.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             detailWorker, dataExportWorker, parametersWorker, clearDataWorker, frequenciesWorker, daysWorker,
             ignoreSchedulesWorker, maintenanceSchedulesWorker, createMaintenanceWorker,
             clearMaintenanceWorker, deleteIgnoreScheduleWorker, deleteMaintenanceWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &MaintenanceDeviceWindow::showWorkerError);

    connect(ui->btnDeviceMiantenanceEmailExport, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnDeviceMiantenanceEmailExportClicked);
    connect(ui->btnDeviceMiantenanceLocalExport, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnDeviceMiantenanceLocalExportClicked);
    connect(ui->btnDeviceClearData, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnDeviceClearDataClicked);
    connect(ui->btnClearDeviceMaintenance, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnClearDeviceMaintenanceClicked);
    connect(ui->btnDeviceIgnoreScheduleDelete, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnDeviceIgnoreScheduleDeleteClicked);
    connect(ui->btnDeviceMaintenanceDelete, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnDeviceMaintenanceDeleteClicked);
    connect(ui->btnCreateDeviceMaintenance, &QPushButton::clicked, this,
            &MaintenanceDeviceWindow::btnCreateDeviceMaintenanceClicked);
    connect(ui->tbDeviceIgnoreSchedule, &QTableView::clicked, this,
            &MaintenanceDeviceWindow::tbDeviceIgnoreScheduleClicked);
    connect(ui->tbDeviceMaintenanceSetup, &QTableView::clicked, this,
            &MaintenanceDeviceWindow::tbDeviceMaintenanceSetupClicked);
    connect(ui->cbDeviceMaintenanceFrequency, &QComboBox::activated, this,
            &MaintenanceDeviceWindow::cbDeviceMaintenanceFrequencyActivated);

    // The combo boxes start with empty models owned by the page. replaceComboModel deletes each
    // one when the first list answer brings its replacement.
    parametersModel = new QStandardItemModel(this);
    ui->cbDeviceParameters->setModel(parametersModel);
    frequenciesModel = new QStandardItemModel(this);
    ui->cbDeviceMaintenanceFrequency->setModel(frequenciesModel);
    // The schedule tables start empty; showSchedules swaps in a fresh model on each list answer.
    ignoreSchedulesModel = new QStandardItemModel;
    Outcomes::replaceModel(ui->tbDeviceIgnoreSchedule, ignoreSchedulesModel);
    maintenanceSchedulesModel = new QStandardItemModel;
    Outcomes::replaceModel(ui->tbDeviceMaintenanceSetup, maintenanceSchedulesModel);

    setDefaultDates();

    for (QWidget* field :
         std::initializer_list<QWidget*>{ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->edtDeviceName,
                                         ui->cbDeviceType, ui->cbDeviceSites, ui->cbDeviceConfigNumber,
                                         ui->cbDeviceHV, ui->sbDevicePostingTime, ui->cbDeviceSV})
        field->setEnabled(false);

    // Defaults for a new schedule: it runs until a far-off end date, from 08:00 to 14:00 each
    // time.
    ui->dtDeviceMaintenanceEndDate->setDate(QDate(9999, 12, 30));
    ui->tDevceMaintenanceStartTime->setTime(QTime(8, 0));
    ui->tDeviceMaintenanceEndTime->setTime(QTime(14, 0));
    // The repeat options stay disabled until a Weekly or Monthly frequency is activated in the
    // box.
    ui->stckIterationOptions->setEnabled(false);
    // Each delete button waits for a click on a row of its own table.
    ui->btnDeviceIgnoreScheduleDelete->setEnabled(false);
    ui->btnDeviceMaintenanceDelete->setEnabled(false);
    // A day box is enabled once the day list names its day: a day the list lacks is never sent.
    for (QCheckBox* day : ui->pWeeks->findChildren<QCheckBox*>())
        day->setEnabled(false);

    {
        // The request object lives only for this block. Its JSON is handed to the worker before
        // the object is destroyed.
        auto request = std::make_unique<GetDeviceDetailObject>();
        request->setDeviceID(this->deviceID);
        detailWorker->SetRequestData(request->toJson());
        detailWorker->SendRequest();
    }
    {
        auto request = std::make_unique<GetDeviceParametersObject>();
        request->setDeviceID(this->deviceID);
        parametersWorker->SetRequestData(request->toJson());
        parametersWorker->SendRequest();
    }
    // The schedule lists are loaded through RefreshSchedules, the same path a successful change
    // takes later.
    RefreshSchedules();
    // These two lists are sent without SetRequestData: no device id goes with them.
    frequenciesWorker->SendRequest();
    daysWorker->SendRequest();
}

MaintenanceDeviceWindow::~MaintenanceDeviceWindow()
{
    delete ui;
}

// T is two hours after the page opened; the export spans run from 02:00 seven days before T's date to T.
void MaintenanceDeviceWindow::setDefaultDates()
{
    // For example, if the page opens at 10:15 on the 20th, T is 12:15 on the 20th and w is 00:00
    // on the 13th, so both exports run from 02:00 on the 13th to T. If the page opens after 22:00,
    // T falls on the next day and every span moves forward one day.
    const QDateTime t = Clock::now().addSecs(7200);
    const QDateTime w = QDateTime(t.date().addDays(-7), QTime(0, 0));
    ui->dtDeviceEmailExportEndDate->setDateTime(t);
    ui->dtDeviceLocalExportEndDate->setDateTime(t);
    ui->dtDeviceEmailExportStartDate->setDateTime(w.addSecs(7200));
    ui->dtDeviceLocalExportStartDate->setDateTime(w.addSecs(7200));
    ui->dtDeviceMaintenanceStartDate->setDateTime(t);
}

// On failure the fields keep whatever they held. On success every field is overwritten, and the
// combo boxes get edit text only, with no items.
void MaintenanceDeviceWindow::ShowDeviceDetails(bool Status, stDEVICE_OBJECT device, QString message)
{
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    ui->edtDeviceSerialNumber->setText(device.SerialNumber);
    ui->edtDeviceUID->setText(device.DeviceID);
    ui->edtDeviceName->setText(device.Name);
    ui->cbDeviceSites->setEditText(device.Organisation);
    ui->cbDeviceType->setEditText(device.Description);
    ui->cbDeviceConfigNumber->setEditText(device.ConfigNumber);
    ui->cbDeviceHV->setEditText(device.HardwareVersion);
    ui->cbDeviceSV->setEditText(device.SoftwareVersion);
    ui->sbDevicePostingTime->setValue(device.PostingTimeInMinutes);
}

void MaintenanceDeviceWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

// Shared answer of every change: create, delete, both clears and the e-mail export. A success
// reloads both schedule tables; a failure reloads nothing.
void MaintenanceDeviceWindow::ShowMaintenanceResult(bool Status, QString message)
{
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::showSuccess(message);
    RefreshSchedules();
}

void MaintenanceDeviceWindow::RefreshSchedules()
{
    // Only the latest list of each table fills it: an answer still owed to an earlier refresh is dropped.
    ignoreSchedulesWorker->transport()->dropPending();
    maintenanceSchedulesWorker->transport()->dropPending();
    {
        auto request = std::make_unique<GetDeviceIgnoreScheduleObject>();
        request->setDeviceID(deviceID);
        ignoreSchedulesWorker->SetRequestData(request->toJson());
        ignoreSchedulesWorker->SendRequest();
    }
    auto request = std::make_unique<GetDeviceMaintenanceObject>();
    request->setDeviceID(deviceID);
    maintenanceSchedulesWorker->SetRequestData(request->toJson());
    maintenanceSchedulesWorker->SendRequest();
}

void MaintenanceDeviceWindow::showSchedules(QTableView* view, QStandardItemModel*& model,
                                            QPushButton* deleteButton, const TableData& data)
{
    model = tableToModel(data);
    Outcomes::replaceModel(view, model);
    // Column 0 holds the schedule id. It is hidden but still read by currentScheduleId.
    view->hideColumn(0);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->resizeRowsToContents();
    // The new rows carry no selection, so there is nothing left to delete.
    deleteButton->setEnabled(false);
}

void MaintenanceDeviceWindow::IgnoreSchedulesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showSchedules(ui->tbDeviceIgnoreSchedule, ignoreSchedulesModel, ui->btnDeviceIgnoreScheduleDelete, data);
}

void MaintenanceDeviceWindow::MaintenanceSchedulesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showSchedules(ui->tbDeviceMaintenanceSetup, maintenanceSchedulesModel, ui->btnDeviceMaintenanceDelete,
                  data);
}

void MaintenanceDeviceWindow::tbDeviceIgnoreScheduleClicked(QModelIndex index)
{
    // Only a click on a valid row arms delete. The clicked row becomes the view's current index,
    // which the delete handler reads.
    if (index.isValid())
        ui->btnDeviceIgnoreScheduleDelete->setEnabled(true);
}

void MaintenanceDeviceWindow::tbDeviceMaintenanceSetupClicked(QModelIndex index)
{
    if (index.isValid())
        ui->btnDeviceMaintenanceDelete->setEnabled(true);
}

int MaintenanceDeviceWindow::currentScheduleId(const QTableView* view)
{
    // The current index, not the selection, names the row. Its column-0 cell gives the id, and a
    // missing row or a cell that is not a number gives 0.
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return 0;
    return idOf(current.siblingAtColumn(0).data().toString());
}

void MaintenanceDeviceWindow::btnDeviceIgnoreScheduleDeleteClicked()
{
    const int id = currentScheduleId(ui->tbDeviceIgnoreSchedule);
    // An id of 0 sends nothing, but the button and the selection are reset all the same.
    if (id != 0) {
        auto request = std::make_unique<DeleteDeviceIgnoreScheduleObject>(this);
        request->setIgnoreScheduleID(id);
        deleteIgnoreScheduleWorker->SetRequestData(request->toJson());
        deleteIgnoreScheduleWorker->SendRequest();
    }
    // These resets happen before any answer arrives, so a second click cannot resend for the same
    // row. A successful delete then replaces the whole table.
    ui->btnDeviceIgnoreScheduleDelete->setEnabled(false);
    ui->tbDeviceIgnoreSchedule->clearSelection();
    ui->tbDeviceIgnoreSchedule->setCurrentIndex(QModelIndex());
}

void MaintenanceDeviceWindow::btnDeviceMaintenanceDeleteClicked()
{
    const int id = currentScheduleId(ui->tbDeviceMaintenanceSetup);
    if (id != 0) {
        auto request = std::make_unique<DeleteDeviceMaintenanceObject>(this);
        request->setMaintenanceScheduleID(id);
        deleteMaintenanceWorker->SetRequestData(request->toJson());
        deleteMaintenanceWorker->SendRequest();
    }
    ui->btnDeviceMaintenanceDelete->setEnabled(false);
    ui->tbDeviceMaintenanceSetup->clearSelection();
    ui->tbDeviceMaintenanceSetup->setCurrentIndex(QModelIndex());
}

void MaintenanceDeviceWindow::btnClearDeviceMaintenanceClicked()
{
    if (!Dialogs::confirm(QStringLiteral("Are you sure you want clear device ") + deviceID +
                          QStringLiteral(" maintenace schedules.")))
        return;
    // Clearing the schedules sends a device-delete body that carries the no-reason value, the
    // device and the user. Cancelling the dialog above sends nothing.
    auto request = std::make_unique<DeleteDeviceObject>();
    request->setReason(Dialogs::NoReason);
    request->setDeviceID(deviceID);
    request->setUserEmail(userEmail);
    clearMaintenanceWorker->SetRequestData(request->toJson());
    clearMaintenanceWorker->SendRequest();
}

void MaintenanceDeviceWindow::FrequenciesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The model is rebuilt from each answer. Column 0 is the frequency id; column 1 is the name
    // that is shown and compared with Weekly and Monthly.
    replaceComboModel(ui->cbDeviceMaintenanceFrequency, frequenciesModel, tableToModel(data), this);
}

void MaintenanceDeviceWindow::cbDeviceMaintenanceFrequencyActivated(int index)
{
    // The id is stored as soon as a row is activated, but the create handler works it out again
    // from the box's current text.
    const QString text = frequenciesModel->index(index, 1).data().toString();
    frequencyID = idOf(frequenciesModel->index(index, 0).data().toString());
    ui->stckIterationOptions->setEnabled(true);
    // Exact, case-sensitive names pick the page: Weekly shows the day boxes and Monthly the day of
    // the month. Any other frequency disables both.
    if (text == QLatin1String("Weekly"))
        ui->stckIterationOptions->setCurrentWidget(ui->pWeeks);
    else if (text == QLatin1String("Monthly"))
        ui->stckIterationOptions->setCurrentWidget(ui->pDate);
    else
        ui->stckIterationOptions->setEnabled(false);
}

void MaintenanceDeviceWindow::SetupWeekdays(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Only the rows the list has are read; a day it lacks keeps its "x" and its box stays disabled.
    const QList<QCheckBox*> boxes{ui->chbDay1, ui->chbDay2, ui->chbDay3, ui->chbDay4,
                                  ui->chbDay5, ui->chbDay6, ui->chbDay7};
    // Row 0 is never read, because row k fills day box k. For example, a 5-row list sets days 1 to
    // 4 and then stops.
    for (int k = 1; k <= 7; ++k) {
        if (k >= data->size())
            break;
        weekDays[k] = {cellOf(data, k, 0), cellOf(data, k, 1)};
        QCheckBox* box = boxes.at(k - 1);
        box->setText(weekDays[k].second);
        // A day whose id is not a nonzero number stays disabled, so it can never be chosen or
        // sent.
        box->setEnabled(idOf(weekDays[k].first) != 0);
    }
    // Row 8, when present, holds the day id sent with a schedule that is not weekly. If the list
    // is shorter, defaultDayID keeps what it already held.
    if (data->size() > 8)
        defaultDayID = cellOf(data, 8, 0);
}

int MaintenanceDeviceWindow::chosenRow(const QComboBox* box)
{
    // The current row counts only while its text still matches the edit text; otherwise the typed
    // text is looked up. For example, a box on row 2 whose text was edited to row 4's name gives
    // 4, and text that matches no row gives -1.
    const QString text = box->currentText();
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text)
        return current;
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void MaintenanceDeviceWindow::btnCreateDeviceMaintenanceClicked()
{
    // Typed text is a choice only when it names a row of the list, and a row without an id is none.
    const int row = chosenRow(ui->cbDeviceMaintenanceFrequency);
    const int chosenID = row >= 0 ? idOf(frequenciesModel->index(row, 0).data().toString()) : 0;
    if (chosenID == 0) {
        Dialogs::information(
            QStringLiteral("Please select a frequency for the device maintenance iterations."));
        return;
    }
    // Stored here as well, so typed text that names a row counts the same as picking that row from
    // the list.
    frequencyID = chosenID;
    const QString text = frequenciesModel->index(row, 1).data().toString();
    const bool weekly = text == QLatin1String("Weekly");
    const bool monthly = text == QLatin1String("Monthly");

    const QList<QCheckBox*> boxes{ui->chbDay1, ui->chbDay2, ui->chbDay3, ui->chbDay4,
                                  ui->chbDay5, ui->chbDay6, ui->chbDay7};
    QList<int> days;
    for (int k = 1; k <= 7; ++k) {
        QCheckBox* box = boxes.at(k - 1);
        const int day = idOf(weekDays[k].first);
        // isEnabledTo(pWeeks) looks at the box's own state up to the week page and ignores whether
        // the stack itself is disabled. Days only matter for a weekly schedule.
        if (box->isChecked() && box->isEnabledTo(ui->pWeeks) && day != 0)
            days.append(day);
    }
    // Only a weekly schedule needs days; monthly and other frequencies go on with none.
    if (weekly && days.isEmpty()) {
        Dialogs::information(QStringLiteral("Please select day(s) of the week for the schedule to run."));
        return;
    }

    auto request = std::make_unique<CreateDeviceMaintenanceObject>();
    request->setUserEmail(userEmail);
    request->setReason(NewMaintenanceReason);
    stDEVICE_MAINTENANCE_OBJECT maintenance;
    maintenance.DeviceID = deviceID;
    maintenance.StartDate = ui->dtDeviceMaintenanceStartDate->date();
    maintenance.EndDate = ui->dtDeviceMaintenanceEndDate->date();
    maintenance.StartTime = ui->tDevceMaintenanceStartTime->time();
    maintenance.EndTime = ui->tDeviceMaintenanceEndTime->time();
    maintenance.FrequencyID = frequencyID;
    // A schedule that is not weekly carries the default day from row 8 of the weekday list, or 0
    // if there is no such row.
    maintenance.DayOfWeekID = idOf(defaultDayID);
    // Only a monthly schedule sends the spin box's day of the month; every other frequency sends
    // 0.
    maintenance.DateOfMonth = monthly ? ui->sbDate->value() : 0;
    // One create request is sent per chosen day, each built by re-serialising the same request
    // object. For example, choosing Monday and Thursday sends two creates that differ only in
    // DayOfWeekID, and each answer reloads the schedules.
    if (weekly) {
        for (int day : std::as_const(days)) {
            maintenance.DayOfWeekID = day;
            request->setMaintenance(maintenance);
            createMaintenanceWorker->SetRequestData(request->toJson());
            createMaintenanceWorker->SendRequest();
        }
        return;
    }
    request->setMaintenance(maintenance);
    createMaintenanceWorker->SetRequestData(request->toJson());
    createMaintenanceWorker->SendRequest();
}

void MaintenanceDeviceWindow::ParametersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The box shows column 1, the parameter name. Column 0, the parameter id, is read by the local
    // export.
    replaceComboModel(ui->cbDeviceParameters, parametersModel, tableToModel(data), this);
}

void MaintenanceDeviceWindow::btnDeviceMiantenanceEmailExportClicked()
{
    // The e-mail export uses the full date-times from its two fields. Its answer goes to
    // ShowMaintenanceResult, just like a change.
    auto request = std::make_unique<DeviceDataExportObject>(this);
    request->setDeviceDataExport(deviceID, userEmail, ui->dtDeviceEmailExportStartDate->dateTime(),
                                 ui->dtDeviceEmailExportEndDate->dateTime());
    dataExportWorker->SetRequestData(request->toJson());
    dataExportWorker->SendRequest();
}

void MaintenanceDeviceWindow::btnDeviceMiantenanceLocalExportClicked()
{
    // A typed name that matches no parameter stops here, before any request is sent.
    const int row = chosenRow(ui->cbDeviceParameters);
    if (row < 0) {
        Dialogs::information(QStringLiteral("Please select a Parameter for the local data export."));
        return;
    }
    const int parameterID = idOf(parametersModel->index(row, 0).data().toString());
    // The local export covers whole days: from 00:00 on the start date to 23:59:59 on the end
    // date, whatever times the fields show.
    const QDateTime from(ui->dtDeviceLocalExportStartDate->date(), QTime(0, 0));
    const QDateTime to(ui->dtDeviceLocalExportEndDate->date(), QTime(23, 59, 59));

    // A new worker is made per click, so several exports can run at once. parameterDataWorker
    // names only the latest one, and each lambda clears it only if it still points at that
    // lambda's own worker.
    auto* worker = new GetDeviceParametersDataWorker(this);
    parameterDataWorker = worker;
    connect(worker, &GetDeviceParametersDataWorker::DeviceDataExporteReady, this,
            [this, worker, from, to](bool status, TableData data) {
                // deleteLater rather than delete, because the worker is still in the middle of
                // emitting this signal.
                worker->deleteLater();
                if (parameterDataWorker == worker)
                    parameterDataWorker = nullptr;
                // The date span travels with the lambda, so each export's particulars use its own
                // dates even when clicks overlap.
                ExportParameterData(status, std::move(data), from, to);
            });
    connect(worker, &ManagementAPIWorker::WorkerError, this, [this, worker](QString error) {
        // After a time-out the reply may still come, and is still written.
        if (worker->transport()->pendingCount() == 0) {
            worker->deleteLater();
            if (parameterDataWorker == worker)
                parameterDataWorker = nullptr;
        }
        showWorkerError(std::move(error));
    });

    auto request = std::make_unique<GetDevicePrametersDataObject>(this);
    request->setParameterRange(parameterID, from, to);
    worker->SetRequestData(request->toJson());
    worker->SendRequest();
}

void MaintenanceDeviceWindow::ExportParameterData(bool status, TableData data, QDateTime from, QDateTime to)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // An empty answer writes no file. This check comes after the status check because a failed
    // answer's data goes to showListFailure instead.
    if (!data || data->isEmpty()) {
        Dialogs::critical(QStringLiteral("No data received"));
        return;
    }

    // The particulars go in front of the posts without copying them: the exporter writes one table
    // after the other.
    auto particulars = makeTable();
    *particulars = {
        {QStringLiteral("Site Name:"), ui->cbDeviceSites->currentText(), QString(), QString()},
        {QStringLiteral("Export From:"), from.toString(ParticularsDateFormat)},
        {QStringLiteral("Export To:"), to.toString(ParticularsDateFormat)},
        {QStringLiteral("Date Requested:"), Clock::now().toString(ParticularsDateFormat)},
        {QStringLiteral("Requested By:"), userEmail},
        {QStringLiteral("Device ID:"), ui->edtDeviceUID->text()},
        {QStringLiteral("Serial Number:"), ui->edtDeviceSerialNumber->text()},
        {QStringLiteral("Friendly Name:"), ui->edtDeviceName->text()},
    };
    new InfoPopupWidget(nullptr, QStringLiteral("Received requested export data."));
    ExportCSV::Export(QList<TableData>{particulars, data}, this);
}

void MaintenanceDeviceWindow::btnDeviceClearDataClicked()
{
    if (!Dialogs::confirm(QStringLiteral("Are you sure you want clear all device's, ") + deviceID +
                          QStringLiteral(" data.")))
        return;
    // Sent only after the confirmation above. Its answer reloads the schedule tables through
    // ShowMaintenanceResult.
    auto request = std::make_unique<ClearDeviceDataObject>(this);
    request->setDeviceID(deviceID);
    clearDataWorker->SetRequestData(request->toJson());
    clearDataWorker->SendRequest();
}
