/*
 * Passes every argument to RevisedOrganisationWindow and submits through its SubmitOrganisation,
 * adding no behaviour of its own.
 */
#include "Frontend/sites/EditOrganisationWindow.h"

#include <utility>

EditOrganisationWindow::EditOrganisationWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit,
                                               int organisationID, QString jwt)
    : RevisedOrganisationWindow(parent, std::move(userEmail), isSite, isEdit, organisationID, std::move(jwt))
{
}

void EditOrganisationWindow::SubmitOrganisation()
{
    RevisedOrganisationWindow::SubmitOrganisation();
}
