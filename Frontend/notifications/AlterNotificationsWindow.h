#pragma once

#include "Frontend/notifications/NotificationTypeSlots.h"
#include "api/TableData.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"
#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QString>

class EnableDisableNotificationWorker;
class GetNotificationTypesWorker;
class LazyNotificationPanel;
class QAbstractItemModel;
class ReviewRunner;

namespace Ui {
class NotificationPanel;
} // namespace Ui

// The review page of the bands selected in the list: one read-only panel of details per band, filled
// one detail request at a time once the notification types are known. A panel is the details group of
// the edit page's form alone, with the same widgets: it shows no zones or severities, and a whole edit
// form per band would cost some eight times the widgets. Each panel builds its form when it comes into
// view. The Action button deletes the bands one request at a time (mode 1) or enables and disables them
// all in one request (mode 0).
class AlterNotificationsWindow : public ReviewPage
{
    Q_OBJECT
public:
    // The token is taken as by the other band pages; none of this page's requests sends it.
    AlterNotificationsWindow(QWidget* parent, QString userEmail, QModelIndexList rows, int mode,
                             QAbstractItemModel* model, QString jwt);
    ~AlterNotificationsWindow() override;

    // Asks for the reason, then deletes the bands not yet deleted, or enables/disables them all.
    void ConfirmAction();

    // Fills the details part of a panel; zones and severities are not shown.
    static void ShowNotificationDetails(Ui::NotificationPanel& panel, const NotificationTypeSlots& types,
                                        const stNOTIF_OBJECT& notification);
    // Sets up a panel read-only, its type boxes captioned.
    static void PrepareNotificationPanel(Ui::NotificationPanel& panel, const NotificationTypeSlots& types);

    // True once every panel has been answered (or the types failed and none will be).
    bool panelsLoaded() const { return loaded; }

signals:
    void PanelsLoaded();

private:
    void TypesReady(bool status, TableData data);
    void BuildNotificationPanels();
    void EnableDisableFinished(bool status, TableData data);
    void showWorkerError(QString error);
    bool deleteInFlight() const;
    void finishLoading();

    QString userEmail;
    bool isDelete;
    ReviewRunner* runner = nullptr;
    GetNotificationTypesWorker* typesWorker = nullptr;
    EnableDisableNotificationWorker* enableDisableWorker = nullptr;
    bool enableDisableOut = false;
    bool loaded = false;
    NotificationTypeSlots types;
    QList<LazyNotificationPanel*> panels;
};
