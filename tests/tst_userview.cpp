/*
 * Tests ViewUserWindow on its own, built for a user ID with the fixture's token. page shows it and
 * waits until it is exposed and has no requests outstanding, so each test reads a finished page. A
 * test that needs a particular reply scripts it with scriptNextReply on the request path before
 * calling page. Dialogs and toasts are then read from ScriptedDialogs and the held toast texts.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/users/ViewUserWindow.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A user whose name, sites and roles the fixture knows, as siteClickShowsOnlyItsRoles checks.
const QString OperatorID = QStringLiteral("3efebb0b-bb64-5f82-bed3-120396b626d4");
// Request paths whose next reply a test replaces with scriptNextReply.
const QString BandsPath = QStringLiteral("/GetUserNotificationsController/GetUserNotifications");
const QString DetailPath = QStringLiteral("/GetUserDetail");

// Names sit in column 1; column 0 of the sites table is hidden.
QStringList namesIn(QTableView* view)
{
    QStringList names;
    for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
        names.append(view->model()->index(row, 1).data().toString());
    return names;
}

} // namespace

class TestUserView : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // A load that times out ends the whole run through qFatal.
    std::unique_ptr<ViewUserWindow> page(const QString& userID)
    {
        auto made = std::make_unique<ViewUserWindow>(nullptr, userID, standIn->token());
        made->resize(1038, 756);
        made->show();
        if (!QTest::qWaitForWindowExposed(made.get()) ||
            !QTest::qWaitFor([&] { return requestsOut(made.get()) == 0; }))
            qFatal("page did not load");
        return made;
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

    // A site click filters the assigned roles to that site: row 1 shows two roles and row 0 one.
    // The roles table stays disabled throughout.
    void siteClickShowsOnlyItsRoles()
    {
        auto view = page(OperatorID);
        QCOMPARE(child<QLineEdit>(view.get(), "edtUserLastName")->text(), QStringLiteral("van der Merwe"));
        QVERIFY(!child<QLineEdit>(view.get(), "edtUserEmail")->isEnabled());
        auto* sites = child<QTableView>(view.get(), "tbUserSites");
        QCOMPARE(namesIn(sites), (QStringList{QStringLiteral("Eastgate Substation"),
                                              QStringLiteral("Stellenbosch Winery Estate")}));
        QVERIFY(sites->isColumnHidden(0));
        auto* roles = child<QTableView>(view.get(), "tbUserAssignedRoles");
        QTest::mouseClick(sites->viewport(), Qt::LeftButton, {},
                          sites->visualRect(sites->model()->index(1, 1)).center());
        QCOMPARE(namesIn(roles), (QStringList{QStringLiteral("Technician"), QStringLiteral("Viewer")}));
        QTest::mouseClick(sites->viewport(), Qt::LeftButton, {},
                          sites->visualRect(sites->model()->index(0, 1)).center());
        QCOMPARE(namesIn(roles), QStringList{QStringLiteral("Site Manager")});
        QVERIFY(!roles->isEnabled());
        QCOMPARE(dialogs->count(), 0);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // A title the combo holds shows as given; one it lacks shows as Mr.
        QTest::newRow("Prof") << "Prof"
                              << "Prof";
        QTest::newRow("no match shows Mr") << "Sir"
                                           << "Mr";
    }
    void titles()
    {
        QFETCH(QString, title);
        (*standIn)->scriptNextReply(
            DetailPath,
            ScriptedReply{200, QStringLiteral(R"({"Status":true,"Info":{"UserDetails":{"UserID":"u1",
                "Title":"%1","ContactNumber":"+27 82 441 0000"}}})")
                                   .arg(title)
                                   .toUtf8()});
        auto view = page(QStringLiteral("u1"));
        QTEST(child<QComboBox>(view.get(), "cbUserTitle")->currentText(), "shown");
        QCOMPARE(child<QLineEdit>(view.get(), "edtUserContactNumber")->text(),
                 QStringLiteral("+27 82 441 0000"));
    }

    // An empty Info array still gives the table a model, but one with no rows and no columns, so
    // no headers.
    void noBandsGivesATableWithoutTitles()
    {
        (*standIn)->scriptNextReply(BandsPath,
                                    ScriptedReply{200, R"({"Status":true,"Message":"Success","Info":[]})"});
        auto view = page(OperatorID);
        QAbstractItemModel* bands = child<QTableView>(view.get(), "tbUserNotifications")->model();
        QVERIFY(bands);
        QCOMPARE(bands->rowCount(), 0);
        QCOMPARE(bands->columnCount(), 0);
    }

    // A reply with Status false shows its Message in one critical dialog, with CRLF appended.
    void failedBandsShowTheMessage()
    {
        (*standIn)->scriptNextReply(BandsPath,
                                    ScriptedReply{200, R"({"Status":false,"Message":"No access."})"});
        auto view = page(OperatorID);
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().text, QStringLiteral("No access.\r\n"));
    }

    // An empty ID sends no request at all, and the sites table stays empty.
    void emptyIdRequestsNothing()
    {
        auto view = page(QString());
        QVERIFY((*standIn)->requests().isEmpty());
        QCOMPARE(child<QTableView>(view.get(), "tbUserSites")->model()->rowCount(), 0);
    }

    // The band's Organisation is written under a Site header. Every field is quoted, inner quotes
    // are doubled, numbers are written as quoted text and every line ends in CRLF.
    void exportByteForByte()
    {
        (*standIn)->scriptNextReply(BandsPath,
                                    ScriptedReply{200, R"({"Status":true,"Message":"Success","Info":[
            {"NotificationBandID":101,"Notification":"Level \u0022low\u0022","Message":"Below 1.5 m, check","Organisation":"Ridgeview",
             "Hysteresis":5,"Ignore":0,"MaxNotifications":3,"NotificationType":"E-mail"}]})"});
        auto view = page(OperatorID);
        QTemporaryDir directory;
        const QString file = directory.filePath(QStringLiteral("bands.csv"));
        // The file path answers the save dialog that Export raises.
        dialogs->answer(file);
        QTest::mouseClick(button(view.get(), "btnUserNotificationsExport"), Qt::LeftButton);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(),
                 QByteArray(
                     "\"NotificationBandID\",\"Notification\",\"Message\",\"Site\",\"Hysteresis\",\"Ignore\","
                     "\"MaxNotifications\",\"NotificationType\"\r\n"
                     "\"101\",\"Level \"\"low\"\"\",\"Below 1.5 m, check\",\"Ridgeview\",\"5\",\"0\",\"3\","
                     "\"E-mail\"\r\n"));
        QCOMPARE(toastTexts(), QStringList{QStringLiteral("Successfully exported table as .CSV.")});
    }
};

QTEST_MAIN(TestUserView)
#include "tst_userview.moc"
