#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/DevicesWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Stand-ins for the device pages: one with a submit and ActionComplete (form, delete, swap, bulk), one
// with a submit only (view), one with ActionComplete only (maintenance).
class ChangePage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Counts calls so a test can tell which of two pages the Action button reached.
    void Submit() { ++submits; }
    int submits = 0;
signals:
    // Emitted by the tests themselves to stand for a finished change.
    void ActionComplete();
};

class ViewPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Counts Action clicks; the tests expect these never to reload the device list.
    void RefreshLatestPost() { ++refreshes; }
    int refreshes = 0;
};

class MaintenancePage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void ActionComplete();
};

// The Devices page with its opening step used as the device pages will use it.
class ProbeWindow : public DevicesWindow
{
public:
    using DevicesWindow::DevicesWindow;

    // Passes the member, a factory parented to the window and the submit method. The tests expect
    // changePage to point at the new page afterwards and Action to call its Submit.
    void newItem() override
    {
        openDevicePage(
            changePage, [this] { return new ChangePage(this); }, &ChangePage::Submit);
    }
    void viewItemDetails() override
    {
        openDevicePage(
            viewPage, [this] { return new ViewPage(this); }, &ViewPage::RefreshLatestPost);
    }
    void maintainItem() override
    {
        // No method is passed, and the tests expect the Action button to be hidden while this page
        // is current.
        openDevicePage(maintenancePage, [this] { return new MaintenancePage(this); });
    }

    // Plain pointers, so the tests wrap them in QPointer to see when a replaced page has been
    // deleted.
    ChangePage* changePage = nullptr;
    ViewPage* viewPage = nullptr;
    MaintenancePage* maintenancePage = nullptr;
};

} // namespace

class TestDevicesWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    // Made anew in init so each test starts with no recorded dialogs.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<DevicesWindow> window;

    QStackedWidget* stack() { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QTableView* table() { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QPushButton* action() { return button(window.get(), "btnDisplayFormAction"); }
    // Counts device-list requests recorded since init cleared them. The refresh in open makes the
    // first, so a later reload shows as 2.
    int listRequests() { return int((*standIn)->requestsTo(QStringLiteral("/GetDevices")).size()); }

    // Returns null rather than failing, so the caller's QVERIFY stops the test. The window member
    // owns the new window, and resetting it destroys any earlier one.
    template <typename Window> Window* open()
    {
        auto* made = new Window(nullptr, QStringLiteral("ann@example.invalid"), true, standIn->token());
        window.reset(made);
        window->resize(1223, 692);
        window->show();
        // A window that never becomes exposed, or a list that never reaches 63 rows, gives null.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        // Asks for the device list; the reply comes later, hence the wait on the row count.
        window->refresh();
        if (!QTest::qWaitFor([&] { return table()->model() && table()->model()->rowCount() == 63; }))
            return nullptr;
        return made;
    }

    // Selects the whole row through the selection model, from its first column to its last,
    // without any mouse events.
    void selectRow(int row)
    {
        QAbstractItemModel* shown = table()->model();
        table()->selectionModel()->select(
            QItemSelection(shown->index(row, 0), shown->index(row, shown->columnCount() - 1)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }
    void cleanupTestCase() { standIn.reset(); }
    void init()
    {
        (*standIn)->clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // Waits until any wait cursor set during a request has been restored, before the window is
        // destroyed.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
        // Runs pending deleteLater calls now, so pages scheduled for deletion are gone before the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Read before the reset; any dialog shown during a test fails it.
        const int shown = dialogs->count();
        dialogs.reset();
        QCOMPARE(shown, 0);
    }

    void openingAPageReplacesTheOpenOne()
    {
        ProbeWindow* probe = open<ProbeWindow>();
        QVERIFY(probe);
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        QPointer<ChangePage> first = probe->changePage;
        QVERIFY(first);
        // The stack holds the list page and exactly one device page.
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(stack()->currentWidget(), first.data());
        QCOMPARE(first->parentWidget(), stack());
        QVERIFY(!action()->isHidden());
        QVERIFY(action()->isEnabled());
        QCOMPARE(action()->text(), QStringLiteral("Create"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(first->submits, 1);

        // New again: the first page goes before the second is made, and Action reaches only the second.
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        QPointer<ChangePage> second = probe->changePage;
        // A new page is made each time; the QPointer to the first reads null once that page is
        // deleted.
        QVERIFY(second != first);
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(stack()->currentWidget(), second.data());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(second->submits, 1);
        // The first page may already be deleted. If it still exists, it must not have counted the
        // second click.
        QCOMPARE(first ? first->submits : 1, 1);
        QTRY_VERIFY(!first);
    }

    void actionCompleteReloadsAndCloses()
    {
        ProbeWindow* probe = open<ProbeWindow>();
        QVERIFY(probe);
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        QPointer<ChangePage> page = probe->changePage;
        // Emitted by hand to stand for the page finishing its change.
        emit page->ActionComplete();
        QCOMPARE(stack()->currentIndex(), 0);
        QVERIFY(action()->isHidden());
        QTRY_VERIFY(!page);
        QCOMPARE(stack()->count(), 1);
        // One request comes from open and one from the reload after completion.
        QTRY_COMPARE(listRequests(), 2);
        QTRY_COMPARE(table()->model()->rowCount(), 63);
    }

    void viewPageTakesTheActionButtonWithoutCompleting()
    {
        ProbeWindow* probe = open<ProbeWindow>();
        QVERIFY(probe);
        selectRow(0);
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        QVERIFY(probe->viewPage);
        QCOMPARE(action()->text(), QStringLiteral("Refresh"));
        QVERIFY(action()->isEnabled());
        QTest::mouseClick(action(), Qt::LeftButton);
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(probe->viewPage->refreshes, 2);
        // Refreshing a view page reaches only the page; the device list is still asked for just
        // once.
        QCOMPARE(listRequests(), 1);
    }

    void maintenanceHidesTheActionButton()
    {
        ProbeWindow* probe = open<ProbeWindow>();
        QVERIFY(probe);
        selectRow(0);
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        QPointer<ViewPage> view = probe->viewPage;
        // Opening maintenance replaces the view page, which may be deleted later, hence the
        // QPointer.
        QTest::mouseClick(button(window.get(), "btnDisplayFromMaintenace"), Qt::LeftButton);
        QVERIFY(probe->maintenancePage);
        QCOMPARE(stack()->currentWidget(), probe->maintenancePage);
        QVERIFY(action()->isHidden());
        // The view page's submit is no longer connected either.
        action()->setEnabled(true);
        action()->click();
        QCOMPARE(view ? view->refreshes : 0, 0);

        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), 0);
        // Cancel drops the page and reloads, so the stack shrinks to the list page and a second
        // request follows.
        QTRY_COMPARE(stack()->count(), 1);
        QTRY_COMPARE(listRequests(), 2);
    }

    void refreshClosesTheOpenPage()
    {
        ProbeWindow* probe = open<ProbeWindow>();
        QVERIFY(probe);
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        QPointer<ChangePage> page = probe->changePage;
        // Refresh alone, without Cancel, closes the open page and reloads the list.
        window->refresh();
        QCOMPARE(stack()->currentIndex(), 0);
        QTRY_VERIFY(!page);
        QTRY_COMPARE(listRequests(), 2);
    }
};

QTEST_MAIN(TestDevicesWindow)
#include "tst_deviceswindow.moc"
