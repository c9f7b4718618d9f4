/*
 * Creates a site, with auto-parent on after a parent of its own, by chaining replies of the page's
 * parent-list worker and the base submit. Submit first takes the parent list and keeps its ids,
 * then sends a top-level parent; its success asks for the list again, picks the new row, and that
 * id becomes the site's ParentID. parentListUse tells the list reply which step it serves, and
 * creatingSite tells AlterFinished which record succeeded.
 */
#include "Frontend/sites/NewSiteWindow.h"

#include "api/workers/sites/GetParentsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include <utility>

namespace {

int idOfRow(const QStandardItemModel* model, int row)
{
    // A non-numeric id cell gives 0, since QString::toInt returns 0 when conversion fails.
    return model->index(row, 0).data(Qt::DisplayRole).toString().toInt();
}

} // namespace

NewSiteWindow::NewSiteWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit, int organisationID,
                             QString jwt)
    : RevisedOrganisationWindow(parent, std::move(userEmail), isSite, isEdit, organisationID, jwt)
    , newParentsWorker(new GetParentsWorker(this, jwt))
    , newParentsModel(new QStandardItemModel(this))
{
    connect(newParentsWorker, &GetParentsWorker::AllParentsReady, this, &NewSiteWindow::NewParentsReady);
    connect(newParentsWorker, &ManagementAPIWorker::WorkerError, this, &NewSiteWindow::showWorkerError);
}

NewSiteWindow::~NewSiteWindow() = default;

void NewSiteWindow::SubmitOrganisation()
{
    if (!isSite)
        return;

    // Without auto-parent, or once the parent's id is known, only the site is left to send.
    if (!chbSiteCreateAutoParent()->isChecked() || createdParentID != 0) {
        sendSite();
        return;
    }
    // The parent exists but was not found yet (the list failed or did not show it): look again rather
    // than create a second one.
    if (!createdParentName.isEmpty()) {
        requestParentList(ParentListUse::CreatedParent);
        return;
    }
    // An incomplete form is refused here, before any parent list is fetched.
    if (!validateFields())
        return;
    requestParentList(ParentListUse::ParentsBefore);
}

void NewSiteWindow::sendSite()
{
    creatingSite = true;
    isParentFlag = false;
    isTopLevelParentFlag = false;
    RevisedOrganisationWindow::SubmitOrganisation();
}

stORG_OBJECT NewSiteWindow::CollectOrganisation(bool isParent, bool isTopLevelParent)
{
    // Kept so that AlterFinished can read the name of the parent just sent.
    lastOrganisation = RevisedOrganisationWindow::CollectOrganisation(isParent, isTopLevelParent);
    // Example: site "Alpha" sends the parent "Alpha Parent"; the site itself then carries the id
    // found for that parent.
    if (chbSiteCreateAutoParent()->isChecked()) {
        if (isParent)
            lastOrganisation.Name += QStringLiteral(" Parent");
        else
            lastOrganisation.ParentID = createdParentID;
    }
    return lastOrganisation;
}

void NewSiteWindow::AlterFinished(bool Status, QString message)
{
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    if (creatingSite) {
        Outcomes::completeWithSuccess(this, &NewSiteWindow::ActionComplete,
                                      QStringLiteral("Site successfully created."));
        return;
    }

    // Only the parent step reaches here; the flags are switched to the site before the list is
    // asked for.
    Outcomes::showSuccess(QStringLiteral("Parent successfully created."));
    createdParentName = lastOrganisation.Name;
    creatingSite = true;
    isParentFlag = false;
    isTopLevelParentFlag = false;
    requestParentList(ParentListUse::CreatedParent);
}

void NewSiteWindow::requestParentList(ParentListUse use)
{
    parentListUse = use;
    newParentsWorker->SendRequest();
}

void NewSiteWindow::NewParentsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }

    // The fresh model is parented to this page before the old one is deleted, so one model is kept
    // at a time.
    QStandardItemModel* replacement = tableToModel(data);
    replacement->setParent(this);
    delete newParentsModel;
    newParentsModel = replacement;

    if (parentListUse == ParentListUse::CreatedParent) {
        FindCreatedParent(newParentsModel);
        return;
    }

    // Rebuilt on each ParentsBefore reply, so it holds the ids present just before this parent
    // goes out.
    parentsBefore.clear();
    for (int row = 0; row < newParentsModel->rowCount(); ++row)
        parentsBefore.insert(idOfRow(newParentsModel, row));
    creatingSite = false;
    isParentFlag = true;
    isTopLevelParentFlag = true;
    RevisedOrganisationWindow::SubmitOrganisation();
}

void NewSiteWindow::FindCreatedParent(QStandardItemModel* model)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data(Qt::DisplayRole).toString() != createdParentName)
            continue;
        const int id = idOfRow(model, row);
        // Example: parentsBefore {3, 7} and rows 3 and 9 both named "Alpha Parent": 3 is older and
        // skipped, so 9 is taken.
        if (parentsBefore.contains(id))
            continue;
        createdParentID = id;
        // The base's submit, not this page's: the site step is under way and must stay so.
        RevisedOrganisationWindow::SubmitOrganisation();
        return;
    }
    // No new row matched: createdParentName stays set, so the next Submit searches again instead
    // of creating another parent.
    Dialogs::critical(QStringLiteral("Error in creating site: ") + edtSiteName()->text() +
                      QStringLiteral(" ,but the parent ") + createdParentName +
                      QStringLiteral(" was created."));
}
