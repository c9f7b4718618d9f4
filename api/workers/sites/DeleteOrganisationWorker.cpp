/*
 * Pairs "/DeleteOrganisation" with its table of five result codes and reports through
 * OrganisationDeleted. Code 0 is the only success; codes 1 to 4 are failures.
 */
#include "api/workers/sites/DeleteOrganisationWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    static const QList<ResultCode> codes{
        {0, true, QStringLiteral("The request to delete the site(s) was submitted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the site.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The site does not exist.")},
        {4, false,
         QStringLiteral("The site is the parent of other another site. First delete the children site(s).")},
    };
    return codes;
}

} // namespace

// Passes no token, unlike the create and edit worker, which hands the caller's token to
// ChangeWorker.
DeleteOrganisationWorker::DeleteOrganisationWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteOrganisation"), deleteCodes())
{
    reportTo(&DeleteOrganisationWorker::OrganisationDeleted);
}
