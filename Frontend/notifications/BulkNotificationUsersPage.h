#pragma once
#include "api/TableData.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class BulkNotificationUsersPage;
}
class QModelIndex;
class QStandardItemModel;
class QTableView;

// The users page of the bulk edit page: add or remove mode, the site's users and the chosen ones.
class BulkNotificationUsersPage : public QWidget
{
    Q_OBJECT
public:
    explicit BulkNotificationUsersPage(QWidget* parent = nullptr);
    ~BulkNotificationUsersPage() override;
    // A user list of the site (UserID, FirstName, LastName) arrived with status true: replaces only the
    // possible list (less nothing: users already chosen stay chosen and may appear in both).
    void showSiteUsers(const TableData& users);
    bool addingUsers() const;
    // The information-box text that refuses a submission from this page, or an empty text.
    QString submissionRefusal() const;
    // The reason dialog's label for a submission to `bandCount` bands.
    QString reasonLabel(int bandCount) const;
    // UserIDs of the chosen list, top to bottom. They are the server's texts (GUIDs), sent as they are.
    QStringList selectedUserIds() const;

private:
    void addChecked(int state);
    void removeChecked(int state);
    void moveToSelected();
    void moveToPossible();
    void moveRow(const QModelIndex& index);
    void fitTables();
    void setArrowsEnabled(bool enabled);

    std::unique_ptr<Ui::BulkNotificationUsersPage> ui;
    QStandardItemModel* possibleUsers = nullptr;
    QStandardItemModel* selectedUsers = nullptr;
    bool adding = false;
};
