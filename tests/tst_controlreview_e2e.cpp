#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/ControlWindow.h"
#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to the window as the signed-in user, and expected back in the UserEmail field of each
// delete request.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");
const QString DeletePath = QStringLiteral("/DeleteControlBand");
const QString FlipPath = QStringLiteral("/EnableDisableControlBand");
// Order matters here: tests use DetailPaths.at(0) for the IO details path and DetailPaths.at(4)
// for the SunSynk path, and detailRequests adds up the requests across all five.
const QStringList DetailPaths{"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                              "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                              "/SunSynkControl/GetSunSynkControlBandDetails"};
// Each successful per-band delete toast ends with this message, after the band's title and ": ".
const QString Deleted = QStringLiteral("Control Band(s) deleted successfully.");

// Reads the live controlBands collection, so removing or adding a record with takeBand or putBand
// changes the row count that loadList waits for.
QJsonArray bands(StandInServer& server)
{
    return SeedRecords::collection(server.data(), QStringLiteral("controlBands"));
}

// Removes the band from the server data and returns it, so a test can make the server refuse that
// band and later restore it with putBand.
QJsonObject takeBand(StandInServer& server, int id)
{
    return takeRecord(server, QStringLiteral("controlBands"), QStringLiteral("ControlBandID"), id);
}

void putBand(StandInServer& server, const QJsonObject& band)
{
    putRecord(server, QStringLiteral("controlBands"), band);
}

// Reads ControlBandID from each request body, in the order the requests were recorded; a body
// without that field gives 0.
QList<int> idsOf(const QList<RecordedRequest>& requests)
{
    QList<int> ids;
    for (const RecordedRequest& request : requests)
        ids.append(request.json().value(QStringLiteral("ControlBandID")).toInt());
    return ids;
}

// The band titles shown by the page's panels, top to bottom.
QStringList panelTitles(QWidget* page)
{
    QStringList titles;
    for (const QLineEdit* edit : page->findChildren<QLineEdit*>(QStringLiteral("edtControlTitle")))
        titles.append(edit->text());
    return titles;
}

// Looks up the named combo box under the panel widget and returns the text currently shown.
QString comboText(QWidget* panelChild, const char* name)
{
    return child<QComboBox>(panelChild, name)->currentText();
}

} // namespace

class TestControlReviewEndToEnd : public QObject
{
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the window goes before the dialogs and the server
    // fixture; cleanup resets the first two explicitly in that same order.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ControlWindow> window;

    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* stack() const { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }

    // Returns null once the review page has been destroyed, which is how tests detect that the
    // page closed.
    RevisedControlbandWindow* page() const { return window->findChild<RevisedControlbandWindow*>(); }

    // Waits, with QTRY_VERIFY retrying until its timeout, until a model exists and has exactly one
    // row per record currently held by the server.
    void loadList()
    {
        window->refresh();
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() == bands(standIn->server()).size());
    }

    // Matches on column 0 read as an integer and returns -1 when no row has that ID.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // Selects the bands' rows one after another, in the order given.
    void select(const QList<int>& ids)
    {
        // Clears first so a previous selection does not carry over; Select together with Rows then
        // adds each whole row without dropping the rows already picked, which keeps the order in
        // which IDs were given.
        list()->clearSelection();
        for (int id : ids) {
            const int row = rowOf(id);
            // On failure the message names the missing ID.
            QVERIFY2(row >= 0, qPrintable(QString::number(id)));
            list()->selectionModel()->select(list()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Opens the review page from its button and waits until every panel has been filled.
    void open(const char* buttonName, int panels)
    {
        // Waits for the page to be current in the stack, for Action to be enabled and for no
        // request to be outstanding, and only then scrolls through the page and counts the title
        // edits.
        QTest::mouseClick(button(window.get(), buttonName), Qt::LeftButton);
        QTRY_VERIFY(page() && stack()->currentWidget() == page());
        QTRY_VERIFY(action()->isEnabled());
        QTRY_COMPARE(requestsOut(page()), 0);
        scrollThrough(page());
        QCOMPARE(panelTitles(page()).size(), panels);
    }

    // Adds up the recorded requests across all five detail paths, whatever the band type.
    int detailRequests() const
    {
        int count = 0;
        for (const QString& path : DetailPaths)
            count += int(standIn->server().requestsTo(path).size());
        return count;
    }

private slots:
    void initTestCase()
    {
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
        // Reloading the seed undoes any takeBand or putBand from the previous test, and clearing
        // the requests makes the counts start at zero.
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<ControlWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        loadList();
    }
    void cleanup()
    {
        window.reset();
        dialogs.reset();
        // Checked after the window is gone, so any busy cursor the window set must have been
        // restored and every toast dismissed.
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void detailsOneAtATimeInSelectionOrder()
    {
        // The order here is deliberately not ascending; the expected request list below shows that
        // the detail requests follow selection order, not ID order.
        select({85, 81, 84, 83, 86});
        standIn->server().clearRequests();
        // While the first band's details are out, nothing else is asked and Action waits.
        standIn->server().scriptNextReply(DetailPaths.at(4), ScriptedReply{200, QByteArray(), 0, true});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        // With the SunSynk reply for band 85 still pending, exactly one detail request has been
        // made and the page reports one outstanding request.
        QTRY_COMPARE(detailRequests(), 1);
        QVERIFY(page());
        QCOMPARE(requestsOut(page()), 1);
        QVERIFY(!action()->isEnabled());
        // Closing the page while its request is outstanding must leave no page behind. The request
        // log is then cleared, so the reopened page's five requests are the only ones compared.
        window->closeActionPage();
        QTRY_VERIFY(!page());

        standIn->server().clearRequests();
        open("btnDisplayFormDelete", 5);

        QStringList paths;
        for (const RecordedRequest& request : standIn->server().requests())
            paths.append(request.path + QLatin1Char(':') +
                         request.json().value("ControlBandID").toVariant().toString());
        // Each band's type picks its detail path: 85 uses SunSynk, 81 IO, 84 Config, 83 Time and
        // 86 RF.
        QCOMPARE(paths, (QStringList{"/SunSynkControl/GetSunSynkControlBandDetails:85",
                                     "/GetIOControlBandDetails:81", "/GetConfControlBandDetails:84",
                                     "/GetTimeControlBandDetails:83", "/GetRFControlBandDetails:86"}));
        QCOMPARE(panelTitles(page()),
                 (QStringList{"Towers inverter grid charge off-peak", "Start backup pump on low level",
                              "Cold room logger fast posting", "Nightly gateway clock sync",
                              "Parkside signage lights off"}));
        QVERIFY(action()->isEnabled());
        QCOMPARE(action()->text(), QStringLiteral("Delete"));
        QCOMPARE(dialogs->count(), 0);
    }

    void aPanelOfEachKind()
    {
        select({81, 84, 83, 86, 85});
        open("btnDisplayFormDelete", 5);
        // Goes up two parents from the panel's title edit to reach the panel that holds the other
        // controls; indexes follow the selection order 81, 84, 83, 86, 85.
        const auto panelOf = [this](int index) {
            return page()
                ->findChildren<QLineEdit*>(QStringLiteral("edtControlTitle"))
                .at(index)
                ->parentWidget()
                ->parentWidget();
        };
        // IO on a peripheral, fired by a notification band.
        QWidget* io = panelOf(0);
        QCOMPARE(comboText(io, "cbControlTrigger"), QStringLiteral("Notification"));
        QCOMPARE(comboText(io, "cbControlDevice"), QStringLiteral("Ridgeview Gateway"));
        QCOMPARE(comboText(io, "cbControlPeripheral"), QStringLiteral("Relay Output 1"));
        QCOMPARE(comboText(io, "cbControlCommand"), QStringLiteral("Set Relay"));
        QCOMPARE(comboText(io, "cbControlType"), QStringLiteral("IO"));
        // The command page shown differs by type: index 0 for IO, 2 for Config and 1 for Time.
        QCOMPARE(child<QStackedWidget>(io, "swCommandInfo")->currentIndex(), 0);
        auto* linked = child<QTableView>(io, "tbControlNotifications");
        QCOMPARE(linked->model()->rowCount(), 1);
        QCOMPARE(linked->model()->index(0, 1).data().toString(), QStringLiteral("Reservoir level low"));
        QVERIFY(linked->isColumnHidden(0));

        // Config on a WSN device: the device's own name, two linked bands of its own.
        QWidget* config = panelOf(1);
        QCOMPARE(comboText(config, "cbControlDevice"), QStringLiteral("Harbour Temp 1"));
        QCOMPARE(child<QLineEdit>(config, "edtConfigCommandData")->text(), QStringLiteral("PI=5"));
        QCOMPARE(child<QTableView>(config, "tbControlNotifications")->model()->rowCount(), 2);
        QCOMPARE(child<QStackedWidget>(config, "swCommandInfo")->currentIndex(), 2);

        // Time with a daily schedule.
        QWidget* time = panelOf(2);
        QCOMPARE(child<QStackedWidget>(time, "swTriggerInfo")->currentIndex(), 1);
        auto* tree = child<QTreeWidget>(time, "twControlScheduleLayout");
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Daily"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("02:00"));
        QCOMPARE(tree->headerItem()->text(5), QStringLiteral("Enabled:"));
        QCOMPARE(child<QStackedWidget>(time, "swCommandInfo")->currentIndex(), 1);

        QWidget* rf = panelOf(3);
        QCOMPARE(child<QLineEdit>(rf, "edtRFCommandData")->text(), QStringLiteral("CH2=OFF"));
        QCOMPARE(comboText(rf, "cbControlPeripheral"), QStringLiteral("RF Switch 1"));

        QWidget* sunSynk = panelOf(4);
        auto* weekly = child<QTreeWidget>(sunSynk, "twControlScheduleLayout");
        QCOMPARE(weekly->topLevelItem(0)->childCount(), 5);
        QCOMPARE(weekly->topLevelItem(0)->child(0)->text(0), QStringLiteral("Monday 22:00"));
        QCOMPARE(child<QLineEdit>(sunSynk, "edtSunSynkDeyeCommandData")->text(),
                 QStringLiteral("GC=1;SOC=80"));
        QCOMPARE(dialogs->count(), 0);
    }

    void deletesOneAtATimeThenRetriesOnlyTheRefusedOne()
    {
        // Bands 81, 82 and 83 are selected; 82 is taken away only after its panel has loaded, so
        // its details show but its delete fails.
        select({81, 82, 83});
        open("btnDisplayFormDelete", 3);
        QSignalSpy complete(page(), &RevisedControlbandWindow::ActionComplete);
        // The server no longer holds the second band: its delete is refused.
        const QJsonObject second = takeBand(standIn->server(), 82);

        dialogs->answer(QStringLiteral("Obsolete"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // Deletes go out one per band in selection order, and each carries the typed reason and
        // the user's email.
        QTRY_COMPARE(standIn->server().requestsTo(DeletePath).size(), 3);
        QTRY_COMPARE(requestsOut(page()), 0);
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{81, 82, 83}));
        for (const RecordedRequest& request : standIn->server().requestsTo(DeletePath)) {
            QCOMPARE(request.json().value("Reason").toString(), QStringLiteral("Obsolete"));
            QCOMPARE(request.json().value("UserEmail").toString(), UserEmail);
        }
        QCOMPARE(dialogs->shown().first().text,
                 QStringLiteral("Are you sure you want to delete 3 control band(s)?\r\nReason:"));
        // Only 81 and 83 get success toasts. The refusal for 82 appears as one critical dialog
        // naming that band's title, and ActionComplete is not emitted, so the page stays open.
        QTRY_COMPARE(toastTexts(), (QStringList{"Start backup pump on low level: " + Deleted,
                                                "Nightly gateway clock sync: " + Deleted}));
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Stop inlet valve on overflow: The control band does not exist."));
        QCOMPARE(complete.size(), 0);
        QVERIFY(page());

        // A second confirmation sends only the band still there, and completes the page.
        putBand(standIn->server(), second);
        // An empty answer stands for no reason; the request below carries "No reason provided".
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        // The second confirmation counts one band, because only the refused 82 is sent again.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to delete 1 control band(s)?\r\nReason:"));
        QTRY_COMPARE(complete.size(), 1);
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{81, 82, 83, 82}));
        QCOMPARE(standIn->server().requestsTo(DeletePath).constLast().json().value("Reason").toString(),
                 QStringLiteral("No reason provided"));
        QTRY_VERIFY(!page());
        // Five rows is the seeded list less the three deleted bands.
        QTRY_COMPARE(list()->model()->rowCount(), 5);
        QCOMPARE(stack()->currentIndex(), 0);
    }

    void actionDoesNothingWhileADeleteIsOut()
    {
        select({81, 83});
        open("btnDisplayFormDelete", 2);
        // The first delete's reply is scripted so that it is still outstanding when Action is
        // clicked a second time.
        standIn->server().scriptNextReply(DeletePath,
                                          ScriptedReply{200, R"({"Status":true,"Message":""})", 400});
        dialogs->answer(QStringLiteral("Tidy"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo(DeletePath).size(), 1);
        QTest::mouseClick(action(), Qt::LeftButton);
        // The second click during the outstanding delete brings up no second reason dialog, and
        // each band is still deleted exactly once.
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QSignalSpy complete(page(), &RevisedControlbandWindow::ActionComplete);
        QTRY_COMPARE(complete.size(), 1);
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{81, 83}));
    }

    void cancelledReasonSendsNothing()
    {
        select({81});
        open("btnDisplayFormDelete", 1);
        // A null QVariant answer stands for cancelling the reason dialog, unlike the empty string,
        // which sends with "No reason provided".
        dialogs->answer(QVariant());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        // Lets pending events run, so that any send the click queued would be recorded before the
        // count is checked.
        QTest::qWait(0);
        QCOMPARE(standIn->server().requestsTo(DeletePath).size(), 0);
        QVERIFY(page());
    }

    void enableDisableOfFourWithAPartialFailure()
    {
        select({81, 83, 84, 87});
        open("btnDisplayFormEnableDisable", 4);
        QCOMPARE(action()->text(), QStringLiteral("Enable/Disable"));
        QSignalSpy complete(page(), &RevisedControlbandWindow::ActionComplete);
        // Band 84 is removed so the server cannot change it, while the other three can be flipped.
        takeBand(standIn->server(), 84);

        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->shown().first().text,
                 QStringLiteral("Are you sure you want to enable/disable 4 control band(s)?\r\nReason:"));
        QTRY_COMPARE(complete.size(), 1);
        const QList<RecordedRequest> sent = standIn->server().requestsTo(FlipPath);
        QCOMPARE(sent.size(), 1);
        // Enable/disable sends a single request listing every selected ID in selection order,
        // unlike delete, which sends one request per band.
        QCOMPARE(sent.first().json().value("ControlBandIDs").toArray(), (QJsonArray{81, 83, 84, 87}));
        QCOMPARE(sent.first().json().value("Reason").toString(), QStringLiteral("No reason provided"));
        // The band the server did not change is named; the others are not hidden behind a success toast.
        QCOMPARE(dialogs->count(Kind::Warning), 1);
        // The page still completes. The band left unchanged is named in one warning, and no
        // success toast is shown.
        QCOMPARE(dialogs->last().text, QStringLiteral("Control band 84could not be enabled/disabled.\r\n"));
        QCOMPARE(toastTexts(), QStringList());
        QTRY_VERIFY(!page());
        QTRY_COMPARE(list()->model()->rowCount(), 7);
        // After the reload, column 9 reads False for 81 and True for 87.
        QCOMPARE(list()->model()->index(rowOf(81), 9).data().toString(), QStringLiteral("False"));
        QCOMPARE(list()->model()->index(rowOf(87), 9).data().toString(), QStringLiteral("True"));
    }

    void enableDisableSuccessShowsTheToast()
    {
        // With a single band that the server holds, the flip succeeds and only the success toast
        // appears.
        select({88});
        open("btnDisplayFormEnableDisable", 1);
        QSignalSpy complete(page(), &RevisedControlbandWindow::ActionComplete);
        dialogs->answer(QStringLiteral("Season"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(complete.size(), 1);
        QCOMPARE(toastTexts(), QStringList{"Enable/Disable successful."});
        QCOMPARE(dialogs->count(Kind::Warning), 0);
    }

    void enableDisableRefusedKeepsThePage()
    {
        select({81, 83});
        open("btnDisplayFormEnableDisable", 2);
        QSignalSpy complete(page(), &RevisedControlbandWindow::ActionComplete);
        // A reply of Status false makes the page show the server's message in a critical dialog
        // and keep the page open without emitting ActionComplete.
        standIn->server().scriptNextReply(FlipPath,
                                          ScriptedReply{200, R"({"Status":false,"Message":"Locked."})"});
        dialogs->answer(QStringLiteral("Season"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Locked.\r\n"));
        QCOMPARE(complete.size(), 0);
        QVERIFY(page());
    }

    void aRowOfTypeNineGivesAnEmptyPanelAndNoRequest()
    {
        // Band 88 is taken and put back unchanged, only to get a copy that becomes band 99 with
        // type 9. The list is then reloaded so its rows include the new band.
        QJsonObject odd = takeBand(standIn->server(), 88);
        putBand(standIn->server(), odd);
        odd.insert("ControlBandID", 99);
        odd.insert("ControlTypeID", 9);
        odd.insert("ControlBand", "Odd band");
        putBand(standIn->server(), odd);
        loadList();
        select({81, 99, 83});
        standIn->server().clearRequests();
        open("btnDisplayFormDelete", 3);
        // Only 81 and 83 are fetched; band 99 gets a panel with an empty title, and one warning is
        // shown.
        QCOMPARE(detailRequests(), 2);
        QCOMPARE(panelTitles(page()),
                 (QStringList{"Start backup pump on low level", "", "Nightly gateway clock sync"}));
        QCOMPARE(dialogs->count(Kind::Warning), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("An invalid type was received."));
    }

    void aDetailTransportFailureStillOpensThePage()
    {
        select({81, 83});
        // A 500 on the IO details path fails band 81's fetch. The page still opens with both
        // panels: 81's panel is empty, 83's is filled, and one critical dialog reports the status.
        standIn->server().scriptNextReply(DetailPaths.at(0), ScriptedReply{500, "boom"});
        open("btnDisplayFormDelete", 2);
        QCOMPARE(panelTitles(page()), (QStringList{"", "Nightly gateway clock sync"}));
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: Internal server error."));
    }

    void refreshClosesThePage()
    {
        select({81});
        open("btnDisplayFormDelete", 1);
        // Refreshing the list while the review page is open destroys the page and returns the
        // stack to the list.
        QTest::mouseClick(button(window.get(), "btnDisplayFormRefresh"), Qt::LeftButton);
        QTRY_VERIFY(!page());
        QCOMPARE(stack()->currentIndex(), 0);
    }
};

// QTEST_MAIN creates the application object and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestControlReviewEndToEnd)
#include "tst_controlreview_e2e.moc"
