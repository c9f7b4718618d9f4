#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetNotificationsWorker;

// The Notifications page: every notification band, filtered by site.
class NotificationsWindow : public DisplayForm
{
    Q_OBJECT
public:
    NotificationsWindow(QWidget* parent, QString userEmail, QString jwt);
    ~NotificationsWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;
    void updateItemButtons() override;

private:
    GetNotificationsWorker* notificationsWorker = nullptr;
};
