#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetControlBandsWorker;

// The Control page: every control band, filtered by site.
class ControlWindow : public DisplayForm
{
    Q_OBJECT
public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);
    ~ControlWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;

private:
    GetControlBandsWorker* controlBandsWorker = nullptr;
};
