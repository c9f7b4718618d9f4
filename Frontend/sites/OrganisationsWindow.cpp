/*
 * Drives the organisations list and the pages opened from it. The constructor wires the
 * organisation list and the parent filter, hides and limits the item buttons and connects the
 * Sites and Parent buttons once. Every action first closes the open page; New builds both creation
 * pages and waits until Sites or Parent shows one and binds Action to its submit, while Edit,
 * Delete and View open a page for the first selected organisation.
 */
#include "Frontend/sites/OrganisationsWindow.h"

#include "Frontend/sites/DeleteOrganisationsWindow.h"
#include "Frontend/sites/EditOrganisationWindow.h"
#include "Frontend/sites/NewParentWindow.h"
#include "Frontend/sites/NewSiteWindow.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"

#include <QLabel>

#include <utility>

OrganisationsWindow::OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetOrganisationsWorker(this, this->jwt),
                  &GetOrganisationsWorker::AllOrganisationsReady);
    useFilterWorker(new GetParentsWorker(this, this->jwt), &GetParentsWorker::AllParentsReady);
    hideItemButtons({ItemButton::EnableDisable, ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    setSingleRowButtons({ItemButton::Edit, ItemButton::Delete, ItemButton::Swap, ItemButton::ViewDetails,
                         ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Parent"));
    stretchColumns(Stretch::EverySection);

    // Once here rather than on every New, so that the sub buttons never gather connections.
    connect(btnDisplayFormSites(), &QPushButton::clicked, this, &OrganisationsWindow::showNewSitePage);
    connect(btnDisplayFormParent(), &QPushButton::clicked, this, &OrganisationsWindow::showNewParentPage);

    lblFilter()->setText(QStringLiteral("Filter by Parent:"));
    btnDisplayFormAction()->setEnabled(false);
}

void OrganisationsWindow::newItem()
{
    closeActionPage();
    btnDisplayFormParent()->show();
    btnDisplayFormSites()->show();
    // The Action button waits for the choice of Sites or Parent.
    newSiteWindow = addActionPage(new NewSiteWindow(this, userEmail, true, false, 0, jwt));
    // Parent page: the same form with isSite false.
    newParentWindow = addActionPage(new NewParentWindow(this, userEmail, false, false, 0, jwt));
}

void OrganisationsWindow::showNewSitePage()
{
    // Null before New and after any close, so a Sites click then does nothing.
    if (newSiteWindow)
        showActionPage(newSiteWindow, &NewSiteWindow::SubmitOrganisation);
}

void OrganisationsWindow::showNewParentPage()
{
    if (newParentWindow)
        showActionPage(newParentWindow, &NewParentWindow::SubmitOrganisation);
}

void OrganisationsWindow::editItem()
{
    closeActionPage();
    // A failed single-row check ends the action with no page open.
    if (!oneRowSelected(QStringLiteral("Please select a single item to edit.")))
        return;
    editWindow =
        openActionPage(new EditOrganisationWindow(this, userEmail, true, true, selectedOrganisationID(), jwt),
                       &EditOrganisationWindow::SubmitOrganisation);
}

void OrganisationsWindow::deleteItem()
{
    closeActionPage();
    if (!oneRowSelected(QStringLiteral("Please select a single item to delete.")))
        return;
    deleteWindow =
        openActionPage(new DeleteOrganisationsWindow(this, userEmail, selectedOrganisationID(), jwt, false),
                       &DeleteOrganisationsWindow::ConfirmAction);
}

void OrganisationsWindow::viewItemDetails()
{
    closeActionPage();
    // The view page has no submit, so Action is hidden; with nothing selected no page opens.
    btnDisplayFormAction()->hide();
    if (selectedIds().isEmpty())
        return;
    // The view reuses the delete page, opened through openViewPage with its last flag true.
    deleteWindow =
        openViewPage(new DeleteOrganisationsWindow(this, userEmail, selectedOrganisationID(), jwt, true));
}

void OrganisationsWindow::closeActionPage()
{
    DisplayForm::closeActionPage();
    // The pointers are dropped after the base closes the page, so the Sites and Parent buttons
    // cannot reach a page from an earlier New.
    newSiteWindow = nullptr;
    newParentWindow = nullptr;
    editWindow = nullptr;
    deleteWindow = nullptr;
}

int OrganisationsWindow::selectedOrganisationID() const
{
    const QStringList ids = selectedIds();
    // Only the first selected id counts; a non-numeric cell converts to 0.
    return ids.isEmpty() ? 0 : ids.first().toInt();
}
