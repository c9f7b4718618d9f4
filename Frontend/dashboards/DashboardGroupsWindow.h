#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

#include <QPointer>

class AlterDashboardWindow;
class DeleteDashboardWindow;

// The Dashboards page: every dashboard group, filtered by site; New, Edit and View Details open the
// editor, Delete the delete page.
class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT
public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

private:
    QPointer<AlterDashboardWindow> alterWindow;
    QPointer<DeleteDashboardWindow> deleteWindow;
};
