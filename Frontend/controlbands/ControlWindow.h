#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class RevisedControlbandWindow;

// The Control page: every control band, filtered by site.
class ControlWindow : public DisplayForm
{
    Q_OBJECT
public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);

    void deleteItem() override;
    void enableDisableItem() override;
    void closeActionPage() override;

private:
    // Opens the review page of the selected bands: mode 1 deletes them, mode 0 enables and disables them.
    void openReviewPage(int mode);

    RevisedControlbandWindow* reviewPage = nullptr;
};
