/*
 * Drives the notifications window end to end against the fixture's local server, through the
 * delete and enable/disable review page. Each test reseeds the server, opens a fresh window and
 * waits for the list to match the seeded notifications collection. It then selects bands by id,
 * opens the review page and checks both the widgets and the requests the server recorded. The
 * namespace helpers read and edit the server's notifications collection and pull band ids out of
 * recorded request bodies. Scripted dialogs answer the reason prompt and record every box shown,
 * and cleanup checks that toasts were dismissed and no override cursor is left.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/AlterNotificationsWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to the window at construction and expected back as the UserEmail field of every delete
// request.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");
// Server paths used both to filter recorded requests and to script the next reply for that path.
const QString DeletePath = QStringLiteral("/DeleteNotification");
const QString FlipPath = QStringLiteral("/EnableDisableNotifications");
const QString DetailPath = QStringLiteral("/GetNotificationDetail");
// Success text from the server; each delete toast is expected as the band's title, a colon and a
// space, then this text.
const QString Deleted = QStringLiteral("Notification(s) deleted successfully.");

// Returns the server's current notifications records, so taking or putting a band changes the row
// count loadList waits for.
QJsonArray bands(StandInServer& server)
{
    return SeedRecords::collection(server.data(), QStringLiteral("notifications"));
}

// Removes the band with this NotificationBandID from the server's data and returns it so putBand
// can restore it later; this makes the server refuse a following delete or detail request for that
// id.
QJsonObject takeBand(StandInServer& server, int id)
{
    return takeRecord(server, QStringLiteral("notifications"), QStringLiteral("NotificationBandID"), id);
}

// Puts a previously taken band back into the server's notifications collection.
void putBand(StandInServer& server, const QJsonObject& band)
{
    putRecord(server, QStringLiteral("notifications"), band);
}

// Reads NotificationBandID from each request body in recorded order; a body without that key
// yields 0, because a missing JSON value converts to 0.
QList<int> idsOf(const QList<RecordedRequest>& requests)
{
    QList<int> ids;
    for (const RecordedRequest& request : requests)
        ids.append(request.json().value(QStringLiteral("NotificationBandID")).toInt());
    return ids;
}

// The band titles shown by the page's panels, top to bottom.
QStringList panelTitles(QWidget* page)
{
    // Only panels that have built their form own a title edit, so unbuilt panels are absent from
    // the result rather than counted as blanks.
    QStringList titles;
    for (const QLineEdit* edit : page->findChildren<QLineEdit*>(QStringLiteral("edtNotificationTitle")))
        titles.append(edit->text());
    return titles;
}

} // namespace

class TestNotificationsEndToEnd : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole run, while the dialogs and the window are rebuilt for every test.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<NotificationsWindow> window;

    // Lookups by object name, repeated on each call so they always see the current widgets.
    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* stack() const { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    // Returns null once the review page has been deleted, which is how tests wait for the page to
    // close.
    AlterNotificationsWindow* page() const { return window->findChild<AlterNotificationsWindow*>(); }

    void loadList()
    {
        // Refreshes and then waits until the row count equals the server's record count, so the
        // list reflects any band taken or put back.
        window->refresh();
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() == bands(standIn->server()).size());
    }

    int rowOf(int id) const
    {
        // Linear scan of column 0 for the band id; returns -1 when the band is not listed, for
        // example after it has been deleted.
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // Column 9 holds the enabled flag as the text "True" or "False"; for an unlisted id the
    // invalid index yields an empty string.
    QString enabledOf(int id) const { return list()->model()->index(rowOf(id), 9).data().toString(); }

    void select(const QList<int>& ids)
    {
        // Clears first so the selection is exactly the given ids, added in the given order; the
        // tests expect that order in the requests the page sends.
        list()->clearSelection();
        for (int id : ids) {
            const int row = rowOf(id);
            QVERIFY2(row >= 0, qPrintable(QString::number(id)));
            list()->selectionModel()->select(list()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Opens the review page from its button and waits until every panel has been answered.
    void open(const char* buttonName, int panels)
    {
        // The waits run in a fixed order: the page becomes current, its panels are loaded, and no
        // request is left out. Only then does scrolling make panels out of view build their forms,
        // so the title count covers every panel.
        QTest::mouseClick(button(window.get(), buttonName), Qt::LeftButton);
        QTRY_VERIFY(page() && stack()->currentWidget() == page());
        QTRY_VERIFY(page()->panelsLoaded());
        QTRY_COMPARE(requestsOut(page()), 0);
        scrollThrough(page());
        QCOMPARE(panelTitles(page()).size(), panels);
    }

private slots:
    void initTestCase()
    {
        // One fixture serves all tests; toasts are held for the run and released when the run
        // ends.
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
        // Reseeding each test undoes earlier deletes and takes, and clearing the recorded requests
        // makes request lists start empty.
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        // No parent widget; the fixed size keeps the layout and the number of panels in view the
        // same for every test.
        window = std::make_unique<NotificationsWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        loadList();
    }
    void cleanup()
    {
        // Tearing the window down first lets the checks below catch a toast not dismissed or a
        // busy cursor not restored by any path the test took.
        window.reset();
        dialogs.reset();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void panelsLoadOneAtATimeInSelectionOrder()
    {
        // Requests are cleared after selecting, so only the page's own calls are recorded. The
        // types list comes first and has no band id, so its id part is empty. It is followed by
        // one detail call per band in selection order: 105, 101, then 113.
        select({105, 101, 113});
        standIn->server().clearRequests();
        open("btnDisplayFormDelete", 3);
        QStringList paths;
        for (const RecordedRequest& request : standIn->server().requests())
            paths.append(request.path + QLatin1Char(':') +
                         request.json().value("NotificationBandID").toVariant().toString());
        QCOMPARE(paths, (QStringList{"/GetNotificationTypes:", "/GetNotificationDetail:105",
                                     "/GetNotificationDetail:101", "/GetNotificationDetail:113"}));
        QCOMPARE(panelTitles(page()),
                 (QStringList{"Transformer overload", "Reservoir level low", "Server room temperature"}));
        // The panel shows the details only, read-only, with the band's type checked.
        QWidget* first = page()->findChildren<QLineEdit*>("edtNotificationTitle").first()->parentWidget();
        QCOMPARE(child<QComboBox>(first, "cbNotificationSite")->currentText(),
                 QStringLiteral("Eastgate Substation"));
        // The first panel is band 105's, so its site, ignore time and checked SMS type come from
        // that band's detail.
        QCOMPARE(child<QSpinBox>(first, "sbNotificationIgnore")->value(), 60);
        QVERIFY(!child<QLineEdit>(first, "edtNotificationTitle")->isEnabled());
        QVERIFY(child<QCheckBox>(first, "chbNotificationType2")->isChecked());
        QCOMPARE(child<QCheckBox>(first, "chbNotificationType2")->text(), QStringLiteral("SMS"));
        QVERIFY(!child<QCheckBox>(first, "chbNotificationType1")->isChecked());
        QVERIFY(!child<QCheckBox>(first, "chbNotificationType2")->isEnabled());
        // Panels carry no trigger or severity editors, only the details group.
        QVERIFY(!first->parentWidget()->findChild<QGroupBox*>("gbNotificationEditTriggers"));
        QVERIFY(!first->parentWidget()->findChild<QGroupBox*>("gbNotificationSeveritiesEdit"));
        QCOMPARE(action()->text(), QStringLiteral("Delete"));
        QVERIFY(action()->isEnabled());
        // Loading every panel without error shows no dialog at all.
        QCOMPARE(dialogs->count(), 0);
    }

    // Panels out of view build their forms when scrolled to, with the details that came meanwhile.
    void panelsOutOfViewFillWhenScrolledTo()
    {
        // Ten bands are more than the page shows at once.
        const QList<int> ids{101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
        select(ids);
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        QTRY_VERIFY(page() && page()->panelsLoaded());
        QTRY_COMPARE(requestsOut(page()), 0);
        // Every detail has been answered, yet fewer titles than ids exist: panels out of view do
        // not build their forms until they are scrolled to.
        QVERIFY(panelTitles(page()).size() < ids.size());
        scrollThrough(page());
        QStringList expected;
        for (int id : ids)
            expected.append(list()->model()->index(rowOf(id), 1).data().toString());
        QCOMPARE(panelTitles(page()), expected);
        QCOMPARE(dialogs->count(), 0);
    }

    void deletesOneAtATimeThenRetriesOnlyTheRefusedOne()
    {
        select({101, 103, 105});
        open("btnDisplayFormDelete", 3);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        // The server no longer holds the second band: its delete is refused.
        const QJsonObject second = takeBand(standIn->server(), 103);

        dialogs->answer(QStringLiteral("Obsolete"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The prompt counts the selected bands: 3 here.
        QCOMPARE(dialogs->shown().first().text,
                 QStringLiteral("Are you sure you want to delete 3 notification(s)?\r\nReason:"));
        // Deletes go out one after another in selection order, and the refusal of 103 does not
        // stop 105 from being sent.
        QTRY_COMPARE(standIn->server().requestsTo(DeletePath).size(), 3);
        QTRY_COMPARE(requestsOut(page()), 0);
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{101, 103, 105}));
        for (const RecordedRequest& request : standIn->server().requestsTo(DeletePath)) {
            QCOMPARE(request.json().value("Reason").toString(), QStringLiteral("Obsolete"));
            QCOMPARE(request.json().value("UserEmail").toString(), UserEmail);
        }
        // Only 101 and 105 succeed, so two toasts are shown, in request order.
        QTRY_COMPARE(toastTexts(),
                     (QStringList{"Reservoir level low: " + Deleted, "Transformer overload: " + Deleted}));
        // The refusal is shown as one critical box, prefixed with the refused band's title.
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Pump line pressure high: The notification does not exist."));
        // With one band refused the page does not complete and stays open for another try.
        QCOMPARE(complete.size(), 0);
        QVERIFY(page());

        // A second confirmation counts and sends only the band still there, and completes the page.
        putBand(standIn->server(), second);
        // An empty reason is sent as "No reason provided".
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        // Only the band that was refused is counted again: 1.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to delete 1 notification(s)?\r\nReason:"));
        QTRY_COMPARE(complete.size(), 1);
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{101, 103, 105, 103}));
        QCOMPARE(standIn->server().requestsTo(DeletePath).constLast().json().value("Reason").toString(),
                 QStringLiteral("No reason provided"));
        QTRY_VERIFY(!page());
        // Sixteen seeded bands minus the three now deleted leaves 13 rows after the page
        // completes.
        QTRY_COMPARE(list()->model()->rowCount(), 13);
        QCOMPARE(rowOf(103), -1);
        // Completing the page returns the stack to the list at index 0.
        QCOMPARE(stack()->currentIndex(), 0);
    }

    void actionDoesNothingWhileADeleteIsOut()
    {
        select({101, 103});
        open("btnDisplayFormDelete", 2);
        // The scripted reply keeps this first delete pending, so the second click below lands
        // while it is out.
        standIn->server().scriptNextReply(
            DeletePath, ScriptedReply{200, R"({"Status":true,"Message":"","Info":{"Status":0}})", 400});
        dialogs->answer(QStringLiteral("Tidy"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo(DeletePath).size(), 1);
        QTest::mouseClick(action(), Qt::LeftButton);
        // The second click shows no new reason prompt and sends nothing extra.
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        QTRY_COMPARE(complete.size(), 1);
        // Each band is sent exactly once, even though the action was clicked twice.
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{101, 103}));
    }

    void aTransportFailureEndsTheChain()
    {
        // Band 101 is captured before the run so it can be restored even if the server dropped it.
        const QJsonObject firstBand =
            SeedRecords::find(standIn->server().data(), "notifications", "NotificationBandID", 101);
        select({101, 103, 105});
        open("btnDisplayFormDelete", 3);
        // A 500 with an empty body answers the first delete.
        standIn->server().scriptNextReply(DeletePath, ScriptedReply{500, QByteArray()});
        dialogs->answer(QStringLiteral("Tidy"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // The transport failure is reported with the status text, not with a band title.
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: Internal server error."));
        QTRY_COMPARE(requestsOut(page()), 0);
        // Lets queued events run so that a delete sent after the failure would already be
        // recorded.
        QTest::qWait(0);
        // Only 101 was sent: the failure ends the chain before 103 and 105.
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{101}));

        // The next confirmation takes up all three (the stand-in may have deleted the first band before
        // its answer was lost: it is given back).
        const QJsonObject first =
            SeedRecords::find(standIn->server().data(), "notifications", "NotificationBandID", 101);
        // Taking first and then putting one copy leaves exactly one band 101 on the server,
        // whichever copy exists.
        takeBand(standIn->server(), 101);
        putBand(standIn->server(), first.isEmpty() ? firstBand : first);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        dialogs->answer(QStringLiteral("Again"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The failed band is not treated as done, so the prompt counts all 3 again.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to delete 3 notification(s)?\r\nReason:"));
        QTRY_COMPARE(complete.size(), 1);
        // The retry resends 101 and then continues through 103 and 105.
        QCOMPARE(idsOf(standIn->server().requestsTo(DeletePath)), (QList<int>{101, 101, 103, 105}));
    }

    void cancelledReasonSendsNothing()
    {
        select({101});
        open("btnDisplayFormDelete", 1);
        // A null answer stands for a cancelled prompt, unlike an empty string, which sends the
        // default reason.
        dialogs->answer(QVariant());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QTest::qWait(0);
        // Cancelling sends no delete and leaves the page open.
        QCOMPARE(standIn->server().requestsTo(DeletePath).size(), 0);
        QVERIFY(page());
    }

    void enableDisableTwoBands()
    {
        select({108, 101});
        // 108 starts disabled and 101 enabled, so one flip checks both directions.
        QCOMPARE(enabledOf(108), QStringLiteral("False"));
        QCOMPARE(enabledOf(101), QStringLiteral("True"));
        open("btnDisplayFormEnableDisable", 2);
        QCOMPARE(action()->text(), QStringLiteral("Enable/Disable"));
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        dialogs->answer(QStringLiteral("Season"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->shown().first().text,
                 QStringLiteral("Are you sure you want to enable/disable 2 notification(s)?\r\nReason:"));
        QTRY_COMPARE(complete.size(), 1);
        const QList<RecordedRequest> sent = standIn->server().requestsTo(FlipPath);
        // Enable/disable sends a single request for all bands, with their ids in selection order.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value("NotificationBandIDs").toArray(), (QJsonArray{108, 101}));
        QCOMPARE(sent.first().json().value("Reason").toString(), QStringLiteral("Season"));
        // Success shows a single generic toast rather than one toast per band.
        QCOMPARE(toastTexts(), QStringList{"Enable/Disable successful."});
        QTRY_VERIFY(!page());
        // After completion the list reloads, so both bands appear with their flags swapped.
        QTRY_COMPARE(enabledOf(108), QStringLiteral("True"));
        QCOMPARE(enabledOf(101), QStringLiteral("False"));
    }

    void aBandNotSwitchedIsNamed()
    {
        select({101, 102});
        open("btnDisplayFormEnableDisable", 2);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        // Per-band results carry the ids as strings; band 102 is reported as not switched.
        standIn->server().scriptNextReply(FlipPath,
                                          ScriptedReply{200, R"({"Status":true,"Message":"Success","Info":[
                {"NotificationBandID":"101","Status":true},{"NotificationBandID":"102","Status":false}]})"});
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(complete.size(), 1);
        // The empty answer goes out as the default reason.
        QCOMPARE(standIn->server().requestsTo(FlipPath).first().json().value("Reason").toString(),
                 QStringLiteral("No reason provided"));
        QCOMPARE(dialogs->count(Kind::Warning), 1);
        // The band not switched is named in one warning box, no success toast is shown, and the
        // page still completes and closes.
        QCOMPARE(dialogs->last().text, QStringLiteral("Notification 102could not be enabled/disabled.\r\n"));
        QCOMPARE(toastTexts(), QStringList());
        QTRY_VERIFY(!page());
    }

    void enableDisableRefusedKeepsThePage()
    {
        select({101});
        open("btnDisplayFormEnableDisable", 1);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        // A refusal with Status false carries the server's message.
        standIn->server().scriptNextReply(FlipPath,
                                          ScriptedReply{200, R"({"Status":false,"Message":"Locked."})"});
        dialogs->answer(QStringLiteral("Season"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // The message is shown in a critical box, and the page neither completes nor closes.
        QCOMPARE(dialogs->last().text, QStringLiteral("Locked.\r\n"));
        QCOMPARE(complete.size(), 0);
        QVERIFY(page());
    }

    void enableDisableTransportFailureLetsTheUserTryAgain()
    {
        select({101});
        open("btnDisplayFormEnableDisable", 1);
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        // A 503 with an empty body answers the flip.
        standIn->server().scriptNextReply(FlipPath, ScriptedReply{503, QByteArray()});
        dialogs->answer(QStringLiteral("   "));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // The failure is reported with the status text, and the page stays open.
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: The service is not available."));
        QCOMPARE(complete.size(), 0);
        // A reason of blanks goes out as typed.
        QCOMPARE(standIn->server().requestsTo(FlipPath).first().json().value("Reason").toString(),
                 QStringLiteral("   "));
        dialogs->answer(QStringLiteral("Again"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(complete.size(), 1);
        // The second confirmation sends a second request, which succeeds.
        QCOMPARE(standIn->server().requestsTo(FlipPath).size(), 2);
    }

    void aPanelWhoseDetailFailsStaysEmpty()
    {
        select({101, 102, 103});
        // Only the first detail request, band 101's, gets the 500 reply.
        standIn->server().scriptNextReply(DetailPath, ScriptedReply{500, QByteArray()});
        open("btnDisplayFormDelete", 3);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        // The failed detail raises one critical box with the status text.
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: Internal server error."));
        // The failed panel stays empty while the later bands still load, so the chain goes on past
        // a failed detail.
        QCOMPARE(panelTitles(page()),
                 (QStringList{"", "Reservoir overflow risk", "Pump line pressure high"}));

        // A refused detail shows the server's message in a warning box.
        window->closeActionPage();
        QTRY_VERIFY(!page());
        dialogs->clear();
        // Band 102 is gone from the server, so its detail is refused.
        takeBand(standIn->server(), 102);
        select({101, 102});
        open("btnDisplayFormDelete", 2);
        QCOMPARE(dialogs->count(Kind::Warning), 1);
        // The refused detail shows the server's own message, without a title prefix.
        QCOMPARE(dialogs->last().text, QStringLiteral("The notification does not exist."));
        // The refused panel, the second one, stays blank.
        QCOMPARE(panelTitles(page()), (QStringList{"Reservoir level low", ""}));
    }

    void aFailedTypeListBuildsNoPanels()
    {
        select({101});
        // Refusing the types list is enough to stop panel building.
        standIn->server().scriptNextReply("/GetNotificationTypes",
                                          ScriptedReply{200, R"({"Status":false,"Message":"No types."})"});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        QTRY_VERIFY(page() && page()->panelsLoaded());
        // The types refusal message is shown with a trailing CR LF.
        QCOMPARE(dialogs->last().text, QStringLiteral("No types.\r\n"));
        QCOMPARE(panelTitles(page()).size(), 0);
        // No panel is built and no detail is requested.
        QCOMPARE(standIn->server().requestsTo(DetailPath).size(), 0);
        // The page can still be confirmed.
        dialogs->answer(QStringLiteral("x"));
        QSignalSpy complete(page(), &AlterNotificationsWindow::ActionComplete);
        // Confirming with no panels still sends the action and completes the page.
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(complete.size(), 1);
    }

    void cancelWhilePanelsLoad()
    {
        select({101, 102});
        // The first detail reply is scripted so that request is still pending when Cancel is
        // clicked.
        standIn->server().scriptNextReply(DetailPath, ScriptedReply{200, QByteArray(), 0, true});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        QTRY_COMPARE(standIn->server().requestsTo(DetailPath).size(), 1);
        QVERIFY(page());
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        // Cancel deletes the page and returns the stack to the list.
        QTRY_VERIFY(!page());
        QCOMPARE(stack()->currentIndex(), 0);
        QTest::qWait(0);
        // After cancelling, no further detail request goes out for band 102.
        QCOMPARE(standIn->server().requestsTo(DetailPath).size(), 1);
        QCOMPARE(dialogs->count(), 0);
        // Cancelling while loading must also restore the cursor and show no dialog.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

// The generated main creates the application and runs every private slot as a test; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestNotificationsEndToEnd)
#include "tst_notifications_e2e.moc"
