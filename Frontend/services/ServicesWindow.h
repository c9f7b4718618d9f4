#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetOrganisationsAndParentsWorker;
class QWidget;
class RevisedServicesWindow;

// The Reports page: every scheduled report, filtered by the site or parent it belongs to. Delete and
// Enable/Disable open the review page on the selected reports.
class ServicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    ServicesWindow(QWidget* parent, QString userEmail, QString jwt);

    void requestListData() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void closeActionPage() override;

    RevisedServicesWindow* reviewPage() const { return revisedWindow; }

private:
    void openReviewPage(int mode);

    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
    // The open editor page (create, edit, view); none until the editor comes.
    QWidget* alterWindow = nullptr;
    RevisedServicesWindow* revisedWindow = nullptr;
};
