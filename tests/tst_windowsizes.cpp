#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/MainWindow/MainWindow.h"
#include "Frontend/login/UserLogin.h"
#include "common/ProgramLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The windows on the screen of a common laptop, 1366 x 768, of which a maximised window gets 1366 x 700,
// and the mouse wheel over a form's fields.

namespace {

constexpr QSize Laptop(1366, 700);

QString fieldValue(const QWidget* field)
{
    if (auto* box = qobject_cast<const QComboBox*>(field))
        return box->currentText();
    return static_cast<const QAbstractSpinBox*>(field)->text();
}

// A turn of the mouse wheel over the middle of the widget, delivered as the window system delivers it:
// what the widget leaves unaccepted goes on to its parents.
void turnWheel(QWidget* widget, int steps)
{
    const QPointF centre = QPointF(widget->rect().center());
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // sendEvent() would mark it as sent by the program, which Qt gives to the widget alone.
    qApp->notify(widget, &event);
}

} // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    std::unique_ptr<MainWindow> mainWindow()
    {
        return std::make_unique<MainWindow>(nullptr, QStringLiteral("admin@dorvik.demo"),
                                            QStringLiteral("Thandi Nkosi"), true, standIn->token());
    }

    static bool settled(QWidget* window)
    {
        return QTest::qWaitFor(
            [window] { return requestsOut(window) == 0 && !QGuiApplication::overrideCursor(); });
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), Laptop);
        QVERIFY(ProgramLook::apply());
        holdToasts();
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        dialogs.reset();
        standIn.reset();
    }

    // The login window is drawn for a large screen; before and after it is maximised it lies within the
    // screen, its Login button clear of the bottom edge.
    void loginWindowFits()
    {
        QTemporaryDir home;
        QVERIFY(QDir::setCurrent(home.path()));
        UserLogin login;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(login.geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                      .arg(login.width())
                                                                      .arg(login.height())
                                                                      .arg(login.x())
                                                                      .arg(login.y())));
        login.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QVERIFY(available.contains(login.frameGeometry()));
        auto* loginButton = child<QPushButton>(&login, "btnLoginUserLogin");
        const QRect shown(loginButton->mapTo(&login, QPoint(0, 0)), loginButton->size());
        QVERIFY(login.rect().contains(shown));
        QVERIFY(login.height() - shown.bottom() > 20);
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    // The main window, before it is maximised and after, with every page shown: it never asks for more
    // than the screen.
    void mainWindowFits()
    {
        auto window = mainWindow();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(window->geometry()));
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (const char* page : {"btnMainEntities", "btnMainUsers", "btnMainDevices", "btnMainNotifications",
                                 "btnMainReports", "btnMainKelvaron", "btnMainDashboard", "btnMainControl"}) {
            QTest::mouseClick(button(window.get(), page), Qt::LeftButton);
            QVERIFY(settled(window.get()));
            QVERIFY2(window->minimumSizeHint().boundedTo(Laptop) == window->minimumSizeHint(), page);
            QVERIFY2(available.contains(window->frameGeometry()), page);
        }
        window->showNormal();
        QVERIFY(available.contains(window->geometry()));
    }

    // A combo box, spin box or date field under the pointer while the page scrolls keeps its value, and
    // the page scrolls on; once the user has put the focus into it, the wheel steps its value.
    void wheelScrollsThePage_data()
    {
        QTest::addColumn<QByteArray>("pageButton");
        QTest::addColumn<QByteArray>("itemButton");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("site time zone") << QByteArray("btnMainEntities") << QByteArray("btnDisplayFormNew")
                                        << QByteArray("btnDisplayFormSites") << QByteArray("cbSiteTimeZone");
        QTest::newRow("report run time") << QByteArray("btnMainReports") << QByteArray("btnDisplayFormNew")
                                         << QByteArray() << QByteArray("sbReportRunTime");
        QTest::newRow("maintenance start date")
            << QByteArray("btnMainDevices") << QByteArray("btnDisplayFromMaintenace") << QByteArray()
            << QByteArray("dtDeviceMaintenanceStartDate");
    }
    void wheelScrollsThePage()
    {
        QFETCH(QByteArray, pageButton);
        QFETCH(QByteArray, itemButton);
        QFETCH(QByteArray, part);
        QFETCH(QByteArray, field);
        auto window = mainWindow();
        window->resize(Laptop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(button(window.get(), pageButton.constData()), Qt::LeftButton);
        QVERIFY(settled(window.get()));
        QWidget* list = child<QStackedWidget>(window.get(), "swMain")->currentWidget();
        auto* table = child<QTableView>(list, "tbDisplayFormAll");
        QTRY_VERIFY(table->model() && table->model()->rowCount() > 0);
        if (itemButton != "btnDisplayFormNew")
            table->selectRow(0);
        QTest::mouseClick(button(list, itemButton.constData()), Qt::LeftButton);
        QVERIFY(settled(window.get()));
        if (!part.isEmpty())
            QTest::mouseClick(button(list, part.constData()), Qt::LeftButton);
        QVERIFY(settled(window.get()));
        // The form shown: a page that is not shown may hold a field of the same name.
        auto* input =
            child<QWidget>(child<QStackedWidget>(list, "swDisplayForm")->currentWidget(), field.constData());
        QScrollArea* area = nullptr;
        for (QWidget* up = input->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        QVERIFY(area);
        area->ensureWidgetVisible(input);
        QCoreApplication::processEvents();
        QVERIFY2(
            input->isVisible() && input->isEnabled(),
            qPrintable(
                QStringLiteral("visible %1 enabled %2").arg(input->isVisible()).arg(input->isEnabled())));
        QCOMPARE(input->focusPolicy(), Qt::StrongFocus);
        const QString before = fieldValue(input);
        QScrollBar* scroll = area->verticalScrollBar();
        // A form that fits the window is made to scroll.
        if (scroll->maximum() == 0) {
            area->setMaximumHeight(area->height() / 2);
            QTRY_VERIFY(scroll->maximum() > 0);
        }
        scroll->setValue(scroll->value() > 0 ? scroll->value() - 1 : 0);
        const int scrolled = scroll->value();

        turnWheel(input, scrolled < scroll->maximum() ? 1 : -1);
        QCOMPARE(fieldValue(input), before);
        QVERIFY(scroll->value() != scrolled);
        QVERIFY(!input->hasFocus());

        input->setFocus();
        QTRY_VERIFY(input->hasFocus());
        turnWheel(input, -1);
        QVERIFY(fieldValue(input) != before);
    }
};

int main(int argc, char* argv[])
{
    // A screen of the laptop's size, as the offscreen platform describes it in a configuration file.
    QTemporaryDir config;
    QFile screens(config.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(
            QStringLiteral("{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(Laptop.width())
                .arg(Laptop.height())
                .toUtf8()) < 0)
        return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestWindowSizes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsizes.moc"
