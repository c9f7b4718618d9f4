#pragma once

#include "api/TableData.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class GetUserDetailWorker;
class GetUserNotificationsWorker;
class QStandardItemModel;
class ReviewRunner;

namespace Ui {
class NotificationsUserWindow;
}

// The bands one user is a member of; the administrator removes rows and confirms, and the page takes
// the user out of each removed band (offering to delete a band the user was the last member of).
class NotificationsUserWindow : public QWidget
{
    Q_OBJECT
public:
    NotificationsUserWindow(QWidget* parent, QString userEmail, QString userID, QString jwt = QString());
    ~NotificationsUserWindow() override;

    // Run by the list window's Action button.
    void SubmitUnsubscribe();

    const QList<int>& removedBands() const { return removedBandIDs; }
    ReviewRunner* reviewRunner() const { return runner; }

signals:
    void ActionComplete();

private:
    void ShowUserDetails(bool Status, stUSR_OBJECT user, QString msg);
    void FillNotificationsTable(bool status, TableData data);
    void RemoveSelectedNotifications();
    void UndoRemovals();
    void ExportNotifications();
    void requestBands();

    std::unique_ptr<Ui::NotificationsUserWindow> ui;
    GetUserDetailWorker* detailWorker = nullptr;
    GetUserNotificationsWorker* notificationsWorker = nullptr;
    QStandardItemModel* notificationsModel = nullptr;
    // The removed bands in the order of removal; each is one record of the runner's run.
    QList<int> removedBandIDs;
    // Bands of earlier runs that are done (removed, or deleted with the user).
    QSet<int> doneBands;
    QString userEmail;
    QString userID;
    ReviewRunner* runner = nullptr;
};
