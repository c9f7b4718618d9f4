/*
 * Tests AlterUsersWindow in create mode and edit mode. Each test builds the window against
 * StandInFixture and drives it through its line edits, combo boxes, tables and buttons. It then
 * checks three things: the dialogs ScriptedDialogs recorded, the toasts collected after
 * holdToasts, and the request bodies the fixture logged per path. init gives every test a fresh
 * fixture and dialog recorder. cleanup also clears the reset-password environment variable and
 * reloads ApiSettings, so a tooltip case cannot leak into later tests. page() returns only once
 * the window is exposed and no requests are outstanding, so most tests start from a fully loaded
 * form.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "api/ApiSettings.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// The acting user passed to every window; the create and reset bodies echo it as UserEmail.
const QString AdminEmail = QStringLiteral("admin@dorvik.demo");
// Edited user that page(true) falls back to when no id is given; the edit body's UserID and the
// reset body both carry it.
const QString OperatorID = QStringLiteral("3efebb0b-bb64-5f82-bed3-120396b626d4");
// Paths the fixture logs requests under; requestsTo filters its log by these strings.
const QString CreatePath = QStringLiteral("/CreateUser");
const QString EditPath = QStringLiteral("/EditUser");
const QString DetailPath = QStringLiteral("/GetUserDetail");
const QString ResetPath = QStringLiteral("/ResetUserPassword");

// Thin wrappers over child<T> so lookups by object name read shorter in the tests.
QLineEdit* edit(QObject* page, const char* name)
{
    return child<QLineEdit>(page, name);
}
QTableView* table(QObject* page, const char* name)
{
    return child<QTableView>(page, name);
}

// The row of a table whose name column (1) reads the text; -1 when none does.
int rowOf(QTableView* view, const QString& name)
{
    // Compares only the display text of column 1, and the first match wins; the callers use it to
    // find the row to click or double-click.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 1).data().toString() == name)
            return row;
    }
    return -1;
}

// Column 1 of every row in model order, so a QStringList comparison also checks the order of the
// rows.
QStringList namesIn(QTableView* view)
{
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        names.append(view->model()->index(row, 1).data().toString());
    return names;
}

// Presses at the centre of the column-1 cell on the viewport, so the view's own selection and
// current-index handling runs as it would for a real mouse.
void click(QTableView* view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

// A single click first makes the row current, as the first press of a real double-click would,
// before QTest::mouseDClick delivers the double-click.
void doubleClick(QTableView* view, int row)
{
    const QPoint centre = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// An unparsable or non-object body gives an empty QJsonObject, so the lookups built on it read as
// missing rather than failing.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// "site id: role ids" of every site of a create or edit body, in order.
QStringList sitesOf(const RecordedRequest& request)
{
    // For the create body checked later this gives {"4: 4,3", "6: 1"}. Missing keys give an empty
    // list, and role ids go through toInt, so a non-numeric id would show as 0.
    QStringList sites;
    for (const QJsonValue& site :
         bodyOf(request).value("UserObject").toObject().value("Organisations").toArray()) {
        QStringList roles;
        for (const QJsonValue& role : site.toObject().value("Roles").toArray())
            roles.append(QString::number(role.toObject().value("RoleID").toInt()));
        sites.append(QStringLiteral("%1: %2")
                         .arg(site.toObject().value("OrganisationID").toInt())
                         .arg(roles.join(',')));
    }
    return sites;
}

} // namespace

// Qt Test class: each private slot is a test function, wrapped by init and cleanup; the _data
// slots feed rows to their namesakes.
class TestUserForms : public QObject
{
    Q_OBJECT
private:
    // Recreated in init, so request logs and queued replies never carry over between tests;
    // (*standIn)-> reaches the object that records requests and takes scripted replies.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // In edit mode an empty userID is replaced by OperatorID, so page(true) edits the seeded
    // operator, while create mode passes the id through unchanged. If the window is never exposed
    // or its requests never drain within qWaitFor's default timeout, qFatal aborts the whole run
    // and not only the current test.
    std::unique_ptr<AlterUsersWindow> page(bool isEdit, bool isAdmin = true,
                                           const QString& userID = QString())
    {
        auto made = std::make_unique<AlterUsersWindow>(nullptr, AdminEmail, isEdit, isAdmin,
                                                       isEdit && userID.isEmpty() ? OperatorID : userID,
                                                       standIn->token());
        // Sized and shown so the tables lay out rows whose visual rects the click helpers can hit.
        made->resize(1200, 700);
        made->show();
        if (!QTest::qWaitForWindowExposed(made.get()) ||
            !QTest::qWaitFor([&] { return requestsOut(made.get()) == 0; }))
            qFatal("page did not load");
        return made;
    }

    // Chooses a listed site in the combo and presses Add.
    static void addSite(QWidget* page, const QString& name)
    {
        // setCurrentIndex alone does not emit QComboBox::activated, so the signal is emitted by
        // hand to reach the window's slot. A failed QVERIFY here returns only from this helper;
        // the calling test still continues.
        auto* sites = child<QComboBox>(page, "cbUserSites");
        const int index = sites->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        sites->setCurrentIndex(index);
        emit sites->activated(index);
        QVERIFY(button(page, "btnUserSiteAdd")->isEnabled());
        QTest::mouseClick(button(page, "btnUserSiteAdd"), Qt::LeftButton);
    }

    // Gives the current site the role by a double-click in the unassigned table.
    static void assign(QWidget* page, const QString& role)
    {
        // A site must already be current in tbUserSites, because the double-click moves the role
        // onto whichever site is current.
        QTableView* unassigned = table(page, "tbUserUnassignedRoles");
        const int row = rowOf(unassigned, role);
        QVERIFY2(row >= 0, qPrintable(role));
        doubleClick(unassigned, row);
    }

    // Valid values for the four text fields, so validation gets past the name, e-mail and contact
    // checks.
    static void fillDetails(QWidget* page)
    {
        edit(page, "edtUserFirstName")->setText(QStringLiteral("Thandi"));
        edit(page, "edtUserLastName")->setText(QStringLiteral("Nkosi"));
        edit(page, "edtUserEmail")->setText(QStringLiteral("thandi.nkosi@example.invalid"));
        edit(page, "edtUserContactNumber")->setText(QStringLiteral("0821234567"));
    }

    // Submits and waits for the one request to path.
    RecordedRequest submit(AlterUsersWindow& form, const QString& path)
    {
        // The request count for the path is taken before submitting. The wait then needs exactly
        // one new request and no outstanding requests, so the reply has been handled too. On
        // timeout a default RecordedRequest comes back, and the later comparisons fail on its
        // empty body.
        const int before = (*standIn)->requestsTo(path).size();
        form.SubmitUser();
        if (!QTest::qWaitFor(
                [&] { return (*standIn)->requestsTo(path).size() == before + 1 && requestsOut(&form) == 0; }))
            return {};
        return (*standIn)->requestsTo(path).constLast();
    }

private slots:
    // Toasts are held so toastTexts() can list them after each action.
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
    }
    // Toasts are released before the windows' owners are reset. The check at the end fails the
    // test if any override cursor is still set once everything is gone.
    void cleanup()
    {
        releaseToasts();
        dialogs.reset();
        standIn.reset();
        qunsetenv("KUMBRA_RESET_PASSWORD");
        ApiSettings::reload();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Columns: how many of the four text fields are filled, in form order; how many sites are
    // added, the first always getting Viewer; whether the second site also gets a role; and the
    // expected message. Each row moves the first failing check one step later. Together the rows
    // prove the order first name, last name, e-mail, contact number, a site without roles, and
    // only then no site at all.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("sites");
        QTest::addColumn<bool>("roles");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << 0 << false << "Please fill in a First Name.";
        QTest::newRow("first name") << 1 << 1 << true << "Please fill in a Last Name.";
        QTest::newRow("names") << 2 << 1 << true << "Please fill in a Email Address.";
        QTest::newRow("names and e-mail") << 3 << 1 << true << "Please fill in a Contact Number.";
        QTest::newRow("a site without roles comes before no sites")
            << 4 << 2 << false << "Please add roles for user to Eastgate Substation";
        QTest::newRow("no site") << 4 << 0 << false << "Please add a Organisation to the user.";
    }
    // Every row must stop with exactly one Information dialog and no create request.
    void checksInOrder()
    {
        QFETCH(int, filled);
        QFETCH(int, sites);
        QFETCH(bool, roles);
        auto form = page(false);
        const char* fields[] = {"edtUserFirstName", "edtUserLastName", "edtUserEmail",
                                "edtUserContactNumber"};
        for (int i = 0; i < filled; ++i)
            edit(form.get(), fields[i])->setText(QStringLiteral("x"));
        if (sites > 0) {
            addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
            click(table(form.get(), "tbUserSites"), 0);
            assign(form.get(), QStringLiteral("Viewer"));
        }
        if (sites > 1) {
            addSite(form.get(), QStringLiteral("Eastgate Substation"));
            if (roles) {
                click(table(form.get(), "tbUserSites"), 1);
                assign(form.get(), QStringLiteral("Viewer"));
            }
        }
        // A blank first name passes its check.
        if (filled == 4)
            edit(form.get(), "edtUserFirstName")->setText(QStringLiteral("   "));
        // Called directly rather than through a button, so the validation path is tested on its
        // own.
        form->SubmitUser();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QTEST(dialogs->last().text, "text");
        QCOMPARE(requestsOut(form.get()), 0);
        QVERIFY((*standIn)->requestsTo(CreatePath).isEmpty());
    }

    // Moving the only role back leaves the site listed with an empty role set. Validation then
    // reports the roleless site by name rather than a missing site.
    void allRolesMovedBackIsASiteWithoutRoles()
    {
        auto form = page(false);
        fillDetails(form.get());
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        click(table(form.get(), "tbUserSites"), 0);
        assign(form.get(), QStringLiteral("Viewer"));
        QTableView* assigned = table(form.get(), "tbUserAssignedRoles");
        click(assigned, 0);
        QTest::mouseClick(button(form.get(), "btnUserAssignedToUnassigned"), Qt::LeftButton);
        QCOMPARE(assigned->model()->rowCount(), 0);
        form->SubmitUser();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please add roles for user to Ridgeview Reservoir"));
        QVERIFY((*standIn)->requestsTo(CreatePath).isEmpty());
    }

    // Leading and trailing spaces are trimmed and the e-mail is lowercased in the body, while the
    // line edit keeps the raw text. Title index 3 is sent as "Dr". Sites appear in the order they
    // were added, Ridgeview as 4 and Eastgate as 6. Roles keep the order they were assigned in:
    // Viewer 4, then Technician 3, and Administrator 1 by the arrow button.
    void createSendsTrimmedFieldsAndRolesInOrder()
    {
        auto form = page(false);
        // The reset button stays hidden in create mode.
        QVERIFY(!button(form.get(), "btnUserResetPassword")->isVisible());
        edit(form.get(), "edtUserFirstName")->setText(QStringLiteral("  Thandi "));
        edit(form.get(), "edtUserLastName")->setText(QStringLiteral(" Nkosi"));
        edit(form.get(), "edtUserEmail")->setText(QStringLiteral("  Thandi.NKOSI@Example.Invalid "));
        edit(form.get(), "edtUserContactNumber")->setText(QStringLiteral("0821234567"));
        child<QComboBox>(form.get(), "cbUserTitle")->setCurrentIndex(3);

        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        addSite(form.get(), QStringLiteral("Eastgate Substation"));
        QTableView* sites = table(form.get(), "tbUserSites");
        click(sites, 0);
        assign(form.get(), QStringLiteral("Viewer"));
        assign(form.get(), QStringLiteral("Technician"));
        click(sites, 1);
        QTableView* unassigned = table(form.get(), "tbUserUnassignedRoles");
        click(unassigned, rowOf(unassigned, QStringLiteral("Administrator")));
        QTest::mouseClick(button(form.get(), "btnUserUnassignedToAssigned"), Qt::LeftButton);

        // The spy is attached before the submit so an ActionComplete emitted while the reply is
        // handled is not missed.
        QSignalSpy completed(form.get(), &AlterUsersWindow::ActionComplete);
        const RecordedRequest request = submit(*form, CreatePath);
        // No dialog means every validation step passed.
        QCOMPARE(dialogs->count(), 0);
        // Compared byte for byte, so the key order and indentation of the serialised body are part
        // of the check.
        const QByteArray expected = R"({
    "Reason": "New User",
    "UserEmail": "admin@dorvik.demo",
    "UserObject": {
        "ContactNumber": "0821234567",
        "Email": "thandi.nkosi@example.invalid",
        "FirstName": "Thandi",
        "Lastname": "Nkosi",
        "Organisations": [
            {
                "OrganisationID": 4,
                "Roles": [
                    {
                        "RoleID": 4
                    },
                    {
                        "RoleID": 3
                    }
                ]
            },
            {
                "OrganisationID": 6,
                "Roles": [
                    {
                        "RoleID": 1
                    }
                ]
            }
        ],
        "Title": "Dr"
    }
}
)";
        QCOMPARE(request.body, expected);
        // QTRY, because the signal can follow the recorded request by an event-loop turn.
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(toastTexts(), QStringList{QStringLiteral("User created successfully.")});
        // The field keeps what was typed.
        QCOMPARE(edit(form.get(), "edtUserEmail")->text(), QStringLiteral("  Thandi.NKOSI@Example.Invalid "));
    }

    // The second add of the same site must find btnUserSiteAdd still enabled (addSite checks it),
    // get one Information dialog and leave a single row.
    void duplicateSiteIsRefused()
    {
        auto form = page(false);
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text, QStringLiteral("Duplicate sites cannot be assigned to a user."));
        QCOMPARE(namesIn(table(form.get(), "tbUserSites")),
                 QStringList{QStringLiteral("Ridgeview Reservoir")});
    }

    // The combo is editable. Typing a name that is not listed and pressing Return must neither
    // insert an item nor count as a choice, so Add adds no row and ends up disabled.
    void typedComboTextIsNoChoice()
    {
        auto form = page(false);
        auto* sites = child<QComboBox>(form.get(), "cbUserSites");
        const int listed = sites->count();
        sites->setCurrentIndex(sites->findText(QStringLiteral("Parkside Mall")));
        emit sites->activated(sites->currentIndex());
        sites->setFocus();
        sites->lineEdit()->selectAll();
        QTest::keyClicks(sites->lineEdit(), QStringLiteral("Nowhere Depot"));
        QTest::keyClick(sites->lineEdit(), Qt::Key_Return);
        QCOMPARE(sites->count(), listed);
        QTest::mouseClick(button(form.get(), "btnUserSiteAdd"), Qt::LeftButton);
        QCOMPARE(table(form.get(), "tbUserSites")->model()->rowCount(), 0);
        QVERIFY(!button(form.get(), "btnUserSiteAdd")->isEnabled());

        // With nothing chosen, the submit stops at the missing site; nothing is sent with an id of 0.
        fillDetails(form.get());
        form->SubmitUser();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please add a Organisation to the user."));
        QVERIFY((*standIn)->requestsTo(CreatePath).isEmpty());
    }

    // With Eastgate current, Remove drops it. No site is then current, so both role tables and
    // their move buttons are disabled, as is Remove itself.
    void removeThenMoveChangesNoSite()
    {
        auto form = page(false);
        fillDetails(form.get());
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        addSite(form.get(), QStringLiteral("Eastgate Substation"));
        QTableView* sites = table(form.get(), "tbUserSites");
        click(sites, 0);
        assign(form.get(), QStringLiteral("Viewer"));
        click(sites, 1);
        assign(form.get(), QStringLiteral("Technician"));
        QTest::mouseClick(button(form.get(), "btnUserSiteRemove"), Qt::LeftButton);

        QCOMPARE(namesIn(sites), QStringList{QStringLiteral("Ridgeview Reservoir")});
        QTableView* assigned = table(form.get(), "tbUserAssignedRoles");
        QTableView* unassigned = table(form.get(), "tbUserUnassignedRoles");
        QCOMPARE(assigned->model()->rowCount(), 0);
        QVERIFY(!assigned->isEnabled());
        QVERIFY(!unassigned->isEnabled());
        QVERIFY(!button(form.get(), "btnUserUnassignedToAssigned")->isEnabled());
        QVERIFY(!button(form.get(), "btnUserSiteRemove")->isEnabled());

        // The slots behind the arrows and the double-click change nothing while no site is current.
        unassigned->selectRow(0);
        // Slots called directly go past the disabled widgets, so this checks that the slots guard
        // themselves.
        form->btnUserUnassignedToAssignedClicked();
        form->tbUserUnassignedRolesDoubleClicked(unassigned->model()->index(0, 1));
        form->UpdateObject();

        const RecordedRequest request = submit(*form, CreatePath);
        // Only Ridgeview with Viewer remains, so Eastgate's Technician left with its site.
        QCOMPARE(sitesOf(request), QStringList{QStringLiteral("4: 4")});
    }

    // Key_Down changes the current site without a mouse click, and the role tables must follow it.
    // Eastgate shows its own empty list and takes Site Manager, and Key_Up brings Ridgeview's
    // Viewer back. The body ends as "4: 4" and "6: 2".
    void keyboardChangeOfSiteThenMove()
    {
        auto form = page(false);
        fillDetails(form.get());
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        addSite(form.get(), QStringLiteral("Eastgate Substation"));
        QTableView* sites = table(form.get(), "tbUserSites");
        click(sites, 0);
        assign(form.get(), QStringLiteral("Viewer"));
        sites->setFocus();
        QTest::keyClick(sites, Qt::Key_Down);
        QCOMPARE(sites->currentIndex().row(), 1);
        QCOMPARE(table(form.get(), "tbUserAssignedRoles")->model()->rowCount(), 0);
        assign(form.get(), QStringLiteral("Site Manager"));
        QTest::keyClick(sites, Qt::Key_Up);
        QCOMPARE(namesIn(table(form.get(), "tbUserAssignedRoles")), QStringList{QStringLiteral("Viewer")});

        const RecordedRequest request = submit(*form, CreatePath);
        QCOMPARE(sitesOf(request), (QStringList{QStringLiteral("4: 4"), QStringLiteral("6: 2")}));
    }

    void lateRoleListIsShownForTheChosenSite()
    {
        // Role ids here match those in the bodies: Administrator 1, Site Manager 2, Technician 3,
        // Viewer 4.
        const QByteArray roles =
            R"({"Status":true,"Message":"Success","Info":[{"UserRoleID":1,"Role":"Administrator"},
            {"UserRoleID":2,"Role":"Site Manager"},{"UserRoleID":3,"Role":"Technician"},{"UserRoleID":4,"Role":"Viewer"}]})";
        (*standIn)->scriptNextReply(QStringLiteral("/GetUserRoles"), ScriptedReply{200, roles, 3000});
        // Built directly, because page() would wait for the delayed role reply before returning.
        auto form =
            std::make_unique<AlterUsersWindow>(nullptr, AdminEmail, true, true, OperatorID, standIn->token());
        form->resize(1200, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTableView* sites = table(form.get(), "tbUserSites");
        QTRY_COMPARE(sites->model()->rowCount(), 2);
        // The sites are listed while the role request is still out, so the click below happens
        // before the roles exist.
        QVERIFY(requestsOut(form.get()) > 0);
        click(sites, 1);
        QTableView* unassigned = table(form.get(), "tbUserUnassignedRoles");
        // With no roles yet, the unassigned table is empty instead of holding a stale list.
        QCOMPARE(unassigned->model()->rowCount(), 0);
        QTRY_COMPARE(requestsOut(form.get()), 0);
        // Once the roles arrive they are split for the site chosen during the wait: Technician and
        // Viewer assigned, the other two unassigned.
        QCOMPARE(namesIn(table(form.get(), "tbUserAssignedRoles")),
                 (QStringList{QStringLiteral("Technician"), QStringLiteral("Viewer")}));
        QCOMPARE(namesIn(unassigned),
                 (QStringList{QStringLiteral("Administrator"), QStringLiteral("Site Manager")}));
    }

    // The edited user is Pieter, with Eastgate (6) and Stellenbosch (11). Adding Viewer to
    // Eastgate gives "6: 2,4". The unchanged site is still sent as "11: 3,4", so an edit carries
    // every site and not only the changed one.
    void editAsksTheReasonAndSendsTheWholeUser()
    {
        auto form = page(true);
        QCOMPARE(edit(form.get(), "edtUserFirstName")->text(), QStringLiteral("Pieter"));
        QTableView* sites = table(form.get(), "tbUserSites");
        QCOMPARE(namesIn(sites), (QStringList{QStringLiteral("Eastgate Substation"),
                                              QStringLiteral("Stellenbosch Winery Estate")}));
        click(sites, 0);
        assign(form.get(), QStringLiteral("Viewer"));

        // Cancel sends nothing.
        form->SubmitUser();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        // The prompt names the user's first name and asks for a reason.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to update the user Pieter?\r\nReason:"));
        QCOMPARE(requestsOut(form.get()), 0);
        QVERIFY((*standIn)->requestsTo(EditPath).isEmpty());

        // An empty answer is sent as the reason "No reason provided".
        dialogs->answer(QString());
        QSignalSpy completed(form.get(), &AlterUsersWindow::ActionComplete);
        const RecordedRequest request = submit(*form, EditPath);
        const QJsonObject body = bodyOf(request);
        QCOMPARE(body.value("Reason").toString(), QStringLiteral("No reason provided"));
        QCOMPARE(body.value("UserObject").toObject().value("UserID").toString(), OperatorID);
        QCOMPARE(sitesOf(request), (QStringList{QStringLiteral("6: 2,4"), QStringLiteral("11: 3,4")}));
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(toastTexts(), QStringList{QStringLiteral("User updated successfully.")});
    }

    // The detail reply is scripted never to arrive. Submitting, even with every field valid, must
    // give an Information dialog and not the reason prompt.
    void editRefusesSubmitBeforeTheDetails()
    {
        (*standIn)->scriptNextReply(DetailPath, ScriptedReply{200, {}, 0, true});
        auto form =
            std::make_unique<AlterUsersWindow>(nullptr, AdminEmail, true, true, OperatorID, standIn->token());
        // Waits only until the detail request is logged; the window is never shown.
        QTRY_COMPARE((*standIn)->requestsTo(DetailPath).size(), 1);
        fillDetails(form.get());
        form->SubmitUser();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral(
                     "The user's details have not been received yet. Please wait for them before updating "
                     "the user."));
        QVERIFY((*standIn)->requestsTo(EditPath).isEmpty());
    }

    void storedValuesAreShownUnchanged()
    {
        const QByteArray detail = R"({"Status":true,"Message":"Success","Info":{"UserDetails":{"UserID":"u1",
            "FirstName":"Ada","Lastname":"Lovelace","Email":"ada@example.invalid","Title":"Sir",
            "ContactNumber":"+27 82 441 0000","Organisations":[]}}})";
        (*standIn)->scriptNextReply(DetailPath, ScriptedReply{200, detail});
        // A non-admin edit of "u1", whose detail carries title "Sir" and a contact number with
        // spaces and a plus sign.
        auto form = page(true, false, QStringLiteral("u1"));
        auto* title = child<QComboBox>(form.get(), "cbUserTitle");
        // The stored title and contact number are shown exactly as received.
        QCOMPARE(title->currentText(), QStringLiteral("Sir"));
        QCOMPARE(title->count(), 6);
        QCOMPARE(edit(form.get(), "edtUserContactNumber")->text(), QStringLiteral("+27 82 441 0000"));
        // The reset button is hidden for a non-admin.
        QVERIFY(!button(form.get(), "btnUserResetPassword")->isVisible());
    }

    void resetPassword()
    {
        // Admin edit, so the reset button is shown.
        auto form = page(true, true);
        QPushButton* reset = button(form.get(), "btnUserResetPassword");
        QVERIFY(reset->isVisible());
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to  rest the user, Pieter password.?\r\nReason:"));
        // With no answer queued, the first click records the prompt and sends nothing.
        QCOMPARE(requestsOut(form.get()), 0);
        QVERIFY((*standIn)->requestsTo(ResetPath).isEmpty());

        dialogs->answer(QStringLiteral("Locked out"));
        QSignalSpy completed(form.get(), &AlterUsersWindow::ActionComplete);
        QTest::mouseClick(reset, Qt::LeftButton);
        QTRY_COMPARE((*standIn)->requestsTo(ResetPath).size(), 1);
        // Exact bytes: Reason, UserEmail, UserID, with the typed reason and the acting admin's
        // e-mail.
        QCOMPARE((*standIn)->requestsTo(ResetPath).first().body,
                 QByteArray("{\n    \"Reason\": \"Locked out\",\n    \"UserEmail\": \"admin@dorvik.demo\",\n"
                            "    \"UserID\": \"3efebb0b-bb64-5f82-bed3-120396b626d4\"\n}\n"));
        QTRY_COMPARE(toastTexts(), QStringList{QStringLiteral("Users password reset successfully.")});
        // A reset shows its toast but does not emit ActionComplete.
        QCOMPARE(completed.count(), 0);
    }

    // The create reply is held back, so the second SubmitUser runs while the first request is
    // still out and sends nothing. The reply's Info.Status of 8 gives a Critical dialog "The user
    // allready exist." with no toast and no ActionComplete.
    void oneSaveAtATimeAndAFailureKeepsThePage()
    {
        auto form = page(false);
        fillDetails(form.get());
        addSite(form.get(), QStringLiteral("Ridgeview Reservoir"));
        click(table(form.get(), "tbUserSites"), 0);
        assign(form.get(), QStringLiteral("Viewer"));
        (*standIn)->scriptNextReply(
            CreatePath, ScriptedReply{200, R"({"Status":true,"Message":"","Info":{"Status":8}})", 1500});
        QSignalSpy completed(form.get(), &AlterUsersWindow::ActionComplete);
        form->SubmitUser();
        form->SubmitUser();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("The user allready exist."));
        QCOMPARE((*standIn)->requestsTo(CreatePath).size(), 1);
        QCOMPARE(completed.count(), 0);
        QVERIFY(toastTexts().isEmpty());

        // The page stays as entered; with another address the next press sends again.
        edit(form.get(), "edtUserEmail")->setText(QStringLiteral("thandi.n@example.invalid"));
        // The site and role survive the failure, so the retry needs no re-entry.
        const RecordedRequest again = submit(*form, CreatePath);
        QCOMPARE(sitesOf(again), QStringList{QStringLiteral("4: 4")});
        QTRY_COMPARE(completed.count(), 1);
    }

    // Built directly because page() would substitute OperatorID for the empty id. Edit mode with
    // no id sends no detail request, yet an admin still sees the reset button.
    void editWithoutIdAsksNoDetail()
    {
        AlterUsersWindow form(nullptr, AdminEmail, true, true, QString(), standIn->token());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(button(&form, "btnUserResetPassword")->isVisible());
        // Waits for the load requests to drain before the stack-allocated form is destroyed.
        QTRY_COMPARE(requestsOut(&form), 0);
        QVERIFY((*standIn)->requestsTo(DetailPath).isEmpty());
    }

    // A 500 with body "boom" on the role list gives a Critical dialog naming the HTTP status.
    // page() still returns because the request has finished.
    void transportFailureShowsStatus()
    {
        (*standIn)->scriptNextReply(QStringLiteral("/GetUserRoles"), ScriptedReply{500, "boom"});
        auto form = page(false);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: Internal server error."));
    }

    // The empty row leaves the variable unset. The last row puts markup characters in the setting,
    // which must show as literal text.
    void resetTooltip_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("text");
        QTest::newRow("unset") << QByteArray() << "This resets the users password to the default.";
        QTest::newRow("set") << QByteArray("604172")
                             << "This resets the users password to the default 604172.";
        QTest::newRow("escaped") << QByteArray("<b>1&2</b>")
                                 << "This resets the users password to the default <b>1&2</b>.";
    }
    // ApiSettings::reload runs before construction so the window reads the current environment.
    // The tooltip is parsed as HTML and compared as plain text, so an unescaped setting would turn
    // into markup and lose characters.
    void resetTooltip()
    {
        QFETCH(QByteArray, setting);
        if (!setting.isEmpty())
            qputenv("KUMBRA_RESET_PASSWORD", setting);
        ApiSettings::reload();
        AlterUsersWindow form(nullptr, AdminEmail, true, true, QString(), standIn->token());
        QTextDocument document;
        document.setHtml(button(&form, "btnUserResetPassword")->toolTip());
        QTEST(document.toPlainText(), "text");
        // Lets the load requests finish before the form leaves scope.
        QTRY_COMPARE(requestsOut(&form), 0);
    }
};

// QTEST_MAIN supplies main(), creating the application object the widgets need and running every
// private slot.
QTEST_MAIN(TestUserForms)
#include "tst_userforms.moc"
