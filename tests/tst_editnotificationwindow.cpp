#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/EditNotificationWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to the window as the current user; every edit body must carry it back as UserEmail.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");

} // namespace

class TestEditNotificationWindow : public QObject
{
    Q_OBJECT
private:
    // Lives for the whole run. The window and dialogs are rebuilt for each test.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<NotificationsWindow> window;
    // Non-owning pointer to the edit page, a child of the window. It is only valid after openEdit
    // and dies with the window.
    EditNotificationWindow* page = nullptr;

    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    // Looks children up under the edit page, so it can only be used after openEdit has set page.
    template <typename T> T* on(const char* name) const { return child<T>(page, name); }

    // Scans column 0 of the band list and compares each cell as an int with the band id. Returns
    // -1 when the band is not listed.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // Opens the edit page on one band and waits until the band, its users and its devices are shown.
    bool openEdit(int id)
    {
        // Clearing first makes sure Edit acts on the one chosen row and not on a selection left
        // from before.
        list()->clearSelection();
        list()->selectionModel()->select(list()->model()->index(rowOf(id), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        // The edit page shows up as a child of the window. Null means pressing Edit opened
        // nothing.
        page = window->findChild<EditNotificationWindow*>();
        if (!page)
            return false;
        auto* users = on<QTableView>("tbNotificationUsers");
        auto* devices = on<QComboBox>("cbNotificationDevice");
        // The band, its users and its devices arrive asynchronously. qWaitFor returns false on
        // timeout, so the caller's QVERIFY fails instead of hanging.
        return QTest::qWaitFor([&] {
            return on<QTreeWidget>("twNotificationTriggers")->topLevelItemCount() > 0 && users->model() &&
                   users->model()->rowCount() > 0 && devices->count() > 0;
        });
    }

private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        // Toasts stay held for the whole run and are released before the fixture and its server go
        // away.
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Reloading the seed keeps edits from one test out of the next. Clearing requests makes
        // every requestsTo count start at zero.
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        // Created before the window so that any prompt raised while the window loads is already
        // scripted.
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<NotificationsWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        window->refresh();
        // refresh fills the list asynchronously, so the tests wait until at least one band is
        // shown.
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() > 0);
    }
    void cleanup()
    {
        // Destroying the window also deletes the edit page, so the page pointer is cleared right
        // after.
        window.reset();
        page = nullptr;
        dialogs.reset();
        // Fails the test if any toast it raised is still open.
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Load a seed band, add a zone and a severity, submit: kept ids, 0 for the new parts, levels 1..n,
    // exact bounds; the list shows the change.
    void editsOneBand()
    {
        QVERIFY(openEdit(101));
        QCOMPARE(on<QLineEdit>("edtNotificationTitle")->text(), QStringLiteral("Reservoir level low"));
        QVERIFY(on<QCheckBox>("chbNotificationType1")->isChecked());
        QCOMPARE(on<QCheckBox>("chbNotificationType1")->text(), QStringLiteral("Email"));
        QCOMPARE(on<QCheckBox>("chbNotificationType3")->text(), QStringLiteral("MobileApp"));
        QVERIFY(!on<QCheckBox>("chbNotificationType3")->isChecked());
        // The site box is locked and follows the device-site box.
        QVERIFY(!on<QComboBox>("cbNotificationSite")->isEnabled());
        QCOMPARE(on<QComboBox>("cbNotificationSite")->currentIndex(),
                 on<QComboBox>("cbNotificationDeviceSite")->currentIndex());
        QVERIFY(on<QComboBox>("cbNotificationSite")->currentIndex() >= 0);

        auto* device = on<QComboBox>("cbNotificationDevice");
        auto* parameter = on<QComboBox>("cbNotificationParameter");
        device->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only on user choice. The signal
        // is raised by hand so that the page loads the device's parameters.
        emit device->activated(0);
        // Parameters load asynchronously after the device is chosen.
        QTRY_VERIFY(parameter->count() > 0);
        QVERIFY(parameter->isEnabled());
        parameter->setCurrentIndex(0);
        // These bounds must come back on the new zone as TriggerAbove 5 and TriggerBelow 10, with
        // TriggerZoneID 0.
        on<QDoubleSpinBox>("sbNotificationTriggerABove")->setValue(5);
        on<QDoubleSpinBox>("sbNotificationTriggerBelow")->setValue(10);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddTrigger"), Qt::LeftButton);

        auto* users = on<QTableView>("tbNotificationUsers");
        on<QLineEdit>("edtNotificationSeverityName")->setText("Escalated");
        on<QSpinBox>("sbNotificationSeverityCount")->setValue(2);
        // The selected first user row is what the new severity takes as its only member.
        users->selectionModel()->select(users->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddSeverity"), Qt::LeftButton);
        // Adding a complete severity must not raise any message.
        QCOMPARE(dialogs->count(), 0);
        // Only the last severity may be final: move the new one above it.
        auto* severities = on<QTreeWidget>("twNotificationSeverities");
        // The seed band has Warning at index 0 and Critical at index 1, and the new severity is
        // appended at index 2. Moving it up gives the order Warning, Escalated, Critical, which
        // yields Levels 1, 2 and 3 in the expected body.
        severities->setCurrentItem(severities->topLevelItem(2));
        emit severities->itemClicked(severities->topLevelItem(2), 0);
        QTest::mouseClick(on<QPushButton>("btnNotificationUp"), Qt::LeftButton);
        // Read after adding, because this id fills %2 in the expected JSON.
        const QString newUser = users->model()->index(0, 0).data().toString();
        // The first parameter's id fills %1 in the expected zone.
        const int parameterID = parameter->model()->index(0, 0).data().toInt();
        // The trailing space is kept in the confirmation prompt but must be gone from the Title
        // that is sent.
        on<QLineEdit>("edtNotificationTitle")->setText("Reservoir level very low ");

        // The queued text becomes the Reason field of the request.
        dialogs->answer(QStringLiteral("Lower threshold"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // A second press while the edit is out sends nothing.
        QTest::mouseClick(action(), Qt::LeftButton);
        // Exactly one request after two presses shows that the second press was ignored.
        QTRY_COMPARE(standIn->server().requestsTo("/EditNotification").size(), 1);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        // The prompt uses the raw title, so the text contains the double spaces around it and its
        // trailing space.
        QCOMPARE(dialogs->shown().first().text,
                 QStringLiteral(
                     "Are you sure you want to edit  Reservoir level very low  notification?\r\nReason:"));

        const QJsonObject body = standIn->server().requestsTo("/EditNotification").first().json();
        QCOMPARE(body.value("UserEmail").toString(), UserEmail);
        QCOMPARE(body.value("Reason").toString(), QStringLiteral("Lower threshold"));
        const QJsonObject band = body.value("NotificationObject").toObject();
        // Kept parts keep their ids (501 to 503, 901 and 902), while new parts carry 0. Only the
        // last severity has CountBeforeNextSeverity 0.
        const QJsonObject expected = QJsonDocument::fromJson(QStringLiteral(R"({
            "NotificationBandID": 101, "Title": "Reservoir level very low",
            "Message": "Ridgeview reservoir level is below 1.5 m.", "Hysteresis": 5, "Ignore": 0,
            "MaxNotifications": 3, "NotificationTypeID": 1,
            "TriggerZones": [
                {"TriggerZoneID": 501, "ParameterID": 1003, "TriggerAbove": 0, "TriggerBelow": 1.5},
                {"TriggerZoneID": 502, "ParameterID": 1005, "TriggerAbove": 0, "TriggerBelow": 1.5},
                {"TriggerZoneID": 503, "ParameterID": 1016, "TriggerAbove": 0, "TriggerBelow": 1.5},
                {"TriggerZoneID": 0, "ParameterID": %1, "TriggerAbove": 5, "TriggerBelow": 10}],
            "Severities": [
                {"SeverityID": 901, "Level": 1, "Name": "Warning", "CountBeforeNextSeverity": 3,
                 "UsersInSeverity": [{"UserID": "972ea635-4371-5b2a-882a-817307b0b2b5"},
                                     {"UserID": "54d055e3-102b-5544-9f4f-9b2f4cf5674f"}]},
                {"SeverityID": 0, "Level": 2, "Name": "Escalated", "CountBeforeNextSeverity": 2,
                 "UsersInSeverity": [{"UserID": "%2"}]},
                {"SeverityID": 902, "Level": 3, "Name": "Critical", "CountBeforeNextSeverity": 0,
                 "UsersInSeverity": [{"UserID": "0b351de2-e70b-561b-9414-b08c18bb07f9"}]}]})")
                                                                 .arg(parameterID)
                                                                 .arg(newUser)
                                                                 .toUtf8())
                                         .object();
        QCOMPARE(band, expected);
        // QJsonObject comparison sees numbers only as doubles. This check on the raw body text
        // pins that the bound is written as 1.5.
        QVERIFY(
            standIn->server().requestsTo("/EditNotification").first().body.contains("\"TriggerBelow\": 1.5"));

        // On failure, the last dialog's text is printed to show what went wrong instead.
        QTRY_VERIFY2(toastTexts().contains(QStringLiteral("Notification updated successfully.")),
                     qPrintable(dialogs->last().text));
        // A successful edit closes the page.
        QTRY_VERIFY(!window->findChild<EditNotificationWindow*>());
        QTRY_VERIFY(rowOf(101) >= 0 && list()->model()->rowCount() > 0);
        // The new title may be in column 1 or 2, so a match in either column is enough.
        QTRY_VERIFY(list()->model()
                            ->match(list()->model()->index(0, 1), Qt::DisplayRole,
                                    QStringLiteral("Reservoir level very low"), 1, Qt::MatchExactly)
                            .size() +
                        list()
                            ->model()
                            ->match(list()->model()->index(0, 2), Qt::DisplayRole,
                                    QStringLiteral("Reservoir level very low"), 1, Qt::MatchExactly)
                            .size() >
                    0);
    }

    // A list of two types leaves the third box closed; the band's own type is ticked and goes back
    // with the edit.
    void twoTypesLeaveTheThirdBoxClosed()
    {
        ScriptedReply types;
        // Replaces only the next types reply, leaving two types where the seed has more.
        types.body = R"({"Status": true, "Message": "Success", "Info": [
            {"NotificationTypeID": 1, "Type": "Email"}, {"NotificationTypeID": 2, "Type": "SMS"}]})";
        standIn->server().scriptNextReply("/GetNotificationTypes", types);
        QVERIFY(openEdit(102));
        // With only two types known, the third box stays disabled.
        QVERIFY(!on<QCheckBox>("chbNotificationType3")->isEnabled());
        QCOMPARE(on<QCheckBox>("chbNotificationType2")->text(), QStringLiteral("SMS"));
        QVERIFY(on<QCheckBox>("chbNotificationType2")->isChecked());
        QVERIFY(!on<QCheckBox>("chbNotificationType1")->isChecked());

        on<QLineEdit>("edtNotificationTitle")->setText("Renamed band");
        dialogs->answer(QStringLiteral("Rename"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo("/EditNotification").size(), 1);
        const QJsonObject band = standIn->server()
                                     .requestsTo("/EditNotification")
                                     .first()
                                     .json()
                                     .value("NotificationObject")
                                     .toObject();
        // Band 102's own type goes back unchanged.
        QCOMPARE(band.value("NotificationTypeID").toInt(), 2);
        QTRY_VERIFY(!window->findChild<EditNotificationWindow*>());
    }

    // Exact bounds travel back unchanged when a zone is left alone; Cancel sends nothing; a refused edit,
    // or one answered with an unknown code, leaves the page ready for another submit.
    void untouchedBoundsAndRefusals()
    {
        QVERIFY(openEdit(102));
        // A null answer acts as Cancel on the reason prompt.
        dialogs->answer(QVariant());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        // Lets queued events run so that any request sent late would already be counted.
        QTest::qWait(0);
        QCOMPARE(standIn->server().requestsTo("/EditNotification").size(), 0);

        // Status 9 is a refusal. It must bring up one Critical box and leave the page open.
        standIn->server().scriptNextReply(
            "/EditNotification", ScriptedReply{200, R"({"Status": 9, "Message": "x", "Info": null})"});
        // An empty reason is sent as the fixed text checked below.
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo("/EditNotification").size(), 1);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        const QJsonObject body = standIn->server().requestsTo("/EditNotification").first().json();
        QCOMPARE(body.value("Reason").toString(), QStringLiteral("No reason provided"));
        const QJsonArray zones = body.value("NotificationObject").toObject().value("TriggerZones").toArray();
        // A zone left alone sends its seed bound of 6.8 exactly.
        QCOMPARE(zones.at(0).toObject().value("TriggerAbove").toDouble(), 6.8);
        QVERIFY(window->findChild<EditNotificationWindow*>());

        // A code the page does not know shows nothing, but the edit is over: the next submit goes out.
        standIn->server().scriptNextReply(
            "/EditNotification",
            ScriptedReply{200, R"({"Status": true, "Message": "", "Info": {"Status": 42}})"});
        // This reply ends the edit without any message.
        dialogs->answer(QStringLiteral("unknown"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo("/EditNotification").size(), 2);
        // The wait cursor must be restored even though nothing is shown.
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
        // Still one Critical box, the one from the refusal.
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        dialogs->answer(QStringLiteral("again"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // A third request shows the page accepted yet another submit.
        QTRY_COMPARE(standIn->server().requestsTo("/EditNotification").size(), 3);
    }

    // Each row names the part to empty and the exact Information text expected. The users text
    // ends with a space.
    void submitChecks_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << "message"
                                 << "Please fill in a Notification Message";
        QTest::newRow("title") << "title"
                               << "Please fill in a Notification Title";
        QTest::newRow("zones") << "zones"
                               << "Please add notification trigger zones.";
        QTest::newRow("severities") << "severities"
                                    << "Please add severities to the notification.";
        QTest::newRow("users") << "users"
                               << "Please add users to all severities for the notification. ";
    }

    void submitChecks()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, text);
        QVERIFY(openEdit(101));
        // Each branch empties one required part. The last branch removes the user children of the
        // second severity, which leaves it without users.
        if (emptied == u"message")
            on<QLineEdit>("edtNotificationMessage")->clear();
        else if (emptied == u"title")
            on<QLineEdit>("edtNotificationTitle")->clear();
        else if (emptied == u"zones")
            on<QTreeWidget>("twNotificationTriggers")->clear();
        else if (emptied == u"severities")
            on<QTreeWidget>("twNotificationSeverities")->clear();
        else
            qDeleteAll(on<QTreeWidget>("twNotificationSeverities")->topLevelItem(1)->takeChildren());
        QTest::mouseClick(action(), Qt::LeftButton);
        // Exactly one Information box and no request means the check stopped the submit before any
        // reason prompt.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text, text);
        QTest::qWait(0);
        QCOMPARE(standIn->server().requestsTo("/EditNotification").size(), 0);
    }
};

// Creates the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestEditNotificationWindow)
#include "tst_editnotificationwindow.moc"
