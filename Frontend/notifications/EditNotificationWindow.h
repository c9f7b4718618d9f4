/*
 * Declares the window that edits one existing notification band. The band id and the user email
 * are fixed at construction, and the jwt goes to the site worker and the editors.
 */
#pragma once

#include "Frontend/notifications/NotificationTypeSlots.h"
#include "api/ReplyReaders.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class EditNotificationWindow;
}
class AlterNotificationWorker;
class GetNotificationDetailWorker;
class GetNotificationTypesWorker;
class GetOrganisationsWorker;
class NotificationEditors;
class QStandardItemModel;
class QTreeWidget;

// Edits one notification band: its details, type, trigger zones and severities, sent back whole.
class EditNotificationWindow : public QWidget
{
    Q_OBJECT
public:
    EditNotificationWindow(QWidget* parent, QString userEmail, int notificationBandID, QString jwt);
    ~EditNotificationWindow() override;

    void SubmitNotification();

signals:
    // Passed to Outcomes::completeWithSuccess once an edit has succeeded.
    void ActionComplete();

private:
    // Returns the three type boxes in slot order.
    std::array<QCheckBox*, 3> typeBoxes() const;
    void TypesReady(bool status, TableData data);
    void SitesReady(bool status, TableData data);
    void RequestNotificationDetail();
    void ShowNotificationDetails(bool status, stNOTIF_OBJECT record, QString message);
    void SendNotificationEdit(QTreeWidget* severities, QString typeID);
    void AlterFinished(bool status, QString message);
    void showWorkerError(QString error);

    std::unique_ptr<Ui::EditNotificationWindow> ui;
    NotificationEditors* editors;
    GetOrganisationsWorker* sitesWorker;
    GetNotificationTypesWorker* typesWorker;
    GetNotificationDetailWorker* detailWorker;
    AlterNotificationWorker* changeWorker;
    // The model is parented to the editors, which replace it on each site list, and it stays null
    // until the sites arrive.
    QStandardItemModel* siteModel = nullptr;
    QString userEmail;
    int notificationBandID;
    // Index k matches box k of typeBoxes, and an empty id marks a slot with no type.
    NotificationTypeSlots notificationTypes;
    // Both counters reach 2 only when the type list and the site list have both arrived without
    // failure.
    int requestsSent = 0;
    int repliesReceived = 0;
    // Zones and severities added on the page go with id 0: a second send would create them twice.
    bool editInFlight = false;
};
