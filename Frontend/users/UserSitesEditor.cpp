/*
 * Drives the site-and-role widgets through five item models: the full site list behind the combo,
 * the full role list, the user's sites, and the assigned and unassigned role tables of the current
 * site. The three replies can arrive in any order. The user's sites and their roles live in
 * `working`, which each add, remove and role move updates at once. organisations() filters
 * `working` against the rows still shown. The current site's id, held in `current`, decides what
 * the role tables show: resetModel puts every role in the unassigned table, then showRoles moves
 * that site's roles into the assigned one.
 */
#include "Frontend/users/UserSitesEditor.h"

#include "common/Dialogs.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// Columns of the user's sites and of both role tables: the id, then the name.
constexpr int IdColumn = 0;
constexpr int NameColumn = 1;

// Reads the id cell as text and converts it; a cell that is not a whole number gives 0, which
// addSite and organisations() treat as no site.
int idAt(const QStandardItemModel* model, int row)
{
    return model->index(row, IdColumn).data().toString().toInt();
}

void showNamesOnly(QTableView* view)
{
    // A view with no model yet has no columns, so nothing is hidden.
    const int columns = view->model() ? view->model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column)
        view->setColumnHidden(column, column != NameColumn);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The width at which the view shows the names of the model on one line each (up to the widest a field
// grows), beside the view's row numbers and the room its column fitting keeps for a scroll bar.
int widthForNames(const QTableView* view, const QAbstractItemModel* model)
{
    const QFontMetrics metrics = view->fontMetrics();
    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(row, NameColumn).data().toString()));
    const QStyle* style = view->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Names wider than PageLayout::WidestField are capped there. For example, with a focus margin
    // of 1 (textMargin 2), a frame of 1 and a 16-pixel scroll bar extent, a widest name of 180
    // gives 180 + 4 + 1 + 2 + 16 = 203.
    int width = std::min(widest, PageLayout::WidestField) + 2 * textMargin + 1 + 2 * view->frameWidth() +
                style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Row numbers take room only while the vertical header is shown.
    if (!view->verticalHeader()->isHidden())
        width += view->verticalHeader()->sizeHint().width();
    return width;
}

// Replaces the model a view or combo shows by a new one that this editor owns.
void adopt(QStandardItemModel*& model, QStandardItemModel* fresh, QObject* owner)
{
    // The new model is parented to the owner, so it is deleted with the editor. The old one is
    // only scheduled for deletion, so a view still holding it stays valid until the caller hands
    // it the new model.
    fresh->setParent(owner);
    model->deleteLater();
    model = fresh;
}

} // namespace

UserSitesEditor::UserSitesEditor(const Widgets& widgets, QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , sitesModel(new QStandardItemModel(this))
    , rolesModel(new QStandardItemModel(this))
    , userSitesModel(new QStandardItemModel(this))
    , assignedRolesModel(new QStandardItemModel(this))
    , unassignedRolesModel(new QStandardItemModel(this))
{
    // A typed text is never added to the list: only a listed site can be chosen.
    ui.sites->setInsertPolicy(QComboBox::NoInsert);
    // The combo lists the name column, while the id stays in column 0 for idAt.
    ui.sites->setModel(sitesModel);
    ui.sites->setModelColumn(NameColumn);
    ui.userSites->setModel(userSitesModel);
    ui.assignedRoles->setModel(assignedRolesModel);
    ui.unassignedRoles->setModel(unassignedRolesModel);

    // Nothing can be added, removed or moved until a site is picked in the combo or made current
    // in the table.
    ui.add->setEnabled(false);
    ui.remove->setEnabled(false);
    ui.assignedRoles->setEnabled(false);
    ui.unassignedRoles->setEnabled(false);
    setArrowsEnabled(false);

    // Connected after setModel, which gives the view the selection model used here. Keyboard moves
    // change the current row as clicks do, so both choose a site.
    connect(ui.userSites->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { currentSiteChanged(index); });
}

UserSitesEditor::~UserSitesEditor() = default;

void UserSitesEditor::setSiteList(const TableData& data)
{
    adopt(sitesModel, tableToModel(data), this);
    ui.sites->setModel(sitesModel);
    ui.sites->setModelColumn(NameColumn);
    // No entry is chosen after a new list, so Add waits for siteActivated.
    ui.sites->setCurrentIndex(-1);
    ui.add->setEnabled(false);
}

void UserSitesEditor::setRoleList(const TableData& data)
{
    adopt(rolesModel, tableToModel(data), this);
    rolesArrived = true;
    // Rebuilds both role tables from the new list, so a site already current has its roles split
    // against it.
    showRoles();
}

void UserSitesEditor::setUserSites(const QList<stUSR_ORGANISATION>& organisations)
{
    // While rows are removed and the selection is cleared, currentSiteChanged ignores the signals
    // this raises, so no site is chosen or cleared part-way through.
    removing = true;
    userSitesModel->removeRows(0, userSitesModel->rowCount());
    for (const stUSR_ORGANISATION& organisation : organisations) {
        userSitesModel->appendRow({new QStandardItem(QString::number(organisation.OrganisationID)),
                                   new QStandardItem(organisation.Organisation)});
    }
    ui.userSites->selectionModel()->clearCurrentIndex();
    ui.userSites->clearSelection();
    removing = false;
    // The reply, roles included, becomes the working list that later changes edit.
    working = organisations;
    fitSitesTable();
    // No site is current for a newly shown user, so the role tables are reset and disabled.
    clearCurrentSite();
}

QList<stUSR_ORGANISATION> UserSitesEditor::organisations() const
{
    // Ids of the rows still in the table. Only working entries with one of these ids and a
    // non-zero id are sent, in working order. For example, working sites 3, 7 and 0 with table
    // rows 3 and 9 send only site 3.
    QSet<int> listed;
    for (int row = 0; row < userSitesModel->rowCount(); ++row)
        listed.insert(idAt(userSitesModel, row));
    QList<stUSR_ORGANISATION> sent;
    for (const stUSR_ORGANISATION& organisation : working) {
        if (organisation.OrganisationID != 0 && listed.contains(organisation.OrganisationID))
            sent.append(organisation);
    }
    return sent;
}

int UserSitesEditor::userSiteCount() const
{
    return userSitesModel->rowCount();
}

void UserSitesEditor::siteActivated(int index)
{
    // An index of -1, meaning no entry, disables Add.
    ui.add->setEnabled(index >= 0);
}

int UserSitesEditor::chosenSiteRow() const
{
    const QString text = ui.sites->currentText();
    const int row = ui.sites->currentIndex();
    // The current index is trusted only while its name still equals the text; otherwise an exact,
    // case-sensitive search is used. For example, editing a chosen "North" to "Nort" finds no row,
    // and Add does nothing.
    if (row >= 0 && sitesModel->index(row, NameColumn).data().toString() == text)
        return row;
    return ui.sites->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void UserSitesEditor::addSite()
{
    const int row = chosenSiteRow();
    const int siteID = row < 0 ? 0 : idAt(sitesModel, row);
    // No matching row, or a row whose id is 0, disables Add instead of adding.
    if (siteID == 0) {
        ui.add->setEnabled(false);
        return;
    }
    // Sites are compared by id, so a second row for the same site is refused.
    for (int existing = 0; existing < userSitesModel->rowCount(); ++existing) {
        if (idAt(userSitesModel, existing) == siteID) {
            Dialogs::information(QStringLiteral("Duplicate sites cannot be assigned to a user."));
            return;
        }
    }

    const QString name = sitesModel->index(row, NameColumn).data().toString();
    // The first row added copies the id and name headers from the site list.
    if (userSitesModel->rowCount() == 0) {
        userSitesModel->setHorizontalHeaderLabels(
            {sitesModel->headerData(IdColumn, Qt::Horizontal).toString(),
             sitesModel->headerData(NameColumn, Qt::Horizontal).toString()});
    }
    userSitesModel->appendRow({new QStandardItem(QString::number(siteID)), new QStandardItem(name)});
    fitSitesTable();

    // The combo is cleared and Add disabled until the next site is picked.
    ui.sites->setCurrentIndex(-1);
    ui.add->setEnabled(false);
    // The new site enters the working list with no roles.
    working.append(stUSR_ORGANISATION{siteID, name, {}});
    ui.userSites->clearSelection();
}

void UserSitesEditor::removeSite()
{
    const QModelIndex index = ui.userSites->currentIndex();
    // Remove needs both a valid table row and a current site.
    if (!index.isValid() || !current)
        return;
    const int siteID = idAt(userSitesModel, index.row());
    // Only the first working entry with that id is dropped.
    for (qsizetype i = 0; i < working.size(); ++i) {
        if (working.at(i).OrganisationID == siteID) {
            working.removeAt(i);
            break;
        }
    }

    // Guards the row removal and selection clearing, as in setUserSites.
    removing = true;
    userSitesModel->removeRow(index.row());
    ui.userSites->selectionModel()->clearCurrentIndex();
    ui.userSites->clearSelection();
    removing = false;
    // After Remove no site is current, so the role tables are emptied and disabled.
    clearCurrentSite();
}

void UserSitesEditor::siteClicked(const QModelIndex& index)
{
    // A click always rebuilds the roles, even for the site already current.
    if (index.isValid())
        chooseSite(index.row());
}

void UserSitesEditor::currentSiteChanged(const QModelIndex& index)
{
    // Signals raised while rows are removed or rebuilt are ignored.
    if (removing)
        return;
    // Losing the current row leaves no site current.
    if (!index.isValid()) {
        clearCurrentSite();
        return;
    }
    // Only a move to a different site rebuilds the role tables.
    if (!current || *current != idAt(userSitesModel, index.row()))
        chooseSite(index.row());
}

void UserSitesEditor::chooseSite(int row)
{
    // The site is held by id, not by row, so it stays the same while other rows move.
    current = idAt(userSitesModel, row);
    ui.assignedRoles->setEnabled(true);
    ui.unassignedRoles->setEnabled(true);
    ui.remove->setEnabled(true);
    // The arrows stay off until a role is clicked.
    setArrowsEnabled(false);
    showRoles();
}

void UserSitesEditor::clearCurrentSite()
{
    current.reset();
    ui.remove->setEnabled(false);
    ui.assignedRoles->setEnabled(false);
    ui.unassignedRoles->setEnabled(false);
    setArrowsEnabled(false);
    resetModel();
}

void UserSitesEditor::resetModel()
{
    // clear() drops headers and columns as well as rows, so the headers are copied again from the
    // role list.
    assignedRolesModel->clear();
    unassignedRolesModel->clear();
    QStringList titles;
    for (int column = 0; column < rolesModel->columnCount(); ++column)
        titles.append(rolesModel->headerData(column, Qt::Horizontal).toString());
    unassignedRolesModel->setHorizontalHeaderLabels(titles);
    // Every role starts as unassigned, copied cell by cell as text. The assigned table is left
    // empty.
    for (int row = 0; row < rolesModel->rowCount(); ++row) {
        QList<QStandardItem*> cells;
        for (int column = 0; column < rolesModel->columnCount(); ++column)
            cells.append(new QStandardItem(rolesModel->index(row, column).data().toString()));
        unassignedRolesModel->appendRow(cells);
    }
    fitRoleTables();
}

void UserSitesEditor::showRoles()
{
    resetModel();
    if (!current)
        return;

    // The ids are kept as text because the unassigned table's cells hold text.
    QSet<QString> assigned;
    for (const stUSR_ORGANISATION& organisation : std::as_const(working)) {
        if (organisation.OrganisationID != *current)
            continue;
        // Headers are set only when the current site has a working entry; otherwise the assigned
        // table has no columns.
        assignedRolesModel->setHorizontalHeaderLabels({QStringLiteral("UserRoleID"), QStringLiteral("Role")});
        for (const stUSR_ROLE& role : organisation.Roles) {
            assignedRolesModel->appendRow(
                {new QStandardItem(QString::number(role.RoleID)), new QStandardItem(role.Name)});
            assigned.insert(QString::number(role.RoleID));
        }
    }
    // The loop runs from the last row so that a removal does not shift rows still to be checked;
    // removing row 3 leaves rows 0 to 2 where they were.
    for (int row = unassignedRolesModel->rowCount() - 1; row >= 0; --row) {
        if (assigned.contains(unassignedRolesModel->index(row, IdColumn).data().toString()))
            unassignedRolesModel->removeRow(row);
    }
    fitRoleTables();
}

void UserSitesEditor::roleClicked()
{
    setArrowsEnabled(true);
}

void UserSitesEditor::moveToAssigned()
{
    if (!current)
        return;
    moveSelectedRows(ui.unassignedRoles->selectionModel()->selectedRows(IdColumn), unassignedRolesModel,
                     assignedRolesModel);
    fitRoleTables();
    setArrowsEnabled(false);
    // Each move is written into the working list at once.
    updateObject();
}

void UserSitesEditor::moveToUnassigned()
{
    if (!current)
        return;
    moveSelectedRows(ui.assignedRoles->selectionModel()->selectedRows(IdColumn), assignedRolesModel,
                     unassignedRolesModel);
    fitRoleTables();
    setArrowsEnabled(false);
    updateObject();
}

void UserSitesEditor::unassignedDoubleClicked(const QModelIndex& index)
{
    if (!current || !index.isValid())
        return;
    // Only the double-clicked row moves, found through its id-column sibling.
    moveSelectedRows({index.sibling(index.row(), IdColumn)}, unassignedRolesModel, assignedRolesModel);
    fitRoleTables();
    updateObject();
}

void UserSitesEditor::assignedDoubleClicked(const QModelIndex& index)
{
    if (!current || !index.isValid())
        return;
    moveSelectedRows({index.sibling(index.row(), IdColumn)}, assignedRolesModel, unassignedRolesModel);
    fitRoleTables();
    setArrowsEnabled(false);
    updateObject();
}

void UserSitesEditor::updateObject()
{
    if (!current)
        return;
    QList<stUSR_ROLE> roles;
    // The roles are rebuilt from the assigned table, skipping repeated ids; rows with ids 4, 9, 4
    // give roles 4 and 9.
    for (int row = 0; row < assignedRolesModel->rowCount(); ++row) {
        const int roleID = idAt(assignedRolesModel, row);
        const bool known = std::any_of(roles.cbegin(), roles.cend(),
                                       [roleID](const stUSR_ROLE& role) { return role.RoleID == roleID; });
        if (!known)
            roles.append({roleID, assignedRolesModel->index(row, NameColumn).data().toString()});
    }

    bool found = false;
    // Each working entry with the current id receives the same role list.
    for (stUSR_ORGANISATION& organisation : working) {
        if (organisation.OrganisationID == *current) {
            organisation.Roles = roles;
            found = true;
        }
    }
    // A current site with no working entry is appended, named from its table row. The name stays
    // empty if the table has no such row.
    if (!found) {
        QString name;
        for (int row = 0; row < userSitesModel->rowCount(); ++row) {
            if (idAt(userSitesModel, row) == *current)
                name = userSitesModel->index(row, NameColumn).data().toString();
        }
        working.append(stUSR_ORGANISATION{*current, name, roles});
    }
}

// Both role tables are as wide as the longest role name of the whole list, whichever roles they hold,
// so that no name is cut and the tables do not change width as roles move between them.
void UserSitesEditor::fitRoleTables()
{
    for (QTableView* view : {ui.assignedRoles, ui.unassignedRoles}) {
        view->setColumnHidden(IdColumn, true);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The width comes from the full role list rather than the table's own rows.
        view->setMinimumWidth(widthForNames(view, rolesModel));
    }
}

void UserSitesEditor::fitSitesTable()
{
    // Only the name column shows; the id stays hidden in column 0.
    showNamesOnly(ui.userSites);
    ui.userSites->setMinimumWidth(widthForNames(ui.userSites, userSitesModel));
}

void UserSitesEditor::setArrowsEnabled(bool enabled)
{
    ui.toAssigned->setEnabled(enabled);
    ui.toUnassigned->setEnabled(enabled);
}
