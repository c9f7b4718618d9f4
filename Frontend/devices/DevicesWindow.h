#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetDevicesWorker;

// The Devices page: the devices of the signed-in user's sites, filtered by site. The UID column stays
// visible here.
class DevicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);
    ~DevicesWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;
    void updateItemButtons() override;

private:
    GetDevicesWorker* devicesWorker = nullptr;
    bool isAdmin = false;
};
