#pragma once

#include "api/ReplyReaders.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemModel;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class GetDevicesInOrganisationWorker;
class GetDeviceParametersWorker;
class GetUsersInOrganisationWorker;

enum enNOTIF_ITEM_TYPES { NOTIF_ITEM_SEVERITY = 0, NOTIF_ITEM_USER = 1 };

QString GetItemText(enNOTIF_ITEM_TYPES type);
enNOTIF_ITEM_TYPES GetItemType(const QString& text);

// How one insert differs between the pages that share the severity editor.
struct SeverityInsertOptions {
    // Put in front of the refusals, for pages that insert into several trees at once.
    QString refusalPrefix;
    // A toast names the severity when a selected user is already under it.
    bool reportRepeatedUsers = false;
    // The inputs are left for the next tree; the page clears them once every tree has had them.
    bool keepInputs = false;
};

// The band a create or edit page's form describes: its details (title and message trimmed), the type and
// the two trees. The form's widgets carry the same names on both pages.
template <typename Form>
stNOTIF_OBJECT readBandForm(const Form& ui, QTreeWidget* severities, const QString& typeID);

// The trigger-zone and severity editors that the create, edit and bulk pages share. The editors find
// their widgets by object name below the page's form, own the device, parameter and user pickers'
// workers and models, and report transport failures through WorkerError.
//
// A form with twNotificationSeverities gets that one severity tree with its buttons; a form with several
// trees (one per notification type) adds each with addSeverityTree. A tree's Remove, Up, Down and Modify
// act only on a row of their own tree.
class NotificationEditors : public QObject
{
    Q_OBJECT
public:
    NotificationEditors(QWidget* form, QString jwt, QObject* parent);
    ~NotificationEditors() override;

    // The site list behind the device-site box (column 0 OrganisationID, column 1 name); not owned.
    void setSiteModel(QAbstractItemModel* sites);
    // Puts a new site list in the page's users-site box and in the device-site box, neither with a current
    // row, and frees the list that showSites made before. The list belongs to the editors.
    QStandardItemModel* showSites(const TableData& data, QComboBox* usersSite);
    void loadUsers(int organisationID);
    void loadDevices(int organisationID);
    void clearParameters();

    // Conversions between the trees and a band record.
    static void fillTrees(const stNOTIF_OBJECT& record, QTreeWidget* triggers, QTreeWidget* severities);
    static void numberLevels(QTreeWidget* severities);
    static void readTrees(QTreeWidget* triggers, QTreeWidget* severities, stNOTIF_OBJECT& record);
    static void prepareTriggerTree(QTreeWidget* tree);
    static void prepareSeverityTree(QTreeWidget* tree);

    // One severity tree and the four buttons that act on it.
    struct SeverityTree {
        QTreeWidget* tree;
        QPushButton* remove;
        QPushButton* up;
        QPushButton* down;
        QPushButton* modify;
    };
    void addSeverityTree(const SeverityTree& set);
    // What Add Severity does once its name and users pass; by default it inserts into the first tree.
    void setSeverityAdder(std::function<void()> adder);
    void clearSeverityInputs();

    QTreeWidget* triggerTree() const { return twTriggers; }
    QTreeWidget* severityTree() const
    {
        return severityTrees.isEmpty() ? nullptr : severityTrees.first().tree;
    }
    QTreeWidgetItem* selectedSeverity() const { return selectedSeverityItem; }
    bool modifying() const { return isModifySeverity; }
    // The bulk page keeps a severity name as typed, blanks included.
    void setTrimSeverityNames(bool trim) { trimSeverityNames = trim; }

public slots:
    void cbNotificationDeviceSiteActivated(int index);
    void cbNotificationDeviceActivated(int index);
    void AddTrigger();
    void TriggerItemClicked(QTreeWidgetItem* item);
    void RemoveTrigger();
    void SeverityItemClicked(QTreeWidgetItem* item);
    void RemoveSeverity();
    void MoveSeverityUp();
    void MoveSeverityDown();
    void ModifySeverity();
    void AddSeverity();
    bool InsertSeverity(QTreeWidget* tree);
    bool InsertSeverity(QTreeWidget* tree, const SeverityInsertOptions& options);
    void DevicesReady(bool status, TableData data);
    void ParametersReady(bool status, TableData data);
    void UsersReady(bool status, TableData data);

signals:
    void WorkerError(QString error);

private:
    void moveSeverity(int set, int step);
    void removeSeverityIn(int set);
    void modifySeverityIn(int set);
    // The set whose tree holds the row last clicked; -1 when none does.
    int selectedSet() const;
    void disableSeverityButtons();
    static bool chosen(const QComboBox* box);

    QComboBox* cbDeviceSite;
    QComboBox* cbDevice;
    QComboBox* cbParameter;
    QDoubleSpinBox* sbAbove;
    QDoubleSpinBox* sbBelow;
    QPushButton* btnAddTrigger;
    QTreeWidget* twTriggers;
    QPushButton* btnRemoveTrigger;
    QLineEdit* edtSeverityName;
    QTableView* tbUsers;
    QSpinBox* sbSeverityCount;
    QPushButton* btnAddSeverity;
    QList<SeverityTree> severityTrees;
    std::function<void()> severityAdder;

    QPointer<QAbstractItemModel> siteModel;
    QStandardItemModel* ownSites = nullptr;
    QStandardItemModel* deviceModel = nullptr;
    QStandardItemModel* parameterModel = nullptr;
    QStandardItemModel* userModel = nullptr;
    GetDevicesInOrganisationWorker* devicesWorker;
    GetDeviceParametersWorker* parametersWorker;
    GetUsersInOrganisationWorker* usersWorker;

    QTreeWidgetItem* selectedTrigger = nullptr;
    QTreeWidgetItem* selectedSeverityItem = nullptr;
    enNOTIF_ITEM_TYPES selectedItemKind = NOTIF_ITEM_SEVERITY;
    bool isModifySeverity = false;
    bool trimSeverityNames = true;
};

template <typename Form>
stNOTIF_OBJECT readBandForm(const Form& ui, QTreeWidget* severities, const QString& typeID)
{
    stNOTIF_OBJECT record;
    record.Title = ui.edtNotificationTitle->text().trimmed();
    record.Message = ui.edtNotificationMessage->text().trimmed();
    record.Hysteresis = ui.sbNotificationHysteresis->value();
    record.Ignore = ui.sbNotificationIgnore->value();
    record.MaxNotifications = ui.sbNotificationMax->value();
    record.NotificationTypeID = typeID.toInt();
    NotificationEditors::readTrees(ui.twNotificationTriggers, severities, record);
    return record;
}
