#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetOrganisationsAndParentsWorker;

// The Reports page: every scheduled report, filtered by the site or parent it belongs to.
class ServicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    ServicesWindow(QWidget* parent, QString userEmail, QString jwt);

    void requestListData() override;

private:
    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
};
