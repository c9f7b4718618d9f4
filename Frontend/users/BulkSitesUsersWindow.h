#pragma once

#include "api/TableData.h"
#include "api/objects/users/BulkUserObject.h"

#include <QList>
#include <QModelIndexList>
#include <QString>
#include <QWidget>

#include <memory>

class BulkUserWorker;
class GetOrganisationsWorker;
class GetUserRolesWorker;
class QAbstractItemModel;
class QScrollArea;
class ReviewRunner;
class LazyUserPanel;
class UserSitesEditor;

namespace Ui {
class BulkSitesUsersWindow;
}

// Gives several users the same sites with the same roles in one request; each user is shown read-only.
class BulkSitesUsersWindow : public QWidget
{
    Q_OBJECT
public:
    BulkSitesUsersWindow(QWidget* parent, QString userEmail, QModelIndexList rows,
                         QAbstractItemModel* listModel, QString jwt);
    ~BulkSitesUsersWindow() override;

    // Run by the list window's Action button.
    void SubmitBulkSites();

    // The users and the sites with roles that a submit would send.
    stUSR_BULK_OBJECT bulkUsers() const;
    ReviewRunner* reviewRunner() const { return runner; }

signals:
    void ActionComplete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitScrollAreas();

    void FillSitesCombo(bool status, TableData data);
    void FillRolesTables(bool status, TableData data);
    void ShowBulkResult(bool Status, QString message);

    std::unique_ptr<Ui::BulkSitesUsersWindow> ui;
    QString userEmail;
    GetOrganisationsWorker* organisationsWorker = nullptr;
    GetUserRolesWorker* rolesWorker = nullptr;
    BulkUserWorker* bulkWorker = nullptr;
    UserSitesEditor* sitesEditor = nullptr;
    ReviewRunner* runner = nullptr;
    QList<LazyUserPanel*> panels;
    // The scroll area in the sites box, which holds the box's contents.
    QScrollArea* sitesScroll = nullptr;
};
