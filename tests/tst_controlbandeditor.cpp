/*
 * Drives AlterControlBandsWindow against the fixture's server, which answers from seeded records,
 * and checks the requests sent, the widgets' states and the dialog and toast texts. Each test
 * opens a fresh editor with open(), makes choices through choose() and click() the way a user's
 * picks arrive, and waits with settle() until requestsOut reports nothing outstanding. init
 * reloads the seed, clears the recorded requests and replaces ScriptedDialogs, so counts and last
 * texts start empty in every test; cleanup settles before destroying the editor and checks that
 * toasts were dismissed and no override cursor is left. Single replies are scripted with
 * scriptNextReply to force refusals, transport failures, unknown IDs and late answers.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/AlterControlBandsWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to each editor as the user's address.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");
// The four lookups the editor asks for on opening; gate() scripts a reply for each in this order,
// lined up with its answers list.
const QStringList GatePaths{"/GetControlTriggers", "/GetOrganisations", "/GetControlTargets",
                            "/GetControlTypes"};
// The details path of each kind; detailRequests() sums all of them, so a test can count detail
// fetches without knowing which kind the band is.
const QStringList DetailPaths{"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                              "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                              "/SunSynkControl/GetSunSynkControlBandDetails"};

// Wraps rows in the success envelope, with Status true.
QByteArray envelope(const QJsonArray& info)
{
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", info}}).toJson();
}

// A refusal with Status false, the given Message and a null Info; tests expect the message itself
// in the resulting dialog, for example "Not today." and "Busy.".
QByteArray refused(const QString& message)
{
    return QJsonDocument(QJsonObject{{"Status", false}, {"Message", message}, {"Info", QJsonValue()}})
        .toJson();
}

// Builds lookup rows from id/name pairs under the given keys: idNames("TriggerTypeID",
// "TriggerType", {{1, "None"}}) gives one object holding TriggerTypeID 1 and TriggerType "None".
QJsonArray idNames(const char* idKey, const char* nameKey, const QList<QPair<int, QString>>& rows)
{
    QJsonArray array;
    for (const auto& [id, name] : rows)
        array.append(QJsonObject{{QString::fromLatin1(idKey), id}, {QString::fromLatin1(nameKey), name}});
    return array;
}

// The compact text of a request: its path and its body.
QString requestText(const RecordedRequest& request)
{
    // A request without a body is just its path. With a body, the compact JSON has sorted keys and
    // no spaces, which is the form cascade_data writes, for example
    // /GetControlDevicesInOrganisation {"OrganisationID":8}.
    if (request.body.isEmpty())
        return request.path;
    return request.path + QLatin1Char(' ') +
           QString::fromUtf8(QJsonDocument(request.json()).toJson(QJsonDocument::Compact));
}

// A notification band row in the shape /GetNotifications returns; only ID, title, site and message
// vary, and the message is what the hidden-message search row finds.
QJsonObject notification(int id, const QString& title, const QString& site,
                         const QString& message = QString())
{
    return QJsonObject{{"NotificationBandID", id},
                       {"Notification", title},
                       {"Message", message},
                       {"Organisation", site},
                       {"Hysteresis", 5},
                       {"Ignore", 1},
                       {"MaxNotifications", 3},
                       {"NotificationType", "Above"},
                       {"FirstNotificationTime", "2025-04-03 05:00:00"},
                       {"IsEnabled", true}};
}

} // namespace

class TestControlBandEditor : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and reset in cleanupTestCase, so the server outlives every
    // editor.
    std::unique_ptr<StandInFixture> standIn;
    // Replaced in init so that dialog counts start at zero for each test.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Declared last, so even without cleanup's reset it is destroyed before the dialogs and the
    // server it talks to.
    std::unique_ptr<AlterControlBandsWindow> editor;

    StandInServer& server() { return standIn->server(); }

    // Looks up a named child of the current editor through child<T>; callers use it only after
    // open().
    template <typename T> T* w(const char* name) const { return child<T>(editor.get(), name); }
    QComboBox* combo(const char* name) const { return w<QComboBox>(name); }
    QTreeWidget* tree() const { return w<QTreeWidget>("twControlScheduleLayout"); }

    // Replaces any earlier editor, which is destroyed when the new pointer is assigned. isEdit
    // with id names a stored band to fetch, isView opens it read-only, and type is the band's kind
    // number, 1 to 5 as in showBand_data. The fixed size keeps the layout the same for every test.
    void open(bool isEdit = false, bool isView = false, int id = 0, int type = 1)
    {
        editor = std::make_unique<AlterControlBandsWindow>(nullptr, UserEmail, isEdit, isView, id, type,
                                                           standIn->token());
        editor->resize(1251, 723);
        editor->show();
    }
    // Waits, up to QTRY's timeout, until requestsOut reports zero for the editor; tests call it
    // after any choice that sends a request and before checking what arrived.
    void settle() { QTRY_COMPARE(requestsOut(editor.get()), 0); }

    // A new band's editor with its four lookups in.
    void openNew()
    {
        // Eight is the seeded organisation count, so this proves the site lookup has filled the
        // combo.
        open();
        settle();
        QCOMPARE(combo("cbControlSite")->count(), 8);
    }

    // The user's choice of a row by its text, as the combo box reports it.
    void choose(const char* name, const QString& text)
    {
        // QComboBox emits activated only for user interaction, so the signal is raised by hand
        // after setCurrentIndex to run the editor's handlers as a real pick would. A failing
        // QVERIFY2 here returns from this helper only, and the calling test carries on with the
        // failure recorded.
        QComboBox* box = combo(name);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void click(const char* name) { QTest::mouseClick(button(editor.get(), name), Qt::LeftButton); }

    // Counts fetches of band details across all kinds.
    int detailRequests() const
    {
        int count = 0;
        for (const QString& path : DetailPaths)
            count += int(standIn->server().requestsTo(path).size());
        return count;
    }

    // Sorted so that requests sent together compare equal whatever order they left in; cascade
    // sorts its expected list the same way.
    QStringList requestTexts() const
    {
        QStringList texts;
        for (const RecordedRequest& request : standIn->server().requests())
            texts.append(requestText(request));
        texts.sort();
        return texts;
    }

    // Every item of the schedule tree in tree order: a type item as "[name]", an entry as its shown text,
    // value, day, enabled flag and item id.
    QStringList treeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            // Type items are recognised by the text "Type" in column 1, the value
            // GetScheduleType(SCHEDULE_ITEM_TYPE) returns. For entries, columns 0, 3, 4, 5 and 7
            // are joined, as in "Monday 07:15|07:15|2|1|": shown text, value, day number, enabled
            // flag, and an ID that is empty for entries added in the editor and filled for fetched
            // ones, such as 3101.
            if (item->text(1) == QLatin1String("Type"))
                texts.append(QLatin1Char('[') + item->text(0) + QLatin1Char(']'));
            else
                texts.append(
                    QStringList{item->text(0), item->text(3), item->text(4), item->text(5), item->text(7)}
                        .join(QLatin1Char('|')));
        }
        return texts;
    }

    // Returns the first item in tree order whose column 0 matches, which for a type item is its
    // name ("Daily") and for an entry its shown text; returns nullptr when none does.
    QTreeWidgetItem* treeItem(const QString& shown) const
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if ((*it)->text(0) == shown)
                return *it;
        }
        return nullptr;
    }

    // Emits itemClicked directly rather than clicking, so the chosen column reaches the handler
    // whether or not it is visible; itemClicksSetTheButtons relies on this for column 5.
    void clickItem(const QString& shown, int column = 0)
    {
        QTreeWidgetItem* item = treeItem(shown);
        QVERIFY2(item, qPrintable(shown));
        emit tree()->itemClicked(item, column);
    }

    // A new band's editor on the schedule page, the schedule types in.
    void openSchedules()
    {
        // The seed offers three schedule types, and later steps pick Once-Off, Daily and Weekly by
        // name.
        openNew();
        choose("cbControlTrigger", "Schedule");
        settle();
        QCOMPARE(combo("cbControlScheduleType")->count(), 3);
    }

    // Every day box is set, not only the listed ones, so days left checked by an earlier call are
    // cleared. Names must match the check box texts, for example "Monday".
    void weekly(const QTime& time, const QStringList& days)
    {
        choose("cbControlScheduleType", "Weekly");
        w<QTimeEdit>("teWeeklyScheduleTime")->setTime(time);
        for (QCheckBox* box : w<QGroupBox>("gbWeeklyScheduleDays")->findChildren<QCheckBox*>())
            box->setChecked(days.contains(box->text()));
        click("btnControlScheduleCreate");
    }

    void daily(const QTime& time)
    {
        choose("cbControlScheduleType", "Daily");
        w<QTimeEdit>("teDailyScheduleTime")->setTime(time);
        click("btnControlScheduleCreate");
    }

    // Empty when no dialog has been shown, so comparing against a message fails cleanly instead of
    // reading past the list.
    QString lastText() const { return dialogs->count() ? dialogs->last().text : QString(); }

    // Every band offered; linkedTable() holds those added to this control band.
    QTableView* allTable() const { return w<QTableView>("tbControlNotificationsTemplate"); }
    QTableView* linkedTable() const { return w<QTableView>("tbControlNotifications"); }

    QStringList column(QTableView* table, int column) const
    {
        QStringList texts;
        // Reads the model rather than the view, so hidden columns are read too.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts.append(table->model()->index(row, column).data().toString());
        return texts;
    }
    // Horizontal header texts of every column, hidden ones included.
    QStringList titles(QTableView* table) const
    {
        QStringList texts;
        for (int section = 0; section < table->model()->columnCount(); ++section)
            texts.append(table->model()->headerData(section, Qt::Horizontal).toString());
        return texts;
    }

    // Selects rows of a table in the order given.
    void selectRows(QTableView* table, const QList<int>& rows)
    {
        // Each index is added with Select | Rows, so the calls build up one multi-row selection in
        // the order given; removeSelectedRows passes rows out of order to show that the result
        // does not depend on it.
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Scripts the next /GetNotifications reply before the trigger is picked, because picking
    // Notification sends that request; the row count check proves the scripted list arrived.
    void openNotifications(const QJsonArray& list)
    {
        openNew();
        server().scriptNextReply("/GetNotifications", ScriptedReply{200, envelope(list)});
        choose("cbControlTrigger", "Notification");
        settle();
        QCOMPARE(allTable()->model()->rowCount(), list.size());
    }

private slots:
    void initTestCase()
    {
        // One fixture for the whole run; holdToasts is paired with releaseToasts in
        // cleanupTestCase and in each cleanup.
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Restores the seeded records, so bands created or edited by one test are gone in the
        // next.
        QVERIFY(server().loadSeed());
        server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // Waits for outstanding requests before the editor is destroyed; tests that never opened
        // one skip this.
        if (editor)
            settle();
        editor.reset();
        dialogs.reset();
        // Releasing and then holding again gives the next test a fresh toast state once the check
        // below has run.
        releaseToasts();
        holdToasts();
        QVERIFY(toastsDismissed());
        // Any operation that set a busy cursor must have restored it by the end of each test.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The lookup gate

    void gate_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("failStatus");
        QTest::addColumn<int>("details");
        QTest::addColumn<QString>("box");

        // Whichever lookup arrives last, an edit editor fetches the band's details exactly once,
        // and only after that last reply.
        for (const QString& last : GatePaths)
            QTest::addRow("edit, %s last", qPrintable(last))
                << true << last << QString() << 0 << 1 << QString();
        // A new band has nothing to fetch, even once all four lookups are in.
        QTest::newRow("create") << false << GatePaths.at(3) << QString() << 0 << 0 << QString();
        // A refused site list shows its message followed by CR LF in a critical box and stops the
        // details fetch; the trigger lookup is the one delayed.
        QTest::newRow("refused sites")
            << true << GatePaths.at(0) << GatePaths.at(1) << 200 << 0 << "Sites are resting.\r\n";
        // An HTTP 500 with no body shows the status text instead and also stops the details fetch.
        QTest::newRow("targets fail in transport")
            << true << GatePaths.at(1) << GatePaths.at(2) << 500 << 0 << "Status: Internal server error.";
    }
    void gate()
    {
        QFETCH(bool, isEdit);
        QFETCH(QString, last);
        QFETCH(QString, failing);
        QFETCH(int, failStatus);
        QFETCH(int, details);
        QFETCH(QString, box);

        const QList<QByteArray> answers{
            envelope(
                idNames("TriggerTypeID", "TriggerType", {{1, "None"}, {2, "Notification"}, {3, "Schedule"}})),
            envelope(QJsonArray{QJsonObject{{"OrganisationID", 4}, {"Name", "Ridgeview Reservoir"}}}),
            envelope(
                idNames("ControlTargetID", "ControlTarget", {{1, "Gateway"}, {2, "Gateway Peripheral"}})),
            envelope(idNames("ControlTypeID", "ControlType", {{1, "IO"}, {2, "Config"}})),
        };
        // failing replaces the success answer for its path. The path named by last gets 400 as the
        // third ScriptedReply value, so its answer comes after the other three.
        for (int i = 0; i < GatePaths.size(); ++i) {
            if (GatePaths.at(i) == failing)
                server().scriptNextReply(
                    failing, ScriptedReply{failStatus,
                                           failStatus == 200 ? refused("Sites are resting.") : QByteArray()});
            else
                server().scriptNextReply(
                    GatePaths.at(i), ScriptedReply{200, answers.at(i), GatePaths.at(i) == last ? 400 : 0});
        }
        open(isEdit, false, 81, 1);
        // The three early replies are in: nothing asked yet.
        QTRY_COMPARE(requestsOut(editor.get()), 1);
        QCOMPARE(detailRequests(), 0);
        settle();
        // The second settle and compare catch a later, duplicate details fetch that the QTRY alone
        // would miss.
        QTRY_COMPARE(detailRequests(), details);
        settle();
        QCOMPARE(detailRequests(), details);
        if (box.isEmpty()) {
            QCOMPARE(dialogs->count(Kind::Critical), 0);
        } else {
            QCOMPARE(dialogs->count(Kind::Critical), 1);
            QCOMPARE(dialogs->last().text, box);
        }
    }

    // The cascade

    void cascade_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("device");
        QTest::addColumn<bool>("command");
        QTest::addColumn<bool>("peripheral");
        QTest::addColumn<int>("page");

        const QString gateways = QStringLiteral("/GetControlGatewaysInOrganisation {\"OrganisationID\":%1}");
        const QString devices = QStringLiteral("/GetControlDevicesInOrganisation {\"OrganisationID\":%1}");
        const QString commands =
            QStringLiteral("/GetTemplateCommands {\"ControlTargetID\":%1,\"ControlTypeID\":%2}");
        // A site alone asks nothing, because the device list depends on the target too.
        QTest::newRow("site alone") << QStringList{"site=Harbour Cold Storage"} << QStringList{} << false
                                    << false << false << -1;
        // A target alone asks nothing without a site.
        QTest::newRow("target alone")
            << QStringList{"target=Gateway"} << QStringList{} << false << false << false << -1;
        // Gateway target with site 7: only the gateway list for that organisation is asked.
        QTest::newRow("site, then gateway") << QStringList{"site=Harbour Cold Storage", "target=Gateway"}
                                            << QStringList{gateways.arg(7)} << true << false << false << -1;
        // Order does not matter: once both are chosen, the gateway list and the peripheral list
        // are asked and the peripheral combo is enabled.
        QTest::newRow("peripheral target, then site")
            << QStringList{"target=Gateway Peripheral", "site=Ridgeview Reservoir"}
            << QStringList{gateways.arg(4), "/GetControlPeripherals"} << true << false << true << -1;
        // Target and type together ask the template commands for that pair, target 4 and type 2,
        // and open command page 2; with no site there is no device list.
        QTest::newRow("target, then type")
            << QStringList{"target=WSN Device", "type=Config"} << QStringList{commands.arg(4).arg(2)} << false
            << true << false << 2;
        // The reverse order asks the same way, here target 1 and type 3, opening page 1.
        QTest::newRow("type, then target")
            << QStringList{"type=Time", "target=Gateway"} << QStringList{commands.arg(1).arg(3)} << false
            << true << false << 1;
        // Changing from the peripheral target to WSN Device asks the device list and disables the
        // peripheral combo again.
        QTest::newRow("peripheral, then WSN device")
            << QStringList{"site=Ridgeview Reservoir", "target=Gateway Peripheral", "target=WSN Device"}
            << QStringList{gateways.arg(4), "/GetControlPeripherals", devices.arg(4)} << true << false
            << false << -1;
        // Three choices produce both the device list for site 8 and the commands for target 4 and
        // type 5.
        QTest::newRow("site, WSN device, SunSynk/Deye")
            << QStringList{"site=Meridian Towers", "target=WSN Device", "type=SunSynk/Deye"}
            << QStringList{devices.arg(8), commands.arg(4).arg(5)} << true << true << false << 4;
    }
    void cascade()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, requests);
        QFETCH(bool, device);
        QFETCH(bool, command);
        QFETCH(bool, peripheral);
        QFETCH(int, page);

        openNew();
        server().clearRequests();
        for (const QString& choice : choices) {
            const QStringList parts = choice.split(QLatin1Char('='));
            // "target" becomes cbControlTarget by upper-casing its first letter.
            const QByteArray name = QByteArray("cbControl") + parts.at(0).left(1).toUpper().toLatin1() +
                                    parts.at(0).mid(1).toLatin1();
            choose(name.constData(), parts.at(1));
            settle();
        }
        requests.sort();
        QCOMPARE(requestTexts(), requests);
        QCOMPARE(combo("cbControlDevice")->isEnabled(), device);
        QCOMPARE(combo("cbControlCommand")->isEnabled(), command);
        QCOMPARE(combo("cbControlPeripheral")->isEnabled(), peripheral);
        auto* pages = w<QStackedWidget>("swCommandInfo");
        // A disabled stack counts as -1, so rows can state that no command page is open.
        QCOMPARE(pages->isEnabled() ? pages->currentIndex() : -1, page);
        // Lists arrive without a choice.
        for (const char* name : {"cbControlDevice", "cbControlCommand", "cbControlPeripheral"}) {
            QCOMPARE(combo(name)->currentIndex(), -1);
            QCOMPARE(combo(name)->currentText(), QString());
        }
        QCOMPARE(dialogs->count(), 0);
    }

    // Each higher choice at once clears the lower ones that depend on it, and Submit then names
    // the first cleared field.
    void choicesClearWhatDependsOnThem()
    {
        openNew();
        choose("cbControlSite", "Harbour Cold Storage");
        choose("cbControlTarget", "WSN Device");
        choose("cbControlType", "Config");
        settle();
        choose("cbControlDevice", "Harbour Temp 1");
        choose("cbControlCommand", "Set Posting Interval");
        w<QLineEdit>("edtControlTitle")->setText("Fast posting");
        choose("cbControlTrigger", "None");
        w<QLineEdit>("edtConfigCommandData")->setText("PI=5");

        // A new site clears the device at once, before its list arrives.
        choose("cbControlSite", "Meridian Towers");
        QCOMPARE(combo("cbControlDevice")->currentText(), QString());
        // The command depends on target and type, not on the site, so it survives the site change.
        QCOMPARE(combo("cbControlCommand")->currentText(), QString("Set Posting Interval"));
        settle();
        // Submit is called directly; it reports the device because the site change emptied it.
        editor->SubmitControlBand();
        QCOMPARE(lastText(), QString("Please select a control device."));

        // A new type clears the command; a new target clears both.
        choose("cbControlDevice", "Meridian Inverter 1");
        choose("cbControlType", "SunSynk/Deye");
        QCOMPARE(combo("cbControlCommand")->currentText(), QString());
        QCOMPARE(combo("cbControlDevice")->currentText(), QString("Meridian Inverter 1"));
        settle();
        choose("cbControlCommand", "Set Work Mode");
        choose("cbControlTarget", "Gateway");
        QCOMPARE(combo("cbControlCommand")->currentText(), QString());
        QCOMPARE(combo("cbControlDevice")->currentText(), QString());
        settle();
        editor->SubmitControlBand();
        QCOMPARE(lastText(), QString("Please select a control command."));
        // Both refusals happen before any save request is sent.
        QVERIFY(server().requestsTo("/CreateSunSynkControlBandDetails").isEmpty());
    }

    // The first site's device reply is delayed by 300 and the site changes while it is on its way;
    // the editor must fill the combo from the second site's list only.
    void anEarlierSitesListFillsNothing()
    {
        openNew();
        choose("cbControlTarget", "WSN Device");
        server().scriptNextReply(
            "/GetControlDevicesInOrganisation",
            ScriptedReply{200,
                          envelope(QJsonArray{QJsonObject{
                              {"DeviceID", "OLD"}, {"Name", "Old site device"}, {"GatewayID", "OLDGW"}}}),
                          300});
        choose("cbControlSite", "Harbour Cold Storage");
        // The first request must have left before the site changes, or the editor could skip it
        // and the test would prove nothing.
        QTRY_COMPARE(server().requestsTo("/GetControlDevicesInOrganisation").size(), 1);
        choose("cbControlSite", "Meridian Towers");
        // A later answer than the old list's tells that the old list has come and gone.
        server().scriptNextReply("/GetNotifications",
                                 ScriptedReply{200, envelope({notification(1, "Late", "North")}), 700});
        choose("cbControlTrigger", "Notification");
        QTRY_COMPARE(allTable()->model()->rowCount(), 1);
        settle();
        // One device request per site choice.
        QCOMPARE(server().requestsTo("/GetControlDevicesInOrganisation").size(), 2);
        QVERIFY(combo("cbControlDevice")->count() > 1);
        // The late reply from the first site added nothing.
        QCOMPARE(combo("cbControlDevice")->findText("Old site device"), -1);
        QVERIFY(combo("cbControlDevice")->findText("Meridian Inverter 1") >= 0);
    }

    // Unknown IDs in the target and type lookups: target 3 raises a toast and type 9 a critical
    // box. The site is chosen first and the recorded requests cleared, so any device or gateway
    // request sent for the unknown target would show in the loop at the end.
    void invalidTargetAndType()
    {
        server().scriptNextReply("/GetControlTargets",
                                 ScriptedReply{200, envelope(idNames("ControlTargetID", "ControlTarget",
                                                                     {{1, "Gateway"}, {3, "Mystery"}}))});
        server().scriptNextReply("/GetControlTypes",
                                 ScriptedReply{200, envelope(idNames("ControlTypeID", "ControlType",
                                                                     {{1, "IO"}, {9, "Future"}}))});
        openNew();
        choose("cbControlSite", "Harbour Cold Storage");
        server().clearRequests();
        choose("cbControlTarget", "Mystery");
        QCOMPARE(toastTexts(), QStringList{"An invalid target was received."});
        // The device combo stays enabled after the toast.
        QVERIFY(combo("cbControlDevice")->isEnabled());

        choose("cbControlType", "IO");
        QVERIFY(w<QStackedWidget>("swCommandInfo")->isEnabled());
        choose("cbControlType", "Future");
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QString("An invalid type was received."));
        // The unknown type disables the command pages again after IO had enabled them.
        QVERIFY(!w<QStackedWidget>("swCommandInfo")->isEnabled());
        settle();
        // No device or gateway list is asked for the unknown target.
        for (const RecordedRequest& request : server().requests())
            QVERIFY2(!request.path.contains("Devices") && !request.path.contains("Gateways"),
                     qPrintable(request.path));
    }

    // A trigger or schedule type the program does not know is no choice: it opens no page and asks nothing.
    void unknownTriggerAndScheduleType()
    {
        server().scriptNextReply("/GetControlTriggers",
                                 ScriptedReply{200, envelope(idNames("TriggerTypeID", "TriggerType",
                                                                     {{3, "Schedule"}, {9, "Future"}}))});
        openNew();
        server().clearRequests();
        choose("cbControlTrigger", "Future");
        // Picking the unknown trigger disables the trigger pages.
        QVERIFY(!w<QStackedWidget>("swTriggerInfo")->isEnabled());
        settle();
        QCOMPARE(server().requests().size(), 0);
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(toastTexts(), QStringList{});

        // Schedule types with an unknown ID 9 beside Daily.
        server().scriptNextReply("/GetControlScheduleTypes",
                                 ScriptedReply{200, envelope(idNames("ScheduleTypeID", "ScheduleType",
                                                                     {{2, "Daily"}, {9, "Future"}}))});
        choose("cbControlTrigger", "Schedule");
        settle();
        QCOMPARE(w<QStackedWidget>("swTriggerInfo")->currentIndex(), 1);
        // An unknown schedule type raises a toast rather than a box and disables the schedule
        // page; Add then refuses with a box and adds nothing.
        choose("cbControlScheduleType", "Future");
        QCOMPARE(toastTexts(), QStringList{"An invalid type was received."});
        QVERIFY(!w<QStackedWidget>("swScheduleInfo")->isEnabled());
        click("btnControlScheduleCreate");
        QCOMPARE(lastText(), QString("Choose a valid schedule type."));
        QCOMPARE(tree()->topLevelItemCount(), 0);
    }

    void commandsWithoutRowsLeaveTheComboDisabled()
    {
        openNew();
        choose("cbControlTarget", "WSN Device");
        // The seed has no RF commands for the WSN Device target, so the command list comes back
        // empty and the combo is left disabled.
        choose("cbControlType", "RF");
        settle();
        QCOMPARE(combo("cbControlCommand")->count(), 0);
        QVERIFY(!combo("cbControlCommand")->isEnabled());
    }

    void triggerChosenTwiceAsksTwice()
    {
        openNew();
        server().clearRequests();
        // Each pick asks its list again, even when the same trigger was chosen before; the final
        // None asks nothing.
        for (const char* trigger : {"Notification", "Schedule", "Notification", "Schedule", "None"}) {
            choose("cbControlTrigger", trigger);
            settle();
        }
        QCOMPARE(server().requestsTo("/GetNotifications").size(), 2);
        QCOMPARE(server().requestsTo("/GetControlScheduleTypes").size(), 2);
        // None disables the trigger pages without moving them off the schedule page shown last.
        QVERIFY(!w<QStackedWidget>("swTriggerInfo")->isEnabled());
        QCOMPARE(w<QStackedWidget>("swTriggerInfo")->currentIndex(), 1);
    }

    // The schedule editor

    void weeklyDaysInBoxOrder_data()
    {
        // days are the boxes to check, and expected is treeTexts() after one Add at 07:15:42.
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("expected");
        // Entries follow the check box order, Monday first and Sunday last, not the order given
        // and not the day numbers: Sunday is day 1 yet is listed after Monday (2). The seconds are
        // dropped from the shown time.
        QTest::newRow("friday and monday")
            << QStringList{"Friday", "Monday"}
            << QStringList{"[Weekly]", "Monday 07:15|07:15|2|1|", "Friday 07:15|07:15|6|1|"};
        QTest::newRow("sunday and monday")
            << QStringList{"Sunday", "Monday"}
            << QStringList{"[Weekly]", "Monday 07:15|07:15|2|1|", "Sunday 07:15|07:15|1|1|"};
    }
    void weeklyDaysInBoxOrder()
    {
        QFETCH(QStringList, days);
        QFETCH(QStringList, expected);
        openSchedules();
        weekly(QTime(7, 15, 42), days);
        QCOMPARE(treeTexts(), expected);
        // The type item's column 2 holds 3 for Weekly, and the item is expanded after an Add.
        QCOMPARE(tree()->topLevelItem(0)->text(2), QString("3"));
        QVERIFY(tree()->topLevelItem(0)->isExpanded());
    }

    void scheduleRefusals()
    {
        // Duplicates are judged to the minute, so 06:00:30 repeats 06:00 and is refused.
        openSchedules();
        daily(QTime(6, 0));
        daily(QTime(6, 0, 30));
        QCOMPARE(lastText(), QString("The timestamp is allready assigned to the Daily schedule."));
        // A weekly Add with no day checked is refused.
        weekly(QTime(6, 0), {});
        QCOMPARE(lastText(), QString("Choose a day for the schedule."));
        // Tuesday 06:00 is added here, to be hit by the three-day Add below.
        weekly(QTime(6, 0), {"Tuesday"});

        // Once-off entries within one minute are one entry.
        choose("cbControlScheduleType", "Once-Off");
        auto* moment = w<QDateTimeEdit>("deOnceOffScheduleTimestamp");
        moment->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 30, 5)));
        click("btnControlScheduleCreate");
        moment->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 30, 50)));
        click("btnControlScheduleCreate");
        QCOMPARE(lastText(), QString("The timestamp is allready assigned to the Once-Off schedule."));

        // A weekly Add stops at the first day already there.
        weekly(QTime(6, 0), {"Monday", "Tuesday", "Wednesday"});
        // Monday is added first in box order, Tuesday then hits the existing entry, and Wednesday
        // is never reached. The tree shows new entries appended after existing ones, so Monday
        // sits below Tuesday.
        QCOMPARE(lastText(), QString("The timestamp is allready assigned to the Weekly schedule."));
        QCOMPARE(treeTexts(), (QStringList{"[Daily]", "06:00|06:00||1|", "[Weekly]",
                                           "Tuesday 06:00|06:00|3|1|", "Monday 06:00|06:00|2|1|",
                                           "[Once-Off]", "Monday Mar 2 2026 08:30|2026-03-02 08:30||1|"}));

        // Cancel leaves no schedule type to add.
        clickItem("Daily");
        click("btnControlScheduleCancel");
        // Cancel leaves the type combo at -1.
        QCOMPARE(combo("cbControlScheduleType")->currentIndex(), -1);
        // Cleared so that the check below reads the dialog raised by this click.
        dialogs->clear();
        click("btnControlScheduleCreate");
        QCOMPARE(dialogs->last().kind, Kind::Critical);
        QCOMPARE(lastText(), QString("Choose a valid schedule type."));
    }

    // Edit loads one entry into the weekly page and turns Add into Update until the update is done
    // or another item is clicked.
    void editAndUpdate()
    {
        openSchedules();
        weekly(QTime(7, 0), {"Monday", "Friday"});
        clickItem("Monday 07:00");
        QVERIFY(button(editor.get(), "btnControlScheduleEdit")->isEnabled());
        click("btnControlScheduleEdit");
        QCOMPARE(button(editor.get(), "btnControlScheduleCreate")->text(), QString("Update"));
        QVERIFY(!combo("cbControlScheduleType")->isEnabled());
        QCOMPARE(combo("cbControlScheduleType")->currentText(), QString("Weekly"));
        // Only the edited entry's day is checked and Friday is not, though both were added
        // together.
        QVERIFY(w<QCheckBox>("chbWeeklyMonday")->isChecked());
        QVERIFY(!w<QCheckBox>("chbWeeklyFriday")->isChecked());

        // An unchanged Update is a duplicate of the entry itself; update mode stays.
        click("btnControlScheduleCreate");
        QCOMPARE(lastText(), QString("The timestamp is allready assigned to the Weekly schedule."));
        QCOMPARE(button(editor.get(), "btnControlScheduleCreate")->text(), QString("Update"));

        // With two days checked the update is refused, because an edit changes one entry only.
        w<QCheckBox>("chbWeeklyTuesday")->setChecked(true);
        click("btnControlScheduleCreate");
        QCOMPARE(lastText(), QString("Only choose one day for the schedule when editing."));
        w<QCheckBox>("chbWeeklyMonday")->setChecked(false);
        w<QTimeEdit>("teWeeklyScheduleTime")->setTime(QTime(9, 45));
        // Tuesday 09:45 takes Monday's place in the list rather than being appended, and the
        // button returns to Add.
        click("btnControlScheduleCreate");
        QCOMPARE(button(editor.get(), "btnControlScheduleCreate")->text(), QString("Add"));
        QCOMPARE(treeTexts(),
                 (QStringList{"[Weekly]", "Tuesday 09:45|09:45|3|1|", "Friday 07:00|07:00|6|1|"}));

        // A click on another item while updating leaves update mode: Add then adds, nothing is overwritten.
        clickItem("Tuesday 09:45");
        click("btnControlScheduleEdit");
        // Clicking the type item ends update mode; the time 09:45 stays in the editor, so the Add
        // below creates Saturday 09:45.
        clickItem("Weekly");
        QCOMPARE(button(editor.get(), "btnControlScheduleCreate")->text(), QString("Add"));
        QVERIFY(combo("cbControlScheduleType")->isEnabled());
        w<QCheckBox>("chbWeeklySaturday")->setChecked(true);
        w<QCheckBox>("chbWeeklyTuesday")->setChecked(false);
        click("btnControlScheduleCreate");
        QCOMPARE(treeTexts(), (QStringList{"[Weekly]", "Tuesday 09:45|09:45|3|1|", "Friday 07:00|07:00|6|1|",
                                           "Saturday 09:45|09:45|7|1|"}));
    }

    void itemClicksSetTheButtons_data()
    {
        // item is the shown text to click, column the column passed with the click, and states the
        // expected enabled flags of Edit, Delete, Cancel and Enable/Disable.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<bool>>("states"); // Edit, Delete, Cancel, Enable/Disable
        QTest::newRow("entry") << "08:00" << 0 << QList<bool>{true, true, true, true};
        // A type item can be deleted or cancelled but not edited or toggled.
        QTest::newRow("type item") << "Daily" << 0 << QList<bool>{false, true, true, false};
        // A click in column 5 of an entry enables none of the buttons.
        QTest::newRow("other column") << "08:00" << 5 << QList<bool>{false, false, false, false};
    }
    void itemClicksSetTheButtons()
    {
        QFETCH(QString, item);
        QFETCH(int, column);
        QFETCH(QList<bool>, states);
        openSchedules();
        daily(QTime(8, 0));
        clickItem(item, column);
        const QList<bool> shown{button(editor.get(), "btnControlScheduleEdit")->isEnabled(),
                                button(editor.get(), "btnControlScheduleDelete")->isEnabled(),
                                button(editor.get(), "btnControlScheduleCancel")->isEnabled(),
                                button(editor.get(), "btnControlScheduleEnableDisable")->isEnabled()};
        QCOMPARE(shown, states);
    }

    void deleteAndEnableDisable()
    {
        openSchedules();
        daily(QTime(8, 0));
        weekly(QTime(8, 0), {"Monday", "Sunday"});
        // Two clicks of Enable/Disable turn column 5 from 1 to 0 and back.
        clickItem("08:00");
        click("btnControlScheduleEnableDisable");
        QCOMPARE(treeItem("08:00")->text(5), QString("0"));
        clickItem("08:00");
        click("btnControlScheduleEnableDisable");
        QCOMPARE(treeItem("08:00")->text(5), QString("1"));

        // Delete of a type item takes its entries; the once-off page comes back whatever the combo shows.
        clickItem("Weekly");
        click("btnControlScheduleDelete");
        QCOMPARE(treeTexts(), (QStringList{"[Daily]", "08:00|08:00||1|"}));
        QCOMPARE(w<QStackedWidget>("swScheduleInfo")->currentIndex(), 0);
        QCOMPARE(combo("cbControlScheduleType")->currentText(), QString("Weekly"));
        // Nothing is selected any more: Edit and Delete do nothing.
        editor->btnControlScheduleDeleteClicked();
        editor->btnControlScheduleEditClicked();
        QCOMPARE(treeTexts(), (QStringList{"[Daily]", "08:00|08:00||1|"}));

        // After Cancel there is no schedule type: Enable/Disable still flips, then says so.
        clickItem("08:00");
        click("btnControlScheduleCancel");
        clickItem("08:00");
        click("btnControlScheduleEnableDisable");
        QCOMPARE(treeItem("08:00")->text(5), QString("0"));
        // The flip happens first, then the missing schedule type raises a toast and disables the
        // schedule page.
        QCOMPARE(toastTexts(), QStringList{"An invalid type was received."});
        QVERIFY(!w<QStackedWidget>("swScheduleInfo")->isEnabled());
    }

    void weekdayConversions_data()
    {
        // day is passed to GetWeekdayName, name is the text expected back, and that text fed to
        // GetWeekdayNumber must give back.
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("back");
        // Days run from 1 for Sunday to 7 for Saturday; 0 and 8 are out of range and give "Error",
        // and "Error" maps back to 0.
        QTest::newRow("0") << 0 << "Error" << 0;
        QTest::newRow("1") << 1 << "Sunday" << 1;
        QTest::newRow("2") << 2 << "Monday" << 2;
        QTest::newRow("7") << 7 << "Saturday" << 7;
        QTest::newRow("8") << 8 << "Error" << 0;
    }
    void weekdayConversions()
    {
        QFETCH(int, day);
        QFETCH(QString, name);
        QFETCH(int, back);
        AlterControlBandsWindow* page = nullptr;
        open();
        page = editor.get();
        QCOMPARE(page->GetWeekdayName(day), name);
        QCOMPARE(page->GetWeekdayNumber(name), back);
        // Name lookup is case-sensitive: "monday" matches nothing and gives 0.
        QCOMPARE(page->GetWeekdayNumber("monday"), 0);
        QCOMPARE(page->GetScheduleType(SCHEDULE_ITEM_TYPE), QString("Type"));
        QCOMPARE(page->GetScheduleType(SCHEDULE_ITEM_TIME), QString("Time"));
        // An item value outside the enum gives an empty string, and an unmatched name such as
        // "time" falls back to SCHEDULE_ITEM_TYPE.
        QCOMPARE(page->GetScheduleType(enSCHEDULE_ITEM(7)), QString());
        QCOMPARE(page->GetScheduleItem("Time"), SCHEDULE_ITEM_TIME);
        QCOMPARE(page->GetScheduleItem("time"), SCHEDULE_ITEM_TYPE);
    }

    // Notification triggers

    void addStopsAtABandAlreadyLinked()
    {
        // Three bands: 1 and 2 at North, 3 at South.
        openNotifications({notification(1, "Level low", "North"), notification(2, "Level high", "North"),
                           notification(3, "Pump off", "South")});
        // The full table hides columns 0, 2, 6 and 8.
        QVERIFY(allTable()->isColumnHidden(0) && allTable()->isColumnHidden(2) &&
                allTable()->isColumnHidden(6) && allTable()->isColumnHidden(8));
        selectRows(allTable(), {1});
        click("btnControlNotifAdd");
        // Rows added from the full table bring these seven titles, with the ID column hidden.
        QCOMPARE(titles(linkedTable()),
                 (QStringList{"NotificationBandID", "Notification", "Site", "Hysteresis", "Ignore",
                              "NotificationType", "IsEnabled"}));
        QVERIFY(linkedTable()->isColumnHidden(0));
        // A successful Add clears the full table's selection.
        QVERIFY(!allTable()->selectionModel()->hasSelection());

        selectRows(allTable(), {0, 1, 2});
        click("btnControlNotifAdd");
        // Rows are added in selection order: Level low goes in, Level high is already linked and
        // stops the Add with a box, and Pump off is never added. The selection is kept after the
        // refusal.
        QCOMPARE(lastText(), QString("The Level high notification is allready added."));
        QCOMPARE(column(linkedTable(), 1), (QStringList{"Level high", "Level low"}));
        QCOMPARE(allTable()->selectionModel()->selectedRows().size(), 3);
        QCOMPARE(column(linkedTable(), 6), (QStringList{"True", "True"}));
    }

    // Adds all seven bands, then removes two selected in reverse order.
    void removeSelectedRows()
    {
        QJsonArray list;
        for (int id = 1; id <= 7; ++id)
            list.append(notification(id, QStringLiteral("Band %1").arg(id), "North"));
        openNotifications(list);
        selectRows(allTable(), {0, 1, 2, 3, 4, 5, 6});
        click("btnControlNotifAdd");
        selectRows(linkedTable(), {5, 2});
        click("btnControlNotifRemove");
        // Rows 5 and 2, IDs 6 and 3, are removed whatever order they were selected in, and the
        // rest keep their order.
        QCOMPARE(column(linkedTable(), 0), (QStringList{"1", "2", "4", "5", "7"}));
        QVERIFY(!linkedTable()->selectionModel()->hasSelection());
        // With nothing selected, Remove changes nothing.
        click("btnControlNotifRemove");
        QCOMPARE(linkedTable()->model()->rowCount(), 5);
    }

    void searchAndSiteFilter_data()
    {
        // site is a filter combo entry to activate, search a text entered with Return, and shown
        // the IDs left in the full table.
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        // The site filter matches within the site text: North keeps both North and North West.
        QTest::newRow("site within the text") << "North" << QString() << QStringList{"1", "2"};
        // Site names are matched literally, so + and ( match themselves and Plant AB is left out.
        QTest::newRow("site with + and (") << "Plant (A+B)" << QString() << QStringList{"3"};
        // The search is a regular expression applied to hidden columns too: ^4$ finds ID 4 only.
        QTest::newRow("search in a hidden id") << QString() << "^4$" << QStringList{"4"};
        // The hidden message column is searched without regard to case: overflow finds Tank
        // overflow.
        QTest::newRow("search in a hidden message") << QString() << "overflow" << QStringList{"2"};
        // pl.nt after the North filter gives both Plant rows, so the search runs over the whole
        // list rather than within North's rows.
        QTest::newRow("search after site") << "North"
                                           << "pl.nt" << QStringList{"3", "4"};
    }
    void searchAndSiteFilter()
    {
        QFETCH(QString, site);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        // Three sites, one with regular-expression characters in its name.
        server().scriptNextReply(
            "/GetOrganisations",
            ScriptedReply{200,
                          envelope(QJsonArray{QJsonObject{{"OrganisationID", 1}, {"Name", "North"}},
                                              QJsonObject{{"OrganisationID", 2}, {"Name", "Plant (A+B)"}},
                                              QJsonObject{{"OrganisationID", 3}, {"Name", "Plant A"}}})});
        open();
        settle();
        server().scriptNextReply(
            "/GetNotifications",
            ScriptedReply{200, envelope({notification(1, "Level", "North"),
                                         notification(2, "High", "North West", "Tank overflow"),
                                         notification(3, "Pump", "Plant (A+B)"),
                                         notification(4, "Valve", "Plant AB")})});
        choose("cbControlTrigger", "Notification");
        settle();
        if (!site.isEmpty()) {
            QComboBox* filter = combo("cbControlNotifOrganisationFilter");
            const int index = filter->findText(site);
            QVERIFY(index >= 0);
            filter->setCurrentIndex(index);
            // The filter reacts to textActivated, raised by hand after the index change.
            emit filter->textActivated(site);
        }
        if (!search.isEmpty()) {
            w<QLineEdit>("edtControlNotifSearch")->setText(search);
            QTest::keyClick(w<QLineEdit>("edtControlNotifSearch"), Qt::Key_Return);
        }
        QCOMPARE(column(allTable(), 0), shown);
        // The clear button drops both filter and search: all four rows return and the search text
        // is emptied.
        QTest::mouseClick(w<QToolButton>("btnControlNotifSearchClear"), Qt::LeftButton);
        QCOMPARE(allTable()->model()->rowCount(), 4);
        QCOMPARE(w<QLineEdit>("edtControlNotifSearch")->text(), QString());
    }

    void linkedTitlesAfterRemovingFetchedRows()
    {
        // Band 84 is fetched with two linked notifications.
        open(true, false, 84, 2);
        settle();
        QTRY_COMPARE(linkedTable()->model()->rowCount(), 2);
        settle();
        // Linked rows from the details reply carry the titles Title and Organisation, where rows
        // added from the full table carry Notification and Site.
        QCOMPARE(titles(linkedTable()),
                 (QStringList{"NotificationBandID", "Title", "Organisation", "Hysteresis", "Ignore",
                              "NotificationType", "IsEnabled"}));
        QVERIFY(linkedTable()->isColumnHidden(0));
        selectRows(linkedTable(), {0, 1});
        // Once every fetched row is removed and one is added from the full table, the titles are
        // those of added rows.
        click("btnControlNotifRemove");
        // Band 101 is found by its ID in column 0 because its row position is not fixed.
        const int row = column(allTable(), 0).indexOf("101");
        selectRows(allTable(), {row});
        click("btnControlNotifAdd");
        QCOMPARE(titles(linkedTable()),
                 (QStringList{"NotificationBandID", "Notification", "Site", "Hysteresis", "Ignore",
                              "NotificationType", "IsEnabled"}));
        QCOMPARE(column(linkedTable(), 1), QStringList{"Reservoir level low"});
    }

    // Showing a band

    void showBand_data()
    {
        // Six seeded bands covering all five kinds, both trigger lists, no trigger, and each
        // target. An empty peripheral text means the band has none, and its combo must then be
        // disabled.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("combos"); // trigger, site, target, type, command, device, peripheral
        QTest::addColumn<int>("commandPage");
        QTest::addColumn<int>("triggerPage"); // -1: disabled
        QTest::addColumn<QStringList>("triggers");

        QTest::newRow("IO, notifications, peripheral")
            << 81 << 1 << QStringList{"Notification", "Ridgeview Reservoir", "Gateway Peripheral", "IO",
                                      "Set Relay",    "Ridgeview Gateway",   "Relay Output 1"}
            << 0 << 0 << QStringList{"Reservoir level low"};
        QTest::newRow("Config, notifications, WSN device")
            << 84 << 2 << QStringList{"Notification",
                                      "Harbour Cold Storage",
                                      "WSN Device",
                                      "Config",
                                      "Set Posting Interval",
                                      "Harbour Temp 1",
                                      ""}
            << 2 << 0 << QStringList{"Freezer temperature high", "Chiller temperature high"};
        // Fetched entries carry their stored ID in the last field, here 3101, where entries added
        // in the editor leave it empty.
        QTest::newRow("Time, daily schedule, gateway")
            << 83 << 3 << QStringList{"Schedule", "Eastgate Substation", "Gateway", "Time",
                                      "Set Time", "Eastgate Gateway",    ""}
            << 1 << 1 << QStringList{"[Daily]", "02:00|02:00||1|3101"};
        QTest::newRow("RF, daily schedule, peripheral")
            << 86 << 4 << QStringList{"Schedule",  "Parkside Mall",    "Gateway Peripheral", "RF",
                                      "RF Switch", "Parkside Gateway", "RF Switch 1"}
            << 3 << 1 << QStringList{"[Daily]", "23:30|23:30||1|3301"};
        // Weekly entries are listed Monday to Friday with IDs 3202 to 3206.
        QTest::newRow("SunSynk/Deye, weekly schedule, WSN device")
            << 85 << 5 << QStringList{"Schedule",
                                      "Meridian Towers",
                                      "WSN Device",
                                      "SunSynk/Deye",
                                      "Grid Charge Enable",
                                      "Meridian Inverter 1",
                                      ""}
            << 4 << 1
            << QStringList{"[Weekly]",
                           "Monday 22:00|22:00|2|1|3202",
                           "Tuesday 22:00|22:00|3|1|3203",
                           "Wednesday 22:00|22:00|4|1|3204",
                           "Thursday 22:00|22:00|5|1|3205",
                           "Friday 22:00|22:00|6|1|3206"};
        // A once-off entry shows the weekday and date, Saturday Jul 5 2025 09:00, and keeps its
        // value in the stored format.
        QTest::newRow("IO, once-off schedule, gateway")
            << 87 << 1 << QStringList{"Schedule",     "Sandton Office Park", "Gateway", "IO",
                                      "Pulse Output", "Sandton Gateway",     ""}
            << 0 << 1 << QStringList{"[Once-Off]", "Saturday Jul 5 2025 09:00|2025-07-05 09:00||1|3401"};
        // With trigger None the trigger pages are disabled, so triggerPage is -1 and no entries
        // are expected.
        QTest::newRow("Config, no trigger") << 88 << 2 << QStringList{"None",    "Stellenbosch Winery Estate",
                                                                      "Gateway", "Config",
                                                                      "Set APN", "Winery Gateway",
                                                                      ""}
                                            << 2 << -1 << QStringList{};
    }
    void showBand()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(QStringList, combos);
        QFETCH(int, commandPage);
        QFETCH(int, triggerPage);
        QFETCH(QStringList, triggers);

        open(true, false, id, type);
        // Exactly one details request goes out; the wait on the device text then lets the later
        // lists arrive before the combos are read.
        QTRY_COMPARE(detailRequests(), 1);
        settle();
        QTRY_COMPARE(combo("cbControlDevice")->currentText(), combos.at(5));
        settle();
        const char* names[] = {"cbControlTrigger", "cbControlSite",   "cbControlTarget",    "cbControlType",
                               "cbControlCommand", "cbControlDevice", "cbControlPeripheral"};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(combo(names[i])->currentText(), combos.at(i));
        // Trigger, target, type and command are locked on a shown band, while site and device stay
        // open to change.
        for (const char* locked :
             {"cbControlTrigger", "cbControlTarget", "cbControlType", "cbControlCommand"})
            QVERIFY2(!combo(locked)->isEnabled(), locked);
        QVERIFY(combo("cbControlSite")->isEnabled());
        QVERIFY(combo("cbControlDevice")->isEnabled());
        QCOMPARE(combo("cbControlPeripheral")->isEnabled(), !combos.at(6).isEmpty());
        QCOMPARE(w<QStackedWidget>("swCommandInfo")->currentIndex(), commandPage);
        auto* triggerPages = w<QStackedWidget>("swTriggerInfo");
        QCOMPARE(triggerPages->isEnabled() ? triggerPages->currentIndex() : -1, triggerPage);
        if (triggerPage == 0)
            QCOMPARE(column(linkedTable(), 1), triggers);
        else
            QCOMPARE(treeTexts(), triggers);
        // Showing a band uses the command from its details and asks for no template commands.
        QVERIFY(server().requestsTo("/GetTemplateCommands").isEmpty());
        QCOMPARE(dialogs->count(), 0);
    }

    void showIOAndTimeFields()
    {
        open(true, false, 81, 1);
        QTRY_COMPARE(combo("cbControlCommand")->currentText(), QString("Set Relay"));
        // Band 81's mask 1 and its On action fill the IO page.
        QCOMPARE(w<QSpinBox>("sbIOCommandMask")->value(), 1);
        QVERIFY(w<QRadioButton>("rbIOCommandOn")->isChecked());
        settle();
        // Settled before the editor is destroyed, so the next editor starts with no replies
        // outstanding.
        editor.reset();

        // View mode, isView true, for band 83.
        open(true, true, 83, 3);
        QTRY_COMPARE(combo("cbControlCommand")->currentText(), QString("Set Time"));
        QCOMPARE(w<QTimeEdit>("teTimeControlTime")->time(), QTime(2, 0));
        QVERIFY(w<QRadioButton>("rbTimeCommandOff")->isChecked());
        // View: the groups stay disabled.
        for (const char* group :
             {"gbControlBandsControlInfo", "gbControlCommandInfo", "gbWeeklyScheduleDays", "groupBox"})
            QVERIFY2(!w<QGroupBox>(group)->isEnabled(), group);
    }

    void deviceMissingFromItsList()
    {
        // The device list for band 84's site lacks its device and holds only Harbour Temp 2.
        server().scriptNextReply(
            "/GetControlDevicesInOrganisation",
            ScriptedReply{200, envelope(QJsonArray{QJsonObject{{"DeviceID", "00A4C13871EE"},
                                                               {"Name", "Harbour Temp 2"},
                                                               {"GatewayID", "00A4C13871C8"}}})});
        open(true, false, 84, 2);
        QTRY_COMPARE(combo("cbControlDevice")->count(), 1);
        settle();
        // The combo has no current row but still shows the band's device name.
        QCOMPARE(combo("cbControlDevice")->currentIndex(), -1);
        QCOMPARE(combo("cbControlDevice")->currentText(), QString("Harbour Temp 1"));

        // An empty answer to the reason dialog is sent as "No reason provided".
        dialogs->answer(QString());
        editor->SubmitControlBand();
        QTRY_COMPARE(server().requestsTo("/EditConfigControlBand").size(), 1);
        const QJsonObject sent = server()
                                     .requestsTo("/EditConfigControlBand")
                                     .first()
                                     .json()
                                     .value("ConfigControlObject")
                                     .toObject();
        // The save keeps the band's own DeviceID, though it is not in the list, and sends the
        // GatewayID checked next.
        QCOMPARE(sent.value("WSNHeader").toObject().value("DeviceID").toString(), QString("00A4C13871DB"));
        QCOMPARE(sent.value("GatewayID").toString(), QString("00A4C13871C8"));
        QCOMPARE(server().requestsTo("/EditConfigControlBand").first().json().value("Reason").toString(),
                 QString("No reason provided"));
    }

    // The peripheral list lacks band 81's peripheral 11.
    void peripheralMissingFromItsList()
    {
        server().scriptNextReply("/GetControlPeripherals",
                                 ScriptedReply{200, envelope(idNames("ControlPeripheralID", "Peripheral",
                                                                     {{12, "Relay Output 2"}}))});
        open(true, false, 81, 1);
        QTRY_COMPARE(combo("cbControlPeripheral")->count(), 1);
        settle();
        QCOMPARE(combo("cbControlPeripheral")->currentIndex(), -1);
        // The peripheral combo keeps the name with no current row, while the device combo still
        // finds its row.
        QCOMPARE(combo("cbControlPeripheral")->currentText(), QString("Relay Output 1"));
        QCOMPARE(combo("cbControlDevice")->currentText(), QString("Ridgeview Gateway"));
        QVERIFY(combo("cbControlDevice")->currentIndex() >= 0);

        dialogs->answer(QString("Relay swap"));
        editor->SubmitControlBand();
        QTRY_COMPARE(server().requestsTo("/EditIOControlBand").size(), 1);
        const QJsonObject sent =
            server().requestsTo("/EditIOControlBand").first().json().value("IOControlObject").toObject();
        // The save keeps peripheral 11 and the band's one linked notification.
        QCOMPARE(sent.value("PeripheralHeader").toObject().value("PeripheralID").toInt(), 11);
        QCOMPARE(sent.value("NotificationTriggers").toArray().size(), 1);
        // A toast follows the save.
        QTRY_VERIFY(!toastTexts().isEmpty());
    }

    // Submit

    void submitChecksInOrder_data()
    {
        // steps is how many of the fill steps run before Submit, and message the information box
        // expected, empty when the save should go through.
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("message");
        // One message per check in the order Submit makes them: after n steps the first n checks
        // pass and message n shows.
        const QStringList messages{"Please fill in a control title.",
                                   "Please select a control site.",
                                   "Please select a control trigger.",
                                   "Please select a cotrol target.",
                                   "Please select a control type.",
                                   "Please select a control command.",
                                   "Please select a control device.",
                                   "Please slect a device peripheral.",
                                   "Please select notifications to trigger this control command.",
                                   "Please select an action.",
                                   QString()};
        for (int steps = 0; steps < messages.size(); ++steps)
            QTest::addRow("%d steps", steps) << steps << messages.at(steps);
    }
    void submitChecksInOrder()
    {
        QFETCH(int, steps);
        QFETCH(QString, message);
        openNew();
        // The title of three spaces passes the title check and is sent unchanged, so only an empty
        // title is refused.
        const QList<std::function<void()>> fill{
            [this] { w<QLineEdit>("edtControlTitle")->setText("   "); },
            [this] { choose("cbControlSite", "Ridgeview Reservoir"); },
            [this] {
                choose("cbControlTrigger", "Notification");
                // Waits for the notification list so the Add step has a row 0 to select.
                settle();
            },
            [this] { choose("cbControlTarget", "Gateway Peripheral"); },
            [this] {
                choose("cbControlType", "IO");
                // Waits for the commands so that Set Relay can be chosen.
                settle();
            },
            [this] { choose("cbControlCommand", "Set Relay"); },
            [this] { choose("cbControlDevice", "Ridgeview Gateway"); },
            [this] { choose("cbControlPeripheral", "Relay Output 1"); },
            [this] {
                selectRows(allTable(), {0});
                click("btnControlNotifAdd");
            },
            [this] { w<QRadioButton>("rbIOCommandOn")->setChecked(true); },
        };
        for (int step = 0; step < steps; ++step)
            fill.at(step)();
        settle();
        // Cleared after settling, so a failure row's check of zero requests sees only what Submit
        // sent.
        server().clearRequests();
        editor->SubmitControlBand();
        if (message.isEmpty()) {
            QCOMPARE(dialogs->count(), 0);
            QTRY_COMPARE(server().requestsTo("/CreateIOControlBand").size(), 1);
            const QJsonObject body = server().requestsTo("/CreateIOControlBand").first().json();
            // A create sends the Reason "New Control" without asking for one.
            QCOMPARE(body.value("Reason").toString(), QString("New Control"));
            QCOMPARE(body.value("IOControlObject").toObject().value("ControlBand").toString(),
                     QString("   "));
        } else {
            QCOMPARE(dialogs->count(), 1);
            QCOMPARE(dialogs->last().kind, Kind::Information);
            QCOMPARE(dialogs->last().text, message);
            settle();
            QCOMPARE(server().requests().size(), 0);
        }
    }

    void commandRule_data()
    {
        // type and command are the chosen kind and its only command; message is the box expected,
        // or empty when the save is sent to path.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("path");
        // The command text is searched for set as a substring regardless of case: Reset Output
        // counts, so the IO page wants an action.
        QTest::newRow("IO command with set inside a word") << "IO"
                                                           << "Reset Output"
                                                           << "Please select an action." << QString();
        // Without set, an IO save goes through with IOState false.
        QTest::newRow("IO command without set") << "IO"
                                                << "Pulse Output" << QString() << "/CreateIOControlBand";
        // For the other kinds a set command requires command data instead of an action; SET APN
        // shows that case is ignored.
        QTest::newRow("Config with SET") << "Config"
                                         << "SET APN"
                                         << "Please add config command data." << QString();
        QTest::newRow("Config without") << "Config"
                                        << "Reporting Mode" << QString() << "/CreateConfigControlBand";
        QTest::newRow("RF with set") << "RF"
                                     << "RF set channel"
                                     << "Please add RF command data." << QString();
        QTest::newRow("SunSynk/Deye with set") << "SunSynk/Deye"
                                               << "Set Work Mode"
                                               << "Please add SunSynk/Deye command data." << QString();
        QTest::newRow("SunSynk/Deye without")
            << "SunSynk/Deye"
            << "Grid Charge Enable" << QString() << "/SunSynkControl/CreateSunSynkControlBandDetails";
        // A Time command needs an action whatever its text.
        QTest::newRow("Time, whatever the command") << "Time"
                                                    << "Timed Output"
                                                    << "Please select an action." << QString();
    }
    void commandRule()
    {
        QFETCH(QString, type);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(QString, path);
        openNew();
        w<QLineEdit>("edtControlTitle")->setText("Rule");
        choose("cbControlSite", "Meridian Towers");
        choose("cbControlTrigger", "None");
        choose("cbControlTarget", "WSN Device");
        settle();
        // One template command with ID 50 and the row's name, so choosing it by text finds it.
        server().scriptNextReply(
            "/GetTemplateCommands",
            ScriptedReply{200, envelope(idNames("ControlCommandID", "ControlCommand", {{50, command}}))});
        choose("cbControlType", type);
        settle();
        choose("cbControlCommand", command);
        choose("cbControlDevice", "Meridian Inverter 1");
        server().clearRequests();
        // The save is refused, so nothing is stored, and the box text proves the reply was read.
        if (!path.isEmpty())
            server().scriptNextReply(path, ScriptedReply{200, refused("Not today.")});
        editor->SubmitControlBand();
        if (message.isEmpty()) {
            QTRY_COMPARE(server().requestsTo(path).size(), 1);
            const QJsonObject body = server().requestsTo(path).first().json();
            QJsonObject sent;
            // Each kind wraps its record under its own key ending in ControlObject, so the key is
            // found rather than named.
            for (const QString& key : body.keys()) {
                if (key.endsWith("ControlObject"))
                    sent = body.value(key).toObject();
            }
            // A command without set sends CommandData empty or IOState false.
            QCOMPARE(sent.value("ControlCommandID").toInt(), 50);
            if (type == "IO")
                QCOMPARE(sent.value("IOState"), QJsonValue(false));
            else
                QCOMPARE(sent.value("CommandData"), QJsonValue(QString()));
            QTRY_COMPARE(lastText(), QString("Not today."));
        } else {
            QCOMPARE(lastText(), message);
            settle();
            QCOMPARE(server().requests().size(), 0);
        }
    }

    void typedTextIsNoChoice()
    {
        openNew();
        w<QLineEdit>("edtControlTitle")->setText("Typed");
        // Typed text that matches no row is not a site choice.
        combo("cbControlSite")->setEditText("Ridgeview");
        editor->SubmitControlBand();
        QCOMPARE(lastText(), QString("Please select a control site."));
        choose("cbControlSite", "Ridgeview Reservoir");
        // Editing the text after a real choice also makes Submit refuse the site.
        combo("cbControlSite")->setEditText("Ridgeview Reservoir typed");
        editor->SubmitControlBand();
        QCOMPARE(lastText(), QString("Please select a control site."));
        // Typing adds no row to the combo.
        QCOMPARE(combo("cbControlSite")->count(), 8);
    }

    void scheduleChecks()
    {
        openSchedules();
        w<QLineEdit>("edtControlTitle")->setText("Nightly");
        choose("cbControlSite", "Eastgate Substation");
        choose("cbControlTarget", "Gateway");
        choose("cbControlType", "Time");
        settle();
        choose("cbControlCommand", "Set Time");
        choose("cbControlDevice", "Eastgate Gateway");
        editor->SubmitControlBand();
        // A Schedule trigger with no schedule type listed at all is refused first.
        QCOMPARE(lastText(), QString("Please add schedules."));
        daily(QTime(1, 0));
        clickItem("01:00");
        click("btnControlScheduleDelete");
        // A type item left with no entries is refused.
        editor->SubmitControlBand();
        QCOMPARE(lastText(), QString("Please ensure that each schedule type has schedules listed."));
        daily(QTime(1, 0));
        editor->SubmitControlBand();
        // With an entry back, the next check is the Time page's missing action, and nothing was
        // sent.
        QCOMPARE(lastText(), QString("Please select an action."));
        QVERIFY(server().requestsTo("/CreateTimeControlBand").isEmpty());
    }

    // Only one save is in flight at a time, and a failed save may be sent again.
    void oneSaveAtATime()
    {
        openNew();
        w<QLineEdit>("edtControlTitle")->setText("Gateway pulse");
        choose("cbControlSite", "Sandton Office Park");
        choose("cbControlTrigger", "None");
        choose("cbControlTarget", "Gateway");
        choose("cbControlType", "IO");
        settle();
        choose("cbControlCommand", "Pulse Output");
        choose("cbControlDevice", "Sandton Gateway");
        // The first save reply is delayed by 300 and refused, so the second Submit happens while
        // it is outstanding.
        server().scriptNextReply("/CreateIOControlBand", ScriptedReply{200, refused("Busy."), 300});
        editor->SubmitControlBand();
        editor->SubmitControlBand();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QString("Busy."));
        // Only one create request left for the two Submits.
        QCOMPARE(server().requestsTo("/CreateIOControlBand").size(), 1);
        // A failed save may be sent again; IOState false without an action on a command without "set".
        QSignalSpy complete(editor.get(), &AlterControlBandsWindow::ActionComplete);
        // The retry gets a reply other than the refusal and raises ActionComplete.
        editor->SubmitControlBand();
        QTRY_COMPARE(complete.size(), 1);
        QCOMPARE(server().requestsTo("/CreateIOControlBand").size(), 2);
        QCOMPARE(server()
                     .requestsTo("/CreateIOControlBand")
                     .last()
                     .json()
                     .value("IOControlObject")
                     .toObject()
                     .value("IOState"),
                 QJsonValue(false));
        // The success shows exactly one toast.
        QCOMPARE(toastTexts().size(), 1);
    }
};

// A full QApplication, since the editor is a widget window.
QTEST_MAIN(TestControlBandEditor)
#include "tst_controlbandeditor.moc"
