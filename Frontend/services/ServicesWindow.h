#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetOrganisationsAndParentsWorker;
class GetServicesWorker;

// The Reports page: every scheduled report, filtered by the site or parent it belongs to.
class ServicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    ServicesWindow(QWidget* parent, QString userEmail, QString jwt);
    ~ServicesWindow() override;

    void requestListData() override;
    void requestFilterData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;

private:
    GetServicesWorker* servicesWorker = nullptr;
    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
};
