#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class AlterServicesWindow;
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
    void newItem() override;
    void editItem() override;
    void viewItemDetails() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void closeActionPage() override;

    RevisedServicesWindow* reviewPage() const { return revisedWindow; }
    AlterServicesWindow* editorPage() const { return alterWindow; }

private:
    void openReviewPage(int mode);
    void openEditor(bool isEdit, bool viewOnly, const QString& refusal);

    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
    // The open editor page (create, edit, view).
    AlterServicesWindow* alterWindow = nullptr;
    RevisedServicesWindow* revisedWindow = nullptr;
};
