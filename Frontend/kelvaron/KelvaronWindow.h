#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class AlterKelvaronWindow;
class RevisedKelvaronWindow;

// The Kelvaron page: every Kelvaron device, filtered by site. New and View Details open the device
// page; Edit opens its details page and its settings page, which the Setup and Settings sub-buttons
// show; Delete and Enable/Disable open the review page.
class KelvaronWindow : public DisplayForm
{
    Q_OBJECT
public:
    KelvaronWindow(QWidget* parent, QString userEmail, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

    void showSetupPage();
    void showSettingsPage();

private:
    void openReviewPage(int mode);

    AlterKelvaronWindow* detailsPage = nullptr;
    RevisedKelvaronWindow* reviewPage = nullptr;
    AlterKelvaronWindow* settingsPage = nullptr;
};
