/*
 * Creates or edits a report through ChangeWorker; the flag picks the path and one of two code
 * tables. The tables share codes 2 to 11 and differ only in the texts of codes 0 and 1. Results go
 * out through ServiceAltered.
 */
#include "api/workers/services/AlterServiceWorker.h"

namespace {

// Builds a fresh list on each call; code 0 is the only success.
QList<ResultCode> alterCodes(const QString& done, const QString& wrong)
{
    return {
        {0, true, done},
        {1, false, wrong},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("Organisation does not exist.")},
        {5, false, QStringLiteral("The service type does not exist.")},
        {6, false, QStringLiteral("The service frequency does not exist.")},
        {7, false, QStringLiteral("The unit of measurement does not exist.")},
        {8, false, QStringLiteral("A parameter within a data plot does not exist.")},
        {9, false, QStringLiteral("Ensure all attachments has one or more bots and/or data plots present..")},
        {10, false, QStringLiteral("A user that was selected does not exist.")},
        {11, false, QStringLiteral("A run time between 0 and 24 should be supplied.")},
    };
}

const QList<ResultCode>& createCodes()
{
    // Built once on first use and returned by reference, so the table outlives every worker that
    // refers to it.
    static const QList<ResultCode> codes =
        alterCodes(QStringLiteral("Report(s) created successfully."),
                   QStringLiteral("Something went wrong creating the report."));
    return codes;
}

const QList<ResultCode>& editCodes()
{
    static const QList<ResultCode> codes =
        alterCodes(QStringLiteral("Report updated successfully."),
                   QStringLiteral("Something went wrong updating the report."));
    return codes;
}

} // namespace

// For example, isEdit = false gives "/CreateReport" with code 0 reading "Report(s) created
// successfully."
AlterServiceWorker::AlterServiceWorker(QObject* parent, bool isEdit)
    : ChangeWorker(parent, isEdit ? QStringLiteral("/EditReport") : QStringLiteral("/CreateReport"),
                   isEdit ? editCodes() : createCodes())
    , isEdit(isEdit)
{
    reportTo(&AlterServiceWorker::ServiceAltered);
}
