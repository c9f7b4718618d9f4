#pragma once

#include "api/TableData.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QList>
#include <QModelIndex>
#include <QObject>

#include <optional>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The site-and-role editor of the user pages: a site combo with Add, the user's sites with Remove, and
// two role tables with the arrows between them. It keeps the working list of the user's sites with their
// roles; every change is written into it at once.
//
// The role tables always belong to the site current in the sites table (chosen by a click or by the
// keyboard), and every move writes to that site only. After Remove no site is current until one is
// chosen. The list handed to a request holds only sites that have a row in the table and an id.
class UserSitesEditor : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QComboBox* sites;
        QPushButton* add;
        QPushButton* remove;
        QTableView* userSites;
        QTableView* unassignedRoles;
        QTableView* assignedRoles;
        QPushButton* toAssigned;
        QPushButton* toUnassigned;
    };

    UserSitesEditor(const Widgets& widgets, QObject* parent);
    ~UserSitesEditor() override;

    // The replies that fill the editor, in any order.
    void setSiteList(const TableData& data);
    void setRoleList(const TableData& data);
    void setUserSites(const QList<stUSR_ORGANISATION>& organisations);

    // The user's sites with their roles, in order, as a request sends them.
    QList<stUSR_ORGANISATION> organisations() const;
    int userSiteCount() const;

    // The operations behind the page's named slots.
    void siteActivated(int index);
    void addSite();
    void removeSite();
    void siteClicked(const QModelIndex& index);
    void resetModel();
    void roleClicked();
    void moveToAssigned();
    void moveToUnassigned();
    void unassignedDoubleClicked(const QModelIndex& index);
    void assignedDoubleClicked(const QModelIndex& index);
    void updateObject();

    std::optional<int> currentSite() const { return current; }

private:
    void currentSiteChanged(const QModelIndex& index);
    void chooseSite(int row);
    void clearCurrentSite();
    void showRoles();
    void fitRoleTables();
    void fitSitesTable();
    void setArrowsEnabled(bool enabled);
    // The listed site whose name is the combo's text; -1 when there is none.
    int chosenSiteRow() const;

    Widgets ui;
    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* rolesModel = nullptr;
    QStandardItemModel* userSitesModel = nullptr;
    QStandardItemModel* assignedRolesModel = nullptr;
    QStandardItemModel* unassignedRolesModel = nullptr;
    QList<stUSR_ORGANISATION> working;
    std::optional<int> current;
    bool rolesArrived = false;
    bool removing = false;
};
