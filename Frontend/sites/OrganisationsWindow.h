#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class DeleteOrganisationsWindow;
class EditOrganisationWindow;
class NewParentWindow;
class NewSiteWindow;

// The Entities page: the site list with each site's parent, filtered by parent, and the pages that
// create a site or a parent, edit, delete and view an organisation.
class OrganisationsWindow : public DisplayForm
{
    Q_OBJECT
public:
    OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

private:
    void showNewSitePage();
    void showNewParentPage();
    // The OrganisationID of the first selected row; 0 when none is selected.
    int selectedOrganisationID() const;

    NewSiteWindow* newSiteWindow = nullptr;
    NewParentWindow* newParentWindow = nullptr;
    EditOrganisationWindow* editWindow = nullptr;
    DeleteOrganisationsWindow* deleteWindow = nullptr;
};
