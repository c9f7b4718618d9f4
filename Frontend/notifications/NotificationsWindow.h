#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class AlterNotificationsWindow;
class EditBulkNotificationsWindow;
class EditNotificationWindow;
class NewNotificationsWindow;
class ViewNotificationDetailsWindow;

// The Notifications page: every notification band, filtered by site. View Details opens the band's
// view; Delete and Enable/Disable open the review page; Edit refuses bands of different sites.
class NotificationsWindow : public DisplayForm
{
    Q_OBJECT
public:
    NotificationsWindow(QWidget* parent, QString userEmail, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void enableDisableItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

private:
    void openReviewPage(int mode);
    QModelIndexList selectedRows() const;

    // At most one page is open at a time.
    NewNotificationsWindow* newWindow = nullptr;
    EditNotificationWindow* editWindow = nullptr;
    AlterNotificationsWindow* alterWindow = nullptr;
    ViewNotificationDetailsWindow* viewWindow = nullptr;
    EditBulkNotificationsWindow* bulkEditWindow = nullptr;
};
