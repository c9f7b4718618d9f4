/*
 * Drives the per-type command pages of the band form and builds the save request for the band's
 * control type. It owns one alter worker per control type, each created with the same isEdit flag,
 * and passes their altered and transport-error signals on through its own signals. Showing a
 * fetched record writes its values into the widgets and records, in the kept optionals, any value
 * the widgets could not hold; a change to that box clears the kept value. prepareRequest reads the
 * page back, preferring kept values, into the typed record and sets the JSON on the type's worker,
 * leaving sending to the caller.
 */
#include "Frontend/controlbands/ControlCommandEditor.h"

#include "Frontend/controlbands/ControlBandPanel.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/workers/controlbands/ControlBandChangeWorkers.h"
#include "common/Dialogs.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <initializer_list>

namespace {

const QString InvalidType = QStringLiteral("An invalid type was received.");

} // namespace

ControlCommandEditor::ControlCommandEditor(const Widgets& widgets, bool isEdit, QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , isEdit(isEdit)
    , alterIOWorker(new AlterIOControlBandWorker(this, isEdit))
    , alterConfigWorker(new AlterConfigControlBandWorker(this, isEdit))
    , alterTimeWorker(new AlterTimeControlBandWorker(this, isEdit))
    , alterRFWorker(new AlterRFControlBandWorker(this, isEdit))
    , alterSunSynkDeyeWorker(new AlterSunSynkDeyeControlBandWorker(this, isEdit))
{
    // All five workers share the base WorkerError signal, so one loop connects them to the
    // forwarding signal.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             alterIOWorker, alterConfigWorker, alterTimeWorker, alterRFWorker, alterSunSynkDeyeWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &ControlCommandEditor::WorkerError);
    connect(alterIOWorker, &AlterIOControlBandWorker::IOControlBandAltered, this,
            &ControlCommandEditor::ControlBandAltered);
    connect(alterConfigWorker, &AlterConfigControlBandWorker::ConfControlBandAltered, this,
            &ControlCommandEditor::ControlBandAltered);
    connect(alterTimeWorker, &AlterTimeControlBandWorker::TimeControlBandAltered, this,
            &ControlCommandEditor::ControlBandAltered);
    connect(alterRFWorker, &AlterRFControlBandWorker::RFControlBandAltered, this,
            &ControlCommandEditor::ControlBandAltered);
    connect(alterSunSynkDeyeWorker, &AlterSunSynkDeyeControlBandWorker::SunSynkDeyeControlBandAltered, this,
            &ControlCommandEditor::ControlBandAltered);

    // valueChanged fires for changes made in code too, so programmatic sets of these boxes must be
    // blocked or the kept value is lost.
    connect(ui.ioMask, qOverload<int>(&QSpinBox::valueChanged), this, [this] { keptIOMask.reset(); });
    connect(ui.timeMask, qOverload<int>(&QSpinBox::valueChanged), this, [this] { keptTimeIOMask.reset(); });
    connect(ui.time, &QTimeEdit::timeChanged, this, [this] { keptTimestamp.reset(); });
}

ControlCommandEditor::~ControlCommandEditor() = default;

void ControlCommandEditor::SetupCommandInfoUI(enCTRL_TYPES type)
{
    // A negative page means the type has no command page: the critical box shows and the stack is
    // disabled rather than moved.
    const int page = commandPageOf(type);
    if (page < 0) {
        Dialogs::critical(InvalidType);
        ui.pages->setEnabled(false);
        return;
    }
    ui.pages->setEnabled(true);
    ui.pages->setCurrentIndex(page);
}

void ControlCommandEditor::showCommandData(const stCTRL_IO_OBJECT& record)
{
    {
        // The blocker keeps this set from clearing keptIOMask. QSpinBox clamps to its range, so a
        // mask it cannot hold reads back differently and is kept to be sent unchanged.
        const QSignalBlocker blocker(ui.ioMask);
        ui.ioMask->setValue(record.IOMask);
    }
    if (record.IOMask != ui.ioMask->value())
        keptIOMask = record.IOMask;
    ui.ioOn->setChecked(record.IOState);
    ui.ioOff->setChecked(!record.IOState);
}

void ControlCommandEditor::showCommandData(const stCTRL_CONF_OBJECT& record)
{
    ui.configData->setText(record.CommandData);
}

void ControlCommandEditor::showCommandData(const stCTRL_RF_OBJECT& record)
{
    ui.rfData->setText(record.CommandData);
}

void ControlCommandEditor::showCommandData(const stCTRL_TIME_OBJECT& record)
{
    {
        const QSignalBlocker blocker(ui.timeMask);
        ui.timeMask->setValue(record.IOMask);
    }
    if (record.IOMask != ui.timeMask->value())
        keptTimeIOMask = record.IOMask;
    ui.timeOn->setChecked(record.IOState);
    ui.timeOff->setChecked(!record.IOState);
    // The Timestamp must read as hh:mm:ss; a text such as "12:30", which lacks the seconds, gives
    // an invalid QTime, and the original text is kept so the save sends it back instead of the
    // edit's time.
    const QTime time = QTime::fromString(record.Timestamp, QStringLiteral("hh:mm:ss"));
    {
        const QSignalBlocker blocker(ui.time);
        ui.time->setTime(time);
    }
    if (!time.isValid())
        keptTimestamp = record.Timestamp;
}

void ControlCommandEditor::showCommandData(const stCTRL_SUNSYNCDEYE_OBJECT& record)
{
    ui.sunSynkDeyeData->setText(record.CommandData);
}

bool ControlCommandEditor::commandPasses(int controlTypeID, bool commandSets)
{
    // refuse shows the message as an information box and yields false, so each failed check
    // returns in one statement.
    const auto refuse = [](const char* text) {
        Dialogs::information(QString::fromUtf8(text));
        return false;
    };
    switch (controlTypeID) {
    // commandSets gates every check except the time type's: a time band always needs an action
    // chosen, while the other types are checked only when commandSets is true.
    case CTRL_TYPE_IO:
        if (!ui.ioOff->isChecked() && !ui.ioOn->isChecked() && commandSets)
            return refuse("Please select an action.");
        break;
    case CTRL_TYPE_CONFIG:
        if (ui.configData->text().isEmpty() && commandSets)
            return refuse("Please add config command data.");
        break;
    case CTRL_TYPE_TIME:
        if (!ui.timeOff->isChecked() && !ui.timeOn->isChecked())
            return refuse("Please select an action.");
        break;
    case CTRL_TYPE_RF:
        if (ui.rfData->text().isEmpty() && commandSets)
            return refuse("Please add RF command data.");
        break;
    case CTRL_TYPE_SUNSYNK_DEYE:
        if (ui.sunSynkDeyeData->text().isEmpty() && commandSets)
            return refuse("Please add SunSynk/Deye command data.");
        break;
    // A type outside the five also disables the command pages, as SetupCommandInfoUI does.
    default:
        Dialogs::critical(InvalidType);
        ui.pages->setEnabled(false);
        return false;
    }
    return true;
}

ManagementAPIWorker* ControlCommandEditor::prepareRequest(int controlTypeID, const stCTRL_OBJECT& record,
                                                          int controlCommandID, const QString& userEmail,
                                                          const QString& reason)
{
    ManagementAPIWorker* worker = nullptr;
    QString body;
    switch (controlTypeID) {
    // Each case follows the same steps: assign the common record to the typed struct's
    // stCTRL_OBJECT base, set the command ID and the page's values, serialise through a
    // short-lived request object, and choose the type's worker.
    case CTRL_TYPE_IO: {
        stCTRL_IO_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        // A kept mask wins over the spin box, so a fetched value the box could not show goes back
        // as fetched until the user changes the box.
        kind.IOMask = keptIOMask.value_or(ui.ioMask->value());
        // IOState follows ioOn alone; with neither button checked it is sent as false.
        kind.IOState = ui.ioOn->isChecked();
        // The request object is deleted right after toJson, so only its JSON text leaves the case.
        auto* request = new AlterIOControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setIOObject(kind);
        body = request->toJson();
        delete request;
        worker = alterIOWorker;
        break;
    }
    case CTRL_TYPE_CONFIG: {
        stCTRL_CONF_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui.configData->text();
        auto* request = new AlterConfigControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setConfObject(kind);
        body = request->toJson();
        delete request;
        worker = alterConfigWorker;
        break;
    }
    case CTRL_TYPE_TIME: {
        stCTRL_TIME_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.IOMask = keptTimeIOMask.value_or(ui.timeMask->value());
        kind.IOState = ui.timeOn->isChecked();
        // The time goes out in the same hh:mm:ss form that showCommandData reads, unless an
        // unreadable fetched text was kept.
        kind.Timestamp = keptTimestamp.value_or(ui.time->time().toString(QStringLiteral("hh:mm:ss")));
        auto* request = new AlterTimeControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setTimeObject(kind);
        body = request->toJson();
        delete request;
        worker = alterTimeWorker;
        break;
    }
    case CTRL_TYPE_RF: {
        stCTRL_RF_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui.rfData->text();
        auto* request = new AlterRFControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setRFObject(kind);
        body = request->toJson();
        delete request;
        worker = alterRFWorker;
        break;
    }
    case CTRL_TYPE_SUNSYNK_DEYE: {
        stCTRL_SUNSYNCDEYE_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui.sunSynkDeyeData->text();
        auto* request = new AlterSunSynkDeyeControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setSunSynkDeyeObject(kind);
        body = request->toJson();
        delete request;
        worker = alterSunSynkDeyeWorker;
        break;
    }
    // An unknown type returns before SetRequestData, so no worker is touched.
    default:
        return nullptr;
    }
    // Only the body is set here; the caller sends it, and the result comes back through
    // ControlBandAltered or WorkerError.
    worker->SetRequestData(body);
    return worker;
}
