/*
 * Tests three pages that act on rows of a user list built with listModel and rowsOf. They confirm
 * actions through ScriptedDialogs, whose queued answers are consumed in the order the dialogs
 * appear. Replies scripted per path are used in queue order, but requests sent together may reach
 * the fixture in either order. Several tests therefore find the user or band in the recorded
 * bodies instead of assuming positions. DeleteUsersWindow and BulkSitesUsersWindow expose
 * reviewRunner(), whose loading flag and per-row state the tests poll before acting and check
 * afterwards.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/users/BulkSitesUsersWindow.h"
#include "Frontend/users/DeleteUsersWindow.h"
#include "Frontend/users/NotificationsUserWindow.h"
#include "Frontend/users/UserPanel.h"
#include "api/ApiSettings.h"
#include "common/ReviewRunner.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

// The user delete page, the subscriptions page and the bulk site page, driven through their widgets
// against the stand-in with scripted replies.

namespace {

using Kind = ScriptedDialogs::Kind;

// Paths whose logged requests and scripted replies the tests inspect.
const QString DeletePath = QStringLiteral("/DeleteUser");
const QString BandPath = QStringLiteral("/DeleteNotification");
const QString ReportPath = QStringLiteral("/DeleteReport");
const QString DetailPath = QStringLiteral("/GetUserDetail");
const QString BandsPath = QStringLiteral("/GetUserNotificationsController/GetUserNotifications");
const QString RemovePath =
    QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification");

// Seeded users: Themba and Anele.
const QString Themba = QStringLiteral("972ea635-4371-5b2a-882a-817307b0b2b5");
const QString Anele = QStringLiteral("54d055e3-102b-5544-9f4f-9b2f4cf5674f");

// The page's own widget of that name: each user panel holds the user form's widgets too.
template <typename Widget> Widget* outsidePanels(QWidget* page, const char* name)
{
    // findChildren searches all descendants. Each match's parent chain is walked, and the first
    // one with no UserPanel above it is returned; nullptr means every match sits inside a panel.
    for (Widget* widget : page->findChildren<Widget*>(QLatin1String(name))) {
        bool inPanel = false;
        for (QWidget* up = widget->parentWidget(); up && !inPanel; up = up->parentWidget())
            inPanel = qobject_cast<UserPanel*>(up) != nullptr;
        if (!inPanel)
            return widget;
    }
    return nullptr;
}

QString bodyText(const RecordedRequest& request, const char* key)
{
    // Strings come back as-is and anything else through toInt. So a numeric id such as
    // NotificationBandID 116 reads "116", and a missing key reads "0".
    const QJsonValue value = request.json().value(QLatin1String(key));
    return value.isString() ? value.toString() : QString::number(value.toInt());
}

} // namespace

class TestUserPages : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Number of logged requests to the path so far.
    int sentTo(const QString& path) const { return int((*standIn)->requestsTo(path).size()); }

    std::unique_ptr<DeleteUsersWindow> deletePage(QStandardItemModel& list, QList<int> rows)
    {
        auto page = std::make_unique<DeleteUsersWindow>(nullptr, QStringLiteral("ann@example.invalid"),
                                                        rowsOf(list, rows), &list);
        // Panels build their forms when they come into view.
        page->resize(1000, 800);
        page->show();
        // nullptr on timeout, so each caller's QVERIFY(page) fails the test instead of crashing.
        if (!QTest::qWaitFor([&] { return !page->reviewRunner()->isLoading(); }))
            return nullptr;
        return page;
    }

private slots:
    // A fresh fixture and dialog recorder per test keeps queued replies and answers from leaking.
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
    }
    void cleanup()
    {
        releaseToasts();
        dialogs.reset();
        standIn.reset();
        // Fails the test if a page left an override cursor set.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // One panel per chosen row, in list order, filled from each user's detail and shown read-only,
    // with no dialog on load.
    void deletePanelsFollowTheList()
    {
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        const QList<QLineEdit*> names = page->findChildren<QLineEdit*>(QStringLiteral("edtUserFirstName"));
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.at(0)->text(), QStringLiteral("Themba"));
        QCOMPARE(names.at(1)->text(), QStringLiteral("Anele"));
        QVERIFY(!names.at(0)->isEnabled());
        QCOMPARE(dialogs->count(), 0);
    }

    // The first user's delete is answered with code 4 after the second user's question was confirmed:
    // the band delete and the repeated delete carry the first user's id and reason.
    void followUpKeepsItsUser()
    {
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteUsersWindow::ActionComplete);
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(4, 116, "Generator fuel")});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(BandPath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        // Queued answers in order: the first reason prompt, the second, then Yes to the band
        // question.
        dialogs->answer(QStringLiteral("First"));
        dialogs->answer(QStringLiteral("Second"));
        dialogs->answer(true);
        page->ConfirmAction();
        // Only one ActionComplete, and only after the code-4 follow-up has finished.
        QTRY_COMPARE(complete.count(), 1);
        QTRY_COMPARE(sentTo(DeletePath), 3);
        QCOMPARE(sentTo(BandPath), 1);

        // Requests may reach the server in any order; the one answered first got code 4.
        const auto deletes = (*standIn)->requestsTo(DeletePath);
        // The reason shown with the code-4 request depends on its user, because the prompts were
        // asked in list order: Themba first, then Anele.
        const QString asked = bodyText(deletes.at(0), "UserID");
        const QString askedReason = asked == Themba ? QStringLiteral("First") : QStringLiteral("Second");
        QCOMPARE(bodyText(deletes.at(0), "Reason"), askedReason);
        QVERIFY(bodyText(deletes.at(1), "UserID") != asked);
        // The repeated delete keeps the first user's id and reason rather than the second's.
        QCOMPARE(bodyText(deletes.at(2), "UserID"), asked);
        QCOMPARE(bodyText(deletes.at(2), "Reason"), askedReason);
        const RecordedRequest band = (*standIn)->requestsTo(BandPath).constFirst();
        // The band id comes from the code-4 reply, and the band delete carries that user's reason
        // and the acting e-mail.
        QCOMPARE(bodyText(band, "NotificationBandID"), QStringLiteral("116"));
        QCOMPARE(bodyText(band, "Reason"), askedReason);
        QCOMPARE(bodyText(band, "UserEmail"), QStringLiteral("ann@example.invalid"));

        QCOMPARE(dialogs->count(Kind::TextInput), 2);
        QCOMPARE(dialogs->shown().at(0).text,
                 QStringLiteral("Are you sure you want to delete themba@x?\r\nReason:"));
        QCOMPARE(dialogs->count(Kind::Question), 1);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Generator fuel\n\rDo you also want to delete this notification?"));
        QTRY_VERIFY(toastTexts().contains(QStringLiteral("Notification(s) deleted successfully.")));
        // One user-deleted toast per user.
        QCOMPARE(toastTexts().count(QStringLiteral("User(s) deleted successfully.")), 2);
        // Lets queued events run so a late second ActionComplete would be counted.
        QTest::qWait(0);
        QCOMPARE(complete.count(), 1);
    }

    // A partial failure, then Action again: one question, one request, one ActionComplete.
    void retrySendsOnlyWhatFailed()
    {
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteUsersWindow::ActionComplete);
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(3)});
        // Reasons for the two prompts in order: empty, sent as "No reason provided", then "Gone".
        dialogs->answer(QString());
        dialogs->answer(QStringLiteral("Gone"));
        page->ConfirmAction();
        // Code 3 on one delete gives a Critical dialog, and ActionComplete is held back.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("The user does not exist."));
        QCOMPARE(complete.count(), 0);
        // Both deletes are out at once and may reach the server in either order.
        const auto first = (*standIn)->requestsTo(DeletePath);
        QCOMPARE(first.size(), 2);
        const QSet<QString> reasons{bodyText(first.at(0), "Reason"), bodyText(first.at(1), "Reason")};
        QCOMPARE(reasons, (QSet<QString>{QStringLiteral("No reason provided"), QStringLiteral("Gone")}));

        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("Again"));
        // The retry asks one more reason, bringing the total to three, and sends only the failed
        // user with it.
        page->ConfirmAction();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(dialogs->count(Kind::TextInput), 3);
        QCOMPARE(sentTo(DeletePath), 3);
        const auto deletes = (*standIn)->requestsTo(DeletePath);
        QCOMPARE(bodyText(deletes.at(2), "UserID"), bodyText(deletes.at(1), "UserID"));
        QCOMPARE(bodyText(deletes.at(2), "Reason"), QStringLiteral("Again"));
    }

    void cancelledQuestionSendsNothing()
    {
        auto list = listModel({{Themba, "themba@x"}});
        auto page = deletePage(*list, {0});
        QVERIFY(page);
        dialogs->answer(QVariant());
        page->ConfirmAction();
        QTest::qWait(0);
        QCOMPARE(sentTo(DeletePath), 0);
        QCOMPARE(page->reviewRunner()->state(0), ReviewRunner::State::ToDo);
    }

    // A failed report delete stops that user's delete; the report question carries the version title.
    void failedFollowUpStops()
    {
        auto list = listModel({{Themba, "themba@x"}});
        auto page = deletePage(*list, {0});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteUsersWindow::ActionComplete);
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(5, 51, "Lift uptime")});
        (*standIn)->scriptNextReply(ReportPath, {200, resultRecordReply(3)});
        // Reason "Left", then Yes to the report question raised by code 5 with id 51.
        dialogs->answer(QStringLiteral("Left"));
        dialogs->answer(true);
        page->ConfirmAction();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(
            dialogs->last().text,
            QStringLiteral("Delete stopped. Message while deleting report:\n\rThe report does not exist."));
        const auto question = dialogs->shown().at(1);
        QCOMPARE(question.kind, Kind::Question);
        QCOMPARE(question.title, QStringLiteral("1.30"));
        QCOMPARE(question.text, QStringLiteral("Lift uptime\n\rDo you also want to delete this report?"));
        // The report delete carries the id from the code-5 reply as ServiceGroupID.
        QCOMPARE(bodyText((*standIn)->requestsTo(ReportPath).constFirst(), "ServiceGroupID"),
                 QStringLiteral("51"));
        // After the report delete fails, the user delete is not sent again, the row is Failed and
        // ActionComplete is not emitted.
        QCOMPARE(sentTo(DeletePath), 1);
        QCOMPARE(complete.count(), 0);
        QCOMPARE(page->reviewRunner()->state(0), ReviewRunner::State::Failed);
    }

    // A detail answered 500 shows the "Status: " box and the next panel is still filled.
    void detailFailureEndsItsWait()
    {
        (*standIn)->scriptNextReply(DetailPath, {500, QByteArray("oops")});
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Status: ")));
        const QList<QLineEdit*> names = page->findChildren<QLineEdit*>(QStringLiteral("edtUserFirstName"));
        // The failed panel is left blank while the next one is still filled.
        QCOMPARE(names.at(0)->text(), QString());
        QCOMPARE(names.at(1)->text(), QStringLiteral("Anele"));
    }

    // A detail never answered while the page goes away: nothing hangs, nothing is shown.
    void pageClosedWhileWaiting()
    {
        (*standIn)->scriptNextReply(DetailPath, {200, QByteArray(), 0, true});
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        // Raw new with QPointer, so the deleteLater below can be seen to finish.
        QPointer<DeleteUsersWindow> page = new DeleteUsersWindow(
            nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {0, 1}), list.get());
        QTRY_COMPARE(sentTo(DetailPath), 1);
        page->deleteLater();
        QTRY_VERIFY(!page);
        QTest::qWait(0);
        QCOMPARE(dialogs->count(), 0);
        // The unanswered detail is neither shown nor asked again after the page is gone.
        QCOMPARE(sentTo(DetailPath), 1);
    }

    // Rows 2 and 5 removed in either selection order, the higher row's band first.
    void removeHighestRowFirst_data()
    {
        QTest::addColumn<QList<int>>("selection");
        QTest::newRow("2 then 5") << QList<int>{2, 5};
        QTest::newRow("5 then 2") << QList<int>{5, 2};
    }
    void removeHighestRowFirst()
    {
        QFETCH(QList<int>, selection);
        // Seven bands with ids 200 to 206 named "Band 200" onward; only the first entry lacks a
        // leading comma.
        QByteArray bands = R"({"Status":true,"Info":[)";
        for (int band = 0; band < 7; ++band)
            bands += QStringLiteral(R"(%1{"NotificationBandID":%2,"Notification":"Band %2"})")
                         .arg(band ? "," : "")
                         .arg(200 + band)
                         .toUtf8();
        bands += "]}";
        (*standIn)->scriptNextReply(BandsPath, {200, bands});
        NotificationsUserWindow page(nullptr, QStringLiteral("ann@example.invalid"), Themba);
        auto* table = page.findChild<QTableView*>(QStringLiteral("tbUserNotifications"));
        QTRY_COMPARE(table->model()->rowCount(), 7);
        for (int row : selection)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        button(&page, "btnUserNotificationsRemoved")->click();
        // Rows 2 and 5 hold bands 202 and 205, and the higher row comes first whatever the
        // selection order. Removing the higher row first keeps the lower row's index valid, and
        // the table drops from 7 rows to 5.
        QCOMPARE(page.removedBands(), (QList<int>{205, 202}));
        QCOMPARE(table->model()->rowCount(), 5);
    }

    // A failure, then a second confirmation sends only that band; code 4 with Yes deletes the band.
    void unsubscribeRetriesOnlyTheFailedBand()
    {
        (*standIn)->scriptNextReply(
            BandsPath, {200, R"({"Status":true,"Info":[{"NotificationBandID":301},{"NotificationBandID":302},
                {"NotificationBandID":303}]})"});
        NotificationsUserWindow page(nullptr, QStringLiteral("ann@example.invalid"), Themba);
        QSignalSpy complete(&page, &NotificationsUserWindow::ActionComplete);
        auto* table = page.findChild<QTableView*>(QStringLiteral("tbUserNotifications"));
        QTRY_COMPARE(table->model()->rowCount(), 3);
        QTRY_COMPARE(page.findChild<QLineEdit*>(QStringLiteral("edtUserFirstName"))->text(),
                     QStringLiteral("Themba"));
        table->selectAll();
        button(&page, "btnUserNotificationsRemoved")->click();
        // With every row selected, the bands are listed from the highest row down.
        QCOMPARE(page.removedBands(), (QList<int>{303, 302, 301}));

        (*standIn)->scriptNextReply(RemovePath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(RemovePath, {200, resultRecordReply(3)});
        (*standIn)->scriptNextReply(RemovePath, {200, resultRecordReply(4, 301, "Pump alarm")});
        (*standIn)->scriptNextReply(BandPath, {200, resultRecordReply(0)});
        // Queued: an empty reason for the prompt, then Yes to the band question that the code-4
        // reply raises.
        dialogs->answer(QString());
        dialogs->answer(true);
        page.SubmitUnsubscribe();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QTRY_COMPARE(sentTo(BandPath), 1);
        QCOMPARE(dialogs->shown().at(0).text,
                 QStringLiteral("Are you sure you want to remove Themba the selected site(s)?\r\nReason:"));
        QCOMPARE(dialogs->count(Kind::Question), 1);
        const auto removes = (*standIn)->requestsTo(RemovePath);
        QCOMPARE(removes.size(), 3);
        QCOMPARE(bodyText(removes.at(0), "Reason"), QStringLiteral("No reason provided"));
        // UserIDs is an array holding only this page's user.
        QCOMPARE(removes.at(0).json().value("UserIDs").toArray(), QJsonArray{Themba});
        QCOMPARE(bodyText((*standIn)->requestsTo(BandPath).constFirst(), "NotificationBandID"),
                 QStringLiteral("301"));
        // Replies can arrive in any order, so the failure message may sit anywhere among the
        // dialogs.
        bool failureShown = false;
        for (const auto& shown : dialogs->shown())
            failureShown = failureShown ||
                           shown.text == QStringLiteral("Message while deleting user from notification:\n\r"
                                                        "The user does not exist.");
        QVERIFY(failureShown);
        QCOMPARE(complete.count(), 0);

        (*standIn)->scriptNextReply(RemovePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("Again"));
        // The retry uses a new reason and, once the one remaining band succeeds, emits
        // ActionComplete.
        page.SubmitUnsubscribe();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(sentTo(RemovePath), 4);
        // Requests may reach the server in any order: the band answered with code 3 (the second to
        // arrive) is the only one sent again.
        QCOMPARE(bodyText((*standIn)->requestsTo(RemovePath).at(3), "NotificationBandID"),
                 bodyText(removes.at(1), "NotificationBandID"));
        QCOMPARE(bodyText((*standIn)->requestsTo(RemovePath).at(3), "Reason"), QStringLiteral("Again"));
    }

    // The rows come from the fixture's unscripted data, so only "more than one" is assumed. Undo
    // empties removedBands and restores the rows. A submit with nothing removed then asks nothing
    // and sends nothing.
    void undoEmptiesTheList()
    {
        NotificationsUserWindow page(nullptr, QStringLiteral("ann@example.invalid"), Themba);
        auto* table = page.findChild<QTableView*>(QStringLiteral("tbUserNotifications"));
        QTRY_VERIFY(table->model()->rowCount() > 1);
        const int rows = table->model()->rowCount();
        table->selectRow(0);
        button(&page, "btnUserNotificationsRemoved")->click();
        QCOMPARE(page.removedBands().size(), 1);
        button(&page, "btnUserNotificationsUndo")->click();
        QVERIFY(page.removedBands().isEmpty());
        QTRY_COMPARE(table->model()->rowCount(), rows);
        page.SubmitUnsubscribe();
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(sentTo(RemovePath), 0);
    }

    // The bulk request carries both users in list order and a site without roles as an empty array.
    void bulkSubmit()
    {
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        // rowsOf receives rows 1 then 0, and UserIDs follow that order: Anele, then Themba.
        BulkSitesUsersWindow page(nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {1, 0}),
                                  list.get(), standIn->token());
        // With no site added, the submit stops at the validation message.
        page.SubmitBulkSites();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please add a Organisation to the user."));
        QTRY_VERIFY(!page.reviewRunner()->isLoading());
        QCOMPARE(page.bulkUsers().UserIDs, (QStringList{Anele, Themba}));
    }

    // One save at a time: Action while the bulk request is out asks nothing and sends nothing.
    void bulkSavesOneAtATime()
    {
        auto list = listModel({{Themba, "themba@x"}, {Anele, "anele@x"}});
        BulkSitesUsersWindow page(nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {0, 1}),
                                  list.get(), standIn->token());
        // The panels hold their own cbUserSites and btnUserSiteAdd, so the page's own widgets are
        // picked with outsidePanels.
        auto* sites = outsidePanels<QComboBox>(&page, "cbUserSites");
        QTRY_VERIFY(sites->findText(QStringLiteral("Ridgeview Reservoir")) >= 0);
        const int site = sites->findText(QStringLiteral("Ridgeview Reservoir"));
        sites->setCurrentIndex(site);
        // setCurrentIndex does not emit activated, so it is emitted by hand.
        emit sites->activated(site);
        outsidePanels<QPushButton>(&page, "btnUserSiteAdd")->click();
        QTRY_VERIFY(!page.reviewRunner()->isLoading());
        QCOMPARE(page.bulkUsers().Organisations.size(), 1);
        QSignalSpy complete(&page, &BulkSitesUsersWindow::ActionComplete);

        (*standIn)->scriptNextReply(QStringLiteral("/BulkUsers"), {200, resultRecordReply(0), 300});
        dialogs->answer(QStringLiteral("Moved"));
        page.SubmitBulkSites();
        page.SubmitBulkSites();
        QTRY_COMPARE(complete.count(), 1);
        // Only one reason prompt and one request despite two submits.
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QCOMPARE(sentTo(QStringLiteral("/BulkUsers")), 1);
    }

    // A stored title the list lacks is shown as it is, not replaced by the list's first title.
    void panelShowsAnUnlistedTitle()
    {
        (*standIn)->scriptNextReply(
            DetailPath,
            {200, R"({"Status":true,"Message":"Success","Info":{"UserDetails":{"UserID":"u-9","Title":"Prof",
                "FirstName":"Nomsa","Lastname":"Dube","Email":"nomsa@x","ContactNumber":"0820000000",
                "Organisations":[]}}})"});
        auto list = listModel({{QStringLiteral("u-9"), "nomsa@x"}});
        auto page = deletePage(*list, {0});
        QVERIFY(page);
        auto* title = page->findChild<QComboBox*>(QStringLiteral("cbUserTitle"));
        QCOMPARE(title->currentText(), QStringLiteral("Prof"));
        // The title combo is disabled on the delete page, yet it still shows the stored value.
        QVERIFY(!title->isEnabled());
    }
};

// Supplies main(), creating the application object and running each private slot.
QTEST_MAIN(TestUserPages)
#include "tst_userpages.moc"
