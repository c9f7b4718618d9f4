#pragma once

#include "Frontend/sites/RevisedOrganisationWindow.h"

// Creates a parent organisation: top level, or under the higher parent chosen in the parent box when
// "Is this parent linked to a parent?" is checked.
class NewParentWindow : public RevisedOrganisationWindow
{
    Q_OBJECT
public:
    NewParentWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit, int organisationID,
                    QString jwt);

    void SubmitOrganisation() override;
};
