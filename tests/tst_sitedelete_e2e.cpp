#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/sites/DeleteOrganisationsWindow.h"
#include "Frontend/sites/OrganisationsWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

const QString UserEmail = QStringLiteral("admin@dorvik.demo");
const QString DeletePath = QStringLiteral("/DeleteOrganisation");
const QString ParentRefusal = QStringLiteral("The site you are trying to delete is a prent site of other "
                                             "sites. \nPlease delete the children sites first.");

// Reads column 1 of every row, the column holding the site name, so a row can be found by name; an
// empty model gives an empty list.
QStringList listedSites(QTableView* list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.append(list->model()->index(row, 1).data().toString());
    return names;
}

// Clicks the entity with a real mouse press. The item is scrolled into view first, because
// visualItemRect of an item outside the viewport would put the click elsewhere. QVERIFY here
// returns only from this helper, so a missing item fails the test while the caller goes on.
void clickEntity(QObject* page, int id)
{
    auto* tree = child<QTreeWidget>(page, "twSiteEntityMapping");
    QTreeWidgetItem* item = treeItem(page, id);
    QVERIFY(item);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

QStringList column(QTableView* view, int column, const QList<int>& rows)
{
    QStringList texts;
    for (int row : rows)
        texts.append(view->model()->index(row, column).data().toString());
    return texts;
}

// Built as a set, so duplicate ids count once and the size compared later is the number of
// distinct users.
QSet<QString> userIds(const QJsonObject& data)
{
    QSet<QString> ids;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("users")))
        ids.insert(entry.toObject().value(QStringLiteral("UserID")).toString());
    return ids;
}

// Used after a delete to show that no stored device still names the removed site; zero when none
// match.
int devicesAt(const QJsonObject& data, int site)
{
    int count = 0;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices")))
        count += entry.toObject().value(QStringLiteral("OrganisationID")).toInt() == site ? 1 : 0;
    return count;
}

} // namespace

class TestSiteDeleteEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteASiteWithUsersAndDevices();
    void deleteAFamilyFromTheBottomUp();
    void deleteNeedsASingleRow();

private:
    // Opens the Entities list, selects the named site and presses Delete.
    DeleteOrganisationsWindow* openDeletePage(const QString& site);
    // True once the page has no requests out, shows name in its name field and has the tree item
    // of its current id selected; false when QTest::qWaitFor times out.
    bool settled(DeleteOrganisationsWindow* page, const QString& name);
    StandInServer& server() { return standIn->server(); }

    // The fixture supplies the server and the token the window is built with, which is why cleanup
    // resets the window before it.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<OrganisationsWindow> window;
};

void TestSiteDeleteEndToEnd::init()
{
    standIn = std::make_unique<StandInFixture>();
    dialogs = std::make_unique<ScriptedDialogs>();
    holdToasts();
    window = std::make_unique<OrganisationsWindow>(nullptr, UserEmail, standIn->token());
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->refresh();
    // The seed lists eight sites, and waiting for all of them here means every test starts from a
    // fully loaded list.
    QTRY_COMPARE(child<QTableView>(window.get(), "tbDisplayFormAll")->model()->rowCount(), 8);
}

void TestSiteDeleteEndToEnd::cleanup()
{
    // The window is destroyed before toasts are released and before the fixture that serves it.
    // The last check fails the test if an override cursor is still set once everything is gone.
    window.reset();
    releaseToasts();
    dialogs.reset();
    standIn.reset();
    QVERIFY(!QGuiApplication::overrideCursor());
}

DeleteOrganisationsWindow* TestSiteDeleteEndToEnd::openDeletePage(const QString& site)
{
    auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
    // indexOf gives -1 when the site is not listed, and the caller's QVERIFY on the null result
    // turns that into a failure.
    const int row = int(listedSites(list).indexOf(site));
    if (row < 0)
        return nullptr;
    // ClearAndSelect with Rows leaves exactly this row selected, since delete accepts only a
    // single row, as deleteNeedsASingleRow shows.
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
    // The click creates the delete page as a child of the window, so it is found by type rather
    // than returned by any call.
    return window->findChild<DeleteOrganisationsWindow*>();
}

bool TestSiteDeleteEndToEnd::settled(DeleteOrganisationsWindow* page, const QString& name)
{
    return QTest::qWaitFor([&] {
        // Looked up anew on each poll, because the current id and the tree both change after a
        // delete.
        QTreeWidgetItem* current = treeItem(page, page->currentOrganisationID());
        return requestsOut(page) == 0 && child<QLineEdit>(page, "edtSiteName")->text() == name && current &&
               current->isSelected();
    });
}

void TestSiteDeleteEndToEnd::deleteASiteWithUsersAndDevices()
{
    DeleteOrganisationsWindow* page = openDeletePage("Harbour Cold Storage");
    QVERIFY(page);
    QCOMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->currentWidget(), page);
    QPushButton* action = button(window.get(), "btnDisplayFormAction");
    QVERIFY(action->isEnabled());
    QCOMPARE(action->text(), QString("Delete"));
    QVERIFY(settled(page, "Harbour Cold Storage"));

    // The two users who belong to this site alone go with it; the others are marked and stay.
    auto* users = child<QTableView>(page, "tbSiteDeleteUsers");
    QCOMPARE(users->model()->rowCount(), 5);
    // redRows picks the marked rows, and column reads their emails from column 1.
    QCOMPARE(column(users, 1, redRows(users)),
             (QStringList{"admin@dorvik.demo", "hendrik.botha@dorvikutilities.co.za",
                          "elizabeth.venter@dorvikutilities.co.za"}));
    QCOMPARE(child<QTableView>(page, "tbSiteDeleteDevices")->model()->rowCount(), 9);
    QCOMPARE(child<QTableView>(page, "tbSiteDeleteNotifications")->model()->rowCount(), 2);
    QCOMPARE(child<QTableView>(page, "tbSiteDeleteReports")->model()->rowCount(), 1);
    QCOMPARE(child<QTableView>(page, "tbSiteDeleteNotificationsLog")->model()->rowCount(), 3);
    QVERIFY(child<QLabel>(page, "lblSiteInfo")->isHidden());

    // Queued before the press, since the reason dialog opens during the click.
    dialogs->answer(QString("Cold store closed"));
    QTest::mouseClick(action, Qt::LeftButton);
    QTRY_COMPARE(toastTexts(), QStringList{"Successfully deleted Harbour Cold Storage."});
    QCOMPARE(dialogs->count(Kind::Critical), 0);

    // Site 7 is the deleted site here: its record, its devices and every user's link to it are
    // gone, and 19 distinct users remain.
    const QJsonObject& data = server().data();
    QVERIFY(SeedRecords::organisation(data, 7).isEmpty());
    QCOMPARE(devicesAt(data, 7), 0);
    QCOMPARE(userIds(data).size(), 19);
    for (const char* email : {"fatima.patel@dorvikutilities.co.za", "ayesha.moosa@dorvikutilities.co.za"}) {
        for (const QJsonValue& entry : SeedRecords::collection(data, "users"))
            QVERIFY2(entry.toObject().value("Email").toString() != QLatin1String(email), email);
    }
    for (const QJsonValue& entry : SeedRecords::collection(data, "users")) {
        const QJsonObject user = entry.toObject();
        QVERIFY(!SeedRecords::sitesOfUser(user).contains(7));
        // A user who also held other sites loses only 7 and keeps 6 and 11, in that order.
        if (user.value("Email").toString() == "hendrik.botha@dorvikutilities.co.za")
            QCOMPARE(SeedRecords::sitesOfUser(user), (QList<int>{6, 11}));
    }

    // The page moved to the top of the family, which still has children.
    QCOMPARE(page->currentOrganisationID(), 1);
    QVERIFY(settled(page, "Dorvik Utilities Group"));
    QVERIFY(!child<QLabel>(page, "lblSiteInfo")->isHidden());
    QVERIFY(!treeItem(page, 7));

    // Leaving the page reloads the list, which no longer shows the site.
    QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
    auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
    // The list drops from eight rows to seven, and the stacked widget goes back to holding the
    // list alone.
    QTRY_COMPARE(list->model()->rowCount(), 7);
    QVERIFY(!listedSites(list).contains("Harbour Cold Storage"));
    QTRY_COMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->count(), 1);
}

void TestSiteDeleteEndToEnd::deleteAFamilyFromTheBottomUp()
{
    // Site 8 sits under parent 2 with siblings 9 and 10, so deleting it first moves the page to
    // parent 2.
    DeleteOrganisationsWindow* page = openDeletePage("Meridian Towers");
    QVERIFY(page);
    QVERIFY(settled(page, "Meridian Towers"));
    QPushButton* action = button(window.get(), "btnDisplayFormAction");
    auto* info = child<QLabel>(page, "lblSiteInfo");
    // Expected to fire once only, after the last entity of the family is deleted.
    QSignalSpy completed(page, &DeleteOrganisationsWindow::ActionComplete);

    dialogs->answer(QString("Sold"));
    QTest::mouseClick(action, Qt::LeftButton);
    QTRY_COMPARE(toastTexts().size(), 1);
    QVERIFY(settled(page, "Meridian Property Holdings"));
    QCOMPARE(page->currentOrganisationID(), 2);
    QVERIFY(!info->isHidden());
    QVERIFY(info->text().contains("Meridian Property Holdings is the parent of other sites"));

    // The parent is refused while it has sites.
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, ParentRefusal);
    // The refusal comes before any request, so the delete path still holds only the request for
    // site 8.
    QCOMPARE(server().requestsTo(DeletePath).size(), 1);

    // Each child is picked in the tree, which hides the info label because a child has no sites
    // under it. It is then deleted, and the page returns to parent 2 each time.
    for (const auto& [id, name] :
         {std::pair{9, QString("Parkside Mall")}, std::pair{10, QString("Sandton Office Park")}}) {
        clickEntity(page, id);
        QVERIFY(info->isHidden());
        QVERIFY(settled(page, name));
        dialogs->answer(QString("Sold"));
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_VERIFY(toastTexts().contains("Successfully deleted " + name + "."));
        QVERIFY(settled(page, "Meridian Property Holdings"));
    }

    // With its sites gone, the parent goes too and the page is done.
    QVERIFY(info->isHidden());
    // The tree's top-level item has no children left, and that is what lets its delete go through.
    QCOMPARE(child<QTreeWidget>(page, "twSiteEntityMapping")->topLevelItem(0)->childCount(), 0);
    dialogs->answer(QString("Sold"));
    QTest::mouseClick(action, Qt::LeftButton);
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(toastTexts(),
             (QStringList{"Successfully deleted Meridian Towers.", "Successfully deleted Parkside Mall.",
                          "Successfully deleted Sandton Office Park.",
                          "Successfully deleted Meridian Property Holdings."}));
    QCOMPARE(dialogs->count(Kind::Critical), 1);

    auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
    QTRY_COMPARE(child<QStackedWidget>(window.get(), "swDisplayForm")->count(), 1);
    // Eight listed rows less the three sites gives five; the parent's removal is checked in the
    // server data instead.
    QTRY_COMPARE(list->model()->rowCount(), 5);
    for (const char* site : {"Meridian Towers", "Parkside Mall", "Sandton Office Park"})
        QVERIFY2(!listedSites(list).contains(QLatin1String(site)), site);
    QVERIFY(SeedRecords::organisation(server().data(), 2).isEmpty());

    // The order of the delete requests shows that the children went before their parent.
    QList<int> deleted;
    for (const RecordedRequest& request : server().requestsTo(DeletePath))
        deleted.append(request.json().value("OrganisationID").toInt());
    QCOMPARE(deleted, (QList<int>{8, 9, 10, 2}));
}

void TestSiteDeleteEndToEnd::deleteNeedsASingleRow()
{
    auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
    // With nothing selected, deleteItem refuses at once with a critical dialog and creates no
    // delete page.
    list->selectionModel()->clearSelection();
    window->deleteItem();
    QCOMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QString("Please select a single item to delete."));
    QVERIFY(!window->findChild<DeleteOrganisationsWindow*>());
}

QTEST_MAIN(TestSiteDeleteEndToEnd)
#include "tst_sitedelete_e2e.moc"
