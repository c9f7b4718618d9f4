/*
 * Runs three tests against the Users page, each with its own StandInFixture and ScriptedDialogs
 * built in init and released in cleanup. usersPage opens an admin UsersWindow and returns only
 * after its table has rows and no requests are outstanding. Each test then picks rows by email
 * with rowOf and selectRows, clicks the window's buttons and finds the page it expects as the
 * current widget of the swDisplayForm stack. Dialog answers are queued before the click that
 * raises them. Results are checked in the table, in the fixture's data and in the held toast
 * texts.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/users/BulkSitesUsersWindow.h"
#include "Frontend/users/DeleteUsersWindow.h"
#include "Frontend/users/NotificationsUserWindow.h"
#include "Frontend/users/UsersWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/workers/users/UserTables.h"
#include "common/ReviewRunner.h"
#include "standin/handlers/SeedRecords.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// Deleting users with their last band, giving sites in bulk and taking a user out of a band, from the
// Users page against the stand-in's seeded records.

namespace {

const QString AdminEmail = QStringLiteral("admin@dorvik.demo");
// The only member of band 116, and a member of other bands too.
const QString SoleBandMember = QStringLiteral("deon.steyn@dorvikutilities.co.za");
// Per the delete test, this user is the only recipient of report 51, so deleting them is expected
// to take the report with them.
const QString SoleReportRecipient = QStringLiteral("zanele.ntuli@meridianprop.co.za");

// Walks the model from the top and returns the first row whose cell in the column equals the text
// exactly, or -1 when no row does, an empty model included.
int rowOf(QTableView* table, int column, const QString& text)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

// Clears first and then adds each row with Select and Rows, so the selection ends up as exactly
// the listed whole rows in any order; ClearAndSelect on each row would keep only the last.
void selectRows(QTableView* table, QList<int> rows)
{
    table->selectionModel()->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// True when SeedRecords::find gives a non-empty result for a record in the collection whose key
// equals id; the delete test uses it to show a record is gone.
bool hasRecord(const QJsonObject& data, const QString& collection, const QString& key, int id)
{
    return !SeedRecords::find(data, collection, key, id).isEmpty();
}

} // namespace

// The test framework calls init before and cleanup after every slot, so each test works on a new
// fixture and dialog script.
class TestUsers2EndToEnd : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Shows the page at 1400 by 900 and refreshes it, then waits for the window to be exposed and
    // its table to load. On a timeout, qFatal ends the whole run, because every later step needs
    // rows to select. The window goes back to the caller, so it is destroyed when the test
    // returns.
    std::unique_ptr<UsersWindow> usersPage()
    {
        auto window = std::make_unique<UsersWindow>(nullptr, AdminEmail, true, standIn->token());
        window->resize(1400, 900);
        window->show();
        window->refresh();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        // Rows and no outstanding requests are required together, so later clicks do not race a
        // reply that is still in flight.
        if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([&] {
                return table->model()->rowCount() > 0 && requestsOut(window.get()) == 0;
            }))
            qFatal("Users page did not load");
        return window;
    }

    // Column numbers come from UsersTable's layout, not from fixed indexes, so if the column order
    // changes there these lookups follow.
    int emailColumn() const { return UsersTable::layout().column(u"Email"); }
    int sitesColumn() const { return UsersTable::layout().column(u"Sites"); }

private slots:
    // Toasts are held so that toastTexts can read them after the pages have raised them.
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
    }
    // Teardown runs in reverse order of setup. The final check fails the test if any code left an
    // override cursor set.
    void cleanup()
    {
        releaseToasts();
        dialogs.reset();
        standIn.reset();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Two users: the sole member of band 116 (Yes: the band goes, then the user) and the sole recipient
    // of report 51 (Yes: the report goes, then the user).
    void deleteWithFollowUps()
    {
        auto window = usersPage();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        // The count before deletion, so the later check can expect exactly two rows fewer.
        const int users = table->model()->rowCount();
        const int band = rowOf(table, emailColumn(), SoleBandMember);
        const int report = rowOf(table, emailColumn(), SoleReportRecipient);
        // Both users must be in the loaded list; with -1, selectRows would not select the intended
        // user.
        QVERIFY(band >= 0 && report >= 0);
        selectRows(table, {report, band});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
        // The Delete click is expected to switch the stack to a DeleteUsersWindow; a failed cast
        // stops the test here.
        auto* page = qobject_cast<DeleteUsersWindow*>(stack->currentWidget());
        QVERIFY(page);
        // Waits for the review to finish loading. The two edtUserFirstName fields show one form
        // for each selected user.
        QTRY_VERIFY(!page->reviewRunner()->isLoading());
        QCOMPARE(page->findChildren<QLineEdit*>(QStringLiteral("edtUserFirstName")).size(), 2);

        // Four answers in the order the dialogs come: a reason for each user, then two Yes answers
        // for the band and report follow-ups.
        dialogs->answer(QStringLiteral("Left the company"));
        dialogs->answer(QStringLiteral("Left too"));
        dialogs->answer(true);
        dialogs->answer(true);
        QTest::mouseClick(button(window.get(), "btnDisplayFormAction"), Qt::LeftButton);
        // Success is read from the list: two rows fewer, no requests left, and the stack back on
        // its first page.
        QTRY_COMPARE(table->model()->rowCount(), users - 2);
        QTRY_COMPARE(requestsOut(window.get()), 0);
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(rowOf(table, emailColumn(), SoleBandMember), -1);
        QCOMPARE(rowOf(table, emailColumn(), SoleReportRecipient), -1);
        // The follow-ups must also have removed band 116's notification record and report 51 from
        // the fixture's data.
        QVERIFY(!hasRecord((*standIn)->data(), QStringLiteral("notifications"),
                           QStringLiteral("NotificationBandID"), 116));
        QVERIFY(
            !hasRecord((*standIn)->data(), QStringLiteral("reports"), QStringLiteral("ServiceGroupID"), 51));
        // No critical dialog means no request reported an error. The success toast is expected
        // once per deleted user.
        QCOMPARE(dialogs->count(ScriptedDialogs::Kind::Critical), 0);
        QCOMPARE(toastTexts().count(QStringLiteral("User(s) deleted successfully.")), 2);
    }

    void bulkSites()
    {
        auto window = usersPage();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        const QString first = QStringLiteral("themba.khumalo@dorvikutilities.co.za");
        const QString second = QStringLiteral("anele.zulu@dorvikutilities.co.za");
        selectRows(table, {rowOf(table, emailColumn(), first), rowOf(table, emailColumn(), second)});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
        // With two users selected, Edit is expected to open a BulkSitesUsersWindow, and its Action
        // button is enabled at once.
        auto* page = qobject_cast<BulkSitesUsersWindow*>(stack->currentWidget());
        QVERIFY(page);
        QVERIFY(button(window.get(), "btnDisplayFormAction")->isEnabled());
        QTRY_COMPARE(requestsOut(page), 0);
        QTRY_VERIFY(!page->reviewRunner()->isLoading());
        // The panels carry the user form's own (hidden) site box: the page's is a direct child.
        auto* sitesBox =
            page->findChild<QGroupBox*>(QStringLiteral("gbUsersSites"), Qt::FindDirectChildrenOnly);
        QVERIFY(sitesBox);
        auto* combo = child<QComboBox>(sitesBox, "cbUserSites");
        // The combo is filled from a reply, so the test waits for the site to appear before
        // reading its index.
        QTRY_VERIFY(combo->findText(QStringLiteral("Parkside Mall")) >= 0);
        const int site = combo->findText(QStringLiteral("Parkside Mall"));
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
        // test emits it to run the page's handler.
        combo->setCurrentIndex(site);
        emit combo->activated(site);
        QTest::mouseClick(button(sitesBox, "btnUserSiteAdd"), Qt::LeftButton);
        // An empty answer for the dialog the Action click raises, queued before the click.
        dialogs->answer(QString());
        QTest::mouseClick(button(window.get(), "btnDisplayFormAction"), Qt::LeftButton);
        QTRY_COMPARE(stack->currentIndex(), 0);
        QTRY_COMPARE(requestsOut(window.get()), 0);
        // last() reads the newest held toast. Each Sites cell is checked with contains because it
        // may also list the user's other sites.
        QCOMPARE(toastTexts().last(), QStringLiteral("Site(s) successfully added to user(s)."));
        for (const QString& email : {first, second})
            QVERIFY(table->model()
                        ->index(rowOf(table, emailColumn(), email), sitesColumn())
                        .data()
                        .toString()
                        .contains(QStringLiteral("Parkside Mall")));
    }

    void unsubscribe()
    {
        auto window = usersPage();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        const QString email = QStringLiteral("themba.khumalo@dorvikutilities.co.za");
        selectRows(table, {rowOf(table, emailColumn(), email)});
        // Edit and then Notifications opens a NotificationsUserWindow for the one selected user.
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QTest::mouseClick(button(window.get(), "btnDisplayFormNotifications"), Qt::LeftButton);
        auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
        auto* page = qobject_cast<NotificationsUserWindow*>(stack->currentWidget());
        QVERIFY(page);
        QTRY_COMPARE(requestsOut(page), 0);
        auto* bands = child<QTableView>(page, "tbUserNotifications");
        QVERIFY(bands->model()->rowCount() > 0);
        // The name in column 1 of the first band is kept, so the view can later show that it is
        // gone.
        const QString removed = bands->model()->index(0, 1).data().toString();
        bands->selectRow(0);
        QTest::mouseClick(button(page, "btnUserNotificationsRemoved"), Qt::LeftButton);
        // The reason for the dialog that the Action click raises.
        dialogs->answer(QStringLiteral("Moved"));
        QTest::mouseClick(button(window.get(), "btnDisplayFormAction"), Qt::LeftButton);
        QTRY_COMPARE(stack->currentIndex(), 0);
        QTRY_COMPARE(requestsOut(window.get()), 0);
        QCOMPARE(toastTexts().last(), QStringLiteral("User(s) successfully removed from user."));

        // The row is looked up again rather than reused, since the list may have changed after the
        // update.
        selectRows(table, {rowOf(table, emailColumn(), email)});
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        auto* view = qobject_cast<ViewUserWindow*>(stack->currentWidget());
        QVERIFY(view);
        QTRY_COMPARE(requestsOut(view), 0);
        auto* viewBands = child<QTableView>(view, "tbUserNotifications");
        QVERIFY(viewBands->model()->rowCount() > 0);
        // Compares names, so any remaining band with the same name as the removed one would also
        // fail this check.
        for (int row = 0; row < viewBands->model()->rowCount(); ++row)
            QVERIFY(viewBands->model()->index(row, 1).data().toString() != removed);
    }
};

QTEST_MAIN(TestUsers2EndToEnd)
#include "tst_users2_e2e.moc"
