#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "TestFonts.h"
#include "TextFit.h"
#include "WidgetHelpers.h"

#include "Frontend/MainWindow/MainWindow.h"
#include "common/ProgramLook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

// Every list page and every page it opens, filled from the stand-in's seed, at three window sizes: no
// field, box, label or column title may show less than its whole text, and every table has room for
// five rows. With KUMBRA_SCREENSHOTS set to a directory, every page is saved there, in a folder for its
// size.

namespace {

// A page as a user reaches it: the page button of the main window, the rows selected in the list (the
// ones with the most text, so that the longest values are the ones shown) and the item button pressed.
struct PageCase {
    const char* name;
    const char* pageButton;
    int rows;
    const char* itemButton;
};

const PageCase pageCases[] = {
    {"entities", "btnMainEntities", 0, nullptr},
    {"entities-new", "btnMainEntities", 0, "btnDisplayFormNew"},
    {"entities-edit", "btnMainEntities", 1, "btnDisplayFormEdit"},
    {"entities-delete", "btnMainEntities", 1, "btnDisplayFormDelete"},
    {"entities-view", "btnMainEntities", 1, "btnDisplayFormViewDetails"},
    {"users", "btnMainUsers", 0, nullptr},
    {"users-new", "btnMainUsers", 0, "btnDisplayFormNew"},
    {"users-edit", "btnMainUsers", 1, "btnDisplayFormEdit"},
    {"users-bulk", "btnMainUsers", 3, "btnDisplayFormEdit"},
    {"users-delete", "btnMainUsers", 3, "btnDisplayFormDelete"},
    {"users-view", "btnMainUsers", 1, "btnDisplayFormViewDetails"},
    {"devices", "btnMainDevices", 0, nullptr},
    {"devices-new", "btnMainDevices", 0, "btnDisplayFormNew"},
    {"devices-edit", "btnMainDevices", 1, "btnDisplayFormEdit"},
    {"devices-bulk", "btnMainDevices", 3, "btnDisplayFormEdit"},
    {"devices-delete", "btnMainDevices", 3, "btnDisplayFormDelete"},
    {"devices-swap", "btnMainDevices", 1, "btnDisplayFormSwap"},
    {"devices-view", "btnMainDevices", 1, "btnDisplayFormViewDetails"},
    {"devices-maintenance", "btnMainDevices", 1, "btnDisplayFromMaintenace"},
    {"notifications", "btnMainNotifications", 0, nullptr},
    {"notifications-new", "btnMainNotifications", 0, "btnDisplayFormNew"},
    {"notifications-edit", "btnMainNotifications", 1, "btnDisplayFormEdit"},
    {"notifications-bulk", "btnMainNotifications", 3, "btnDisplayFormEdit"},
    {"notifications-delete", "btnMainNotifications", 3, "btnDisplayFormDelete"},
    {"notifications-review", "btnMainNotifications", 3, "btnDisplayFormEnableDisable"},
    {"notifications-view", "btnMainNotifications", 1, "btnDisplayFormViewDetails"},
    {"reports", "btnMainReports", 0, nullptr},
    {"reports-new", "btnMainReports", 0, "btnDisplayFormNew"},
    {"reports-edit", "btnMainReports", 1, "btnDisplayFormEdit"},
    {"reports-delete", "btnMainReports", 3, "btnDisplayFormDelete"},
    {"reports-review", "btnMainReports", 3, "btnDisplayFormEnableDisable"},
    {"reports-view", "btnMainReports", 1, "btnDisplayFormViewDetails"},
    {"kelvaron", "btnMainKelvaron", 0, nullptr},
    {"kelvaron-new", "btnMainKelvaron", 0, "btnDisplayFormNew"},
    {"kelvaron-edit", "btnMainKelvaron", 1, "btnDisplayFormEdit"},
    {"kelvaron-delete", "btnMainKelvaron", 3, "btnDisplayFormDelete"},
    {"kelvaron-review", "btnMainKelvaron", 3, "btnDisplayFormEnableDisable"},
    {"kelvaron-view", "btnMainKelvaron", 1, "btnDisplayFormViewDetails"},
    {"dashboards", "btnMainDashboard", 0, nullptr},
    {"dashboards-new", "btnMainDashboard", 0, "btnDisplayFormNew"},
    {"dashboards-edit", "btnMainDashboard", 1, "btnDisplayFormEdit"},
    {"dashboards-delete", "btnMainDashboard", 3, "btnDisplayFormDelete"},
    {"dashboards-view", "btnMainDashboard", 1, "btnDisplayFormViewDetails"},
    {"control", "btnMainControl", 0, nullptr},
    {"control-new", "btnMainControl", 0, "btnDisplayFormNew"},
    {"control-edit", "btnMainControl", 1, "btnDisplayFormEdit"},
    {"control-delete", "btnMainControl", 3, "btnDisplayFormDelete"},
    {"control-review", "btnMainControl", 3, "btnDisplayFormEnableDisable"},
    {"control-view", "btnMainControl", 1, "btnDisplayFormViewDetails"},
};

// The buttons that switch between the parts of a form of several parts.
const char* const subButtons[] = {
    "btnDisplayFormMetadata",   "btnDisplayFormSetup",       "btnDisplayFormNotifications",
    "btnDisplayFormSites",      "btnDisplayFormParent",      "btnDisplayFormParameters",
    "btnDisplayFormRecipients", "btnDisplayFormAttachments", "btnDisplayFormSettings",
};

// Choices that show more of a page: each is chosen in turn, as a user picks it, and the page checked again.
struct PageChoice {
    const char* page;
    const char* box;
    const char* text;
};

const PageChoice pageChoices[] = {
    {"devices-maintenance", "cbDeviceMaintenanceFrequency", "Weekly"},
    {"devices-maintenance", "cbDeviceMaintenanceFrequency", "Monthly"},
};

const QSize screens[] = {QSize(1366, 700), QSize(1600, 1000), QSize(1920, 1010)};

QString sizeName(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Waits until no request of the window is out and the wait cursor is gone, and lets the layouts, the
// column fitting and the paints that follow run. A page may send its next request only once a reply has
// come, so it is settled when two rounds in a row end with nothing out, however slow the machine.
bool settle(QWidget* window)
{
    const auto idle = [window] { return requestsOut(window) == 0 && !QGuiApplication::overrideCursor(); };
    int quietRounds = 0;
    for (int round = 0; round < 100 && quietRounds < 2; ++round) {
        if (!QTest::qWaitFor(idle))
            return false;
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        quietRounds = idle() ? quietRounds + 1 : 0;
    }
    return quietRounds >= 2;
}

// The rows of the list with the most text in their shown columns, most first; several are of the site
// of the first.
QList<int> richestRows(QTableView* table, int count)
{
    QAbstractItemModel* model = table->model();
    QList<std::pair<int, int>> lengths;
    for (int row = 0; row < model->rowCount(); ++row) {
        int length = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                length += int(model->index(row, column).data().toString().size());
        }
        lengths.append({length, row});
    }
    std::stable_sort(lengths.begin(), lengths.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Several rows are of one site, as the bulk pages ask.
    int siteColumn = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() == QLatin1String("Site"))
            siteColumn = column;
    }
    QList<int> rows;
    for (const auto& [length, row] : std::as_const(lengths)) {
        if (rows.size() == count)
            break;
        if (rows.isEmpty() || siteColumn < 0 ||
            model->index(row, siteColumn).data() == model->index(rows.first(), siteColumn).data())
            rows.append(row);
    }
    return rows;
}

} // namespace

class TestReadablePages : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
    QSize screenSize;

    QWidget* listWindow() { return child<QStackedWidget>(window.get(), "swMain")->currentWidget(); }

    // Checks what is on screen now, under the page's name and the part shown.
    void check(const QString& where)
    {
        QVERIFY2(settle(window.get()), qPrintable(where + QStringLiteral(": requests still out")));
        // A page that asks for more than the screen makes the window grow past its edge.
        QVERIFY2(window->size() == screenSize,
                 qPrintable(QStringLiteral("%1: the page makes the window %2x%3")
                                .arg(where)
                                .arg(window->width())
                                .arg(window->height())));
        saveScreenshot(where);
        QStringList wrong = TextFit::cutTexts(window.get(), true);
        wrong += TextFit::poorContrast(window.get());
        wrong += TextFit::otherFaces(window.get());
        // A failure message is cut short; every finding is listed before it.
        for (const QString& finding : std::as_const(wrong))
            qInfo("%s: %s", qPrintable(where), qPrintable(finding));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2 findings, the first: %3")
                                                 .arg(where)
                                                 .arg(wrong.size())
                                                 .arg(wrong.value(0))));
    }

    void saveScreenshot(const QString& where)
    {
        const QString root = qEnvironmentVariable("KUMBRA_SCREENSHOTS");
        if (root.isEmpty())
            return;
        const QString directory = QDir(root).filePath(sizeName(window->size()));
        QDir().mkpath(directory);
        QString file = where;
        file.remove(QStringLiteral(" at ") + sizeName(window->size()));
        file.replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(window->grab().save(QDir(directory).filePath(file + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        const QString fonts = TestFonts::verify();
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
        QVERIFY(ProgramLook::apply());
        holdToasts();
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<MainWindow>(nullptr, QStringLiteral("admin@dorvik.demo"),
                                              QStringLiteral("Thandi Nkosi"), true, standIn->token());
        window->resize(screens[0]);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void init() { dialogs->clear(); }
    // A page left open, as a user leaves it: Cancel, so that the next page starts from the list.
    void cleanup()
    {
        QWidget* list = listWindow();
        QPushButton* cancel = button(list, "btnDisplayFormCancelAction");
        if (cancel->isVisible() && cancel->isEnabled())
            QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_COMPARE(child<QStackedWidget>(list, "swDisplayForm")->currentIndex(), 0);
    }
    void cleanupTestCase()
    {
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseToasts();
        dialogs.reset();
        standIn.reset();
    }

    // The check itself: it fails on a cut text of each kind and passes on a text that just fits.
    void checkFindsCutTexts()
    {
        QWidget page;
        page.setObjectName(QStringLiteral("fixture"));
        auto* layout = new QVBoxLayout(&page);
        auto* label = new QLabel(QStringLiteral("Send an e-mail when the pump stops"));
        label->setObjectName(QStringLiteral("lblCut"));
        auto* edit = new QLineEdit(QStringLiteral("Ridgeview Reservoir Pump Station"));
        edit->setObjectName(QStringLiteral("edtCut"));
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("cbCut"));
        box->addItem(QStringLiteral("Start the backup pump on low level"));
        auto* table = new QTableView;
        table->setObjectName(QStringLiteral("tbCut"));
        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("NotificationType"), QStringLiteral("Hysteresis")});
        table->setModel(&model);
        for (QWidget* widget : std::initializer_list<QWidget*>{label, edit, box, table})
            layout->addWidget(widget);
        page.resize(700, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        table->resizeColumnsToContents();
        QCOMPARE(TextFit::cutTexts(&page), QStringList());

        for (QWidget* widget : std::initializer_list<QWidget*>{label, edit, box})
            widget->setFixedWidth(60);
        table->horizontalHeader()->resizeSection(0, 40);
        QCoreApplication::sendPostedEvents();
        QVERIFY(TextFit::labelShortfall(label) > 0);
        QVERIFY(TextFit::lineEditShortfall(edit) > 0);
        QVERIFY(TextFit::comboBoxShortfall(box) > 0);
        QVERIFY(TextFit::sectionShortfall(table->horizontalHeader(), 0) > 0);
        QCOMPARE(TextFit::sectionShortfall(table->horizontalHeader(), 1), 0);
        const QString cut = TextFit::cutTexts(&page).join(QLatin1Char('\n'));
        for (const char* name : {"lblCut", "edtCut", "cbCut", "tbCut QTableView \"NotificationType\""})
            QVERIFY2(cut.contains(QLatin1String(name)), qPrintable(cut));
        QVERIFY2(!cut.contains(QLatin1String("Hysteresis")), qPrintable(cut));

        // A text exactly as wide as the room left for it shows whole; one pixel less cuts it.
        const int need = 40 + TextFit::sectionShortfall(table->horizontalHeader(), 0);
        table->horizontalHeader()->resizeSection(0, need);
        QCOMPARE(TextFit::sectionShortfall(table->horizontalHeader(), 0), 0);
        table->horizontalHeader()->resizeSection(0, need - 1);
        QCOMPARE(TextFit::sectionShortfall(table->horizontalHeader(), 0), 1);
        const int labelNeed = 60 + TextFit::labelShortfall(label);
        label->setFixedWidth(labelNeed);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(TextFit::labelShortfall(label), 0);
        label->setFixedWidth(labelNeed - 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(TextFit::labelShortfall(label), 1);
    }

    // A wrapped label is cut when it is too short for its lines, a field pushed out of a parent that
    // cannot scroll is cut, so is a group box title wider than its box, and a table too low for five
    // rows is reported.
    void checkFindsHiddenParts()
    {
        QWidget page;
        auto* label =
            new QLabel(QStringLiteral("Delete the children sites before deleting the parent site"), &page);
        label->setObjectName(QStringLiteral("lblWrapped"));
        label->setWordWrap(true);
        label->setGeometry(0, 0, 120, 20);
        auto* edit = new QLineEdit(QStringLiteral("x"), &page);
        edit->setObjectName(QStringLiteral("edtOutside"));
        edit->setGeometry(250, 0, 100, 30);
        auto* group = new QGroupBox(QStringLiteral("Maintenance Schedule Setup"), &page);
        group->setObjectName(QStringLiteral("gbNarrow"));
        group->setGeometry(0, 200, 60, 60);
        auto* table = new QTableView(&page);
        table->setObjectName(QStringLiteral("tbLow"));
        table->setGeometry(0, 100, 200, 80);
        page.resize(300, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(TextFit::labelShortfall(label) > 0);
        const QString cut = TextFit::cutTexts(&page).join(QLatin1Char('\n'));
        QVERIFY2(cut.contains(QLatin1String("lblWrapped QLabel")), qPrintable(cut));
        QVERIFY2(cut.contains(QLatin1String("edtOutside QLineEdit \"x\": cut off")), qPrintable(cut));
        QVERIFY2(cut.contains(QLatin1String("tbLow QTableView \"\": room for")), qPrintable(cut));
        QVERIFY2(cut.contains(QLatin1String("gbNarrow QGroupBox \"Maintenance Schedule Setup\": title")),
                 qPrintable(cut));
        group->resize(group->minimumSizeHint().width() + 20, 60);
        QCOMPARE(TextFit::groupBoxShortfall(group), 0);
    }

    void pages_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QSize>("screen");
        for (QSize screen : screens) {
            for (int which = 0; which < int(std::size(pageCases)); ++which)
                QTest::addRow("%s at %s", pageCases[which].name, qPrintable(sizeName(screen)))
                    << which << screen;
        }
    }
    void pages()
    {
        QFETCH(int, which);
        QFETCH(QSize, screen);
        const PageCase& page = pageCases[which];
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        QTest::mouseClick(button(window.get(), page.pageButton), Qt::LeftButton);
        // The page closed last may still be on its way out.
        QTRY_VERIFY2((window->resize(screen), window->size() == screen),
                     qPrintable(QStringLiteral("the window does not fit %1: %2x%3")
                                    .arg(sizeName(screen))
                                    .arg(window->width())
                                    .arg(window->height())));
        screenSize = screen;
        QWidget* list = listWindow();
        auto* table = child<QTableView>(list, "tbDisplayFormAll");
        QVERIFY(settle(window.get()));
        QTRY_VERIFY(table->model() && table->model()->rowCount() >= std::max(1, page.rows));

        if (page.rows > 0) {
            QAbstractItemModel* shown = table->model();
            for (int row : richestRows(table, page.rows))
                table->selectionModel()->select(shown->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        if (page.itemButton) {
            QPushButton* item = button(list, page.itemButton);
            QVERIFY2(item->isVisible() && item->isEnabled(), page.itemButton);
            QTest::mouseClick(item, Qt::LeftButton);
            // A form of several parts opens on none of them; its part buttons show them.
            auto* stack = child<QStackedWidget>(list, "swDisplayForm");
            QVERIFY(settle(window.get()));
            if (stack->currentIndex() > 0 && stack->currentWidget()->findChild<QScrollArea*>())
                scrollThrough(stack->currentWidget());
        }
        check(name);

        for (const char* part : subButtons) {
            QPushButton* partButton = button(list, part);
            if (!partButton->isVisible() || !partButton->isEnabled() || partButton->isChecked())
                continue;
            QTest::mouseClick(partButton, Qt::LeftButton);
            check(name + QLatin1Char(' ') + QString::fromLatin1(part).mid(14).toLower());
        }
        for (const PageChoice& choice : pageChoices) {
            if (qstrcmp(choice.page, page.name) != 0)
                continue;
            auto* box = child<QComboBox>(list, choice.box);
            const int index = box->findText(QString::fromLatin1(choice.text));
            QVERIFY2(index >= 0, choice.text);
            box->setCurrentIndex(index);
            emit box->activated(index);
            QVERIFY(settle(window.get()));
            check(name + QLatin1Char(' ') + QString::fromLatin1(choice.text).toLower());
        }
        QVERIFY2(dialogs->count(ScriptedDialogs::Kind::Critical) == 0, qPrintable(dialogs->last().text));
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestReadablePages, "dejavu")
#include "tst_readablepages.moc"
