#pragma once

#include "api/TableData.h"
#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QList>
#include <QObject>
#include <QString>

class GetControlScheduleTypesWorker;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;

// What an item of the schedule tree is: a schedule type (top level) or one of its entries.
enum enSCHEDULE_ITEM {
    SCHEDULE_ITEM_TYPE = 0,
    SCHEDULE_ITEM_TIME = 1,
};

// The schedule editor of the band page: the schedule tree, the entry buttons beside it and the entry
// editor below it (schedule type, Enabled, one page per type, Add/Update). The tree is the only store of
// the band's schedules. The page keeps the named slots and forwards them here.
class ControlScheduleEditor : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QTreeWidget* tree;
        QComboBox* scheduleType;
        QCheckBox* enabled;
        QStackedWidget* pages;
        QDateTimeEdit* onceOff;
        QTimeEdit* daily;
        QTimeEdit* weekly;
        // Monday to Sunday, in the form's order.
        QList<QCheckBox*> weekdays;
        QPushButton* create;
        QPushButton* edit;
        QPushButton* remove;
        QPushButton* cancel;
        QPushButton* enableDisable;
    };

    ControlScheduleEditor(const Widgets& widgets, QObject* parent);
    ~ControlScheduleEditor() override;

    static QString GetWeekdayName(int day);
    static int GetWeekdayNumber(const QString& weekday);
    static QString GetScheduleType(enSCHEDULE_ITEM item);
    static enSCHEDULE_ITEM GetScheduleItem(const QString& str);

    // Asks for the schedule types; a list still out for an earlier request fills nothing.
    void requestScheduleTypes();
    // Adds a fetched band's schedules to the tree.
    void showSchedules(const QList<stCTRL_SCHEDULE_TRIGGER>& triggers);
    // The submit's message for a tree that cannot be sent; empty when it can.
    QString scheduleFault() const;
    // The tree as the record's schedule triggers; the ids go along only for an edit.
    QList<stCTRL_SCHEDULE_TRIGGER> scheduleTriggers(bool withIds) const;

    // The operations behind the page's named slots.
    void SetupScheduleUI(enCTRL_SCHEDULE_TYPES type, bool editSchedule);
    void cbControlScheduleTypeActivated(int index);
    void btnControlScheduleCreateClicked();
    void btnControlScheduleEditClicked();
    void btnControlScheduleDeleteClicked();
    void twControlScheduleLayoutItemClicked(QTreeWidgetItem* item, int column);
    void btnControlScheduleCancelClicked();
    void btnControlScheduleEnableDisableClicked();

signals:
    void WorkerError(QString error);

private:
    void ScheduleTypesReady(bool status, TableData data);
    // The update mode ends; the entry editor adds again.
    void leaveScheduleUpdate();
    // The schedule type of the combo's chosen row; 0 without one.
    int chosenScheduleType() const;

    Widgets ui;
    GetControlScheduleTypesWorker* scheduleTypesWorker;
    QStandardItemModel* scheduleTypesModel;
    QTreeWidgetItem* selectedScheduleItem = nullptr;
    bool editingSchedule = false;
    QString onceOffLabel = QStringLiteral("Once-Off");
    QString dailyLabel = QStringLiteral("Daily");
    QString weeklyLabel = QStringLiteral("Weekly");
};
