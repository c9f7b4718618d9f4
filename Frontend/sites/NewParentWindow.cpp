/*
 * Submits a new parent: on a site page it does nothing; otherwise it marks the record a parent,
 * top level unless the parent-link box is checked, and runs the base submit.
 */
#include "Frontend/sites/NewParentWindow.h"

#include <QCheckBox>

#include <utility>

NewParentWindow::NewParentWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit,
                                 int organisationID, QString jwt)
    : RevisedOrganisationWindow(parent, std::move(userEmail), isSite, isEdit, organisationID, std::move(jwt))
{
}

void NewParentWindow::SubmitOrganisation()
{
    if (isSite)
        return;
    isParentFlag = true;
    isTopLevelParentFlag = !chbSiteParentLink()->isChecked();
    RevisedOrganisationWindow::SubmitOrganisation();
}
