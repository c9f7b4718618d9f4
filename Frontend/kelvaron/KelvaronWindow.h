#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class AlterKelvaronWindow;
class GetKelvaronWorker;
class RevisedKelvaronWindow;

// The Kelvaron page: every Kelvaron device, filtered by site. New, View Details and Edit open the
// device page (Edit opens the details page and the settings page, reached by the Setup and Settings
// sub-buttons); Delete and Enable/Disable open the review page.
class KelvaronWindow : public DisplayForm
{
    Q_OBJECT
public:
    KelvaronWindow(QWidget* parent, QString userEmail, QString jwt);
    ~KelvaronWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;
    void finishAction() override;

    void showSetupPage();
    void showSettingsPage();

private:
    void openReviewPage(int mode);
    // Adds the page to the stack and makes the Action button run its submit.
    template <typename Page, typename Submit> void showActionPage(Page* page, Submit submit);

    GetKelvaronWorker* kelvaronWorker = nullptr;
    AlterKelvaronWindow* detailsPage = nullptr;
    RevisedKelvaronWindow* reviewPage = nullptr;
    AlterKelvaronWindow* settingsPage = nullptr;
};
