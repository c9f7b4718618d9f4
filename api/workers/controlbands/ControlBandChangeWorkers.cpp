/*
 * Implements the workers that create, edit, delete, and enable or disable control bands through
 * the management API. The create, edit and delete workers share StatusChangeWorker. It sends to
 * the path fixed at construction, lets the base class handle the reply, then calls a report
 * function that each subclass's constructor binds to its own signal. The enable-or-disable worker
 * handles the reply the same way, but reports through EnableDisableDone with tables built from the
 * reply's message or info.
 */
#include "api/workers/controlbands/ControlBandChangeWorkers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace {

const QString Created = QStringLiteral("Control band created successfully.");
const QString Updated = QStringLiteral("Control band updated successfully.");

// Picks the edit or create path by the flag; the literals are plain ASCII, so the Latin-1
// conversion keeps them unchanged.
QString alterPath(bool isEdit, const char* create, const char* edit)
{
    return QString::fromLatin1(isEdit ? edit : create);
}

} // namespace

StatusChangeWorker::StatusChangeWorker(QObject* parent, QString path, QString successText)
    : ManagementAPIWorker(parent)
    , path(std::move(path))
    , successText(std::move(successText))
{
}

void StatusChangeWorker::SendRequest()
{
    sendTo(path);
}

void StatusChangeWorker::ProcessReply(QString reply)
{
    // The base handling runs first, before the status and message below are read.
    ManagementAPIWorker::ProcessReply(reply);
    // With no bound signal, report is empty, and calling an empty std::function would throw
    // std::bad_function_call.
    if (!report)
        return;
    // On failure, a Message that is not a string, such as null or missing, reports an empty text.
    if (replySucceeded())
        report(true, successText);
    else
        report(false, message.isString() ? message.toString() : QString());
}

AlterIOControlBandWorker::AlterIOControlBandWorker(QObject* parent, bool isEdit)
    : StatusChangeWorker(parent, alterPath(isEdit, "/CreateIOControlBand", "/EditIOControlBand"),
                         isEdit ? Updated : Created)
    , isEdit(isEdit)
{
    // Binding happens here, after the base is built, so that report emits this subclass's signal;
    // each worker below follows the same pattern.
    reportTo(&AlterIOControlBandWorker::IOControlBandAltered);
}

AlterConfigControlBandWorker::AlterConfigControlBandWorker(QObject* parent, bool isEdit)
    : StatusChangeWorker(parent, alterPath(isEdit, "/CreateConfigControlBand", "/EditConfigControlBand"),
                         isEdit ? Updated : Created)
    , isEdit(isEdit)
{
    reportTo(&AlterConfigControlBandWorker::ConfControlBandAltered);
}

AlterTimeControlBandWorker::AlterTimeControlBandWorker(QObject* parent, bool isEdit)
    : StatusChangeWorker(parent, alterPath(isEdit, "/CreateTimeControlBand", "/EditTimeControlBand"),
                         isEdit ? Updated : Created)
    , isEdit(isEdit)
{
    reportTo(&AlterTimeControlBandWorker::TimeControlBandAltered);
}

AlterRFControlBandWorker::AlterRFControlBandWorker(QObject* parent, bool isEdit)
    : StatusChangeWorker(parent, alterPath(isEdit, "/CreateRFControlBand", "/EditRFControlBand"),
                         isEdit ? Updated : Created)
    , isEdit(isEdit)
{
    reportTo(&AlterRFControlBandWorker::RFControlBandAltered);
}

AlterSunSynkDeyeControlBandWorker::AlterSunSynkDeyeControlBandWorker(QObject* parent, bool isEdit)
    : StatusChangeWorker(parent,
                         alterPath(isEdit, "/SunSynkControl/CreateSunSynkControlBandDetails",
                                   "/SunSynkControl/EditSunSynkControlBandDetails"),
                         isEdit ? Updated : Created)
    , isEdit(isEdit)
{
    reportTo(&AlterSunSynkDeyeControlBandWorker::SunSynkDeyeControlBandAltered);
}

DeleteControlBandWorker::DeleteControlBandWorker(QObject* parent)
    : StatusChangeWorker(parent, QStringLiteral("/DeleteControlBand"),
                         QStringLiteral("Control Band(s) deleted successfully."))
{
    reportTo(&DeleteControlBandWorker::ControlBandDeleted);
}

EnableDisableControlBandWorker::EnableDisableControlBandWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableControlBandWorker::SendRequest()
{
    sendTo(QStringLiteral("/EnableDisableControlBand"));
}

void EnableDisableControlBandWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // On failure the raw message goes to failureTable; only on success is the info part read.
    if (!replySucceeded()) {
        emit EnableDisableDone(false, failureTable(message));
        return;
    }
    // The server sends the id as a number too; its digits name the band as well as a text.
    emit EnableDisableDone(
        true, notSwitchedTable(info, QStringLiteral("ControlBandID"), QStringLiteral("Control band"), true));
}
