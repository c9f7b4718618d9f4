/*
 * Chooses, from one flag, the path and the result-code table for creating or editing a site or
 * parent. It passes both, with the caller's token, to ChangeWorker, and OrganisationAltered
 * carries the outcome.
 */
#include "api/workers/sites/AlterOrganisationWorker.h"

#include <utility>

namespace {

// Codes 2 to 9 read the same for a create and an edit.
QList<ResultCode> withCommonCodes(QList<ResultCode> codes)
{
    // The common codes are appended after the caller's own, so each finished list runs 0, 1, then
    // 2 to 9. Only the caller's code 0 is marked true.
    codes += {
        {2, false, QStringLiteral("Please fill in all the required fields indicated with *")},
        {3, false, QStringLiteral("Enter a valid email address.")},
        {4, false, QStringLiteral("Enter the phone number in format the format starting with 0xx.")},
        {5, false,
         QStringLiteral(
             "Enter the Client Number in the QLNVR-00000 format. If no QLNVR number exist use XXXXX.")},
        {6, false, QStringLiteral("No special characters are allowed.")},
        {7, false, QStringLiteral("Choose a valid contract term.")},
        {8, false, QStringLiteral("Invalid OrganisationID supplied.")},
        {9, false, QStringLiteral("Nothing to be updated.")},
    };
    return codes;
}

const QList<ResultCode>& createCodes()
{
    // Built once on the first call. The create and edit tables each keep their own copy of codes 2
    // to 9.
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Site created successfully.")},
        {1, false, QStringLiteral("Something went wrong creating the site.")},
    });
    return codes;
}

const QList<ResultCode>& editCodes()
{
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Site updated successfully.")},
        {1, false, QStringLiteral("Something went wrong updating the site.")},
    });
    return codes;
}

} // namespace

// One flag picks both the path and the table, so an edit never gets the create messages.
AlterOrganisationWorker::AlterOrganisationWorker(QObject* parent, bool isEdit, QString jwt)
    : ChangeWorker(parent,
                   isEdit ? QStringLiteral("/EditOrganisation") : QStringLiteral("/CreateOrganisation"),
                   isEdit ? editCodes() : createCodes(), std::move(jwt))
{
    reportTo(&AlterOrganisationWorker::OrganisationAltered);
}
