/*
 * Qt tests for the login window. Each test builds a UserLogin whose main-window factory makes a
 * RecordingMainWindow instead, so a successful login shows up as a recorded window holding the
 * e-mail, full name, admin flag and token it was given. Requests go to StandInFixture, which
 * records them and can be scripted to answer with a chosen status and body, or not at all.
 * ScriptedDialogs records each message box the login shows, with its kind, title and text. Every
 * test runs in a new temporary working directory, because the login reads and writes user.txt
 * there; cleanup deletes leftover windows and fails if any top-level widget is still visible.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"

#include "Frontend/login/MainWindowFactory.h"
#include "Frontend/login/UserLogin.h"
#include "api/ApiSettings.h"
#include "api/UserAuthenticate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The path the login request must reach, and the path scripted replies are set for.
const QString LoginPath = QStringLiteral("/UserAuthenticate");
// An account the fixture accepts without scripting; loginWithDemoAccount expects it to log in as
// an admin.
const QString DemoEmail = QStringLiteral("admin@dorvik.demo");
const QString DemoPassword = QStringLiteral("KumbraDemo1");

// Returns the marker <missing> when the file cannot be opened, so a comparison with expected
// contents fails instead of matching an empty file.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates earlier contents, so user.txt holds exactly the given bytes.
void writeFile(const QString& name, const QByteArray& data)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// Stands for the window of a logged-in user: remembers what the login handed over.
class RecordingMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Stores the four values the factory receives from the login, so tests can compare them with
    // what was sent and replied.
    RecordingMainWindow(QString email, QString name, bool admin, QString token)
        : userEmail(std::move(email))
        , fullName(std::move(name))
        , isAdmin(admin)
        , jwt(std::move(token))
    {
    }

    QString userEmail;
    QString fullName;
    bool isAdmin;
    // Tests compare this with the tokens the fixture issued and with scripted tokens.
    QString jwt;

signals:
    // Emitted by tests to act out a logout; makeLogin connects it to UserLogin::Logout.
    void Logout();
    // Connected to UserLogin::CheckForUpdates. With true, an up-to-date result shows an
    // information box, as mainWindowAsksForUpdateCheck checks.
    void CheckUpdates(bool displayMessage);
};

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private:
    // One server for the whole run, created after the maintenance tool variable is set.
    std::unique_ptr<StandInFixture> standIn;
    // New for each test; init makes it the current directory, so user.txt starts absent.
    std::unique_ptr<QTemporaryDir> workDir;
    // Recreated per test, so dialog counts start at zero.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Reset first in cleanup, before the windows it made are deleted.
    std::unique_ptr<UserLogin> login;
    // QPointer entries turn null when a window is deleted, so tests can see the login dispose of
    // one. Entries are only cleared in cleanup, so indices count the windows made so far.
    QList<QPointer<RecordingMainWindow>> windows;
    QString startDir;
    QString missingTool;

    // The factory wires both window signals back to the owning UserLogin, so tests trigger logout
    // and update checks just by emitting them.
    UserLogin& makeLogin()
    {
        login = std::make_unique<UserLogin>();
        login->setMainWindowFactory([this](UserLogin* owner, const QString& userEmail,
                                           const QString& fullName, bool isAdmin,
                                           const QString& jwt) -> QWidget* {
            // Created without a parent; cleanup deletes any the login has not already deleted.
            auto* window = new RecordingMainWindow(userEmail, fullName, isAdmin, jwt);
            connect(window, &RecordingMainWindow::Logout, owner, &UserLogin::Logout);
            // qOverload picks the bool overload of CheckForUpdates, which a plain member pointer
            // could not name unambiguously.
            connect(window, &RecordingMainWindow::CheckUpdates, owner,
                    qOverload<bool>(&UserLogin::CheckForUpdates));
            windows.append(window);
            return window;
        });
        // Any attempt to quit fails the running test instead of ending the test program.
        login->setQuitAction([] { QFAIL("the login window tried to quit the program"); });
        // Shown so focus and visibility checks behave as for an open window.
        login->show();
        return *login;
    }

    // Widgets are found by object name, so renaming one in the form breaks these lookups.
    QLineEdit* emailEdit() { return login->findChild<QLineEdit*>(QStringLiteral("edtLoginUserEmail")); }
    QLineEdit* passwordEdit() { return login->findChild<QLineEdit*>(QStringLiteral("edtLoginUserPass")); }
    QPushButton* loginButton() { return login->findChild<QPushButton*>(QStringLiteral("btnLoginUserLogin")); }

    void enter(const QString& email, const QString& password)
    {
        emailEdit()->setText(email);
        passwordEdit()->setText(password);
    }

    // A minimal successful reply. Tests that script it expect its name and token, with a non-admin
    // flag, in the new window.
    static QByteArray tokenReply(const QByteArray& token = QByteArrayLiteral("scripted-token"))
    {
        return "{\"FullName\":\"Thandi Nkosi\",\"JWT\":\"" + token + "\",\"IsDorvikAdmin\":false}";
    }

private slots:
    void initTestCase()
    {
        // Kept so cleanup can leave each temporary directory before it is removed.
        startDir = QDir::currentPath();
        // Nothing may be run by the update timer of these windows.
        missingTool = QDir(QDir::tempPath()).filePath(QStringLiteral("no-such-dir-kumbra/maintenancetool"));
        // Set before any UserLogin exists; cleanupTestCase unsets it again.
        qputenv("KUMBRA_MAINTENANCE_TOOL", missingTool.toUtf8());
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
        // user.txt is read and written relative to the current directory, so each test starts with
        // a clean one.
        QVERIFY(QDir::setCurrent(workDir->path()));
        (*standIn)->clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // The login goes first, then the recorded windows. QPointer::data is null for windows
        // already gone, and deleting null does nothing.
        login.reset();
        for (const QPointer<RecordingMainWindow>& window : std::as_const(windows))
            delete window.data();
        windows.clear();
        // Runs pending deleteLater calls, so windows the login scheduled for deletion are gone
        // before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.reset();
        // Leaves the temporary directory before it is removed.
        QVERIFY(QDir::setCurrent(startDir));
        workDir.reset();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // A top-level widget still visible fails the test, which names it by its window title.
        const QWidgetList remaining = QApplication::topLevelWidgets();
        for (QWidget* widget : remaining)
            QVERIFY2(!widget->isVisible(), qPrintable(widget->windowTitle()));
    }

    void resourcesAreEmbedded()
    {
        // Loading from :/ paths shows the images are compiled into the resources, not read from
        // disk.
        const QIcon icon(QStringLiteral(":/Images/favicon.ico"));
        QVERIFY(!icon.availableSizes().isEmpty());
        QVERIFY(!icon.pixmap(32, 32).isNull());
        QCOMPARE(QImage(QStringLiteral(":/Images/DorvikLockScreen.png")).size(), QSize(1920, 1080));

        int logos = 0;
        // Exactly one PNG in :/Images may be 324 by 87 pixels.
        const QStringList images = QDir(QStringLiteral(":/Images")).entryList({QStringLiteral("*.png")});
        for (const QString& name : images)
            logos += QImage(QStringLiteral(":/Images/") + name).size() == QSize(324, 87) ? 1 : 0;
        QCOMPARE(logos, 1);

        QVERIFY(!QImage(QStringLiteral(":/Frontend/MainWindow/check.png")).isNull());
        QVERIFY(!QImage(QStringLiteral(":/Frontend/MainWindow/calendar.png")).isNull());

        // Every image a style sheet names must be in the bundle.
        for (const QString& sheet :
             {QStringLiteral(":/main.qss"), QStringLiteral(":/Frontend/MainWindow/mainwindows.qss")}) {
            const QByteArray text = readFile(sheet);
            // A sheet that could not be read comes back as <missing>, which has no brace, so this
            // check names the sheet.
            QVERIFY2(text.contains('{'), qPrintable(sheet));
            qsizetype at = 0;
            // Takes the text between each url( and the next ), e.g. url(:/Images/x.png) gives
            // :/Images/x.png, and requires it to load as an image.
            while ((at = text.indexOf("url(", at)) >= 0) {
                const qsizetype end = text.indexOf(')', at);
                const QString path = QString::fromUtf8(text.mid(at + 4, end - at - 4));
                QVERIFY2(!QImage(path).isNull(), qPrintable(sheet + QStringLiteral(": ") + path));
                // Resumes from the closing parenthesis, so each url is checked once.
                at = end;
            }
        }
    }

    void windowAndForm()
    {
        makeLogin();
        // The title carries the same version V1.30 that the update message reports.
        QCOMPARE(login->windowTitle(), QStringLiteral("Dorvik Kumbra V1.30"));
        QVERIFY(!login->windowIcon().isNull());
        QCOMPARE(emailEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(passwordEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(!emailEdit()->placeholderText().isEmpty());
        QCOMPARE(loginButton()->text(), QStringLiteral("Login"));
        // Compared with == inside QVERIFY; the button's minimum must be exactly 150 by 40.
        QVERIFY(loginButton()->minimumSize() == QSize(150, 40));
    }

    // With no user.txt, the login creates it empty, leaves the e-mail field blank and still
    // focuses it.
    void firstStartCreatesEmptyUserFile()
    {
        QVERIFY(!QFile::exists(QStringLiteral("user.txt")));
        makeLogin();
        QVERIFY(QFile::exists(QStringLiteral("user.txt")));
        QCOMPARE(readFile(QStringLiteral("user.txt")), QByteArray());
        QCOMPARE(emailEdit()->text(), QString());
        QCOMPARE(login->focusWidget(), emailEdit());
    }

    void startReadsUserFile()
    {
        // The bytes are read as UTF-8, so the field must equal QString::fromUtf8 of the same
        // bytes.
        writeFile(QStringLiteral("user.txt"), "zo\xc3\xab@dorvik.demo");
        makeLogin();
        QCOMPARE(emailEdit()->text(), QString::fromUtf8("zo\xc3\xab@dorvik.demo"));
        QCOMPARE(login->focusWidget(), emailEdit());
    }

    void unopenableUserFile()
    {
        // A directory named user.txt cannot be opened as a file; the login then fills nothing,
        // focuses nothing and shows no box.
        QVERIFY(QDir().mkdir(QStringLiteral("user.txt")));
        makeLogin();
        QCOMPARE(emailEdit()->text(), QString());
        QCOMPARE(login->focusWidget(), nullptr);
        QCOMPARE(dialogs->count(), 0);
    }

    void loginWithDemoAccount()
    {
        makeLogin();
        enter(DemoEmail, DemoPassword);
        // Uses a real mouse click to cover the button's connection, not just Login().
        QTest::mouseClick(loginButton(), Qt::LeftButton);

        QTRY_COMPARE(windows.size(), 1);
        const QList<RecordedRequest> sent = (*standIn)->requestsTo(LoginPath);
        QCOMPARE(sent.size(), 1);
        const RecordedRequest& request = sent.first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The body is indented JSON with a trailing newline, sent as text/plain, with the API key
        // and no JWT header.
        QCOMPARE(request.body, QByteArray("{\n    \"Email\": \"admin@dorvik.demo\",\n"
                                          "    \"Password\": \"KumbraDemo1\"\n}\n"));
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(request.header("Content-Type"), QByteArray("text/plain"));

        RecordingMainWindow* window = windows.first();
        QCOMPARE(window->userEmail, DemoEmail);
        QCOMPARE(window->fullName, QStringLiteral("Lindiwe Dube"));
        QCOMPARE(window->isAdmin, true);
        QVERIFY(!window->jwt.isEmpty());
        // The window's token must be one the fixture actually issued, not just any non-empty text.
        QVERIFY((*standIn)->isIssuedToken(window->jwt));
        QVERIFY(window->isVisible());
        QVERIFY(!login->isVisible());
        // The e-mail is saved without a trailing newline only after success, and the password
        // stays in its field.
        QCOMPARE(readFile(QStringLiteral("user.txt")), DemoEmail.toUtf8());
        QCOMPARE(passwordEdit()->text(), DemoPassword);
        QCOMPARE(dialogs->count(), 0);
    }

    void passwordIsClearedOnceSent()
    {
        // Drives UserAuthenticate directly. Right after Authenticate returns, its own body has an
        // empty password, yet the recorded request still carried it, so the password is dropped
        // only after the request bytes were built.
        UserAuthenticate auth;
        QSignalSpy done(&auth, &UserAuthenticate::AuthenticationComplete);
        auth.SetCredentials(DemoEmail, DemoPassword);
        auth.Authenticate();
        QCOMPARE(auth.BuildRequestBody(), QByteArray("{\n    \"Email\": \"admin@dorvik.demo\",\n"
                                                     "    \"Password\": \"\"\n}\n"));
        QTRY_COMPARE(done.count(), 1);
        const QList<RecordedRequest> sent = (*standIn)->requestsTo(LoginPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value(QStringLiteral("Password")).toString(), DemoPassword);
    }

    void wrongPasswordFromStandIn()
    {
        writeFile(QStringLiteral("user.txt"), "earlier@dorvik.demo");
        makeLogin();
        enter(DemoEmail, QStringLiteral("not the password"));
        // Calling Login() directly skips the button; the failure still arrives through the event
        // loop.
        login->Login();
        QTRY_COMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, QStringLiteral("Invalid e-mail address or password."));
        QVERIFY(windows.isEmpty());
        QVERIFY(login->isVisible());
        // A failed login leaves user.txt as it was.
        QCOMPARE(readFile(QStringLiteral("user.txt")), QByteArray("earlier@dorvik.demo"));
    }

    void userFileTakesFieldTextAtReplyTime()
    {
        // The longer earlier content with its newline shows the file is truncated when the shorter
        // address is written.
        writeFile(QStringLiteral("user.txt"), "a.much.longer.address@dorvik.demo\n");
        makeLogin();
        (*standIn)->scriptNextReply(LoginPath, ScriptedReply{200, tokenReply()});
        enter(DemoEmail, DemoPassword);
        // The request carries the e-mail from when Login ran, but user.txt and the window get the
        // field's text from when the reply arrived.
        login->Login();
        // The reply can only arrive through the event loop, so this edit comes first.
        emailEdit()->setText(QString::fromUtf8("z\xc3\xa9@d.demo"));

        QTRY_COMPARE(windows.size(), 1);
        QCOMPARE((*standIn)->requestsTo(LoginPath).first().json().value(QStringLiteral("Email")).toString(),
                 DemoEmail);
        QCOMPARE(readFile(QStringLiteral("user.txt")), QByteArray("z\xc3\xa9@d.demo"));
        QCOMPARE(windows.first()->userEmail, QString::fromUtf8("z\xc3\xa9@d.demo"));
        QCOMPARE(windows.first()->fullName, QStringLiteral("Thandi Nkosi"));
        QCOMPARE(windows.first()->jwt, QStringLiteral("scripted-token"));
        QCOMPARE(windows.first()->isAdmin, false);
    }

    void failures_data()
    {
        // 401 shows the body as sent, even when empty; 400 and unlisted codes such as 409 show Bad
        // Request.; 404 and 503 have fixed texts; 500 shows the body.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<QString>("text");

        QTest::newRow("401 with body") << 401 << QByteArray("Account locked.") << false << "Account locked.";
        QTest::newRow("401 empty") << 401 << QByteArray() << false << "";
        QTest::newRow("400") << 400 << QByteArray("Email missing") << false << "Bad Request.";
        QTest::newRow("409 other status") << 409 << QByteArray("conflict") << false << "Bad Request.";
        QTest::newRow("404") << 404 << QByteArray("gone") << false << "The request returned not found.";
        QTest::newRow("500 with body") << 500 << QByteArray("Database down") << false << "Database down";
        // A web server's own error page: its start only, never a box taller than the screen.
        QByteArray page =
            "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n<body>\n";
        // Repeats a line until the page is at least 4096 bytes.
        while (page.size() < 4096)
            page += "<p>Server Error in '/api' Application. Object reference not set to an instance.</p>\n";
        // Long bodies are cut to their first 300 characters plus one ellipsis character; the next
        // row shows a body of exactly 300 is kept whole.
        QTest::newRow("500 with a 4 KB page")
            << 500 << page << false << QString::fromUtf8(page.left(300)) + QChar(0x2026);
        QTest::newRow("401 with 300 characters")
            << 401 << page.left(300) << false << QString::fromUtf8(page.left(300));
        QTest::newRow("503") << 503 << QByteArray("busy") << false << "The service is not available.";
        // noAnswer makes the fixture send no reply, so only the login's own timeout ends the
        // request.
        QTest::newRow("time-out") << 200 << tokenReply() << true << "The request has timed out.";
        // A 200 reply without a non-empty string JWT, or one that is not JSON at all, shows
        // UserAuthenticate::NoTokenText.
        QTest::newRow("200 without token") << 200 << QByteArray("{\"FullName\":\"X\",\"IsDorvikAdmin\":true}")
                                           << false << UserAuthenticate::NoTokenText;
        QTest::newRow("200 empty token")
            << 200 << QByteArray("{\"FullName\":\"X\",\"JWT\":\"\",\"IsDorvikAdmin\":true}") << false
            << UserAuthenticate::NoTokenText;
        QTest::newRow("200 token not a string")
            << 200 << QByteArray("{\"FullName\":\"X\",\"JWT\":42}") << false << UserAuthenticate::NoTokenText;
        QTest::newRow("200 not json")
            << 200 << QByteArray("<html>Welcome</html>") << false << UserAuthenticate::NoTokenText;
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, noAnswer);
        QFETCH(QString, text);

        writeFile(QStringLiteral("user.txt"), "earlier@dorvik.demo");
        makeLogin();
        // Only the row without an answer waits for the time-out; a reply under load may take a while.
        login->setLoginTimeout(noAnswer ? 300 : 10000);
        (*standIn)->scriptNextReply(LoginPath, ScriptedReply{status, body, 0, noAnswer});
        enter(DemoEmail, DemoPassword);
        login->Login();

        // Twenty seconds leaves room for both the 300 ms timeout and a slow reply.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs->count(), 1, 20000);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, text);
        QVERIFY(windows.isEmpty());
        QVERIFY(login->isVisible());
        // On failure the password stays in its field and user.txt keeps its earlier address.
        QCOMPARE(passwordEdit()->text(), DemoPassword);
        QCOMPARE(readFile(QStringLiteral("user.txt")), QByteArray("earlier@dorvik.demo"));
        // No retry: exactly one request reached the login path.
        QCOMPARE((*standIn)->requestsTo(LoginPath).size(), 1);
    }

    void noHttpStatusIsBadRequest()
    {
        QTcpServer closed;
        // Port 0 picks a free port; closing it at once leaves a port that refuses connections, so
        // the request ends with no HTTP status.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        const QByteArray realUrl = qgetenv("KUMBRA_API_URL");
        qputenv("KUMBRA_API_URL", QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(port) + "/api");
        // Reloaded so the new URL takes effect for the login created below.
        ApiSettings::reload();

        makeLogin();
        enter(DemoEmail, DemoPassword);
        login->Login();
        QTRY_COMPARE(dialogs->count(), 1);

        // Restored before the checks below, so a failing QCOMPARE cannot leave later tests pointed
        // at the closed port.
        qputenv("KUMBRA_API_URL", realUrl);
        ApiSettings::reload();
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().text, QStringLiteral("Bad Request."));
        QVERIFY(windows.isEmpty());
    }

    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("both empty") << ""
                                    << "";
        QTest::newRow("no password") << DemoEmail << "";
        QTest::newRow("no e-mail") << "" << DemoPassword;
    }

    void emptyFieldsSendNothing()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        makeLogin();
        enter(email, password);
        // Button, Return in the e-mail field and Return in the password field each show their own
        // information box.
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        QTest::keyClick(emailEdit(), Qt::Key_Return);
        QTest::keyClick(passwordEdit(), Qt::Key_Return);

        // Counted without spinning the event loop, so each box is shown during the call that
        // triggered it.
        QCOMPARE(dialogs->count(), 3);
        for (const ScriptedDialogs::Shown& shown : dialogs->shown()) {
            QCOMPARE(shown.kind, ScriptedDialogs::Kind::Information);
            QCOMPARE(shown.title, QStringLiteral("Dorvik Kumbra"));
            QCOMPARE(shown.text, QStringLiteral("Please add username and password."));
        }
        // A request sent above would reach the stand-in before this one does.
        enter(DemoEmail, DemoPassword);
        login->Login();
        QTRY_COMPARE(windows.size(), 1);
        // Exactly one request means none of the three empty attempts sent anything.
        QCOMPARE((*standIn)->requestsTo(LoginPath).size(), 1);
    }

    void spacesCountAsFilledIn()
    {
        makeLogin();
        (*standIn)->scriptNextReply(LoginPath, ScriptedReply{200, tokenReply()});
        // Whitespace is not trimmed: one and two spaces count as filled in and are sent as they
        // are.
        enter(QStringLiteral(" "), QStringLiteral("  "));
        login->Login();
        QTRY_COMPARE((*standIn)->requestsTo(LoginPath).size(), 1);
        QCOMPARE((*standIn)->requestsTo(LoginPath).first().body,
                 QByteArray("{\n    \"Email\": \" \",\n    \"Password\": \"  \"\n}\n"));
        QTRY_COMPARE(dialogs->count(), 1);
        // The one box that follows is not the fill-in information box.
        QCOMPARE(dialogs->count(ScriptedDialogs::Kind::Information), 0);
    }

    void returnInEitherFieldLogsIn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("e-mail") << "edtLoginUserEmail";
        QTest::newRow("password") << "edtLoginUserPass";
    }

    void returnInEitherFieldLogsIn()
    {
        QFETCH(QString, field);
        makeLogin();
        enter(DemoEmail, DemoPassword);
        // Return in either field must start the same login as the button.
        QTest::keyClick(login->findChild<QLineEdit*>(field), Qt::Key_Return);
        QTRY_COMPARE(windows.size(), 1);
        QCOMPARE((*standIn)->requestsTo(LoginPath).size(), 1);
        QCOMPARE(windows.first()->userEmail, DemoEmail);
    }

    void logoutThenLoginAgain()
    {
        makeLogin();
        enter(DemoEmail, DemoPassword);
        login->Login();
        QTRY_COMPARE(windows.size(), 1);
        const QString firstToken = windows.first()->jwt;

        // Same-thread connections run directly, so Logout has finished before the checks below.
        emit windows.first()->Logout();
        QVERIFY(login->isVisible());
        // Logout clears the password but keeps the e-mail for the next attempt.
        QCOMPARE(passwordEdit()->text(), QString());
        QCOMPARE(emailEdit()->text(), DemoEmail);
        QVERIFY(!windows.first()->isVisible());
        // The window is deleted later, not at once, so QTRY waits for its QPointer to clear.
        QTRY_VERIFY(windows.first().isNull());
        // Logging out restarts the update check timer.
        QVERIFY(login->updateCheckTimer()->isActive());

        passwordEdit()->setText(DemoPassword);
        login->Login();
        QTRY_COMPARE(windows.size(), 2);
        QVERIFY(!windows.at(1).isNull());
        QVERIFY(windows.at(1)->isVisible());
        // A second login gets a new token from the fixture.
        QVERIFY(windows.at(1)->jwt != firstToken);
        QVERIFY(!login->isVisible());
    }

    void secondReplyLeavesOneWindow()
    {
        makeLogin();
        enter(DemoEmail, DemoPassword);
        login->Login();
        // A second Login before the first reply arrives gives two windows; the first one is
        // deleted, leaving the newer one visible.
        login->Login();
        QTRY_COMPARE(windows.size(), 2);
        QTRY_VERIFY(windows.first().isNull());
        QVERIFY(windows.at(1)->isVisible());
        emit windows.at(1)->Logout();
        QVERIFY(login->isVisible());
        // Logout of the remaining window also ends in its deletion.
        QTRY_VERIFY(windows.at(1).isNull());
    }

    void mainWindowAsksForUpdateCheck()
    {
        makeLogin();
        enter(DemoEmail, DemoPassword);
        login->Login();
        QTRY_COMPARE(windows.size(), 1);
        emit windows.first()->CheckUpdates(true);
        // Checked right after the emit, so the box is shown before the emit returns.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("The latest version of the application is installed: V1.30"));
    }

    void programWindowOffersTheLoginSignals()
    {
        makeLogin();
        passwordEdit()->setText(DemoPassword);
        // Builds the real main window, owned here by a unique_ptr, to check it has no parent and
        // declares the two signals the login relies on.
        std::unique_ptr<QWidget> window(
            createMainWindow(login.get(), DemoEmail, QStringLiteral("Lindiwe Dube"), true, standIn->token()));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Dorvik Kumbra V1.30"));
        QVERIFY(window->parent() == nullptr);
        // Looked up by normalised signature, so a different parameter list would not be found.
        QVERIFY(window->metaObject()->indexOfSignal("Logout()") >= 0);
        QVERIFY(window->metaObject()->indexOfSignal("CheckUpdates(bool)") >= 0);

        // invokeMethod on a signal emits it and returns false if no member of that name and
        // argument exists.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "CheckUpdates", Q_ARG(bool, true)));
        QCOMPARE(dialogs->count(ScriptedDialogs::Kind::Information), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("The latest version of the application is installed: V1.30"));

        login->hide();
        // Logout from the real window reaches the login: it becomes visible again and the password
        // is cleared.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "Logout"));
        QVERIFY(login->isVisible());
        QCOMPARE(passwordEdit()->text(), QString());
    }
};

// Creates the application object the widgets need and runs each private slot, with each data row
// as its own run.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
