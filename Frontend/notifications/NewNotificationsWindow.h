#pragma once

#include "Frontend/notifications/NotificationTypeSlots.h"
#include "api/ReplyReaders.h"

#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class NewNotificationsWindow;
}
class AlterNotificationWorker;
class GetNotificationTypesWorker;
class GetOrganisationsWorker;
class NotificationEditors;
class QCheckBox;
class QStandardItemModel;
class QTreeWidget;

// Creates up to three bands at once, one per notification type whose tab is enabled: the details and
// trigger zones are shared, each type has its own severities. The creates go out one after another.
class NewNotificationsWindow : public QWidget
{
    Q_OBJECT
public:
    NewNotificationsWindow(QWidget* parent, QString userEmail, QString jwt);
    ~NewNotificationsWindow() override;

    void SubmitNotification();

signals:
    void ActionComplete();

private:
    void TypesReady(bool status, TableData data);
    void SitesReady(bool status, TableData data);
    void cbNotificationSiteActivated(int row);
    void AddSeverity();
    bool CheckSeverityUsers(QTreeWidget* tree, QString typeName);
    void SendNextNotification();
    void SendNotificationForType(QTreeWidget* tree, QString typeID);
    void AlterFinished(int tab, bool Status, QString message, bool counts);
    void showWorkerError(QString error);

    // A tab takes severities and is sent only while its type has a record and its band is not created.
    bool tabOpen(int tab) const;
    int tabOf(const QTreeWidget* tree) const;
    void closeTab(int tab);
    void enableOpenTrees();

    std::unique_ptr<Ui::NewNotificationsWindow> ui;
    NotificationEditors* editors;
    GetOrganisationsWorker* sitesWorker;
    GetNotificationTypesWorker* typesWorker;
    QStandardItemModel* siteModel = nullptr;
    QString userEmail;
    std::array<QCheckBox*, 3> enabledBoxes;
    std::array<QTreeWidget*, 3> severityTrees;

    NotificationTypeSlots notificationTypes;
    bool typesArrived = false;
    // A tab whose band was created stays closed for the page's life.
    std::array<bool, 3> created{};
    int submittedCount = 0;
    int succeededCount = 0;
    QQueue<QPair<QTreeWidget*, QString>> pendingTypes;
    QString currentTypeName;
    // The create in flight; each create has its own worker, so that its reply names its own type.
    QPointer<AlterNotificationWorker> createWorker;
};
