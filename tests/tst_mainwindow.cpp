/*
 * Builds a MainWindow on the StandInFixture's token and checks how it is assembled: title, style
 * sheet, logo, page buttons, stacked pages and menus. Further tests check that only the first page
 * loads at start, and that each page button shows its page, fetches its list again and clears that
 * page's search and filter. The static pages() table ties each button to its caption, the class of
 * the stacked page at the same index and the path its list request goes to; the tests index both
 * the buttons and swMain in that order. Menu actions are triggered directly, and their effects are
 * read through ScriptedDialogs, whenModal, signal spies or an injected URL opener. cleanup waits
 * for the busy cursor to clear, destroys the window and checks that no toast or modal dialog is
 * left.
 */
#include "ModalDialogs.h"
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/MainWindow/MainWindow.h"
#include "Frontend/controlbands/ControlWindow.h"
#include "Frontend/dashboards/DashboardGroupsWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/kelvaron/KelvaronWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "Frontend/services/ServicesWindow.h"
#include "Frontend/sites/OrganisationsWindow.h"
#include "Frontend/users/UsersWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Put into the environment in initTestCase; the Report Bug action is expected to ask for exactly
// this address.
const QString BugReportUrl = QStringLiteral("https://bugs.dorvik.invalid/report?form=kumbra");

// One main page: its button, the caption shown on it, the class of its stacked page, and the path
// whose request count shows that it fetched its list.
struct Page {
    const char* button;
    const char* caption;
    const char* windowClass;
    QString listPath;
};

// Built on first use; its order must match both swMain's page order and the left-to-right button
// order, which formAsBuilt checks.
const QList<Page>& pages()
{
    static const QList<Page> all{
        {"btnMainEntities", "Entities", "OrganisationsWindow", "/GetOrganisations"},
        {"btnMainUsers", "Users", "UsersWindow", "/GetUsers"},
        {"btnMainDevices", "Devices", "DevicesWindow", "/GetDevices"},
        {"btnMainNotifications", "Notifications", "NotificationsWindow", "/GetNotifications"},
        {"btnMainReports", "Reports", "ServicesWindow", "/GetReports"},
        {"btnMainKelvaron", "Kelvaron", "KelvaronWindow", "/KelvaronController/GetKelvaronDevices"},
        {"btnMainDashboard", "Dashboards", "DashboardGroupsWindow", "/GetDashboardGroups"},
        {"btnMainControl", "Control", "ControlWindow", "/GetControlBands"},
    };
    return all;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private:
    // Created once; init clears its request record but never reloads its data, so the tests only
    // read lists.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Created per test by create() and destroyed in cleanup.
    std::unique_ptr<MainWindow> window;

    void create(const QString& fullName = QStringLiteral("Thandi Nkosi"), bool isAdmin = true)
    {
        window = std::make_unique<MainWindow>(nullptr, QStringLiteral("admin@dorvik.demo"), fullName, isAdmin,
                                              standIn->token());
        window->resize(1444, 640);
        window->show();
        // A QVERIFY failure here is recorded against the test but returns only from this helper.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    QStackedWidget* stack() { return window->findChild<QStackedWidget*>(QStringLiteral("swMain")); }
    QPushButton* pageButton(const char* name)
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QTableView* tableOf(QWidget* page)
    {
        // Every page holds its list table under this same object name.
        return page->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
    }
    // Requests to the path since init cleared the record.
    int listRequests(const QString& path) { return int((*standIn)->requestsTo(path).size()); }

private slots:
    void initTestCase()
    {
        // Set before any window is created; reportBugOpensTheForm expects this value back.
        qputenv("KUMBRA_BUG_REPORT_URL", BugReportUrl.toUtf8());
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/Images/favicon.ico")));
        standIn = std::make_unique<StandInFixture>();
    }

    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_BUG_REPORT_URL");
    }

    void init()
    {
        (*standIn)->clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // Every request answered, so that none reaches the stand-in during the next test.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Destroying the window and then delivering deferred deletes removes any objects queued
        // with deleteLater before the dialogs are reset.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.reset();
        // No toast may be left on screen.
        QVERIFY(toastsDismissed());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void formAsBuilt()
    {
        create();
        QCOMPARE(window->windowTitle(), QStringLiteral("Dorvik Kumbra V1.30"));
        QVERIFY(!window->windowIcon().isNull());

        QFile sheet(QStringLiteral(":/Frontend/MainWindow/mainwindows.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly | QIODevice::Text));
        // The whole style sheet from the resource must be applied unchanged.
        QCOMPARE(window->styleSheet(), QString::fromUtf8(sheet.readAll()));

        const QList<QLabel*> labels =
            window->centralWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        // Exactly one direct-child label: the logo, with no text and with a pixmap the size of the
        // resource image.
        QCOMPARE(labels.size(), 1);
        QVERIFY(labels.first()->text().isEmpty());
        QCOMPARE(labels.first()->pixmap().size(), QImage(QStringLiteral(":/Images/DorvikLogo.png")).size());

        auto* buttonRow = window->findChild<QWidget*>(QStringLiteral("widgetMainButtons"));
        QVERIFY(buttonRow);
        QCOMPARE(stack()->count(), pages().size());
        // Each button must sit to the right of the previous one, so the on-screen order follows
        // pages().
        int previousX = -1;
        for (int i = 0; i < pages().size(); ++i) {
            const Page& page = pages().at(i);
            QPushButton* button = pageButton(page.button);
            QVERIFY2(button, page.button);
            QCOMPARE(button->parentWidget(), buttonRow);
            QCOMPARE(button->text(), QString::fromLatin1(page.caption));
            QVERIFY(button->isCheckable());
            QVERIFY(button->maximumHeight() <= 35);
            QVERIFY(button->x() > previousX);
            previousX = button->x();
            // QCOMPARE on two C strings compares their contents, not their pointers.
            QCOMPARE(stack()->widget(i)->metaObject()->className(), page.windowClass);
            QCOMPARE(stack()->widget(i)->parentWidget(), stack());
        }

        // Menu-bar order; an empty caption in the expected lists stands for a separator, as the
        // loop below maps them.
        const QList<QPair<QString, QStringList>> menus{
            {"About", {"About Kumbra", "About QT"}},
            {"Help", {QString(), "Report Bug"}},
            {"User", {"Logout"}},
            {"Options", {"Check For Updates"}},
        };
        const QList<QAction*> menuActions = window->menuBar()->actions();
        QCOMPARE(menuActions.size(), menus.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(menuActions.at(i)->text(), menus.at(i).first);
            QStringList captions;
            for (QAction* entry : menuActions.at(i)->menu()->actions())
                captions.append(entry->isSeparator() ? QString() : entry->text());
            QCOMPARE(captions, menus.at(i).second);
        }
        QVERIFY(window->statusBar()->isSizeGripEnabled());
    }

    void startsOnEntitiesWithOnlyItsListRequested()
    {
        create();
        QCOMPARE(stack()->currentIndex(), 0);
        // The first page's button starts checked and all the others unchecked.
        QVERIFY(pageButton("btnMainEntities")->isChecked());
        for (int i = 1; i < pages().size(); ++i)
            QVERIFY(!pageButton(pages().at(i).button)->isChecked());

        QWidget* entities = stack()->widget(0);
        // Filled rows show that the list reply arrived before the requests are counted.
        QTRY_VERIFY(tableOf(entities)->model()->rowCount() > 0);
        QTRY_COMPARE(listRequests(QStringLiteral("/GetParents")), 1);
        QCOMPARE(listRequests(QStringLiteral("/GetOrganisations")), 1);
        // Only the Entities page loads at creation: its list and its parent list.
        QCOMPARE((*standIn)->requests().size(), 2);
    }

    void pageButtonShowsRefreshesAndClearsFilter_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < pages().size(); ++i)
            QTest::newRow(pages().at(i).caption) << i;
    }

    void pageButtonShowsRefreshesAndClearsFilter()
    {
        QFETCH(int, index);
        const Page& page = pages().at(index);
        create();
        QWidget* list = stack()->widget(index);
        QTableView* table = tableOf(list);
        // Waiting for the first page to fill lets its opening requests finish before this page's
        // count is taken.
        QTRY_VERIFY(tableOf(stack()->widget(0))->model()->rowCount() > 0);
        // 1 for the first page, which loaded at creation, and 0 for the others.
        const int before = listRequests(page.listPath);

        QTest::mouseClick(pageButton(page.button), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), index);
        QVERIFY(pageButton(page.button)->isChecked());
        QTRY_COMPARE(listRequests(page.listPath), before + 1);
        // More than one row is needed, so that there is a row 1 to search for.
        QTRY_VERIFY(table->model()->rowCount() > 1);
        const int all = table->model()->rowCount();

        // Narrow the list by a search that keeps one record.
        auto* search = list->findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch"));
        const QString secondName = table->model()->index(1, 1).data().toString();
        // Anchored and escaped, so that read as a regular expression it matches only that exact
        // name.
        search->setText(QStringLiteral("^") + QRegularExpression::escape(secondName) + QStringLiteral("$"));
        QTest::keyClick(search, Qt::Key_Return);
        // The list narrows as soon as Return is pressed, without waiting for a reply.
        QVERIFY(table->model()->rowCount() < all);

        // Another page, then back: the list is fetched again and the search is gone.
        // Most pages fill their filter box from the site list, which is the Entities page's list; the
        // Reports page does not.
        const int other = index == 0 ? 4 : 0;
        QTest::mouseClick(pageButton(pages().at(other).button), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), other);
        QVERIFY(!pageButton(page.button)->isChecked());
        QTest::mouseClick(pageButton(page.button), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), index);
        QTRY_COMPARE(listRequests(page.listPath), before + 2);
        QVERIFY(search->text().isEmpty());
        QVERIFY(
            list->findChild<QComboBox*>(QStringLiteral("cbDisplayFormFilterOrg"))->currentText().isEmpty());
        // Every row is back once the fresh list arrives.
        QTRY_COMPARE(table->model()->rowCount(), all);

        // The button of the page already shown does the same.
        QTest::mouseClick(pageButton(page.button), Qt::LeftButton);
        // A third fetch, even though the page was already showing.
        QTRY_COMPARE(listRequests(page.listPath), before + 3);
        QCOMPARE(stack()->currentIndex(), index);
        QVERIFY(pageButton(page.button)->isChecked());
        QTRY_COMPARE(table->model()->rowCount(), all);
    }

    void administratorFlagReachesUsersAndDevices_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << true;
        QTest::newRow("user") << false;
    }

    void administratorFlagReachesUsersAndDevices()
    {
        QFETCH(bool, isAdmin);
        create(QStringLiteral("Thandi Nkosi"), isAdmin);
        QTest::mouseClick(pageButton("btnMainDevices"), Qt::LeftButton);
        // Index 2 is the Devices page, whose New button is hidden for non-administrators.
        auto* newDevice = stack()->widget(2)->findChild<QPushButton*>(QStringLiteral("btnDisplayFormNew"));
        QCOMPARE(newDevice->isHidden(), !isAdmin);
        QTest::mouseClick(pageButton("btnMainUsers"), Qt::LeftButton);
        // The Users page's New button shows in both cases.
        QVERIFY(
            !stack()->widget(1)->findChild<QPushButton*>(QStringLiteral("btnDisplayFormNew"))->isHidden());
        // Both lists are waited for, so that their replies arrive before cleanup.
        QTRY_VERIFY(tableOf(stack()->widget(1))->model()->rowCount() > 0);
        QTRY_VERIFY(tableOf(stack()->widget(2))->model()->rowCount() > 0);
    }

    void aboutBoxNamesTheUser_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::newRow("name") << QStringLiteral("Thandi Nkosi");
        QTest::newRow("empty") << QString();
    }

    void aboutBoxNamesTheUser()
    {
        QFETCH(QString, fullName);
        create(fullName);
        action("actionAboutKumbra")->trigger();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().title, QStringLiteral("About Kumbra"));
        // Split into lines, so the name line and the version line are found wherever they sit in
        // the text.
        const QStringList lines = dialogs->last().text.split(QLatin1Char('\n'));
        // With an empty name, the line is the prefix alone.
        QVERIFY(lines.contains(QStringLiteral("Logged in user: ") + fullName));
        QVERIFY(lines.contains(QStringLiteral("Dorvik Kumbra V1.30")));
    }

    void aboutBoxShowsTheNameAsPlainText()
    {
        const QString name = QStringLiteral("<b>Thandi</b> & <i>Co</i>");
        create(name);
        // With the scripted dialogs gone, the message box itself is shown, so whenModal can
        // inspect it.
        dialogs.reset();
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        // The callback reads the box and accepts it, which ends its modal loop so that trigger()
        // below returns.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shownText = box->text();
            format = box->textFormat();
            QCOMPARE(box->windowTitle(), QStringLiteral("About Kumbra"));
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(!box->iconPixmap().isNull());
            box->accept();
        });
        action("actionAboutKumbra")->trigger();
        QVERIFY(shownText.contains(QStringLiteral("Logged in user: ") + name));
        // Plain text format means the markup in the name is shown literally rather than rendered.
        QCOMPARE(format, Qt::PlainText);
    }

    void aboutQt()
    {
        create();
        action("actionAboutQT")->trigger();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().title, QStringLiteral("About Qt"));
    }

    void checkForUpdatesAsksWithMessage()
    {
        create();
        QSignalSpy spy(window.get(), &MainWindow::CheckUpdates);
        action("actionCheck_For_Updates")->trigger();
        QCOMPARE(spy.size(), 1);
        // The menu-triggered check sends true as the signal's argument.
        QCOMPARE(spy.first().first().toBool(), true);
    }

    void logoutAsksTheLoginWindow()
    {
        create();
        QSignalSpy spy(window.get(), &MainWindow::Logout);
        action("actionLogout")->trigger();
        QCOMPARE(spy.size(), 1);
    }

    void reportBugOpensTheForm_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << true;
        QTest::newRow("failed") << false;
    }

    void reportBugOpensTheForm()
    {
        QFETCH(bool, opened);
        create();
        QList<QUrl> asked;
        // Records each address it is asked to open and reports success or failure as the data row
        // says, instead of opening a browser.
        window->setUrlOpener([&](const QUrl& url) {
            asked.append(url);
            return opened;
        });
        action("actionReport_Bug")->trigger();
        // Exactly one request, for the address taken from the environment.
        QCOMPARE(asked, QList<QUrl>{QUrl(BugReportUrl)});
        if (opened) {
            QCOMPARE(dialogs->count(), 0);
        } else {
            // A failed open is reported in a Critical dialog.
            QCOMPARE(dialogs->count(), 1);
            QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
            QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
            QCOMPARE(dialogs->last().text, QStringLiteral("Unable to open the report a bug link."));
        }
    }
};

// Generates main(), creating the QApplication the windows need, then runs each private slot in
// turn.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
