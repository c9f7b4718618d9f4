/*
 * Provides a two-table user picker. Site users fill the possible table, and the user moves rows
 * into the selected table with the arrow buttons or by double-clicking a row, which moves it
 * straight to the other table. The add and remove check boxes set the mode flag that the owner
 * reads, along with the refusal text, the reason label and the chosen ids, when it submits. The
 * arrows come on after a click in either table and go off after each arrow move.
 */
#include "Frontend/notifications/BulkNotificationUsersPage.h"
#include "ui_BulkNotificationUsersPage.h"

#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

namespace {

// Holds the UserID. It is hidden in both views, read by selectedUserIds, and is the column whose
// indexes every move passes on.
constexpr int UserIdColumn = 0;

// This is the verb shared by the refusal and the reason label. Since adding starts false, a page
// where no box has been checked yet reads as "remove".
QString action(bool adding)
{
    return adding ? QStringLiteral("add") : QStringLiteral("remove");
}

} // namespace

BulkNotificationUsersPage::BulkNotificationUsersPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BulkNotificationUsersPage>())
{
    ui->setupUi(this);
    // Each model is parented to its view. showSiteUsers later replaces possibleUsers with a model
    // of its own.
    possibleUsers = new QStandardItemModel(ui->tbNotificationBulkPossibleUsers);
    selectedUsers = new QStandardItemModel(ui->tbNotificationBulkSelectedUsers);
    ui->tbNotificationBulkPossibleUsers->setModel(possibleUsers);
    ui->tbNotificationBulkSelectedUsers->setModel(selectedUsers);
    // The arrows stay off until a click in either table turns them on.
    setArrowsEnabled(false);

    // Qt 6.4 has no checkStateChanged; stateChanged carries the same state.
    connect(ui->chbAddUsers, &QCheckBox::stateChanged, this, &BulkNotificationUsersPage::addChecked);
    // An unchecked state is ignored by both slots, so the mode is set by whichever box was checked
    // last.
    connect(ui->chbRemoveUsers, &QCheckBox::stateChanged, this, &BulkNotificationUsersPage::removeChecked);
    for (QTableView* view : {ui->tbNotificationBulkPossibleUsers, ui->tbNotificationBulkSelectedUsers}) {
        // A click in either table turns on both arrows, whichever direction is meant.
        connect(view, &QTableView::clicked, this, [this] { setArrowsEnabled(true); });
        connect(view, &QTableView::doubleClicked, this, &BulkNotificationUsersPage::moveRow);
    }
    connect(ui->btnUserPossibleToSelected, &QPushButton::clicked, this,
            &BulkNotificationUsersPage::moveToSelected);
    connect(ui->btnUserSelectedToPossible, &QPushButton::clicked, this,
            &BulkNotificationUsersPage::moveToPossible);
}

BulkNotificationUsersPage::~BulkNotificationUsersPage() = default;

void BulkNotificationUsersPage::showSiteUsers(const TableData& users)
{
    // Only the possible table gets a new model. Rows already moved to selectedUsers stay there.
    // fitTables runs again because the new model shows every column.
    possibleUsers = tableToModel(users);
    Outcomes::replaceModel(ui->tbNotificationBulkPossibleUsers, possibleUsers);
    fitTables();
}

bool BulkNotificationUsersPage::addingUsers() const
{
    return adding;
}

QString BulkNotificationUsersPage::submissionRefusal() const
{
    // The mode check comes first. If neither box is checked, this message is returned even when
    // rows are selected.
    if (!ui->chbAddUsers->isChecked() && !ui->chbRemoveUsers->isChecked())
        return QStringLiteral("Please select if you want to add or remove users from the notification and "
                              "all its serverities.");
    // For example, in remove mode with an empty selected table, this returns "Please select users
    // to remove.".
    if (selectedUsers->rowCount() == 0)
        return QStringLiteral("Please select users to %1.").arg(action(adding));
    return {};
}

QString BulkNotificationUsersPage::reasonLabel(int bandCount) const
{
    // For example, with adding true and bandCount 3, this gives "Are you sure you want to add the
    // selected user to 3 notification(s)?\r\nReason:".
    return QStringLiteral("Are you sure you want to ") + action(adding) +
           QStringLiteral(" the selected user ") + (adding ? QStringLiteral("to") : QStringLiteral("from")) +
           QLatin1Char(' ') + QString::number(bandCount) + QStringLiteral(" notification(s)?\r\nReason:");
}

QStringList BulkNotificationUsersPage::selectedUserIds() const
{
    QStringList ids;
    // Reads the hidden id column of every row as text, top to bottom.
    for (int row = 0; row < selectedUsers->rowCount(); ++row)
        ids.append(selectedUsers->index(row, UserIdColumn).data().toString());
    return ids;
}

void BulkNotificationUsersPage::addChecked(int state)
{
    if (state != Qt::Checked)
        return;
    ui->lblSelectedUsers->setText(QStringLiteral("Selected users to ADD:"));
    adding = true;
}

void BulkNotificationUsersPage::removeChecked(int state)
{
    if (state != Qt::Checked)
        return;
    ui->lblSelectedUsers->setText(QStringLiteral("Selected users to REMOVE:"));
    adding = false;
}

void BulkNotificationUsersPage::moveToSelected()
{
    // Passes the id-column indexes of the rows selected in the possible table, together with
    // source and destination models, to the shared row mover.
    moveSelectedRows(ui->tbNotificationBulkPossibleUsers->selectionModel()->selectedRows(UserIdColumn),
                     possibleUsers, selectedUsers);
    fitTables();
    setArrowsEnabled(false);
}

void BulkNotificationUsersPage::moveToPossible()
{
    moveSelectedRows(ui->tbNotificationBulkSelectedUsers->selectionModel()->selectedRows(UserIdColumn),
                     selectedUsers, possibleUsers);
    fitTables();
    setArrowsEnabled(false);
}

void BulkNotificationUsersPage::moveRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The direction comes from the model of the double-clicked index. A row in the selected table
    // goes back to the possible one.
    const bool fromPossible = index.model() == possibleUsers;
    // The sibling in the id column keeps this path in line with the arrow path, which also hands
    // over id-column indexes.
    moveSelectedRows({index.sibling(index.row(), UserIdColumn)}, fromPossible ? possibleUsers : selectedUsers,
                     fromPossible ? selectedUsers : possibleUsers);
    fitTables();
}

void BulkNotificationUsersPage::fitTables()
{
    // A model that gets its first columns only now shows them all, so the id column is hidden each time.
    for (QTableView* view : {ui->tbNotificationBulkPossibleUsers, ui->tbNotificationBulkSelectedUsers}) {
        view->setColumnHidden(UserIdColumn, true);
        // The visible columns stretch to fill the table's width.
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void BulkNotificationUsersPage::setArrowsEnabled(bool enabled)
{
    ui->btnUserPossibleToSelected->setEnabled(enabled);
    ui->btnUserSelectedToPossible->setEnabled(enabled);
}
