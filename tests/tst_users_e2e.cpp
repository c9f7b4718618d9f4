/*
 * Walks one user through the Users page in a single test: created with a role at each of two
 * sites, edited to swap a role, and viewed read-only. Another user's password is then reset and
 * tested by signing in. Each step clicks the list window's buttons and gets the page through
 * shownPage, which casts the swDisplayForm stack's current widget and waits for its requests to be
 * answered. Dialog answers are queued on ScriptedDialogs before the click that raises them.
 * signsIn checks passwords with a separate UserAuthenticate.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/UsersWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/ApiSettings.h"
#include "api/UserAuthenticate.h"
#include "api/workers/users/UserTables.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QString AdminEmail = QStringLiteral("admin@dorvik.demo");
// The account whose password the last step resets.
const QString OperatorEmail = QStringLiteral("operator@dorvik.demo");

// The shown row whose column holds the text; -1 when none does.
int rowOf(QTableView* table, int column, const QString& text)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

// ClearAndSelect replaces any earlier selection, so only this row is selected.
void selectRow(QTableView* table, int row)
{
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Clicks the centre of the row's column-1 cell on the viewport, so the view's own click handling
// runs rather than a selection set in code.
void clickRow(QTableView* view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

// A single click at the same point comes first, so the row is current before the double click
// reaches it.
void doubleClickRow(QTableView* view, int row)
{
    const QPoint centre = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// Column 1 of each row from the top; empty when the view has no model.
QStringList namesIn(QTableView* view)
{
    QStringList names;
    for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
        names.append(view->model()->index(row, 1).data().toString());
    return names;
}

} // namespace

class TestUsersEndToEnd : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    std::unique_ptr<UsersWindow> usersPage()
    {
        auto window = std::make_unique<UsersWindow>(nullptr, AdminEmail, true, standIn->token());
        window->resize(1400, 900);
        window->show();
        window->refresh();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([&] {
                return table->model()->rowCount() > 0 && requestsOut(window.get()) == 0;
            }))
            qFatal("Users page did not load");
        return window;
    }

    // The page the list window shows now, once its requests are answered.
    template <typename Page> Page* shownPage(QWidget* window)
    {
        auto* stack = child<QStackedWidget>(window, "swDisplayForm");
        Page* page = qobject_cast<Page*>(stack->currentWidget());
        if (!page || !QTest::qWaitFor([&] { return requestsOut(page) == 0; }))
            return nullptr;
        return page;
    }

    // Waits up to ten seconds for either signal. A timeout counts as a failed sign-in.
    bool signsIn(const QString& email, const QString& password)
    {
        UserAuthenticate login;
        QSignalSpy done(&login, &UserAuthenticate::AuthenticationComplete);
        QSignalSpy failed(&login, &UserAuthenticate::AuthenticateError);
        login.SetCredentials(email, password);
        login.Authenticate();
        // The wait also ends on an error, so success needs exactly one AuthenticationComplete.
        return QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 10000) && done.count() == 1;
    }

private slots:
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
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void createEditViewAndReset()
    {
        auto window = usersPage();
        auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
        // The count before creating, so the next check can expect exactly one row more.
        const int users = table->model()->rowCount();

        // New: a user with two sites and their roles.
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        auto* form = shownPage<AlterUsersWindow>(window.get());
        QVERIFY(form);
        QPushButton* action = button(window.get(), "btnDisplayFormAction");
        QCOMPARE(action->text(), QStringLiteral("Create"));
        QVERIFY(action->isEnabled());
        child<QLineEdit>(form, "edtUserFirstName")->setText(QStringLiteral("Thandi"));
        child<QLineEdit>(form, "edtUserLastName")->setText(QStringLiteral("Nkosi"));
        // Typed in mixed case; the test later finds the address in the list only in lower case.
        child<QLineEdit>(form, "edtUserEmail")->setText(QStringLiteral("Thandi.Nkosi@Example.com"));
        child<QLineEdit>(form, "edtUserContactNumber")->setText(QStringLiteral("0821234567"));
        auto* sitesCombo = child<QComboBox>(form, "cbUserSites");
        auto* sites = child<QTableView>(form, "tbUserSites");
        auto* unassigned = child<QTableView>(form, "tbUserUnassignedRoles");
        // For each site: pick it, emit activated as a user's choice would, add it, click the newly
        // added last row, then double-click the role in the unassigned table to assign it there.
        for (const auto& [site, role] :
             {std::pair{"Parkside Mall", "Viewer"}, std::pair{"Meridian Towers", "Technician"}}) {
            const int index = sitesCombo->findText(QLatin1String(site));
            QVERIFY(index >= 0);
            sitesCombo->setCurrentIndex(index);
            emit sitesCombo->activated(index);
            QTest::mouseClick(button(form, "btnUserSiteAdd"), Qt::LeftButton);
            clickRow(sites, sites->model()->rowCount() - 1);
            doubleClickRow(unassigned, rowOf(unassigned, 1, QLatin1String(role)));
        }
        // Creation is judged by the list: one row more, no requests left and the success toast.
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(table->model()->rowCount(), users + 1);
        QTRY_COMPARE(requestsOut(window.get()), 0);
        QCOMPARE(toastTexts().last(), QStringLiteral("User created successfully."));
        const int emailColumn = UsersTable::layout().column(u"Email");
        const int created = rowOf(table, emailColumn, QStringLiteral("thandi.nkosi@example.com"));
        QVERIFY(created >= 0);
        // The Sites cell joins the site names with a comma and a space, in the order they were
        // added.
        QCOMPARE(table->model()->index(created, UsersTable::layout().column(u"Sites")).data().toString(),
                 QStringLiteral("Parkside Mall, Meridian Towers"));

        // Edit: Details shows the form; change the role at Parkside Mall.
        selectRow(table, created);
        // Edit alone leaves the list shown, with Details and Notifications visible and Update
        // disabled; the form opens only after Details.
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QPushButton* details = button(window.get(), "btnDisplayFormMetadata");
        QVERIFY(details->isVisible());
        QVERIFY(button(window.get(), "btnDisplayFormNotifications")->isVisible());
        QCOMPARE(action->text(), QStringLiteral("Update"));
        QVERIFY(!action->isEnabled());
        QCOMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->currentIndex(), 0);
        QTest::mouseClick(details, Qt::LeftButton);
        form = shownPage<AlterUsersWindow>(window.get());
        QVERIFY(form);
        QVERIFY(action->isEnabled());
        sites = child<QTableView>(form, "tbUserSites");
        unassigned = child<QTableView>(form, "tbUserUnassignedRoles");
        auto* assigned = child<QTableView>(form, "tbUserAssignedRoles");
        QCOMPARE(namesIn(sites),
                 (QStringList{QStringLiteral("Parkside Mall"), QStringLiteral("Meridian Towers")}));
        // The first site's roles show only Viewer. It is double-clicked out of the assigned roles,
        // and Site Manager is double-clicked in from the unassigned ones.
        clickRow(sites, 0);
        QCOMPARE(namesIn(assigned), QStringList{QStringLiteral("Viewer")});
        doubleClickRow(assigned, 0);
        doubleClickRow(unassigned, rowOf(unassigned, 1, QStringLiteral("Site Manager")));
        // The reason for the update dialog, queued before Update is clicked.
        dialogs->answer(QStringLiteral("Runs the mall now"));
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(toastTexts().last(), QStringLiteral("User updated successfully."));
        QTRY_COMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->currentIndex(), 0);
        QTRY_COMPARE(requestsOut(window.get()), 0);

        // View: the changed role shows at its site; Cancel returns to the list.
        const int edited = rowOf(table, emailColumn, QStringLiteral("thandi.nkosi@example.com"));
        selectRow(table, edited);
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        auto* view = shownPage<ViewUserWindow>(window.get());
        QVERIFY(view);
        // In view mode the action button is hidden and Cancel takes its place.
        QVERIFY(!action->isVisible());
        QVERIFY(button(window.get(), "btnDisplayFormCancelAction")->isVisible());
        auto* viewSites = child<QTableView>(view, "tbUserSites");
        clickRow(viewSites, 0);
        QCOMPARE(namesIn(child<QTableView>(view, "tbUserAssignedRoles")),
                 QStringList{QStringLiteral("Site Manager")});
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        QTRY_COMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->currentIndex(), 0);
        QTRY_COMPARE(requestsOut(window.get()), 0);

        // Reset the operator's password, then sign in with the demo reset password.
        selectRow(table, rowOf(table, emailColumn, OperatorEmail));
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        // Edit then Details opens the operator's form; the reset button sits on that form.
        QTest::mouseClick(details, Qt::LeftButton);
        form = shownPage<AlterUsersWindow>(window.get());
        QVERIFY(form);
        QPushButton* reset = button(form, "btnUserResetPassword");
        QVERIFY(reset->isVisible());
        // The reason for the reset dialog, queued before the reset click.
        dialogs->answer(QStringLiteral("Locked out"));
        QTest::mouseClick(reset, Qt::LeftButton);
        QTRY_COMPARE(toastTexts().last(), QStringLiteral("Users password reset successfully."));
        // The form stays shown after the reset; the stack does not go back to the list.
        QCOMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->currentWidget(), form);
        // The reset password must sign in and the other must fail, each with its own
        // UserAuthenticate.
        QVERIFY(signsIn(OperatorEmail, QStringLiteral("604172")));
        QVERIFY(!signsIn(OperatorEmail, QStringLiteral("KumbraDemo2")));
        // Two dialogs over the whole test: the update reason and the reset reason.
        QCOMPARE(dialogs->count(), 2);
    }
};

QTEST_MAIN(TestUsersEndToEnd)
#include "tst_users_e2e.moc"
