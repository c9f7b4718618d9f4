/*
 * Holds the editing parts that both notification windows share, bound to widgets it finds by
 * object name in the given form. A site choice loads that site's devices, a device choice loads
 * its parameters, and AddTrigger turns the chosen parameter and bounds into a trigger row; the
 * users list feeds the severity inputs. Severity trees are registered as sets, each with its own
 * four buttons, while the selected row, the modify mode and the inputs are shared by all sets.
 * Each list reply replaces its model and deletes the old one after the box has moved to the new
 * model. The static fillTrees, numberLevels and readTrees move a stNOTIF_OBJECT into the trees and
 * back, with ids and exact bounds kept in hidden columns.
 */
#include "Frontend/notifications/NotificationEditors.h"

#include "Frontend/notifications/NotificationLayout.h"

#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/objects/users/GetUsersInOrganisationObject.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Column indexes of the trigger tree. The columns from TrigParameterID on are hidden and carry the
// values that are read back.
enum TriggerColumn { TrigParameter, TrigText, TrigParameterID, TrigBelow, TrigAbove, TrigZoneID };
// Column indexes of the severity trees. SevDescription holds the row kind, Severity or User, which
// every walk over the trees tests.
enum SeverityColumn { SevName, SevCount, SevLevel, SevDescription, SevUserID, SevID };

// Separates the device name from the parameter name in the shown trigger text.
const QString Separator = QStringLiteral(" | ");

// The hidden columns keep the exact bound: the shortest text that reads back to the same double,
// always with a point, so an untouched zone goes back as the server sent it.
QString exactBound(double value)
{
    // For example, 12.3456789 stays 12.3456789 here, while shownBound gives 12.3457.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString shownBound(double value)
{
    // Six significant digits, for display only; large values switch to exponent form, so 1234567
    // shows as 1.23457e+06.
    return QString::number(value, 'g', 6);
}

template <typename T> T* need(QWidget* form, const char* name)
{
    // Looks the widget up by object name anywhere under the form. Q_ASSERT checks only in debug
    // builds, so in other builds a missing widget leaves a null pointer.
    T* widget = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

QString GetItemText(enNOTIF_ITEM_TYPES type)
{
    // Writes the row-kind text that GetItemType reads back.
    return type == NOTIF_ITEM_USER ? QStringLiteral("User") : QStringLiteral("Severity");
}

enNOTIF_ITEM_TYPES GetItemType(const QString& text)
{
    // Any text other than User, including empty text, counts as a severity.
    return text == u"User" ? NOTIF_ITEM_USER : NOTIF_ITEM_SEVERITY;
}

NotificationEditors::NotificationEditors(QWidget* form, QString jwt, QObject* parent)
    : QObject(parent)
    , cbDeviceSite(need<QComboBox>(form, "cbNotificationDeviceSite"))
    , cbDevice(need<QComboBox>(form, "cbNotificationDevice"))
    , cbParameter(need<QComboBox>(form, "cbNotificationParameter"))
    , sbAbove(need<QDoubleSpinBox>(form, "sbNotificationTriggerABove"))
    , sbBelow(need<QDoubleSpinBox>(form, "sbNotificationTriggerBelow"))
    , btnAddTrigger(need<QPushButton>(form, "btnNotificationAddTrigger"))
    , twTriggers(need<QTreeWidget>(form, "twNotificationTriggers"))
    , btnRemoveTrigger(need<QPushButton>(form, "btnNotificationRemoveTrigger"))
    , edtSeverityName(need<QLineEdit>(form, "edtNotificationSeverityName"))
    , tbUsers(need<QTableView>(form, "tbNotificationUsers"))
    , sbSeverityCount(need<QSpinBox>(form, "sbNotificationSeverityCount"))
    , btnAddSeverity(need<QPushButton>(form, "btnNotificationAddSeverity"))
    , devicesWorker(new GetDevicesInOrganisationWorker(this))
    , parametersWorker(new GetDeviceParametersWorker(this))
    , usersWorker(new GetUsersInOrganisationWorker(this, jwt))
{
    // Typed text never becomes a new list row.
    for (QComboBox* box : {cbDeviceSite, cbDevice, cbParameter})
        box->setInsertPolicy(QComboBox::NoInsert);
    connect(devicesWorker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &NotificationEditors::DevicesReady);
    connect(parametersWorker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
            &NotificationEditors::ParametersReady);
    connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
            &NotificationEditors::UsersReady);
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{devicesWorker, parametersWorker, usersWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &NotificationEditors::WorkerError);

    // activated fires only on a user's choice, so setting an index from code does not reload the
    // cascade.
    connect(cbDeviceSite, &QComboBox::activated, this,
            &NotificationEditors::cbNotificationDeviceSiteActivated);
    connect(cbDevice, &QComboBox::activated, this, &NotificationEditors::cbNotificationDeviceActivated);
    connect(btnAddTrigger, &QPushButton::clicked, this, &NotificationEditors::AddTrigger);
    connect(btnRemoveTrigger, &QPushButton::clicked, this, &NotificationEditors::RemoveTrigger);
    connect(twTriggers, &QTreeWidget::itemClicked, this, &NotificationEditors::TriggerItemClicked);
    connect(btnAddSeverity, &QPushButton::clicked, this, &NotificationEditors::AddSeverity);

    // Remove stays off until a trigger row is clicked, and the parameter box stays off until a
    // device is chosen.
    btnRemoveTrigger->setEnabled(false);
    cbParameter->setEnabled(false);
    prepareTriggerTree(twTriggers);
    NotificationLayout::keepItemsWhole(twTriggers);
    // A form with a single severity tree has it, and its buttons, under these names; forms without
    // it register their trees through addSeverityTree.
    if (auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("twNotificationSeverities")))
        addSeverityTree({tree, need<QPushButton>(form, "btnNotificationRemoveSeverity"),
                         need<QPushButton>(form, "btnNotificationUp"),
                         need<QPushButton>(form, "btnNotificationDown"),
                         need<QPushButton>(form, "btnNotificationModifySeverity")});
}

void NotificationEditors::addSeverityTree(const SeverityTree& set)
{
    // The index is the set's position in severityTrees and is captured by the button lambdas; sets
    // are only ever appended, so the index stays valid.
    const int index = int(severityTrees.size());
    severityTrees.append(set);
    connect(set.tree, &QTreeWidget::itemClicked, this, &NotificationEditors::SeverityItemClicked);
    connect(set.remove, &QPushButton::clicked, this, [this, index] { removeSeverityIn(index); });
    connect(set.up, &QPushButton::clicked, this, [this, index] { moveSeverity(index, -1); });
    connect(set.down, &QPushButton::clicked, this, [this, index] { moveSeverity(index, 1); });
    connect(set.modify, &QPushButton::clicked, this, [this, index] { modifySeverityIn(index); });
    // All four buttons start off, and SeverityItemClicked turns on the ones that fit the clicked
    // row.
    for (QPushButton* button : {set.remove, set.down, set.up, set.modify})
        button->setEnabled(false);
    prepareSeverityTree(set.tree);
    NotificationLayout::keepItemsWhole(set.tree);
}

void NotificationEditors::setSeverityAdder(std::function<void()> adder)
{
    // When set, the Add Severity button calls this instead of inserting into the first tree.
    severityAdder = std::move(adder);
}

void NotificationEditors::clearSeverityInputs()
{
    // These are also the inputs that modifySeverityIn fills from a severity.
    tbUsers->clearSelection();
    edtSeverityName->clear();
    sbSeverityCount->setValue(0);
}

int NotificationEditors::selectedSet() const
{
    // The selected row is looked up across every registered tree; the result is -1 when nothing is
    // selected or its tree is not registered.
    if (!selectedSeverityItem)
        return -1;
    for (int set = 0; set < severityTrees.size(); ++set) {
        if (severityTrees[set].tree == selectedSeverityItem->treeWidget())
            return set;
    }
    return -1;
}

void NotificationEditors::disableSeverityButtons()
{
    for (const SeverityTree& set : severityTrees) {
        for (QPushButton* button : {set.remove, set.down, set.up, set.modify})
            button->setEnabled(false);
    }
}

NotificationEditors::~NotificationEditors() = default;

void NotificationEditors::prepareTriggerTree(QTreeWidget* tree)
{
    tree->clear();
    tree->setColumnCount(6);
    tree->setHeaderLabels({QStringLiteral("Parameter:"), QStringLiteral("Trigger:"),
                           QStringLiteral("ParameterID"), QStringLiteral("TriggerBelow"),
                           QStringLiteral("TriggerAbove"), QStringLiteral("TriggerZoneID")});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns 2 to 5 stay in the tree as data only: the parameter id, the two exact bounds and the
    // zone id.
    for (int column = 2; column <= 5; ++column)
        tree->setColumnHidden(column, true);
}

void NotificationEditors::prepareSeverityTree(QTreeWidget* tree)
{
    tree->clear();
    tree->setColumnCount(6);
    tree->setHeaderLabels({QStringLiteral("Name of Severity & Users:"),
                           QStringLiteral("Count Before Next Severity:"), QStringLiteral("Severity Level:"),
                           QStringLiteral("Description:"), QStringLiteral("UserID"),
                           QStringLiteral("SeverityID")});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The level, kind, user id and severity id are kept in hidden columns.
    for (int column = 2; column <= 5; ++column)
        tree->setColumnHidden(column, true);
}

void NotificationEditors::setSiteModel(QAbstractItemModel* sites)
{
    siteModel = sites;
    cbDeviceSite->setModel(sites);
    // Column 1 is shown, and column 0 holds the id that the activated handlers read.
    cbDeviceSite->setModelColumn(1);
    cbDeviceSite->setCurrentIndex(-1);
}

QStandardItemModel* NotificationEditors::showSites(const TableData& data, QComboBox* usersSite)
{
    // The old model is deleted only after both boxes have moved to the new one, so no box is left
    // on a deleted model.
    QStandardItemModel* old = ownSites;
    ownSites = tableToModel(data);
    ownSites->setParent(this);
    usersSite->setModel(ownSites);
    usersSite->setModelColumn(1);
    usersSite->setCurrentIndex(-1);
    setSiteModel(ownSites);
    delete old;
    return ownSites;
}

void NotificationEditors::loadUsers(int organisationID)
{
    GetUsersInOrganisationObject request;
    request.setOrganisationID(organisationID);
    usersWorker->SetRequestData(request.toJson());
    usersWorker->SendRequest();
}

void NotificationEditors::loadDevices(int organisationID)
{
    GetDevicesInOrganisationObject request;
    request.setOrganisationID(organisationID);
    devicesWorker->SetRequestData(request.toJson());
    devicesWorker->SendRequest();
}

void NotificationEditors::clearParameters()
{
    // Null until the first parameter list arrives.
    if (parameterModel)
        parameterModel->clear();
}

// A typed text that names no row of the list is no choice.
bool NotificationEditors::chosen(const QComboBox* box)
{
    return chosenRow(box) >= 0;
}

void NotificationEditors::cbNotificationDeviceSiteActivated(int index)
{
    // The index must be a real row and the box text must name it; otherwise nothing is loaded.
    if (!siteModel || index < 0 || index >= siteModel->rowCount() || !chosen(cbDeviceSite))
        return;
    // A new site's devices make any earlier parameter list meaningless, so it is emptied and its
    // box stays disabled until a device is chosen.
    loadDevices(siteModel->index(index, 0).data().toString().toInt());
    if (parameterModel)
        parameterModel->clear();
    cbDevice->setEnabled(true);
    cbParameter->setEnabled(false);
}

void NotificationEditors::cbNotificationDeviceActivated(int index)
{
    if (!deviceModel || index < 0 || index >= deviceModel->rowCount() || !chosen(cbDevice))
        return;
    GetDeviceParametersObject request;
    // Unlike the site id, the device id is passed on as text.
    request.setDeviceID(deviceModel->index(index, 0).data().toString());
    parametersWorker->SetRequestData(request.toJson());
    parametersWorker->SendRequest();
    // The box is enabled at once, and its list is replaced when ParametersReady runs.
    cbParameter->setEnabled(true);
}

void NotificationEditors::AddTrigger()
{
    // sbAbove holds the lower bound and sbBelow the upper one, and equal values pass; for example,
    // above 5 and below 10 gives 5 <= x <= 10.
    const double lower = sbAbove->value();
    const double upper = sbBelow->value();
    if (lower > upper) {
        Dialogs::information(QStringLiteral("Please select valid trigger conditions"));
        return;
    }
    // parameterModel is also needed to read the parameter id below.
    if (!chosen(cbDeviceSite) || !chosen(cbDevice) || !chosen(cbParameter) || !parameterModel) {
        Dialogs::information(QStringLiteral("Please select a device site, device and a parameter."));
        return;
    }
    auto* item = new QTreeWidgetItem(twTriggers);
    item->setText(TrigParameter, cbDevice->currentText() + Separator + cbParameter->currentText());
    item->setText(TrigText, sbAbove->text() + QStringLiteral(" <= x <= ") + sbBelow->text());
    // The id comes from column 0 of the chosen parameter row.
    item->setText(TrigParameterID, parameterModel->index(cbParameter->currentIndex(), 0).data().toString());
    item->setText(TrigBelow, exactBound(upper));
    // TrigZoneID is left empty, and readTrees reads it as 0.
    item->setText(TrigAbove, exactBound(lower));

    // The inputs are reset, so the next trigger starts with nothing chosen.
    twTriggers->clearSelection();
    cbParameter->setCurrentIndex(-1);
    cbDevice->setCurrentIndex(-1);
    sbAbove->setValue(0);
    sbBelow->setValue(0);
}

void NotificationEditors::TriggerItemClicked(QTreeWidgetItem* item)
{
    selectedTrigger = item;
    btnRemoveTrigger->setEnabled(true);
}

void NotificationEditors::RemoveTrigger()
{
    // The row deleted is the one last clicked; deleting a tree item also takes it out of its tree.
    delete selectedTrigger;
    selectedTrigger = nullptr;
    btnRemoveTrigger->setEnabled(false);
    twTriggers->clearSelection();
}

void NotificationEditors::SeverityItemClicked(QTreeWidgetItem* item)
{
    selectedSeverityItem = item;
    // The kind is read from the hidden column 3.
    selectedItemKind = GetItemType(item->text(SevDescription));
    const int set = selectedSet();
    if (set < 0)
        return;
    // Only the buttons of the tree that holds the row; those of the other trees stay as they are.
    severityTrees[set].remove->setEnabled(true);
    // User rows can only be removed, while moving and modifying apply only to severity rows.
    const bool severity = selectedItemKind == NOTIF_ITEM_SEVERITY;
    for (QPushButton* button : {severityTrees[set].up, severityTrees[set].down, severityTrees[set].modify})
        button->setEnabled(severity);
}

void NotificationEditors::RemoveSeverity()
{
    // Works on whichever tree holds the selected row.
    removeSeverityIn(selectedSet());
}

void NotificationEditors::removeSeverityIn(int set)
{
    // A button of one tree cannot act on a row that is selected in another tree.
    if (set < 0 || set != selectedSet())
        return;
    // Exactly the row last clicked (a severity takes its user rows with it).
    delete selectedSeverityItem;
    selectedSeverityItem = nullptr;
    severityTrees[set].tree->clearSelection();
    // Every tree's buttons go off, since no row is selected anywhere now.
    disableSeverityButtons();
}

void NotificationEditors::moveSeverity(int set, int step)
{
    // Only top-level severity rows move, so a selected user row does nothing.
    if (set < 0 || set != selectedSet() || selectedSeverityItem->parent())
        return;
    QTreeWidget* tree = selectedSeverityItem->treeWidget();
    const int position = tree->indexOfTopLevelItem(selectedSeverityItem);
    const int target = position + step;
    if (target >= 0 && target < tree->topLevelItemCount()) {
        // The row is taken out before it is put back, so the target counts positions without it.
        // For example, row 0 moved down is taken out, the old row 1 moves to 0, and the row is
        // inserted at 1 after it.
        tree->takeTopLevelItem(position);
        tree->insertTopLevelItem(target, selectedSeverityItem);
    }
    // The row is kept current and the tree is expanded again so the moved severity still shows its
    // users; a step past either end moves nothing.
    tree->setCurrentItem(selectedSeverityItem);
    tree->expandAll();
}

void NotificationEditors::MoveSeverityUp()
{
    moveSeverity(selectedSet(), -1);
}

void NotificationEditors::MoveSeverityDown()
{
    moveSeverity(selectedSet(), 1);
}

void NotificationEditors::ModifySeverity()
{
    modifySeverityIn(selectedSet());
}

void NotificationEditors::modifySeverityIn(int set)
{
    // Only a severity row can be modified.
    if (set < 0 || set != selectedSet() || selectedItemKind != NOTIF_ITEM_SEVERITY)
        return;
    tbUsers->clearSelection();
    edtSeverityName->setText(selectedSeverityItem->text(SevName));
    // The count is read back from the row's text.
    sbSeverityCount->setValue(selectedSeverityItem->text(SevCount).toInt());
    if (userModel && tbUsers->selectionModel()) {
        // Each user row whose id is among the severity's user children is selected, so the table
        // shows the severity's current users.
        for (int row = 0; row < userModel->rowCount(); ++row) {
            const QString userID = userModel->index(row, 0).data().toString();
            for (int child = 0; child < selectedSeverityItem->childCount(); ++child) {
                if (selectedSeverityItem->child(child)->text(SevUserID) == userID)
                    tbUsers->selectionModel()->select(
                        userModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }
    // Modify mode makes InsertSeverity rewrite the selected row instead of adding a new one.
    isModifySeverity = true;
    btnAddSeverity->setText(QStringLiteral("Update Severity"));
    // All trees and their buttons are disabled, so the selection cannot change before the update
    // is inserted.
    for (const SeverityTree& tree : severityTrees)
        tree.tree->setEnabled(false);
    disableSeverityButtons();
}

void NotificationEditors::AddSeverity()
{
    if (edtSeverityName->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please provide a name for the severity."));
        return;
    }
    if (!tbUsers->selectionModel() || tbUsers->selectionModel()->selectedRows().isEmpty()) {
        Dialogs::information(QStringLiteral("Please select users to be in the severity."));
        return;
    }
    // A window holding several trees decides where the severity goes; otherwise it goes into the
    // first registered tree.
    if (severityAdder)
        severityAdder();
    else if (!severityTrees.isEmpty())
        InsertSeverity(severityTrees.first().tree);
}

bool NotificationEditors::InsertSeverity(QTreeWidget* tree)
{
    return InsertSeverity(tree, SeverityInsertOptions());
}

bool NotificationEditors::InsertSeverity(QTreeWidget* tree, const SeverityInsertOptions& options)
{
    // A count of 0 marks the final severity, and a tree may hold only one. For example, with High
    // at 0, a new Critical at 0 is refused; while modifying, this check is skipped.
    if (!isModifySeverity && sbSeverityCount->value() == 0) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(SevCount) == u"0") {
                Dialogs::information(options.refusalPrefix +
                                     QStringLiteral("There is allready a final severity."));
                return false;
            }
        }
    }
    const QString name = trimSeverityNames ? edtSeverityName->text().trimmed() : edtSeverityName->text();
    // The count is kept as the spin box text, and readTrees turns it back into a number.
    const QString countText = sbSeverityCount->text();
    if (!isModifySeverity) {
        // The name check also visits user rows, since the iterator walks every row.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(SevName) == name) {
                Dialogs::information(options.refusalPrefix +
                                     QStringLiteral("There is allready a severity named ") + name);
                return false;
            }
        }
    }
    QTreeWidgetItem* severity = nullptr;
    // An update reuses the selected row, keeping its hidden severity id, and drops its users so
    // that the selection below becomes the full new user list.
    if (isModifySeverity && selectedSeverityItem) {
        severity = selectedSeverityItem;
        qDeleteAll(severity->takeChildren());
    } else {
        // A new row has no severity id, and readTrees reads it as 0.
        severity = new QTreeWidgetItem(tree);
    }
    severity->setText(SevName, name);
    severity->setText(SevCount, countText);
    severity->setText(SevDescription, GetItemText(NOTIF_ITEM_SEVERITY));
    tree->expandAll();

    if (userModel && tbUsers->selectionModel()) {
        const QModelIndexList rows = tbUsers->selectionModel()->selectedRows();
        for (const QModelIndex& index : rows) {
            // The table's selected row indexes userModel directly: column 0 holds the id, and
            // columns 1 and 2 hold the two parts of the name.
            const int row = index.row();
            const QString userID = userModel->index(row, 0).data().toString();
            bool present = false;
            // Users are told apart by their ids: two users may share a name.
            for (int child = 0; child < severity->childCount() && !present; ++child)
                present = severity->child(child)->text(SevUserID) == userID;
            if (present) {
                // A repeat is skipped either way; the option only decides whether it is reported.
                if (options.reportRepeatedUsers)
                    Outcomes::showSuccess(QStringLiteral("The user is allready assigned to the ") + name +
                                          QStringLiteral(" severity."));
                continue;
            }
            auto* user = new QTreeWidgetItem(severity);
            user->setText(SevName, userModel->index(row, 1).data().toString() + u' ' +
                                       userModel->index(row, 2).data().toString());
            user->setText(SevDescription, GetItemText(NOTIF_ITEM_USER));
            user->setText(SevUserID, userID);
        }
    }
    tree->expandAll();
    // keepInputs lets a caller insert the same inputs into several trees.
    if (!options.keepInputs)
        clearSeverityInputs();
    // Leaving modify mode restores the add label, so the next click adds a new row again.
    if (isModifySeverity) {
        tree->clearSelection();
        btnAddSeverity->setText(QStringLiteral("   Add Severity  "));
        isModifySeverity = false;
    }
    // Undoes, for this tree, the disabling done by modifySeverityIn.
    tree->setEnabled(true);
    return true;
}

void NotificationEditors::DevicesReady(bool status, TableData data)
{
    if (!status) {
        // On failure the earlier device list stays in the box.
        Dialogs::critical(tableToText(data));
        return;
    }
    QStandardItemModel* old = deviceModel;
    deviceModel = tableToModel(data);
    deviceModel->setParent(this);
    cbDevice->setModel(deviceModel);
    cbDevice->setModelColumn(1);
    cbDevice->setCurrentIndex(-1);
    // The old model is deleted after the box has moved to the new one.
    delete old;
}

void NotificationEditors::ParametersReady(bool status, TableData data)
{
    if (!status) {
        Dialogs::critical(tableToText(data));
        return;
    }
    QStandardItemModel* old = parameterModel;
    parameterModel = tableToModel(data);
    parameterModel->setParent(this);
    cbParameter->setModel(parameterModel);
    cbParameter->setModelColumn(1);
    cbParameter->setCurrentIndex(-1);
    delete old;
}

void NotificationEditors::UsersReady(bool status, TableData data)
{
    if (!status) {
        Dialogs::critical(tableToText(data));
        return;
    }
    QStandardItemModel* old = userModel;
    userModel = tableToModel(data);
    userModel->setParent(this);
    tbUsers->setModel(userModel);
    // Column 0 holds the user id, which stays readable by index but is not shown.
    tbUsers->setColumnHidden(0, true);
    tbUsers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    delete old;
}

void NotificationEditors::fillTrees(const stNOTIF_OBJECT& record, QTreeWidget* triggers,
                                    QTreeWidget* severities)
{
    // Zone and severity ids are written into the hidden columns, so readTrees sends back the same
    // zones and severities the server sent.
    for (const stNOTIF_TRIGGER_ZONE& zone : record.TriggerZones) {
        auto* item = new QTreeWidgetItem(triggers);
        item->setText(TrigParameter, zone.DeviceName + Separator + zone.Parameter);
        // The shown text is rounded, while the hidden columns keep the exact values.
        item->setText(TrigText, shownBound(zone.TriggerAbove) + QStringLiteral(" <= x <= ") +
                                    shownBound(zone.TriggerBelow));
        item->setText(TrigParameterID, QString::number(zone.ParameterID));
        item->setText(TrigBelow, exactBound(zone.TriggerBelow));
        item->setText(TrigAbove, exactBound(zone.TriggerAbove));
        item->setText(TrigZoneID, QString::number(zone.TriggerZoneID));
    }
    for (const stNOTIF_SEVERITY& severity : record.Severities) {
        auto* item = new QTreeWidgetItem(severities);
        item->setText(SevName, severity.Name);
        item->setText(SevCount, QString::number(severity.CountBeforeNextSeverity));
        item->setText(SevDescription, GetItemText(NOTIF_ITEM_SEVERITY));
        item->setText(SevID, QString::number(severity.SeverityID));
        for (const stNOTIF_USER& user : severity.UsersInSeverity) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(SevName, user.Firstname + u' ' + user.Lastname);
            child->setText(SevDescription, GetItemText(NOTIF_ITEM_USER));
            child->setText(SevUserID, user.UserID);
        }
    }
    severities->expandAll();
}

void NotificationEditors::numberLevels(QTreeWidget* severities)
{
    // Only severity rows are counted, in tree order. For example, severities A with two users and
    // B give A level 1 and B level 2, and the user rows get no level.
    int level = 0;
    for (QTreeWidgetItemIterator it(severities); *it; ++it) {
        if ((*it)->text(SevDescription) == u"Severity")
            (*it)->setText(SevLevel, QString::number(++level));
    }
}

void NotificationEditors::readTrees(QTreeWidget* triggers, QTreeWidget* severities, stNOTIF_OBJECT& record)
{
    // Both lists are cleared first, so the record holds only what the trees show now.
    record.TriggerZones.clear();
    for (int row = 0; row < triggers->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = triggers->topLevelItem(row);
        stNOTIF_TRIGGER_ZONE zone;
        // Empty ids read as 0.
        zone.ParameterID = item->text(TrigParameterID).toInt();
        zone.TriggerAbove = item->text(TrigAbove).toDouble();
        zone.TriggerBelow = item->text(TrigBelow).toDouble();
        zone.TriggerZoneID = item->text(TrigZoneID).toInt();
        record.TriggerZones.append(zone);
    }
    record.Severities.clear();
    // The iterator also passes user rows; only rows whose kind is Severity become severities.
    for (QTreeWidgetItemIterator it(severities); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (item->text(SevDescription) != u"Severity")
            continue;
        stNOTIF_SEVERITY severity;
        severity.Name = item->text(SevName);
        // Levels come only from numberLevels; without it, rows filled by fillTrees or
        // InsertSeverity read as level 0.
        severity.Level = item->text(SevLevel).toInt();
        severity.CountBeforeNextSeverity = item->text(SevCount).toInt();
        severity.SeverityID = item->text(SevID).toInt();
        for (int child = 0; child < item->childCount(); ++child) {
            stNOTIF_USER user;
            // Only the user id goes into the record.
            user.UserID = item->child(child)->text(SevUserID);
            severity.UsersInSeverity.append(user);
        }
        record.Severities.append(severity);
    }
}
