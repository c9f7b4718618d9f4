#pragma once

#include "api/TableData.h"
#include "api/objects/dashboards/stDASH_OBJECT.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AlterDashboardGroupWorker;
class GetDashboardGroupDetailWorker;
class GetDevicesInOrganisationWorker;
class GetOrganisationsWorker;
class GetUsersInOrganisationWorker;
class QStandardItemModel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class AlterDashboardGroupWindow;
}

// The page that creates a dashboard group, edits one or shows one read-only: the site, the name, the
// member users (selected rows of the site's users) and the layout (the site's devices, each at a
// position). In edit and view mode the group is fetched once the site list has arrived, and the site's
// users and devices once the group has.
class AlterDashboardWindow : public QWidget
{
    Q_OBJECT
public:
    AlterDashboardWindow(QWidget* parent, QString userEmail, bool isEdit, bool viewOnly, int dashboardGroupID,
                         QString jwt);
    ~AlterDashboardWindow() override;

    // Run by the list window's Action button: checks the form, asks for the reason of an edit and sends.
    void SubmitDashboardGroup();

    // The layout tree's columns and the form's set-up shared with the delete page's panels.
    static void setUpLayoutTree(QTreeWidget* tree);
    static void appendLayoutItem(QTreeWidget* tree, const QString& name, int position,
                                 const QString& deviceID);
    // The labels of the name and site rows, and of the device and position rows, are kept equally wide,
    // so that the fields of each pair line up.
    static void lineUpLabels(Ui::AlterDashboardGroupWindow& form);

signals:
    void ActionComplete();

private:
    void showWorkerError(QString error);
    void SitesReady(bool status, TableData data);
    void CheckEditInformationReady();
    void SiteActivated(int index);
    void DevicesReady(bool status, TableData data);
    void UsersReady(bool status, TableData data);
    void ShowDashboardGroupDetails(bool Status, stDASH_OBJECT group, QString msg);
    void DeviceChosen(int index);
    void LayoutItemClicked(QTreeWidgetItem* item, int column);
    void AddDevice();
    void RemoveDevice();
    void AlterFinished(bool Status, QString message);

    // Sends the users and then the devices request of a site; replies to earlier requests fill nothing.
    void requestSiteLists(int siteID);

    std::unique_ptr<Ui::AlterDashboardGroupWindow> ui;
    GetOrganisationsWorker* organisationsWorker = nullptr;
    GetDevicesInOrganisationWorker* devicesWorker = nullptr;
    GetUsersInOrganisationWorker* usersWorker = nullptr;
    GetDashboardGroupDetailWorker* detailWorker = nullptr;
    AlterDashboardGroupWorker* alterWorker = nullptr;
    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* devicesModel = nullptr;
    QStandardItemModel* usersModel = nullptr;
    QString userEmail;
    bool isEdit;
    bool viewOnly;
    int dashboardGroupID;
    int organisationID = 0;
    QList<stDASH_USER> memberUsers;
    QTreeWidgetItem* selectedLayoutItem = nullptr;
    int requestsSent = 0;
    int repliesReceived = 0;
};
