/*
 * Drives a page that has a site-user table, a chosen-user table, two mode check boxes and two
 * arrow buttons, using simulated clicks and double clicks, then reads the results back through the
 * table models and the page's own getters. Before each test, init builds a fresh page, shows it
 * and fills the site list with the four users below, so each test starts with possible rows
 * u-ann-1, u-bob, u-ann-2, u-cara and an empty chosen list. After each test, cleanup destroys the
 * page. The test fields point into that page and are only valid between init and cleanup.
 */
#include "WidgetHelpers.h"

#include "Frontend/notifications/BulkNotificationUsersPage.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

// The users page of the bulk edit page, driven through its widgets.

namespace {

// Two users share a name; only their ids tell them apart.
const QList<QStringList> SiteUsers{
    {"u-ann-1", "Ann", "Lee"},
    {"u-bob", "Bob", "Dlamini"},
    {"u-ann-2", "Ann", "Lee"},
    {"u-cara", "Cara", "Naidoo"},
};

// The header row goes in before the users; a later test reads "LastName" back as the third header
// of the chosen table.
TableData usersTable(const QList<QStringList>& users)
{
    TableData data = makeTable();
    data->append({QStringLiteral("UserID"), QStringLiteral("FirstName"), QStringLiteral("LastName")});
    for (const QStringList& user : users)
        data->append(user);
    return data;
}

// Reads from the model rather than the view, so the hidden id column can still be compared.
QStringList column(QTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, column).data().toString());
    return texts;
}

} // namespace

class TestBulkNotificationUsersPage : public QObject
{
    Q_OBJECT
private:
    // Owns the page under test; the four pointers below are non-owning children of it, looked up
    // again in every init.
    std::unique_ptr<BulkNotificationUsersPage> page;
    QTableView* possible = nullptr;
    QTableView* selected = nullptr;
    QPushButton* toSelected = nullptr;
    QPushButton* toPossible = nullptr;

    // Column 1 is clicked because checkTableForm expects column 0 to be hidden, and a hidden
    // column has no visible cell to hit. With MultiSelection, each click toggles the row.
    void clickRow(QTableView* view, int row)
    {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // As a window system delivers it: press and release, then the double click and its release.
    void doubleClickRow(QTableView* view, int row)
    {
        const QPoint centre = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
    }
    // Chooses the mode by clicking the boxes in the order given ("add", "remove").
    void chooseModes(const QStringList& modes)
    {
        // Any string other than "add" clicks the remove box.
        for (const QString& mode : modes)
            QTest::mouseClick(child<QCheckBox>(page.get(), mode == u"add" ? "chbAddUsers" : "chbRemoveUsers"),
                              Qt::LeftButton);
    }
    // qFatal stops the whole run if the two buttons differ, so callers only need to test one of
    // them.
    bool arrowsEnabled() const
    {
        if (toSelected->isEnabled() != toPossible->isEnabled())
            qFatal("the arrows disagree");
        return toSelected->isEnabled();
    }
    // Expects the id column hidden, both name columns shown, and the first-name column stretched.
    void checkTableForm(QTableView* view)
    {
        QVERIFY(view->isColumnHidden(0));
        QVERIFY(!view->isColumnHidden(1));
        QVERIFY(!view->isColumnHidden(2));
        QCOMPARE(view->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    }

private slots:
    // The page is shown and exposed before any clicks, so visualRect gives laid-out cells and the
    // mouse events land on real rows.
    void init()
    {
        page = std::make_unique<BulkNotificationUsersPage>();
        page->resize(900, 560);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        possible = child<QTableView>(page.get(), "tbNotificationBulkPossibleUsers");
        selected = child<QTableView>(page.get(), "tbNotificationBulkSelectedUsers");
        toSelected = button(page.get(), "btnUserPossibleToSelected");
        toPossible = button(page.get(), "btnUserSelectedToPossible");
        page->showSiteUsers(usersTable(SiteUsers));
    }
    // Runs after every test, leaving the four view and button pointers dangling until the next
    // init.
    void cleanup() { page.reset(); }

    // Uses its own page instead of the fixture's, to see it before showSiteUsers fills it: both
    // tables are then empty.
    void formAsBuilt()
    {
        BulkNotificationUsersPage fresh;
        auto* add = child<QCheckBox>(&fresh, "chbAddUsers");
        auto* remove = child<QCheckBox>(&fresh, "chbRemoveUsers");
        QCOMPARE(
            add->text(),
            QStringLiteral(
                "Do you want to ADD the users to all the notifications (including all the severities)? "));
        QCOMPARE(remove->text(), QStringLiteral("Do you want to REMOVE the users from all the notifications "
                                                "(including all the severities)?"));
        // Auto-exclusive boxes under one parent act as a radio pair, which is why checking one
        // unchecks the other.
        QVERIFY(add->autoExclusive() && remove->autoExclusive());
        QCOMPARE(add->parent(), remove->parent());
        QVERIFY(!add->isChecked() && !remove->isChecked());
        QVERIFY(!fresh.addingUsers());
        QCOMPARE(button(&fresh, "btnUserPossibleToSelected")->text(), QStringLiteral("     >     "));
        QCOMPARE(button(&fresh, "btnUserSelectedToPossible")->text(), QStringLiteral("<"));
        QVERIFY(!button(&fresh, "btnUserPossibleToSelected")->isEnabled());
        QVERIFY(!button(&fresh, "btnUserSelectedToPossible")->isEnabled());
        QCOMPARE(child<QLabel>(&fresh, "lblSelectedUsers")->text(), QStringLiteral("Selected Users:"));
        const auto labels = fresh.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                            [](const QLabel* label) { return label->text() == u"Sites Users:"; }));
        for (const char* name : {"tbNotificationBulkPossibleUsers", "tbNotificationBulkSelectedUsers"}) {
            auto* view = child<QTableView>(&fresh, name);
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(view->selectionMode(), QAbstractItemView::MultiSelection);
            QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(view->model()->rowCount(), 0);
        }
        QVERIFY(fresh.selectedUserIds().isEmpty());
    }

    // The last box checked decides; a box that becomes unchecked changes nothing.
    void modes_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("label");
        QTest::newRow("add") << QStringList{"add"} << true << "Selected users to ADD:";
        QTest::newRow("remove") << QStringList{"remove"} << false << "Selected users to REMOVE:";
        QTest::newRow("add, then remove: remove wins")
            << QStringList{"add", "remove"} << false << "Selected users to REMOVE:";
        QTest::newRow("remove, then add: add wins")
            << QStringList{"remove", "add"} << true << "Selected users to ADD:";
        QTest::newRow("add clicked twice stays add")
            << QStringList{"add", "add"} << true << "Selected users to ADD:";
        // Only the final click counts: add, remove, add ends with add checked and the ADD label.
        QTest::newRow("add, remove, add")
            << QStringList{"add", "remove", "add"} << true << "Selected users to ADD:";
    }
    // Besides the getter and label, checks that exactly the box matching the mode is left checked.
    void modes()
    {
        QFETCH(QStringList, clicks);
        chooseModes(clicks);
        QTEST(page->addingUsers(), "adding");
        QTEST(child<QLabel>(page.get(), "lblSelectedUsers")->text(), "label");
        auto* add = child<QCheckBox>(page.get(), "chbAddUsers");
        auto* remove = child<QCheckBox>(page.get(), "chbRemoveUsers");
        QCOMPARE(add->isChecked(), page->addingUsers());
        QCOMPARE(remove->isChecked(), !page->addingUsers());
    }

    // An empty label means the reason label is not checked for that row; bandCount is only passed
    // to reasonLabel.
    void refusalsAndReasonLabels_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("chosenUsers");
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("label");
        const QString noMode = QStringLiteral("Please select if you want to add or remove users from the "
                                              "notification and all its serverities.");
        QTest::newRow("no mode, no users") << QStringList{} << 0 << 3 << noMode << "";
        // With two users chosen but no mode, the refusal is still the no-mode text, so the mode
        // check comes first.
        QTest::newRow("no mode comes before the users") << QStringList{} << 2 << 3 << noMode << "";
        QTest::newRow("add without users") << QStringList{"add"} << 0 << 3 << "Please select users to add."
                                           << "";
        QTest::newRow("remove without users")
            << QStringList{"remove"} << 0 << 3 << "Please select users to remove."
            << "";
        // For example, add with 2 users and bandCount 3 gives "add the selected user to 3
        // notification(s)"; the wording does not change with the user count.
        QTest::newRow("add two users to three bands")
            << QStringList{"add"} << 2 << 3 << ""
            << "Are you sure you want to add the selected user to 3 notification(s)?\r\nReason:";
        QTest::newRow("add, then remove: remove from twelve bands")
            << QStringList{"add", "remove"} << 1 << 12 << ""
            << "Are you sure you want to remove the selected user from 12 notification(s)?\r\nReason:";
    }
    void refusalsAndReasonLabels()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, chosenUsers);
        QFETCH(int, bandCount);
        QFETCH(QString, label);
        chooseModes(clicks);
        // Each double click moves the current row 0 away, so the next one takes the following
        // user: first u-ann-1, then u-bob.
        for (int user = 0; user < chosenUsers; ++user)
            doubleClickRow(possible, 0);
        QCOMPARE(selected->model()->rowCount(), chosenUsers);
        QTEST(page->submissionRefusal(), "refusal");
        if (!label.isEmpty())
            QCOMPARE(page->reasonLabel(bandCount), label);
    }

    // A click toggles a row; the arrows move what is selected to the end of the other list and go off.
    void arrowsMoveTheSelectedRows()
    {
        QAbstractItemModelTester possibleTester(possible->model());
        checkTableForm(possible);
        QVERIFY(!arrowsEnabled());

        clickRow(possible, 0);
        QVERIFY(arrowsEnabled());
        clickRow(possible, 3);
        clickRow(possible, 1);
        clickRow(possible, 0); // taken back
        // Rows 1 (u-bob) and 3 (u-cara) stay selected after row 0 is clicked off. They move in
        // list order, not click order: u-cara was clicked first, yet u-bob comes first.
        QTest::mouseClick(toSelected, Qt::LeftButton);
        QVERIFY(!arrowsEnabled());
        QCOMPARE(column(selected, 0), (QStringList{"u-bob", "u-cara"}));
        QCOMPARE(column(possible, 0), (QStringList{"u-ann-1", "u-ann-2"}));
        checkTableForm(selected);
        QCOMPARE(selected->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("LastName"));

        // Possible now holds u-ann-1 and u-ann-2, so row 1 is u-ann-2; it is appended after
        // u-cara.
        clickRow(possible, 1);
        QTest::mouseClick(toSelected, Qt::LeftButton);
        QCOMPARE(column(selected, 0), (QStringList{"u-bob", "u-cara", "u-ann-2"}));

        // Row 0 of the chosen list is u-bob. Moved back, it goes after u-ann-1, the only row left
        // in the possible list.
        clickRow(selected, 0);
        QVERIFY(arrowsEnabled());
        QTest::mouseClick(toPossible, Qt::LeftButton);
        QVERIFY(!arrowsEnabled());
        QCOMPARE(column(possible, 0), (QStringList{"u-ann-1", "u-bob"}));
        QCOMPARE(column(selected, 0), (QStringList{"u-cara", "u-ann-2"}));
        checkTableForm(possible);
        checkTableForm(selected);

        // Nothing selected: the arrow moves nothing.
        clickRow(possible, 0);
        // The second click deselects the row again, so nothing is selected when the arrow is
        // clicked.
        clickRow(possible, 0);
        QTest::mouseClick(toSelected, Qt::LeftButton);
        QCOMPARE(column(selected, 0), (QStringList{"u-cara", "u-ann-2"}));
    }

    // A double click moves its own row, whatever else is selected, and never turns the arrows off.
    void doubleClickMovesOneRow()
    {
        // Row 3 (u-cara) stays selected while the double click moves row 1 (u-bob) alone. u-cara
        // becomes row 2 of the possible list.
        clickRow(possible, 3);
        QVERIFY(arrowsEnabled());
        doubleClickRow(possible, 1);
        QVERIFY(arrowsEnabled());
        QCOMPARE(column(selected, 0), QStringList{"u-bob"});
        QCOMPARE(column(possible, 0), (QStringList{"u-ann-1", "u-ann-2", "u-cara"}));
        checkTableForm(selected);

        // u-bob goes back to the end of the possible list, not to its former place.
        doubleClickRow(selected, 0);
        QVERIFY(arrowsEnabled());
        QVERIFY(selected->model()->rowCount() == 0);
        QCOMPARE(column(possible, 0), (QStringList{"u-ann-1", "u-ann-2", "u-cara", "u-bob"}));

        // Cara is still selected from the first click; with the arrows off after moving her, a double
        // click leaves them off.
        QTest::mouseClick(toSelected, Qt::LeftButton);
        QCOMPARE(column(selected, 0), QStringList{"u-cara"});
        QVERIFY(!arrowsEnabled());
        // Emits the view's signal directly, without mouse events, to show that the handler itself
        // leaves the arrows alone. Row 0 is u-ann-1.
        emit possible->doubleClicked(possible->model()->index(0, 1));
        QVERIFY(!arrowsEnabled());
        QCOMPARE(column(selected, 0), (QStringList{"u-cara", "u-ann-1"}));
    }

    // A new user list (another site) replaces the possible list only; a chosen user may then be in both.
    void newSiteListKeepsTheChosenUsers()
    {
        // Once u-bob has moved, the possible list is u-ann-1, u-ann-2, u-cara, so row 2 is u-cara.
        doubleClickRow(possible, 1);
        doubleClickRow(possible, 2);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-bob", "u-cara"}));

        // u-bob is listed again even though he is already chosen, and the chosen list is left
        // untouched.
        page->showSiteUsers(usersTable({{"u-bob", "Bob", "Dlamini"}, {"u-dan", "Dan", "Smit"}}));
        QAbstractItemModelTester possibleTester(possible->model());
        QCOMPARE(column(possible, 0), (QStringList{"u-bob", "u-dan"}));
        QCOMPARE(column(possible, 1), (QStringList{"Bob", "Dan"}));
        checkTableForm(possible);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-bob", "u-cara"}));

        // Row 1 of the new list is u-dan.
        doubleClickRow(possible, 1);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-bob", "u-cara", "u-dan"}));

        // A site without users empties the possible list; users moved back give it their columns.
        page->showSiteUsers(makeTable());
        QCOMPARE(possible->model()->rowCount(), 0);
        // Row 0 of the chosen list is u-bob; moving him back fills the possible list and gives it
        // the id, first-name and last-name columns that checkTableForm checks.
        doubleClickRow(selected, 0);
        QCOMPARE(column(possible, 0), QStringList{"u-bob"});
        checkTableForm(possible);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-cara", "u-dan"}));
    }

    // The ids go in the order of the chosen list; two users of one name are both kept.
    void selectedUserIdsInListOrder()
    {
        // After u-cara is moved first, the possible list is u-ann-1, u-bob, u-ann-2. The two Ann
        // Lees are clicked in reverse order but arrive in list order after u-cara.
        doubleClickRow(possible, 3); // Cara
        clickRow(possible, 2);       // the second Ann Lee
        clickRow(possible, 0);       // the first Ann Lee
        QTest::mouseClick(toSelected, Qt::LeftButton);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-cara", "u-ann-1", "u-ann-2"}));
        QCOMPARE(column(selected, 1), (QStringList{"Cara", "Ann", "Ann"}));

        // Row 2 of the chosen list is u-ann-2. Moved back, it follows u-bob, the only row still in
        // the possible list.
        clickRow(selected, 2);
        QTest::mouseClick(toPossible, Qt::LeftButton);
        QCOMPARE(page->selectedUserIds(), (QStringList{"u-cara", "u-ann-1"}));
        QCOMPARE(column(possible, 0), (QStringList{"u-bob", "u-ann-2"}));
    }
};

// QTEST_MAIN supplies main for the test, and the moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(TestBulkNotificationUsersPage)
#include "tst_bulknotificationuserspage.moc"
