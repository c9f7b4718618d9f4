#pragma once

#include "Frontend/notifications/NotificationTypeSlots.h"
#include "api/TableData.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"
#include "common/ReviewRunner.h"

#include <QHash>
#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class BulkNotificationUsersPage;
class GetNotificationTypesWorker;
class GetOrganisationsWorker;
class LazyBandPanel;
class NotificationEditors;
class QAbstractItemModel;
class QStandardItemModel;

namespace Ui {
class EditBulkNotificationsWindow;
} // namespace Ui

// Changes several bands of one site in one go. The server has no bulk request: after the checks and the
// reason, each band's record is fetched in turn and one change goes out per band: the record with the
// checked fields replaced, or (users page) one add or remove request with the chosen users. The page
// shows every band read-only on its first tool-box page, each panel built when it comes into view.
//
// A submission takes its change once, when the reason has been given; later clicks on the page never
// mix into it, and the Action button does nothing until every band of it has been answered. A band
// whose change succeeded is not sent again: the next submission goes to the bands that failed, were
// not sent or got no answer. ActionComplete follows when every band has succeeded.
class EditBulkNotificationsWindow : public QWidget
{
    Q_OBJECT
public:
    // rows index model (column 0 the NotificationBandID, column 1 the title); both are read once here.
    EditBulkNotificationsWindow(QWidget* parent, QString userEmail, QModelIndexList rows,
                                QAbstractItemModel* model, QString jwt);
    ~EditBulkNotificationsWindow() override;

    // Run by the list window's Action button.
    void SubmitBulkEdit();

    // True while a submission is fetching details or waiting for change replies.
    bool submitting() const;
    // True once every panel's details have been answered (or the types failed and none will be).
    bool panelsLoaded() const { return loaded; }

signals:
    void ActionComplete();
    void PanelsLoaded();

private:
    // What one submission sends, taken once after the reason.
    struct BulkChange {
        int page = 0;
        bool title = false, message = false, hysteresis = false, ignore = false, max = false;
        bool triggers = false, severities = false;
        QString titleText, messageText;
        int hysteresisValue = 0, ignoreValue = 0, maxValue = 0;
        QList<stNOTIF_TRIGGER_ZONE> zones;
        QList<stNOTIF_SEVERITY> severityList;
        bool addingUsers = false;
        QStringList userIDs;
    };

    void TypesReady(bool status, TableData data);
    void SitesReady(bool status, TableData data);
    void BuildNotificationPanels();
    void ShowNotificationDetails(int index, const stNOTIF_OBJECT& record);
    void chooseBandSite();
    void cbNotificationSiteActivated(int index);
    void UsersReady(bool status, TableData data);
    void connectCheckBoxes();
    std::optional<QString> detailsRefusal() const;
    BulkChange takeChange(int page) const;
    void useChangeRequests(const BulkChange& taken);
    void ApplyToNotification(int index, const stNOTIF_OBJECT& record);
    // The fetched record with the submission's checked fields in place of its own.
    stNOTIF_OBJECT SendBulkEdit(stNOTIF_OBJECT record) const;
    void ConfirmDeleteNotification(int index, const QString& message);
    QString outcomeText(const ReviewRecord& band, const QString& message) const;
    void finishLoading();
    void showWorkerError(QString error);

    std::unique_ptr<Ui::EditBulkNotificationsWindow> ui;
    QString userEmail;
    QList<ReviewRecord> bands;
    NotificationEditors* editors = nullptr;
    BulkNotificationUsersPage* usersPage = nullptr;
    GetOrganisationsWorker* sitesWorker = nullptr;
    GetNotificationTypesWorker* typesWorker = nullptr;
    QStandardItemModel* siteModel = nullptr;
    NotificationTypeSlots types;
    QList<LazyBandPanel*> panels;
    ReviewRunner* panelRunner = nullptr;
    // Each band's change state across submissions.
    ReviewRunner* changeRunner = nullptr;
    // The detail loads of the submission under way.
    QPointer<ReviewRunner> detailRunner;
    std::optional<BulkChange> change;
    QString reason;
    // The record each band's last change carried, by band id: its reply is shown with its title.
    QHash<QString, stNOTIF_OBJECT> sentRecords;
    int bandSiteID = 0;
    int chosenSiteID = 0;
    bool loaded = false;
};
