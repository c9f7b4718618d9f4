/*
 * Unit checks of the control band form on its own, without a server. A data-driven test builds a
 * fresh form for each named widget and checks its class, font, size, text and enabled state.
 * Further tests check the form's fixed properties and the pages of its three stacked widgets. They
 * also cover the schedule tree and notification model built by the display helpers, and how
 * ControlBandPanel fills the form from a record, including one with an unknown type.
 */
#include "ScriptedDialogs.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "Frontend/controlbands/ControlBandPanel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

class TestControlBandForm : public QObject
{
    Q_OBJECT
private slots:
    // One row per widget: object name, expected class, expected text or title, and point size. The
    // size is 10 unless given. Widgets without text use an empty string, which is not compared.
    void formWidgetsAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");

        // The widget name is also the row tag, so a failure report names the widget directly.
        const auto row = [](const char* name, const char* cls, const char* text, int size = 10) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                                << QString::fromUtf8(text) << size;
        };
        row("gbControlBandsControlInfo", "QGroupBox", "Control Details", 12);
        row("gbControlCommandInfo", "QGroupBox", "Command Details", 12);
        row("groupBox", "QGroupBox", "Trigger Details", 12);
        row("gbWeeklyScheduleDays", "QGroupBox", "Days:");
        row("label_2", "QLabel", "Control Title:");
        row("label_11", "QLabel", "Trigger:");
        row("label_7", "QLabel", "Site:");
        row("label_3", "QLabel", "Control Target:");
        row("label_5", "QLabel", "Control Type:");
        row("label_6", "QLabel", "Control Command:");
        row("label_8", "QLabel", "Control Device:");
        row("label", "QLabel", "Control Peripheral:");
        row("label_9", "QLabel", "IO:");
        row("label_10", "QLabel", "Action:");
        row("label_14", "QLabel", "Time:");
        row("label_12", "QLabel", "IO:");
        row("label_13", "QLabel", "Action:");
        row("label_15", "QLabel", "Config Command Data:");
        row("label_16", "QLabel", "RF Command Data: ");
        row("label_23", "QLabel", "SunSynk/Deye Command Data:");
        row("label_34", "QLabel", "All Notifications:", 12);
        row("label_4", "QLabel", "Filter:", 12);
        row("label_33", "QLabel", "Linked Notifications:", 12);
        row("label_35", "QLabel", "Schedule Type:");
        row("label_36", "QLabel", "Once-Off Timestamp:");
        row("label_37", "QLabel", "Daily Time Of Day:");
        row("label_38", "QLabel", "Weekly Time Of Day:");
        row("rbIOCommandOff", "QRadioButton", "Off");
        row("rbIOCommandOn", "QRadioButton", "On");
        row("rbTimeCommandOff", "QRadioButton", "Off");
        row("rbTimeCommandOn", "QRadioButton", "On");
        row("btnControlNotifSearchClear", "QToolButton", "X", 12);
        row("btnControlNotifAdd", "QPushButton", "Add");
        row("btnControlNotifRemove", "QPushButton", "   Remove     ");
        row("btnControlScheduleEnableDisable", "QPushButton", "Enable/Disable");
        row("btnControlScheduleEdit", "QPushButton", "Edit");
        row("btnControlScheduleDelete", "QPushButton", "Delete");
        row("btnControlScheduleCancel", "QPushButton", "Cancel");
        row("btnControlScheduleCreate", "QPushButton", "Add");
        row("chbControlScheduleEnabled", "QCheckBox", "Enabled");
        row("chbWeeklyMonday", "QCheckBox", "Monday");
        row("chbWeeklyTuesday", "QCheckBox", "Tuesday");
        row("chbWeeklyWednesday", "QCheckBox", "Wednesday");
        row("chbWeeklyThursday", "QCheckBox", "Thursday");
        row("chbWeeklyFriday", "QCheckBox", "Friday");
        row("chbWeeklySaturday", "QCheckBox", "Saturday");
        row("chbWeeklySunday", "QCheckBox", "Sunday");
        row("edtControlTitle", "QLineEdit", "");
        row("edtConfigCommandData", "QLineEdit", "");
        row("edtRFCommandData", "QLineEdit", "");
        row("edtSunSynkDeyeCommandData", "QLineEdit", "");
        row("edtControlNotifSearch", "QLineEdit", "");
        row("tbControlNotificationsTemplate", "QTableView", "");
        row("tbControlNotifications", "QTableView", "");
        row("twControlScheduleLayout", "QTreeWidget", "");
        row("sbIOCommandMask", "QSpinBox", "");
        row("sbTimeCommandMask", "QSpinBox", "");
        row("teTimeControlTime", "QTimeEdit", "");
        row("teDailyScheduleTime", "QTimeEdit", "");
        row("teWeeklyScheduleTime", "QTimeEdit", "");
        row("deOnceOffScheduleTimestamp", "QDateTimeEdit", "");
        // All nine combos share one expectation: editable and empty when the form is first built.
        for (const char* combo : {"cbControlTrigger", "cbControlSite", "cbControlTarget", "cbControlType",
                                  "cbControlCommand", "cbControlDevice", "cbControlPeripheral",
                                  "cbControlNotifOrganisationFilter", "cbControlScheduleType"})
            row(combo, "QComboBox", "");
    }
    void formWidgetsAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(int, pointSize);

        // Every row builds its own form and deletes it afterwards, so no row depends on state left
        // by another.
        std::unique_ptr<QWidget> window(createControlBandForm());
        QWidget* widget = window->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Compares the exact class name, so a subclass or a different widget type under the same
        // name fails.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
        QCOMPARE(widget->font().pointSize(), pointSize);
        QVERIFY(widget->toolTip().isEmpty());
        QVERIFY(widget->isEnabled());
        // The text is compared according to the widget's kind: group boxes by title, labels and
        // buttons by text. Line edits, tables, trees, spin boxes and time edits have only the
        // common checks above.
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), text);
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The form ships with editable, empty combos. Their entries must come from elsewhere.
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->count(), 0);
        }
    }

    // The properties checked here are fixed when the form is built, before any record fills it.
    void formProperties()
    {
        std::unique_ptr<QWidget> window(createControlBandForm());
        QWidget* w = window.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(w->size(), QSize(1251, 723));
        auto* commands = child<QStackedWidget>(w, "swCommandInfo");
        auto* triggers = child<QStackedWidget>(w, "swTriggerInfo");
        auto* schedules = child<QStackedWidget>(w, "swScheduleInfo");
        // These default pages are what a record of unknown type leaves showing, as the panel test
        // below relies on for the command stack.
        QCOMPARE(commands->currentIndex(), 3);
        QCOMPARE(triggers->currentIndex(), 1);
        QCOMPARE(schedules->currentIndex(), 2);
        QStringList pages;
        for (QStackedWidget* stack : {commands, triggers, schedules})
            for (int page = 0; page < stack->count(); ++page)
                pages << stack->widget(page)->objectName();
        // Pages are listed stack by stack in index order: five command pages, two trigger pages,
        // three schedule pages. Adding, removing or reordering a page shifts every index the panel
        // uses.
        QCOMPARE(pages, (QStringList{"pIOCommandInfo", "pTimeCommandInfo", "pConfigCommandInfo",
                                     "pRFNetworkCommandData", "pSunSynkDeyeCommandInfo",
                                     "pNotificationTriggerInfo", "pScheduleTriggerInfo", "pOnceOffSchedule",
                                     "pDailySchedule", "pWeeklySchedule"}));
        // Both masks accept 1 through 9 only and are edited by typing, with no arrow buttons.
        for (const char* name : {"sbIOCommandMask", "sbTimeCommandMask"}) {
            auto* box = child<QSpinBox>(w, name);
            QCOMPARE(box->minimum(), 1);
            QCOMPARE(box->maximum(), 9);
            QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        }
        // The command time keeps seconds, while both schedule times show only hours and minutes.
        QCOMPARE(child<QTimeEdit>(w, "teTimeControlTime")->displayFormat(), QStringLiteral("HH:mm:ss"));
        QCOMPARE(child<QTimeEdit>(w, "teDailyScheduleTime")->displayFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(child<QTimeEdit>(w, "teWeeklyScheduleTime")->displayFormat(), QStringLiteral("HH:mm"));
        for (const char* name : {"teTimeControlTime", "teDailyScheduleTime", "teWeeklyScheduleTime"})
            QCOMPARE(child<QTimeEdit>(w, name)->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(child<QTimeEdit>(w, "teWeeklyScheduleTime")->calendarPopup(), false);
        // Only the once-off timestamp offers a calendar popup.
        QCOMPARE(child<QDateTimeEdit>(w, "deOnceOffScheduleTimestamp")->calendarPopup(), true);
        QCOMPARE(child<QLineEdit>(w, "edtControlNotifSearch")->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(child<QTableView>(w, "tbControlNotifications")->editTriggers(),
                 QAbstractItemView::NoEditTriggers);
        for (const char* name : {"tbControlNotifications", "tbControlNotificationsTemplate"}) {
            auto* table = child<QTableView>(w, name);
            QVERIFY(table->alternatingRowColors());
            QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
            QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        }
        QCOMPARE(child<QTreeWidget>(w, "twControlScheduleLayout")->headerItem()->text(0),
                 QStringLiteral("1"));
    }

    // Fills a tree from four triggers with schedule types 2, 3, 1 and 4, then reads back every
    // cell of every top-level and child row.
    void scheduleTree()
    {
        stCTRL_SCHEDULE_TRIGGER daily;
        daily.ScheduleTypeID = 2;
        daily.ControlScheduleID = 31;
        // The second daily entry's time "late" cannot be read as a time. Its row keeps the raw
        // text as the label but leaves the time column empty.
        daily.DailySchedules = {{QStringLiteral("08:30:00"), true, 3101},
                                {QStringLiteral("late"), false, 3102}};
        // A daily trigger also carrying a once-off entry. The expected rows show only the daily
        // entries under it.
        daily.OnceOffSchedules = {{QStringLiteral("2025-07-05 09:00"), true, 1}};
        stCTRL_SCHEDULE_TRIGGER weekly;
        weekly.ScheduleTypeID = 3;
        weekly.ControlScheduleID = 32;
        // Day 9 is outside the weekday range, and its row is expected to be labelled "Error"
        // followed by the time.
        weekly.WeeklySchedules = {{2, QStringLiteral("08:30:00"), true, 3202},
                                  {9, QStringLiteral("22:00"), false, 3203}};
        stCTRL_SCHEDULE_TRIGGER onceOff;
        onceOff.ScheduleTypeID = 1;
        onceOff.ControlScheduleID = 34;
        // The two once-off timestamps use different separators, a space and an ISO "T". Both are
        // expected in one display form without seconds.
        onceOff.OnceOffSchedules = {{QStringLiteral("2025-07-05 09:00"), false, 3401},
                                    {QStringLiteral("2025-07-06T10:15:00"), true, 3402}};
        stCTRL_SCHEDULE_TRIGGER other;
        other.ScheduleTypeID = 4;
        other.ControlScheduleID = 35;
        // Type 4 matches none of the known kinds, so it yields one top-level row with every column
        // empty and no children.
        other.DailySchedules = {{QStringLiteral("01:00"), true, 1}};

        QTreeWidget tree;
        ControlBandDisplay::setupScheduleHeader(&tree);
        ControlBandDisplay::fillScheduleTree(&tree, {daily, weekly, onceOff, other});

        QStringList headers;
        for (int column = 0; column < tree.columnCount(); ++column) {
            headers << tree.headerItem()->text(column);
            // Only columns 0 and 5, the label and the enabled flag, are visible. The other six
            // stay in the tree as data for later reads.
            QCOMPARE(tree.isColumnHidden(column), column != 0 && column != 5);
        }
        QCOMPARE(headers, (QStringList{"Schedules:", "Description:", "Schedule Type ID:", "Schedule Time:",
                                       "Schedule Day:", "Enabled:", "ScheduleID:", "ItemID:"}));

        // Each row is joined with "|" over all eight columns. Child rows get two leading spaces so
        // nesting shows in one flat list.
        QStringList shown;
        for (int top = 0; top < tree.topLevelItemCount(); ++top) {
            const QTreeWidgetItem* type = tree.topLevelItem(top);
            QStringList texts;
            for (int column = 0; column < 8; ++column)
                texts << type->text(column);
            shown << texts.join(QLatin1Char('|'));
            for (int child = 0; child < type->childCount(); ++child) {
                QStringList entry;
                for (int column = 0; column < 8; ++column)
                    entry << type->child(child)->text(column);
                shown << QStringLiteral("  ") + entry.join(QLatin1Char('|'));
            }
        }
        // Top-level rows hold the type name, "Type", the type id in column 2 and the schedule id
        // in column 6. Children hold the label, "Time", the time, the day, the enabled flag as 1
        // or 0, and the item id in column 7. For example, daily "08:30:00" shows "08:30" in the
        // time column, but weekly "08:30:00" keeps its seconds there while its label drops them.
        QCOMPARE(shown, (QStringList{
                            "Daily|Type|2||||31|",
                            "  08:30:00|Time||08:30||1||3101",
                            "  late|Time||||0||3102",
                            "Weekly|Type|3||||32|",
                            "  Monday 08:30|Time||08:30:00|2|1||3202",
                            "  Error 22:00|Time||22:00|9|0||3203",
                            "Once-Off|Type|1||||34|",
                            "  Saturday Jul 5 2025 09:00|Time||2025-07-05 09:00||0||3401",
                            "  Sunday Jul 6 2025 10:15|Time||2025-07-06 10:15||1||3402",
                            "|||||||",
                        }));
    }

    // Turns notification triggers into a seven-column model and runs QAbstractItemModelTester over
    // it, so any model rule it breaks fails the test.
    void notificationTriggersModel()
    {
        const QList<stCTRL_NOTIF_TRIGGER> triggers{
            {101, QStringLiteral("Reservoir low"), QStringLiteral("Ridgeview"), 5, 0, QStringLiteral("Email"),
             true},
            {108, QStringLiteral("Door open"), QStringLiteral("Harbour"), -1, 3, QStringLiteral("SMS"),
             false}};
        // The caller takes ownership of the returned model here.
        std::unique_ptr<QStandardItemModel> model(notificationTriggersToModel(triggers));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The model has no QObject parent, so nothing else deletes it.
        QVERIFY(!model->parent());
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"NotificationBandID", "Title", "Organisation", "Hysteresis", "Ignore",
                                      "NotificationType", "IsEnabled"}));
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 7; ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // Numbers are shown as text, including a negative hysteresis, and the enabled flag reads
        // "True" or "False".
        QCOMPARE(rows, (QStringList{"101|Reservoir low|Ridgeview|5|0|Email|True",
                                    "108|Door open|Harbour|-1|3|SMS|False"}));

        // An empty list still yields the full header row, so a table bound to it keeps its
        // columns.
        std::unique_ptr<QStandardItemModel> empty(notificationTriggersToModel({}));
        QCOMPARE(empty->rowCount(), 0);
        QCOMPARE(empty->columnCount(), 7);
        QCOMPARE(empty->headerData(6, Qt::Horizontal).toString(), QStringLiteral("IsEnabled"));
    }

    // A new panel starts with its details and trigger groups disabled and trigger page 0. Showing
    // a time record must fill each field without any dialog.
    void panelShowsTheRecordsTexts()
    {
        ScriptedDialogs dialogs;
        ControlBandPanel panel;
        // The unique_ptr deletes the panel's form when the test ends. The form is then read
        // through the panel's widget().
        std::unique_ptr<QWidget> owner(panel.widget());
        QWidget* form = panel.widget();
        QVERIFY(!child<QGroupBox>(form, "gbControlBandsControlInfo")->isEnabled());
        QVERIFY(!child<QGroupBox>(form, "groupBox")->isEnabled());
        QCOMPARE(child<QStackedWidget>(form, "swTriggerInfo")->currentIndex(), 0);

        stCTRL_TIME_OBJECT time;
        time.ControlBand = QStringLiteral("Meridian clock");
        time.TriggerTypeID = 2;
        time.TriggerType = QStringLiteral("Notification");
        time.ControlTargetID = 4;
        time.ControlTarget = QStringLiteral("WSN Device");
        time.ControlTypeID = 3;
        time.ControlType = QStringLiteral("Time");
        time.Organisation = QStringLiteral("Meridian Towers");
        time.GatewayName = QStringLiteral("Meridian Gateway");
        time.WSNHeader = {QStringLiteral("00A4"), QStringLiteral("Meridian Inverter")};
        time.NotificationTriggers = {
            {101, QStringLiteral("Low"), QStringLiteral("Meridian"), 1, 2, QStringLiteral("SMS"), true}};
        time.ControlCommand = QStringLiteral("Set Time");
        time.IOMask = 4;
        time.IOState = true;
        time.Timestamp = QStringLiteral("13:45:10");
        // ShowControlBandDetails fills the fields, then showKind is called for the time-specific
        // part.
        panel.ShowControlBandDetails(time);
        panel.showKind(time);

        QCOMPARE(child<QLineEdit>(form, "edtControlTitle")->text(), QStringLiteral("Meridian clock"));
        QCOMPARE(child<QComboBox>(form, "cbControlTrigger")->currentText(), QStringLiteral("Notification"));
        // For a WSN target the device combo shows the name from the WSN header, not the gateway
        // name, and the peripheral combo stays empty.
        QCOMPARE(child<QComboBox>(form, "cbControlDevice")->currentText(),
                 QStringLiteral("Meridian Inverter"));
        QCOMPARE(child<QComboBox>(form, "cbControlPeripheral")->currentText(), QString());
        QCOMPARE(child<QComboBox>(form, "cbControlSite")->currentText(), QStringLiteral("Meridian Towers"));
        QCOMPARE(child<QComboBox>(form, "cbControlTarget")->currentText(), QStringLiteral("WSN Device"));
        QCOMPARE(child<QComboBox>(form, "cbControlType")->currentText(), QStringLiteral("Time"));
        QCOMPARE(child<QComboBox>(form, "cbControlCommand")->currentText(), QStringLiteral("Set Time"));
        // Control type 3 selects command page 1, the time page, within the enabled command group.
        QCOMPARE(child<QStackedWidget>(form, "swCommandInfo")->currentIndex(), 1);
        QVERIFY(child<QStackedWidget>(form, "swCommandInfo")
                    ->isEnabledTo(child<QGroupBox>(form, "gbControlCommandInfo")));
        QCOMPARE(child<QSpinBox>(form, "sbTimeCommandMask")->value(), 4);
        QVERIFY(child<QRadioButton>(form, "rbTimeCommandOn")->isChecked());
        QCOMPARE(child<QTimeEdit>(form, "teTimeControlTime")->time(), QTime(13, 45, 10));
        QCOMPARE(child<QTableView>(form, "tbControlNotifications")->model()->rowCount(), 1);
        // The linked notifications table hides column 0, the notification id, and shows the other
        // columns.
        QVERIFY(child<QTableView>(form, "tbControlNotifications")->isColumnHidden(0));
        QCOMPARE(dialogs.count(), 0);

        // A record of a type outside 1 to 5 leaves the command page as it was.
        ControlBandPanel odd;
        // A second panel, so the unknown-type case starts from an untouched form.
        std::unique_ptr<QWidget> oddOwner(odd.widget());
        stCTRL_OBJECT record;
        record.ControlTypeID = 9;
        record.TriggerTypeID = 1;
        record.GatewayName = QStringLiteral("Winery Gateway");
        // Control type 9 raises exactly one information dialog with the message checked below.
        odd.ShowControlBandDetails(record);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, QStringLiteral("An invalid type was received."));
        // The command stack stays on page 3, the form's default. The trigger stack is disabled,
        // and the device combo falls back to the gateway name.
        QCOMPARE(child<QStackedWidget>(odd.widget(), "swCommandInfo")->currentIndex(), 3);
        QVERIFY(!child<QStackedWidget>(odd.widget(), "swTriggerInfo")->isEnabled());
        QCOMPARE(child<QComboBox>(odd.widget(), "cbControlDevice")->currentText(),
                 QStringLiteral("Winery Gateway"));
    }
};

QTEST_MAIN(TestControlBandForm)
#include "tst_controlbandform.moc"
