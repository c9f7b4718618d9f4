#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

#include <QPointer>

class AlterControlBandsWindow;
class RevisedControlbandWindow;

// The Control page: every control band, filtered by site.
class ControlWindow : public DisplayForm
{
    Q_OBJECT
public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);

    void newItem() override;
    void editItem() override;
    void viewItemDetails() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void closeActionPage() override;

private:
    // Opens the review page of the selected bands: mode 1 deletes them, mode 0 enables and disables them.
    void openReviewPage(int mode);
    // Opens the band editor: create (no row), edit or view the one selected band. False, with the
    // refusal shown, unless exactly one row is selected when one is needed.
    bool openEditor(bool isEdit, bool isView, const QString& refusal);

    // The open band editor; the Action button submits whichever one this names at the click.
    QPointer<AlterControlBandsWindow> editorPage;

    RevisedControlbandWindow* reviewPage = nullptr;
};
