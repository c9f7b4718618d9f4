#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/MainWindow/MainWindow.h"
#include "Frontend/login/UserLogin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString DemoEmail = QStringLiteral("admin@dorvik.demo");
const QString DemoPassword = QStringLiteral("KumbraDemo1");

// One main-window page: the button that shows it, the path its list is fetched from, the seed
// collection its rows come from, and whether parent records are left out of the expected count.
struct Page {
    const char* button;
    QString listPath;
    QString seedCollection;
    bool sitesOnly;
};

// The order must follow the stacked widget, because the test expects the i-th button to show page
// i.
const QList<Page>& pages()
{
    static const QList<Page> all{
        {"btnMainEntities", "/GetOrganisations", "organisations", true},
        {"btnMainUsers", "/GetUsers", "users", false},
        {"btnMainDevices", "/GetDevices", "devices", false},
        {"btnMainNotifications", "/GetNotifications", "notifications", false},
        {"btnMainReports", "/GetReports", "reports", false},
        {"btnMainKelvaron", "/KelvaronController/GetKelvaronDevices", "kelvaronDevices", false},
        {"btnMainDashboard", "/GetDashboardGroups", "dashboardGroups", false},
        {"btnMainControl", "/GetControlBands", "controlBands", false},
    };
    return all;
}

// A hidden MainWindow does not count, so this returns nullptr once the window is hidden on logout,
// even before it is deleted.
MainWindow* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

class TestEndToEndLogin : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<QTemporaryDir> workDir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<UserLogin> login;
    QString startDir;

    // Each seed record counts 1, except on a sitesOnly page, where a record with IsParent true
    // counts 0; for example, three organisations of which one is a parent give 2.
    int seedRecords(const Page& page)
    {
        const QJsonArray records = (*standIn)->data().value(page.seedCollection).toArray();
        int count = 0;
        for (const QJsonValue& record : records)
            count += page.sitesOnly && record.toObject().value(QStringLiteral("IsParent")).toBool() ? 0 : 1;
        return count;
    }

    // Searches only the login window's children, so a name that is not there gives nullptr.
    QLineEdit* edit(const char* name) { return login->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    // Logs in through the widgets; the main window is then shownMainWindow().
    void logIn()
    {
        QLineEdit* email = edit("edtLoginUserEmail");
        QLineEdit* password = edit("edtLoginUserPass");
        // The login window keeps the e-mail after logout, as the first test checks, so typing
        // without clearing would double it; the password is empty after logout and needs no
        // clearing.
        email->clear();
        QTest::keyClicks(email, DemoEmail);
        QTest::keyClicks(password, DemoPassword);
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("btnLoginUserLogin")),
                          Qt::LeftButton);
        // Login answers asynchronously, so the main window has to be waited for.
        QTRY_VERIFY(shownMainWindow());
    }

private slots:
    void initTestCase()
    {
        // Kept so cleanup can leave the temporary directory before removing it.
        startDir = QDir::currentPath();
        // The login window's update timer must find no maintenance tool to run.
        qputenv(
            "KUMBRA_MAINTENANCE_TOOL",
            QDir(QDir::tempPath()).filePath(QStringLiteral("no-such-dir-kumbra/maintenancetool")).toUtf8());
        standIn = std::make_unique<StandInFixture>();
    }

    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_MAINTENANCE_TOOL");
    }

    void init()
    {
        workDir = std::make_unique<QTemporaryDir>();
        QVERIFY(workDir->isValid());
        // Login writes user.txt to the current directory; a fresh directory per test keeps each
        // file apart and lets the test read it back.
        QVERIFY(QDir::setCurrent(workDir->path()));
        (*standIn)->clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        login = std::make_unique<UserLogin>();
        // A quit request from the login window fails the test instead of ending the process.
        login->setQuitAction([] { QFAIL("the login window tried to quit the program"); });
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    }

    void cleanup()
    {
        // A leftover override cursor fails the test; QTRY gives running requests time to clear it
        // first.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        login.reset();
        // Flushes objects queued with deleteLater, so they are gone before the visibility check at
        // the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The count is read before the recorder is destroyed; any dialog left unexpected fails the
        // test.
        const int shown = dialogs->count();
        dialogs.reset();
        QCOMPARE(shown, 0);
        QVERIFY(toastsDismissed());
        QVERIFY(QDir::setCurrent(startDir));
        workDir.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->windowTitle()));
    }

    void logInBrowseEveryPageAndLogOut()
    {
        logIn();
        QPointer<MainWindow> window = shownMainWindow();
        QVERIFY(window);
        QVERIFY(!login->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Dorvik Kumbra V1.30"));

        QFile userFile(QStringLiteral("user.txt"));
        QVERIFY(userFile.open(QIODevice::ReadOnly));
        QCOMPARE(userFile.readAll(), DemoEmail.toUtf8());

        auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("swMain"));
        // Button i must bring up stack index i, following the order of pages().
        for (int i = 0; i < pages().size(); ++i) {
            const Page& page = pages().at(i);
            QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(page.button)),
                              Qt::LeftButton);
            QCOMPARE(stack->currentIndex(), i);
            QTableView* table = stack->widget(i)->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
            // The list arrives asynchronously; the next check rules out a pass on an empty seed
            // collection.
            QTRY_COMPARE(table->model()->rowCount(), seedRecords(page));
            QVERIFY(table->model()->rowCount() > 0);
        }

        // Every list went out with the token this login was given (the control list with none).
        const QList<RecordedRequest> logins = (*standIn)->requestsTo(QStringLiteral("/UserAuthenticate"));
        QCOMPARE(logins.size(), 1);
        // Taken from the first page that sent one; every later page must carry the same value.
        QByteArray token;
        for (const Page& page : pages()) {
            const QList<RecordedRequest> sent = (*standIn)->requestsTo(page.listPath);
            QVERIFY(!sent.isEmpty());
            // The control list is the one page sent without a JWT header.
            if (page.listPath == QStringLiteral("/GetControlBands")) {
                QVERIFY(!sent.last().hasHeader("JWT"));
                continue;
            }
            if (token.isEmpty())
                token = sent.last().header("JWT");
            QCOMPARE(sent.last().header("JWT"), token);
        }
        QVERIFY((*standIn)->isIssuedToken(QString::fromUtf8(token)));

        // Waits for the list requests to finish before logging out.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        window->findChild<QAction*>(QStringLiteral("actionLogout"))->trigger();
        // The login window reappears at once, with the password cleared and the e-mail kept.
        QVERIFY(login->isVisible());
        QVERIFY(edit("edtLoginUserPass")->text().isEmpty());
        QCOMPARE(edit("edtLoginUserEmail")->text(), DemoEmail);
        // The main window is deleted later than the logout, hence the wait.
        QTRY_VERIFY(window.isNull());
        QVERIFY(!shownMainWindow());

        // A second login opens a fresh main window on the Entities page.
        logIn();
        QPointer<MainWindow> again = shownMainWindow();
        QVERIFY(again);
        // The last page visited was the control page (index 7), yet the new window opens on index
        // 0.
        QCOMPARE(again->findChild<QStackedWidget*>(QStringLiteral("swMain"))->currentIndex(), 0);
        QTableView* entities = again->findChild<QStackedWidget*>(QStringLiteral("swMain"))
                                   ->widget(0)
                                   ->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
        QTRY_COMPARE(entities->model()->rowCount(), seedRecords(pages().first()));
    }

    void wrongPasswordKeepsTheLoginWindow()
    {
        QTest::keyClicks(edit("edtLoginUserEmail"), DemoEmail);
        QTest::keyClicks(edit("edtLoginUserPass"), QStringLiteral("not-the-password"));
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("btnLoginUserLogin")),
                          Qt::LeftButton);
        // A wrong password gives exactly one critical box and no main window.
        QTRY_COMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QVERIFY(login->isVisible());
        QVERIFY(!shownMainWindow());
        // Cleared because cleanup requires the recorder to hold no dialogs.
        dialogs->clear();
    }
};

QTEST_MAIN(TestEndToEndLogin)
#include "tst_e2e_login.moc"
