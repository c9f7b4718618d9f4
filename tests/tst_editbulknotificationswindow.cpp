#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/EditBulkNotificationsWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "api/objects/notifications/AlterNotificationsObject.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/NotificationTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

const QString UserEmail = QStringLiteral("admin@dorvik.demo");
const QString DetailPath = QStringLiteral("/GetNotificationDetail");
const QString EditPath = QStringLiteral("/EditNotification");
const QString Updated = QStringLiteral("Notification updated successfully.");
const QString AddPath = QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification");
const QString RemovePath =
    QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification");
const QString DeletePath = QStringLiteral("/DeleteNotification");
// A user of site 4 in every severity 1 of bands 101 and 102.
const QString SharedUser = QStringLiteral("972ea635-4371-5b2a-882a-817307b0b2b5");
// A third band of site 4 (beside 101 and 102), added by the test.
constexpr int ThirdBand = 190;

// Edit bodies wrap the band in NotificationObject; the detail, add, remove and delete bodies read
// here carry NotificationBandID at the top. A body with neither gives 0.
int bandOf(const RecordedRequest& request)
{
    const QJsonObject body = request.json();
    if (body.contains(QStringLiteral("NotificationObject")))
        return body.value(QStringLiteral("NotificationObject"))
            .toObject()
            .value(QStringLiteral("NotificationBandID"))
            .toInt();
    return body.value(QStringLiteral("NotificationBandID")).toInt();
}

// Sorted, so a comparison does not depend on the order the requests arrived in.
QList<int> bandsOf(const QList<RecordedRequest>& requests)
{
    QList<int> ids;
    for (const RecordedRequest& request : requests)
        ids.append(bandOf(request));
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestEditBulkNotificationsWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<NotificationsWindow> window;
    // A QPointer, so it turns null when the page deletes itself; tests read that as the submission
    // having completed.
    QPointer<EditBulkNotificationsWindow> page;

    StandInServer& server() { return standIn->server(); }
    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    // A widget of the page itself; the panels of the first tool-box page carry the same names.
    template <typename T> T* on(const char* name) const
    {
        // The panel area repeats a band's editors once per band under the same object names, so
        // the first match outside it is the page's own widget. If every match is inside the
        // panels, the first one found is returned; with no match at all the run aborts.
        auto* panels = child<QWidget>(page.data(), "pSelectedNotifications");
        T* widget = page->findChild<T*>(QLatin1String(name));
        const QList<T*> all = page->findChildren<T*>(QLatin1String(name));
        for (T* candidate : all) {
            if (!panels->isAncestorOf(candidate))
                return candidate;
        }
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Linear search on the id in column 0; -1 gives an invalid index, so selecting it selects
    // nothing.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // The band as the stand-in's detail request gives it now.
    stNOTIF_OBJECT fetched(int id)
    {
        RecordedRequest request;
        request.body = QJsonDocument(QJsonObject{{QStringLiteral("NotificationBandID"), id}}).toJson();
        const StandInReply reply = server().handler(DetailPath)(request);
        const QJsonObject info = QJsonDocument::fromJson(reply.body).object().value("Info").toObject();
        return GetNotificationDetailWorker::readNotification(info.value("NotificationDetails").toObject());
    }

    static QString editBody(const stNOTIF_OBJECT& record, const QString& reason)
    {
        // The expected body is serialised by AlterNotificationsObject and compared as a whole
        // string, so field order and formatting must match what the page sends.
        AlterNotificationsObject request(nullptr, true);
        request.setUserEmail(UserEmail);
        request.setNotification(record);
        request.setReason(reason);
        return request.toJson();
    }

    // Opens the bulk page on the bands and waits until every panel and the site's users are in.
    bool openBulk(const QList<int>& ids)
    {
        // Clears any earlier selection; each id then selects its whole row, so the page opens on
        // exactly these bands.
        list()->clearSelection();
        for (int id : ids)
            list()->selectionModel()->select(list()->model()->index(rowOf(id), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        // The page is created as a child of the window and is found by type; nullptr means Edit
        // opened nothing.
        page = window->findChild<EditBulkNotificationsWindow*>();
        if (!page)
            return false;
        auto* users = on<QTableView>("tbNotificationUsers");
        // qWaitFor returns false on timeout, so the caller's QVERIFY fails rather than hanging.
        return QTest::qWaitFor(
            [&] { return page->panelsLoaded() && users->model() && users->model()->rowCount() > 0; });
    }

    // Tool-box pages: 0 holds the band panels, 1 the details editors, 2 the users lists.
    void showDetailsPage() { on<QToolBox>("tlbBulkNotifications")->setCurrentIndex(1); }

    void checkMax(int value)
    {
        // The check box enables the spin box; the value is set after it.
        on<QCheckBox>("chbNotificationMax")->setChecked(true);
        on<QSpinBox>("sbNotificationMax")->setValue(value);
    }

    // Adds one zone on the first device and parameter of the bands' site; returns its ParameterID.
    int addZone(double lower, double upper)
    {
        // The device combo is enabled only while triggers are checked.
        on<QCheckBox>("chbNotificationTriggers")->setChecked(true);
        auto* device = on<QComboBox>("cbNotificationDevice");
        auto* parameter = on<QComboBox>("cbNotificationParameter");
        if (!QTest::qWaitFor([&] { return device->count() > 0; }))
            return -1;
        device->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices; the
        // parameter list loads after the device is activated.
        emit device->activated(0);
        if (!QTest::qWaitFor([&] { return parameter->count() > 0; }))
            return -1;
        parameter->setCurrentIndex(0);
        on<QDoubleSpinBox>("sbNotificationTriggerABove")->setValue(lower);
        on<QDoubleSpinBox>("sbNotificationTriggerBelow")->setValue(upper);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddTrigger"), Qt::LeftButton);
        // Returns the ParameterID of parameter row 0, the one selected above; -1 if the device or
        // parameter list never filled.
        return parameter->model()->index(0, 0).data().toInt();
    }

    // Adds a severity with the first user of the site's list; returns that user's id.
    QString addSeverity(const QString& name, int count)
    {
        on<QCheckBox>("chbNotficationSeverities")->setChecked(true);
        auto* users = on<QTableView>("tbNotificationUsers");
        on<QLineEdit>("edtNotificationSeverityName")->setText(name);
        on<QSpinBox>("sbNotificationSeverityCount")->setValue(count);
        // The user in row 0 is selected before Add, so the new severity holds that one user; the
        // count becomes its CountBeforeNextSeverity.
        users->selectionModel()->select(users->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QString userID = users->model()->index(0, 0).data().toString();
        QTest::mouseClick(on<QPushButton>("btnNotificationAddSeverity"), Qt::LeftButton);
        return userID;
    }

    // Refuses the requests of one band on a path until the returned handler is put back.
    StandInServer::Handler refuseBand(int id, const QString& path = EditPath)
    {
        // Requests for the band get an envelope whose Info Status is 1, which the page reports as
        // failed; others reach the real handler. Restore with setHandler(path, returned handler).
        const StandInServer::Handler real = server().handler(path);
        server().setHandler(path, [real, id](const RecordedRequest& request) {
            if (bandOf(request) == id)
                return StandInServer::envelope(true, QStringLiteral("Success"),
                                               QJsonObject{{QStringLiteral("Status"), 1}});
            return real(request);
        });
        return real;
    }

    // Shows the users page and moves the users with these ids to the chosen list.
    void chooseUsers(const QStringList& ids)
    {
        on<QToolBox>("tlbBulkNotifications")->setCurrentIndex(2);
        auto* possible = on<QTableView>("tbNotificationBulkPossibleUsers");
        QTRY_VERIFY(possible->model() && possible->model()->rowCount() > 0);
        for (const QString& id : ids) {
            // Each id must match exactly one row in column 0; the click lands on column 1 of that
            // row, in viewport coordinates.
            const QModelIndexList found = possible->model()->match(possible->model()->index(0, 0),
                                                                   Qt::DisplayRole, id, 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const QRect cell = possible->visualRect(possible->model()->index(found.first().row(), 1));
            QTest::mouseClick(possible->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // Moves every clicked row to the chosen list at once.
        QTest::mouseClick(on<QPushButton>("btnUserPossibleToSelected"), Qt::LeftButton);
    }

    QStringList chosenUsers() const
    {
        QStringList ids;
        // Ids in the chosen list's display order, which is the order add and remove requests must
        // use.
        QAbstractItemModel* model = on<QTableView>("tbNotificationBulkSelectedUsers")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->index(row, 0).data().toString());
        return ids;
    }

private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        // Released only after the last test; cleanup checks after each test that every toast is
        // dismissed.
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Reloaded per test, because tests edit, delete and replace records.
        QVERIFY(server().loadSeed());
        // Band 101 is taken out and put back unchanged; its copy becomes ThirdBand with a new
        // title and type 3, which toasts show as "Reservoir inflow high, MobileApp: ".
        QJsonObject third =
            takeRecord(server(), QStringLiteral("notifications"), QStringLiteral("NotificationBandID"), 101);
        putRecord(server(), QStringLiteral("notifications"), third);
        third.insert(QStringLiteral("NotificationBandID"), ThirdBand);
        third.insert(QStringLiteral("Title"), QStringLiteral("Reservoir inflow high"));
        third.insert(QStringLiteral("NotificationTypeID"), 3);
        putRecord(server(), QStringLiteral("notifications"), third);
        // Counts in each test then start from the window's own requests.
        server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<NotificationsWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        window->refresh();
        // ThirdBand listed means the list was fetched after the seed change.
        QTRY_VERIFY(list()->model() && rowOf(ThirdBand) >= 0);
    }
    void cleanup()
    {
        // The window goes first, taking the page with it; then no toast or override cursor may
        // remain.
        window.reset();
        dialogs.reset();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Edit on two bands of one site opens the bulk page: a panel per band, filled read-only, and the
    // bands' site chosen for the users; the editors start disabled.
    void opensOnBandsOfOneSite()
    {
        QVERIFY(openBulk({101, 102}));
        QCOMPARE(on<QToolBox>("tlbBulkNotifications")->currentIndex(), 0);
        QCOMPARE(on<QToolBox>("tlbBulkNotifications")->itemText(2),
                 QStringLiteral("Add Users To All Notifications"));
        scrollThrough(page);
        QStringList titles;
        auto* panels = child<QWidget>(page.data(), "pSelectedNotifications");
        for (QLineEdit* title : panels->findChildren<QLineEdit*>("edtNotificationTitle")) {
            QVERIFY(!title->isEnabled());
            titles.append(title->text());
        }
        titles.sort();
        QCOMPARE(titles, QStringList({"Reservoir level low", "Reservoir overflow risk"}));
        // Both bands share a site, so the site of band 101's row must be the one preselected for
        // the users.
        const int siteColumn = NotificationsTable::layout().column(u"Site");
        QCOMPARE(on<QComboBox>("cbNotificationSite")->currentText(),
                 list()->model()->index(rowOf(101), siteColumn).data().toString());
        // Disabled until Severities is checked, as usersSiteChoice shows.
        QVERIFY(!on<QComboBox>("cbNotificationSite")->isEnabled());
        QVERIFY(!on<QSpinBox>("sbNotificationMax")->isEnabled());
        QVERIFY(!on<QComboBox>("cbNotificationDevice")->isEnabled());

        on<QCheckBox>("chbNotificationMax")->setChecked(true);
        QVERIFY(on<QSpinBox>("sbNotificationMax")->isEnabled());
        on<QCheckBox>("chbNotificationTriggers")->setChecked(true);
        QVERIFY(on<QComboBox>("cbNotificationDevice")->isEnabled());
        // Checking triggers enables the device combo, but the parameter combo stays disabled with
        // no device activated yet.
        QVERIFY(!on<QComboBox>("cbNotificationParameter")->isEnabled());
        on<QCheckBox>("chbNotificationTriggers")->setChecked(false);
        QVERIFY(!on<QComboBox>("cbNotificationDeviceSite")->isEnabled());

        // Nothing happens on the first tool-box page.
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("text");
        // The setup string is matched with contains, so "message title" checks both boxes; its
        // expected text shows the message check comes before the title check.
        QTest::newRow("nothing checked")
            << ""
            << "Please select one of the check boxes to indicate what details you want to edit. ";
        QTest::newRow("message before title") << "message title"
                                              << "Please fill in a Notification Message";
        QTest::newRow("title") << "title"
                               << "Please fill in a Notification Title";
        QTest::newRow("no zones") << "triggers"
                                  << "Please add notification trigger zones.";
        QTest::newRow("no severities") << "severities"
                                       << "Please add severities to the notification.";
        QTest::newRow("severity without users")
            << "userless"
            << "Please add users to all severities for the notification. ";
    }

    // Each check refuses with its exact text; nothing is asked and nothing is sent.
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        QVERIFY(openBulk({101, 102}));
        showDetailsPage();
        if (setup.contains(u"message"))
            on<QCheckBox>("chbNotificationMessage")->setChecked(true);
        if (setup.contains(u"title"))
            on<QCheckBox>("chbNotificationTitle")->setChecked(true);
        if (setup.contains(u"triggers"))
            on<QCheckBox>("chbNotificationTriggers")->setChecked(true);
        if (setup.contains(u"severities"))
            on<QCheckBox>("chbNotficationSeverities")->setChecked(true);
        // Adds a severity with one user, then picks that user's item by emitting itemClicked and
        // removes it, leaving a severity with no users.
        if (setup == u"userless") {
            addSeverity(QStringLiteral("Alone"), 0);
            auto* tree = on<QTreeWidget>("twNotificationSeverities");
            QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
            emit tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
            QTest::mouseClick(on<QPushButton>("btnNotificationRemoveSeverity"), Qt::LeftButton);
            QCOMPARE(tree->topLevelItemCount(), 1);
        }
        // Cleared after the setup, so only requests caused by Action are counted.
        server().clearRequests();
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text, text);
        // Gives a stray request time to arrive before the zero counts are checked.
        QTest::qWait(50);
        QCOMPARE(server().requestsTo(DetailPath).size(), 0);
        QCOMPARE(server().requestsTo(EditPath).size(), 0);
    }

    // Only Max checked: every band goes back as fetched, with only MaxNotifications changed; a toast per
    // band names it; the page completes after the third.
    void onlyMaxChanged()
    {
        QVERIFY(openBulk({101, 102, ThirdBand}));
        showDetailsPage();
        checkMax(7);
        QHash<int, QString> expected;
        for (int id : {101, 102, ThirdBand}) {
            stNOTIF_OBJECT record = fetched(id);
            record.MaxNotifications = 7;
            expected.insert(id, editBody(record, QStringLiteral("Tidy up")));
        }
        server().clearRequests();
        dialogs->answer(QStringLiteral("Tidy up"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        // The count in the question is the number of bands on the page, 3 here.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to edit 3 notification(s)?\r\nReason:"));
        QTRY_COMPARE(server().requestsTo(EditPath).size(), 3);
        for (const RecordedRequest& request : server().requestsTo(EditPath))
            QCOMPARE(QString::fromUtf8(request.body), expected.value(bandOf(request)));
        // The page deletes itself only after all three edits succeed.
        QTRY_VERIFY(!page);
        QStringList toasts = toastTexts();
        toasts.sort();
        QCOMPARE(toasts, QStringList({"Reservoir inflow high, MobileApp: " + Updated,
                                      "Reservoir level low, Email: " + Updated,
                                      "Reservoir overflow risk, SMS: " + Updated}));
        // Only the reason box was a dialog; toasts are not counted.
        QCOMPARE(dialogs->count(), 1);
    }

    // Title with blanks is sent trimmed, one zone replaces the bands' zones with id 0, a severity keeps
    // the blanks of its name; everything unchecked stays as the server had it.
    void checkedFieldsReplaceTheBands()
    {
        // Expected per band: title trimmed, one zone with TriggerZoneID 0 replacing the fetched
        // zones, and severities at levels 1 and 2 in the order added; the rest is unchanged.
        QVERIFY(openBulk({101, 102}));
        showDetailsPage();
        on<QCheckBox>("chbNotificationTitle")->setChecked(true);
        on<QLineEdit>("edtNotificationTitle")->setText(QStringLiteral("  Reservoir watch  "));
        const int parameterID = addZone(5, 10);
        QVERIFY(parameterID > 0);
        QCOMPARE(on<QTreeWidget>("twNotificationTriggers")->topLevelItemCount(), 1);
        const QString userID = addSeverity(QStringLiteral(" Night shift "), 2);
        QCOMPARE(on<QTreeWidget>("twNotificationSeverities")->topLevelItem(0)->text(0),
                 QStringLiteral(" Night shift "));
        addSeverity(QStringLiteral("Final"), 0);
        QCOMPARE(dialogs->count(), 0);

        QHash<int, QString> expected;
        for (int id : {101, 102}) {
            stNOTIF_OBJECT record = fetched(id);
            record.Title = QStringLiteral("Reservoir watch");
            stNOTIF_TRIGGER_ZONE zone;
            zone.ParameterID = parameterID;
            zone.TriggerAbove = 5;
            zone.TriggerBelow = 10;
            record.TriggerZones = {zone};
            stNOTIF_SEVERITY severity;
            severity.Name = QStringLiteral(" Night shift ");
            severity.Level = 1;
            severity.CountBeforeNextSeverity = 2;
            stNOTIF_USER user;
            user.UserID = userID;
            severity.UsersInSeverity = {user};
            stNOTIF_SEVERITY final = severity;
            final.Name = QStringLiteral("Final");
            final.Level = 2;
            final.CountBeforeNextSeverity = 0;
            record.Severities = {severity, final};
            expected.insert(id, editBody(record, QStringLiteral("No reason provided")));
        }
        server().clearRequests();
        // An empty reason is sent as "No reason provided".
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(server().requestsTo(EditPath).size(), 2);
        for (const RecordedRequest& request : server().requestsTo(EditPath))
            QCOMPARE(QString::fromUtf8(request.body), expected.value(bandOf(request)));
        // The space after the colon matches indented JSON output.
        QVERIFY(server().requestsTo(EditPath).first().body.contains("\"TriggerZoneID\": 0"));
        QTRY_VERIFY(!page);
        QStringList toasts = toastTexts();
        toasts.sort();
        QCOMPARE(toasts,
                 QStringList({"Reservoir watch, Email: " + Updated, "Reservoir watch, SMS: " + Updated}));
    }

    // One band refused: its box names it, the page stays; the next submission asks for that one band,
    // sends only it and completes.
    void refusedBandAloneSentAgain()
    {
        QVERIFY(openBulk({101, 102, ThirdBand}));
        showDetailsPage();
        checkMax(4);
        // Only band 102's edit is refused; 101 and ThirdBand succeed.
        const StandInServer::Handler real = refuseBand(102);
        server().clearRequests();
        dialogs->answer(QStringLiteral("first"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The box names the refused band by title and type.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(
            dialogs->last().text,
            QStringLiteral("Reservoir overflow risk, SMS: Something went wrong updating the notification."));
        // The two successful bands each raise a toast, and the page stays open.
        QTRY_COMPARE(toastTexts().size(), 2);
        QTRY_VERIFY(!page->submitting());
        QVERIFY(page);

        // The real handler is put back before the second try.
        server().setHandler(EditPath, real);
        server().clearRequests();
        dialogs->answer(QStringLiteral("second"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The count is 1: only the refused band is left.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to edit 1 notification(s)?\r\nReason:"));
        QTRY_VERIFY(!page);
        QCOMPARE(bandsOf(server().requestsTo(DetailPath)), QList<int>({102}));
        // Only band 102 is fetched and sent again, with the second reason.
        QCOMPARE(bandsOf(server().requestsTo(EditPath)), QList<int>({102}));
        QCOMPARE(server().requestsTo(EditPath).first().json().value("Reason").toString(),
                 QStringLiteral("second"));
    }

    // The change is taken once, after the reason: switching the tool box, changing or unchecking fields
    // and pressing Action again while the bands are fetched change nothing that is sent.
    void laterClicksChangeNothingSent()
    {
        QVERIFY(openBulk({101, 102, ThirdBand}));
        showDetailsPage();
        checkMax(9);
        server().clearRequests();
        dialogs->answer(QStringLiteral("fixed"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The reason is answered synchronously, so the page is already submitting when the click
        // returns.
        QVERIFY(page->submitting());
        on<QSpinBox>("sbNotificationMax")->setValue(1);
        on<QCheckBox>("chbNotificationMax")->setChecked(false);
        on<QCheckBox>("chbNotificationTitle")->setChecked(true);
        on<QLineEdit>("edtNotificationTitle")->setText(QStringLiteral("Changed"));
        on<QToolBox>("tlbBulkNotifications")->setCurrentIndex(0);
        QTest::mouseClick(action(), Qt::LeftButton);
        on<QToolBox>("tlbBulkNotifications")->setCurrentIndex(1);
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_VERIFY(!page);
        // Only one reason box was shown, so the later Action clicks asked nothing.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(bandsOf(server().requestsTo(EditPath)), QList<int>({101, 102, ThirdBand}));
        for (const RecordedRequest& request : server().requestsTo(EditPath)) {
            const QJsonObject band = request.json().value("NotificationObject").toObject();
            // Every band carries the value taken at the click, 9, not the later 1, and not the
            // later title.
            QCOMPARE(band.value("MaxNotifications").toInt(), 9);
            QVERIFY(band.value("Title").toString() != u"Changed");
        }
    }

    void detailFailureSkipsBand_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // Passed as an int and cast back to Kind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("transport") << 500 << QByteArray() << int(Kind::Critical)
                                   << QStringLiteral("Status: Internal server error.");
        QTest::newRow("refused")
            << 200
            << QByteArray(R"({"Status": false, "Message": "The notification does not exist.", "Info": null})")
            << int(Kind::Warning) << QStringLiteral("The notification does not exist.");
    }

    // A band whose details fail (in transport: the "Status: " box; refused: the warning with the
    // server's text) is skipped; the others are sent, the page stays, and the next submission counts the
    // skipped band alone.
    void detailFailureSkipsBand()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QVERIFY(openBulk({101, 102, ThirdBand}));
        showDetailsPage();
        // A value no band has: the server refuses a change that changes nothing.
        checkMax(8);
        server().clearRequests();
        // The details of a submission are fetched one after another, in the order of the rows.
        server().scriptNextReply(DetailPath, ScriptedReply{status, reply});
        dialogs->answer(QStringLiteral("go"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind(kind)), 1);
        QCOMPARE(dialogs->last().text, text);
        QTRY_VERIFY(!page->submitting());
        // The two other bands are still edited.
        QCOMPARE(server().requestsTo(EditPath).size(), 2);
        // The first recorded detail request names the band that failed.
        const int skipped = bandOf(server().requestsTo(DetailPath).first());
        QVERIFY(!bandsOf(server().requestsTo(EditPath)).contains(skipped));
        QVERIFY(page);

        server().clearRequests();
        dialogs->answer(QStringLiteral("again"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to edit 1 notification(s)?\r\nReason:"));
        QTRY_VERIFY(!page);
        // The second submission sends the skipped band alone.
        QCOMPARE(bandsOf(server().requestsTo(EditPath)), QList<int>({skipped}));
    }

    // Another site chosen in "Users Site:" replaces the possible users (the chosen ones stay); a typed
    // text that names no site is no choice and loads nothing.
    void usersSiteChoice()
    {
        QVERIFY(openBulk({101, 102}));
        // Moves the site-4 user to the chosen list before the site changes.
        chooseUsers({SharedUser});
        showDetailsPage();
        // Checking Severities enables the site combo.
        on<QCheckBox>("chbNotficationSeverities")->setChecked(true);
        auto* site = on<QComboBox>("cbNotificationSite");
        QVERIFY(site->isEnabled());
        const int eastgate = site->findText(QStringLiteral("Eastgate Substation"));
        QVERIFY(eastgate >= 0);
        site->setCurrentIndex(eastgate);
        // Emitted because setCurrentIndex does not emit activated.
        emit site->activated(eastgate);
        QAbstractItemModel* possible = nullptr;
        const QString eastgateUser = QStringLiteral("f545fcbf");
        // Waits until the possible list holds a user whose id starts with eastgateUser, which
        // shows the new site's users have loaded.
        QTRY_VERIFY(
            (possible = on<QTableView>("tbNotificationBulkPossibleUsers")->model()) &&
            !possible->match(possible->index(0, 0), Qt::DisplayRole, eastgateUser, 1, Qt::MatchStartsWith)
                 .isEmpty());
        // The site-4 user no longer appears among the possible users but stays chosen.
        QVERIFY(possible->match(possible->index(0, 0), Qt::DisplayRole, SharedUser, 1, Qt::MatchExactly)
                    .isEmpty());
        QCOMPARE(chosenUsers(), QStringList({SharedUser}));
        // The severity users list follows the site as well.
        QAbstractItemModel* severityUsers = on<QTableView>("tbNotificationUsers")->model();
        QVERIFY(
            !severityUsers
                 ->match(severityUsers->index(0, 0), Qt::DisplayRole, eastgateUser, 1, Qt::MatchStartsWith)
                 .isEmpty());

        server().clearRequests();
        site->setEditText(QStringLiteral("Nowhere"));
        // Typed text is activated through the current index; no site by that name exists, so no
        // users are fetched and the text is not added.
        emit site->activated(site->currentIndex());
        QTest::qWait(50);
        QCOMPARE(server().requestsTo(QStringLiteral("/GetUsersInOrganisation")).size(), 0);
        QCOMPARE(site->findText(QStringLiteral("Nowhere")), -1);
    }

    // The users page refuses without a mode and without chosen users; nothing is asked or sent.
    void usersPageRefusals()
    {
        QVERIFY(openBulk({101, 102}));
        on<QToolBox>("tlbBulkNotifications")->setCurrentIndex(2);
        server().clearRequests();
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Please select if you want to add or remove users from the "
                                "notification and all its serverities."));
        // A click toggles the check box, as a user would.
        QTest::mouseClick(on<QCheckBox>("chbRemoveUsers"), Qt::LeftButton);
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select users to remove."));
        QCOMPARE(dialogs->count(Kind::Information), 2);
        // Each refusal was one information box and nothing else.
        QCOMPARE(dialogs->count(), 2);
        QTest::qWait(50);
        QCOMPARE(server().requestsTo(DetailPath).size(), 0);
    }

    // Two users added to three bands: one add request per band with both ids in the order of the chosen
    // list, the reason and the e-mail; a toast per band; complete after the third.
    void addsUsersToEveryBand()
    {
        QVERIFY(openBulk({101, 102, ThirdBand}));
        QAbstractItemModel* possible = on<QTableView>("tbNotificationBulkPossibleUsers")->model();
        QVERIFY(possible->rowCount() >= 3);
        // Rows 2 and 0, in that order, so the click order differs from the list order.
        const QStringList ids{possible->index(2, 0).data().toString(),
                              possible->index(0, 0).data().toString()};
        chooseUsers(ids);
        // Sent in the order of the chosen list, whatever order they were clicked in.
        const QStringList chosen = chosenUsers();
        // Compared as sets, since the chosen list keeps its own order.
        QCOMPARE(QSet<QString>(chosen.begin(), chosen.end()), QSet<QString>(ids.begin(), ids.end()));
        QTest::mouseClick(on<QCheckBox>("chbAddUsers"), Qt::LeftButton);
        server().clearRequests();
        dialogs->answer(QStringLiteral("Night cover"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral(
                     "Are you sure you want to add the selected user to 3 notification(s)?\r\nReason:"));
        QTRY_VERIFY(!page);
        QCOMPARE(bandsOf(server().requestsTo(AddPath)), QList<int>({101, 102, ThirdBand}));
        QCOMPARE(server().requestsTo(RemovePath).size(), 0);
        for (const RecordedRequest& request : server().requestsTo(AddPath)) {
            const QJsonObject body = request.json();
            // Each band's ids follow the chosen list's order, not the click order.
            QCOMPARE(body.value("UserIDs").toVariant().toStringList(), chosen);
            QCOMPARE(body.value("Reason").toString(), QStringLiteral("Night cover"));
            QCOMPARE(body.value("UserEmail").toString(), UserEmail);
        }
        QStringList toasts = toastTexts();
        toasts.sort();
        const QString added = QStringLiteral("User(s) successfully added to user.");
        QCOMPARE(toasts, QStringList({"Reservoir inflow high, MobileApp: " + added,
                                      "Reservoir level low, Email: " + added,
                                      "Reservoir overflow risk, SMS: " + added}));
    }

    void removingTheOnlyUser_data()
    {
        QTest::addColumn<bool>("deleteIt");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    // Removing the only user of one of three bands asks with the server's text. Yes deletes the band
    // and counts it as done, but the page completes only when every band is: here after the band that
    // was refused has been sent again. No leaves that band to the next submission.
    void removingTheOnlyUser()
    {
        QFETCH(bool, deleteIt);
        // ThirdBand is rebuilt with one severity whose only user is the shared user, so removing
        // that user leaves it empty and the page asks whether to delete the band.
        QJsonObject lonely = takeRecord(server(), QStringLiteral("notifications"),
                                        QStringLiteral("NotificationBandID"), ThirdBand);
        lonely.insert(
            QStringLiteral("Severities"),
            QJsonArray{QJsonObject{{"SeverityID", 950},
                                   {"Level", 1},
                                   {"Name", "Only"},
                                   {"NextSeverityID", 0},
                                   {"CountBeforeNextSeverity", 0},
                                   {"UsersInSeverity", QJsonArray{QJsonObject{{"UserID", SharedUser}}}}}});
        putRecord(server(), QStringLiteral("notifications"), lonely);
        QVERIFY(openBulk({101, 102, ThirdBand}));
        chooseUsers({SharedUser});
        QTest::mouseClick(on<QCheckBox>("chbRemoveUsers"), Qt::LeftButton);
        // Band 102's removal is refused.
        const StandInServer::Handler real = refuseBand(102, RemovePath);
        server().clearRequests();
        dialogs->answer(QStringLiteral("Left the team"));
        // Answers are queued in order: the reason text first, then the reply to the delete
        // question.
        dialogs->answer(deleteIt);
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to remove the selected user from 3 "
                                "notification(s)?\r\nReason:"));
        // The question is asked once, for ThirdBand only.
        QTRY_COMPARE(dialogs->count(Kind::Question), 1);
        QString question;
        for (const ScriptedDialogs::Shown& shown : dialogs->shown()) {
            if (shown.kind == Kind::Question)
                question = shown.text;
        }
        QCOMPARE(question,
                 QStringLiteral("Reservoir inflow high\n\rDo you also want to delete this notification?"));
        QTRY_VERIFY(!page->submitting());
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // All three bands get a removal request; a delete follows only on yes.
        QCOMPARE(bandsOf(server().requestsTo(RemovePath)), QList<int>({101, 102, ThirdBand}));
        QCOMPARE(bandsOf(server().requestsTo(DeletePath)), deleteIt ? QList<int>({ThirdBand}) : QList<int>());
        if (deleteIt) {
            const QJsonObject body = server().requestsTo(DeletePath).first().json();
            QCOMPARE(body.value("Reason").toString(), QStringLiteral("Left the team"));
            QCOMPARE(body.value("UserEmail").toString(), UserEmail);
        }
        QTest::qWait(50);
        // The page stays open because band 102 is not done.
        QVERIFY(page);

        server().setHandler(RemovePath, real);
        server().clearRequests();
        dialogs->answer(QStringLiteral("again"));
        // No is queued for any delete question in the second round.
        dialogs->answer(false);
        QTest::mouseClick(action(), Qt::LeftButton);
        // After yes only band 102 is left (1); after no, both 102 and ThirdBand are counted again
        // (2).
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to remove the selected user from %1 "
                                "notification(s)?\r\nReason:")
                     .arg(deleteIt ? 1 : 2));
        QTRY_VERIFY(!page || !page->submitting());
        QCOMPARE(bandsOf(server().requestsTo(RemovePath)),
                 deleteIt ? QList<int>({102}) : QList<int>({102, ThirdBand}));
        // After yes the page closes once 102 succeeds; after no ThirdBand remains pending and the
        // page stays.
        if (deleteIt)
            QTRY_VERIFY(!page);
        else
            QVERIFY(page);
    }

    void closingDuringAWait_data()
    {
        QTest::addColumn<bool>("submitting");
        QTest::newRow("loading panels") << false;
        QTest::newRow("submitting") << true;
    }

    // Closing the page while a detail request is unanswered deletes it without a crash or a box.
    void closingDuringAWait()
    {
        QFETCH(bool, submitting);
        // Holds the next detail reply, the first panel fetch here, so the page is still waiting
        // when Cancel is pressed.
        if (!submitting)
            server().scriptNextReply(DetailPath, ScriptedReply{200, QByteArray(), 0, true});
        list()->clearSelection();
        for (int id : {101, 102})
            list()->selectionModel()->select(list()->model()->index(rowOf(id), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        page = window->findChild<EditBulkNotificationsWindow*>();
        QVERIFY(page);
        if (submitting) {
            QTRY_VERIFY(page->panelsLoaded());
            showDetailsPage();
            checkMax(2);
            // Scripted only after the panels are in, so the held reply is the first fetch of the
            // submission.
            server().scriptNextReply(DetailPath, ScriptedReply{200, QByteArray(), 0, true});
            dialogs->answer(QStringLiteral("bye"));
            QTest::mouseClick(action(), Qt::LeftButton);
            QVERIFY(page->submitting());
        }
        // Ensures the held request reached the server before the page is closed.
        QTRY_VERIFY(!server().requestsTo(DetailPath).isEmpty());
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        QTRY_VERIFY(!page);
        QTest::qWait(50);
        // When submitting, the one dialog is the reason box; no box follows the cancel.
        QCOMPARE(dialogs->count(), submitting ? 1 : 0);
        QCOMPARE(server().requestsTo(EditPath).size(), 0);
    }
};

QTEST_MAIN(TestEditBulkNotificationsWindow)
#include "tst_editbulknotificationswindow.moc"
