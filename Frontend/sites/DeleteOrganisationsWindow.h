#pragma once

#include "api/TableData.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>

class DeleteOrganisationWorker;
class GetDevicesDetailsInOrganisationWorker;
class GetOrganisationDetailWorker;
class GetOrganisationNotificationLogWorker;
class GetOrganisationNotificationsWorker;
class GetOrganisationsAndParentsWorker;
class GetServicesInOrganisationWorker;
class GetUsersDetailsInOrganisationWorker;
class NotificationSetupReportWorker;
class QGroupBox;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QTreeWidgetItem;

namespace Ui {
class SitesDeleteWindow;
}

// The page of one site or parent that shows what a delete takes with it: its details, its family in
// the entity tree, its users, notification bands, devices, reports and notification log. In delete
// mode the list window's Action button deletes the entity shown (bottom up: a parent only once its
// children are gone); in view mode the page only shows, and can ask for the notification setup report.
//
// Every lookup of an entity is sent at once and each reply fills its part whenever it arrives. Choosing
// another entity in the tree loads that one; replies still out for the entity shown before are dropped.
class DeleteOrganisationsWindow : public QWidget
{
    Q_OBJECT
public:
    DeleteOrganisationsWindow(QWidget* parent, QString userEmail, int organisationID, QString jwt,
                              bool viewOnly);
    ~DeleteOrganisationsWindow() override;

    // Asks for the reason and deletes the entity shown; refused while the entity has children or while
    // its details or its tree have not arrived.
    void ConfirmAction();

    int currentOrganisationID() const { return organisationID; }

signals:
    void ActionComplete();

private:
    // The entity a delete was sent for, as the reason question named it.
    struct DeleteTarget {
        int organisationID = 0;
        QString name;
    };

    void LoadSite();
    void ShowSiteDetails(bool status, stORG_OBJECT record, QString message);
    void EntitiesReady(bool status, TableData data);
    void BuildEntityTree(const TableData& table, const QString& id);
    void EntityClicked(QTreeWidgetItem* item);
    void UsersReady(bool status, TableData data);
    void NotificationsReady(bool status, TableData data);
    void DevicesReady(bool status, TableData data);
    void ReportsReady(bool status, TableData data);
    void NotificationLogReady(bool status, TableData data);
    void ShowUserSites(const QModelIndex& index);
    void RequestNotificationSetupReport();
    void ReportRequestFinished(bool status, QString message);
    void ExportNotificationLog();
    void DeleteFinished(bool status, QString message, DeleteTarget target);
    void showWorkerError(QString error);

    // Makes `worker` if there is none; otherwise drops the requests of it still out, so that the reply
    // of an entity shown before never reaches the page.
    template <typename Worker, typename Signal, typename Handler, typename... Args>
    void freshWorker(Worker*& worker, Signal signal, Handler handler, const Args&... args);
    // The seven lookup workers of a load, made or cleared as above.
    void makeLookupWorkers();
    // The worker of the next delete: a new one while an earlier delete is still out.
    void prepareDeleteWorker();
    void showList(const TableData& data, QTableView* view, QGroupBox* box, QStandardItemModel*& model,
                  std::initializer_list<int> hiddenColumns, bool fitRows, int markerColumn);
    // Shows the parent warning for an item with children in delete mode, hides it otherwise.
    void showParentWarning(const QTreeWidgetItem* item);

    std::unique_ptr<Ui::SitesDeleteWindow> ui;
    int organisationID;
    QString userEmail;
    QString siteName;
    bool viewOnly;
    // Kept only to make the token workers again when a reload replaces them.
    QString jwt;
    // The details and the tree of organisationID have arrived since it was last loaded.
    bool detailsShown = false;
    bool treeShown = false;

    GetOrganisationDetailWorker* detailWorker = nullptr;
    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
    DeleteOrganisationWorker* deleteWorker = nullptr;
    GetUsersDetailsInOrganisationWorker* usersWorker = nullptr;
    GetDevicesDetailsInOrganisationWorker* devicesWorker = nullptr;
    GetServicesInOrganisationWorker* reportsWorker = nullptr;
    GetOrganisationNotificationsWorker* notificationsWorker = nullptr;
    NotificationSetupReportWorker* setupReportWorker = nullptr;
    GetOrganisationNotificationLogWorker* notificationLogWorker = nullptr;
    QHash<DeleteOrganisationWorker*, DeleteTarget> deleteTargets;

    QStandardItemModel* usersModel = nullptr;
    QStandardItemModel* devicesModel = nullptr;
    QStandardItemModel* reportsModel = nullptr;
    QStandardItemModel* notificationsModel = nullptr;
    QStandardItemModel* notificationLogModel = nullptr;
};
