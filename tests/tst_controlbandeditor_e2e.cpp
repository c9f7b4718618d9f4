#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/AlterControlBandsWindow.h"
#include "Frontend/controlbands/ControlWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to every ControlWindow and expected back as "UserEmail" in each request body.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");

// Returns the seeded "controlBands" collection as it now stands on the server, so list row counts
// can be checked against the server's own count.
QJsonArray bands(StandInServer& server)
{
    return SeedRecords::collection(server.data(), QStringLiteral("controlBands"));
}

} // namespace

class TestControlBandEditorEndToEnd : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole run and reset only in cleanupTestCase. Its server is reseeded
    // before each test.
    std::unique_ptr<StandInFixture> standIn;
    // Rebuilt before each window so every test starts with an empty dialog record.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Owned here rather than by a parent widget, so cleanup decides when it is destroyed.
    std::unique_ptr<ControlWindow> window;

    StandInServer& server() { return standIn->server(); }
    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* stack() const { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    // Null while no editor is open; several tests wait for this to become null as the sign that
    // the editor closed.
    AlterControlBandsWindow* editor() const { return window->findChild<AlterControlBandsWindow*>(); }

    // Looks up a widget by object name inside the open editor, so it must only be called while
    // editor() is non-null.
    template <typename T> T* w(const char* name) const { return child<T>(editor(), name); }

    // Waits until the table has exactly one row per seeded band. This tells the initial fetch
    // apart from an empty or partly filled model.
    void loadList()
    {
        window->refresh();
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() == bands(server()).size());
    }

    // Scans column 0 for the band id and returns -1 when no row holds it. Tests call
    // QVERIFY(rowOf(id) >= 0) before using the row.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // Clears the selection first, so only the given ids end up selected. An empty list leaves
    // nothing selected.
    void select(const QList<int>& ids)
    {
        list()->clearSelection();
        for (int id : ids)
            list()->selectionModel()->select(list()->model()->index(rowOf(id), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Waits until the window reports no requests outstanding. Without it, checks can run before
    // combo contents or a reply have arrived.
    void settle() { QTRY_COMPARE(requestsOut(window.get()), 0); }

    // Clicks a list button, then waits until the stacked widget shows the editor. It then settles
    // so the editor's initial fetches have finished before any combo is used.
    void openEditor(const char* buttonName)
    {
        QTest::mouseClick(button(window.get(), buttonName), Qt::LeftButton);
        QTRY_VERIFY(editor() && stack()->currentWidget() == editor());
        settle();
    }

    // Selects an entry by its visible text. The failure message carries the text that was not
    // found.
    void choose(const char* name, const QString& text)
    {
        QComboBox* box = w<QComboBox>(name);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction. It is
        // emitted by hand so the editor reacts as it would to a real pick, and the follow-up
        // fetches are then settled.
        emit box->activated(index);
        settle();
    }

    // Selects every template row whose column 0 text is one of the given ids, then presses Add.
    // Ids that match no row are skipped without a failure.
    void addNotifications(const QStringList& ids)
    {
        auto* table = w<QTableView>("tbControlNotificationsTemplate");
        table->clearSelection();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (ids.contains(table->model()->index(row, 0).data().toString()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QTest::mouseClick(w<QPushButton>("btnControlNotifAdd"), Qt::LeftButton);
    }

    // Returns the body only when exactly one request went to the path. Otherwise it returns "N
    // requests", so a failed comparison shows the count instead of a body.
    QString sentBody(const QString& path)
    {
        const QList<RecordedRequest> sent = server().requestsTo(path);
        return sent.size() == 1 ? QString::fromUtf8(sent.first().body)
                                : QStringLiteral("%1 requests").arg(sent.size());
    }

    // Action, then the reply: the toast, the list reloaded with the band and the editor closed.
    void submitAndFinish(const QString& path, const QString& toast)
    {
        // Exactly one request must reach the path. A double submit would leave the count at 2 and
        // fail here.
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(server().requestsTo(path).size(), 1);
        QTRY_VERIFY(!editor());
        QTRY_COMPARE(toastTexts(), QStringList{toast});
        // The reload after success must again match the server's collection, which now includes
        // the new or edited band.
        QTRY_COMPARE(list()->model()->rowCount(), bands(server()).size());
    }

private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        // Toasts stay held for the whole run so toastTexts() can read them. cleanup releases and
        // re-holds them between tests.
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Restores the seed so ids and counts are the same in every test, whatever the previous
        // test created or edited.
        QVERIFY(server().loadSeed());
        server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<ControlWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        loadList();
    }
    // Settles before destroying the window so no late reply arrives for a deleted window. The
    // toasts are then dismissed, and the override cursor must be gone, meaning every busy cursor
    // was restored.
    void cleanup()
    {
        settle();
        window.reset();
        dialogs.reset();
        releaseToasts();
        holdToasts();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void createIOBandWithNotificationTriggers()
    {
        openEditor("btnDisplayFormNew");
        QVERIFY(action()->isVisible() && action()->isEnabled());
        QCOMPARE(action()->text(), QString("Create"));
        w<QLineEdit>("edtControlTitle")->setText("Backup pump relay");
        choose("cbControlTrigger", "Notification");
        choose("cbControlSite", "Ridgeview Reservoir");
        choose("cbControlTarget", "Gateway Peripheral");
        choose("cbControlType", "IO");
        choose("cbControlCommand", "Set Relay");
        choose("cbControlDevice", "Ridgeview Gateway");
        choose("cbControlPeripheral", "Relay Output 2");
        w<QSpinBox>("sbIOCommandMask")->setValue(3);
        w<QRadioButton>("rbIOCommandOn")->setChecked(true);
        // Templates 101 and 103 become the NotificationTriggers entries, in that order.
        addNotifications({"101", "103"});

        submitAndFinish("/CreateIOControlBand", "Control band created successfully.");
        // Expected text is indented JSON with keys in alphabetical order and a trailing newline.
        // Any change in field names, nesting or order breaks this comparison.
        QCOMPARE(sentBody("/CreateIOControlBand"), QString(R"({
    "IOControlObject": {
        "ControlBand": "Backup pump relay",
        "ControlCommandID": 1,
        "ControlTargetID": 2,
        "GatewayID": "00A4C1384000",
        "IOMask": 3,
        "IOState": true,
        "NotificationTriggers": [
            {
                "NotificationBandID": 101
            },
            {
                "NotificationBandID": 103
            }
        ],
        "PeripheralHeader": {
            "PeripheralID": 12
        },
        "TriggerTypeID": 2
    },
    "Reason": "New Control",
    "UserEmail": "admin@dorvik.demo"
}
)"));
        // The test expects the created band to show up under id 89.
        QVERIFY(rowOf(89) >= 0);
        QCOMPARE(list()->model()->index(rowOf(89), 2).data().toString(), QString("Backup pump relay"));
        QCOMPARE(dialogs->count(), 0);
    }

    // The trigger is chosen last here, after the command fields, and the schedule is added before
    // submitting.
    void createTimeBandWithWeeklySchedulesOnAWsnDevice()
    {
        openEditor("btnDisplayFormNew");
        w<QLineEdit>("edtControlTitle")->setText("Meter clock");
        choose("cbControlSite", "Meridian Towers");
        choose("cbControlTarget", "WSN Device");
        choose("cbControlType", "Time");
        choose("cbControlCommand", "Timed Output");
        choose("cbControlDevice", "Meridian Power 1");
        w<QTimeEdit>("teTimeControlTime")->setTime(QTime(14, 5, 30));
        w<QSpinBox>("sbTimeCommandMask")->setValue(2);
        w<QRadioButton>("rbTimeCommandOff")->setChecked(true);
        choose("cbControlTrigger", "Schedule");
        choose("cbControlScheduleType", "Weekly");
        w<QTimeEdit>("teWeeklyScheduleTime")->setTime(QTime(6, 30));
        // Wednesday is checked before Monday, yet the body lists Day 2 before Day 4. The expected
        // order follows the day number, not the order of the clicks.
        w<QCheckBox>("chbWeeklyWednesday")->setChecked(true);
        w<QCheckBox>("chbWeeklyMonday")->setChecked(true);
        QTest::mouseClick(w<QPushButton>("btnControlScheduleCreate"), Qt::LeftButton);

        submitAndFinish("/CreateTimeControlBand", "Control band created successfully.");
        QCOMPARE(sentBody("/CreateTimeControlBand"), QString(R"({
    "Reason": "New Control",
    "TimeControlObject": {
        "ControlBand": "Meter clock",
        "ControlCommandID": 11,
        "ControlTargetID": 4,
        "GatewayID": "00A4C1388260",
        "IOMask": 2,
        "IOState": false,
        "ScheduleTriggers": [
            {
                "ScheduleTypeID": 3,
                "WeeklySchedules": [
                    {
                        "Day": 2,
                        "IsEnabled": true,
                        "TimeOfDay": "06:30"
                    },
                    {
                        "Day": 4,
                        "IsEnabled": true,
                        "TimeOfDay": "06:30"
                    }
                ]
            }
        ],
        "Timestamp": "14:05:30",
        "TriggerTypeID": 3,
        "WSNHeader": {
            "DeviceID": "00A4C1388273"
        }
    },
    "UserEmail": "admin@dorvik.demo"
}
)"));
        QVERIFY(rowOf(89) >= 0);
    }

    void editWithAReason()
    {
        select({83});
        openEditor("btnDisplayFormEdit");
        QCOMPARE(action()->text(), QString("Update"));
        // Band 83 arrives with one schedule trigger. The test waits for its tree row before
        // changing the schedule type.
        QTRY_COMPARE(w<QTreeWidget>("twControlScheduleLayout")->topLevelItemCount(), 1);
        settle();
        choose("cbControlScheduleType", "Daily");
        w<QTimeEdit>("teDailyScheduleTime")->setTime(QTime(3, 15));
        QTest::mouseClick(w<QPushButton>("btnControlScheduleCreate"), Qt::LeftButton);

        // Cancel sends nothing.
        QTest::mouseClick(action(), Qt::LeftButton);
        // The first press raises a text input for a reason. With no scripted answer it counts as
        // cancelled, and no edit request may follow.
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(dialogs->last().text,
                 QString("Are you sure you want to update Nightly gateway clock sync control?\r\nReason:"));
        settle();
        QVERIFY(server().requestsTo("/EditTimeControlBand").isEmpty());

        // The answer is queued before the second press, so the prompt is accepted with this
        // reason.
        dialogs->answer(QString("Clock drift"));
        submitAndFinish("/EditTimeControlBand", "Control band updated successfully.");
        // The fetched IOMask of 0 goes back as it came; the added entry has no id.
        QCOMPARE(sentBody("/EditTimeControlBand"), QString(R"({
    "Reason": "Clock drift",
    "TimeControlObject": {
        "ControlBand": "Nightly gateway clock sync",
        "ControlBandID": 83,
        "ControlCommandID": 6,
        "ControlTargetID": 1,
        "GatewayID": "00A4C1386130",
        "IOMask": 0,
        "IOState": false,
        "ScheduleTriggers": [
            {
                "ControlScheduleID": 31,
                "DailySchedules": [
                    {
                        "DailyScheduleID": 3101,
                        "IsEnabled": true,
                        "TimeOfDay": "02:00"
                    },
                    {
                        "DailyScheduleID": 0,
                        "IsEnabled": true,
                        "TimeOfDay": "03:15"
                    }
                ],
                "ScheduleTypeID": 2
            }
        ],
        "Timestamp": "02:00:00",
        "TriggerTypeID": 3
    },
    "UserEmail": "admin@dorvik.demo"
}
)"));
        // Editing leaves the number of bands as seeded, so the edit did not create a new record.
        QCOMPARE(bands(server()).size(), 8);
    }

    // Covers the guards: edit and view need exactly one selected row, and the action button does
    // nothing when no editor or only a viewer is open.
    void editAndViewNeedOneRow()
    {
        list()->clearSelection();
        window->editItem();
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text, QString("Select a single item to edit."));
        QVERIFY(!editor());

        // Two rows selected gets the same kind of refusal as none.
        select({81, 82});
        window->viewItemDetails();
        QCOMPARE(dialogs->last().text, QString("Select a single item to view."));
        QVERIFY(!editor());

        // The Action button without an open editor does nothing.
        window->newItem();
        QVERIFY(editor());
        window->closeActionPage();
        QTRY_VERIFY(!editor());
        // This click must not raise a dialog, so the count stays at the two information messages
        // above.
        action()->click();
        QCOMPARE(dialogs->count(), 2);

        select({84});
        // The view page opens through the same editor widget but hides the action button.
        openEditor("btnDisplayFormViewDetails");
        QVERIFY(!action()->isVisible());
        QTRY_COMPARE(w<QLineEdit>("edtControlTitle")->text(), QString("Cold room logger fast posting"));
        settle();
        action()->click();
        settle();
        QCOMPARE(dialogs->count(), 2);
        // No request of any kind to an /Edit path may come from viewing.
        for (const RecordedRequest& request : server().requests())
            QVERIFY2(!request.path.startsWith("/Edit"), qPrintable(request.path));
    }
};

QTEST_MAIN(TestControlBandEditorEndToEnd)
#include "tst_controlbandeditor_e2e.moc"
