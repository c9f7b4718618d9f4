#pragma once

#include "Frontend/sites/RevisedOrganisationWindow.h"

// Edits an existing site or parent, or another member of its family chosen in the entity tree.
class EditOrganisationWindow : public RevisedOrganisationWindow
{
    Q_OBJECT
public:
    EditOrganisationWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit, int organisationID,
                           QString jwt);

    void SubmitOrganisation() override;
};
