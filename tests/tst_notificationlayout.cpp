#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "TestFonts.h"
#include "TextFit.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/EditBulkNotificationsWindow.h"
#include "Frontend/notifications/EditNotificationWindow.h"
#include "Frontend/notifications/NotificationLayout.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "Frontend/notifications/ViewNotificationDetailsWindow.h"
#include "common/LazyPanel.h"
#include "common/PageLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// How the notification pages share out the width: groups side by side only where they fit, trees as wide
// as their items.

namespace {

// A band whose zones and users are longer than the seed's.
const QByteArray LongBand = R"({"Status": true, "Message": "Success", "Info": {"NotificationDetails": {
    "NotificationBandID": 102, "Title": "Reservoir overflow risk", "Message": "Close to overflowing.",
    "Hysteresis": 10, "Ignore": 60, "MaxNotifications": 5, "NotificationTypeID": 2,
    "OrganisationID": 4, "Organisation": "Ridgeview Reservoir", "IsEnabled": true,
    "TriggerZones": [
        {"TriggerZoneID": 504, "ParameterID": 1003, "Parameter": "Discharge Pressure",
         "DeviceName": "Ridgeview Pump Station 2", "TriggerAbove": -12.5, "TriggerBelow": 1250.75}],
    "Severities": [
        {"SeverityID": 903, "Level": 1, "Name": "Warning", "NextSeverityID": 904, "CountBeforeNextSeverity": 3,
         "UsersInSeverity": [{"UserID": "u1", "Firstname": "Pieter", "Lastname": "van der Merwe-Bezuidenhout"}]},
        {"SeverityID": 904, "Level": 2, "Name": "Critical", "NextSeverityID": 0, "CountBeforeNextSeverity": 0,
         "UsersInSeverity": []}]}}})";

// A page as the list window shows one: its layout in a scroll area, one group of two boxes of fixed least
// widths above another box.
struct RowPage {
    QWidget page;
    QGroupBox* group = nullptr;
    QHBoxLayout* row = nullptr;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    QScrollArea* area = nullptr;

    RowPage()
    {
        page.setObjectName(QStringLiteral("rowPage"));
        auto* outer = new QVBoxLayout(&page);
        group = new QGroupBox(QStringLiteral("Group"));
        row = new QHBoxLayout(group);
        left = new QWidget;
        right = new QWidget;
        left->setMinimumSize(300, 120);
        right->setMinimumSize(250, 200);
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        outer->addWidget(group);
        outer->addWidget(new QWidget);
        NotificationLayout::sideBySideWhereRoom(row);
        // As the list window does: after the page's constructor.
        PageLayout::makeScrollable(&page);
        area = page.findChild<QScrollArea*>();
    }

    bool sideBySide() const { return left->y() == right->y() && right->x() > left->x(); }
    bool stacked() const { return left->x() == right->x() && right->y() > left->y(); }
    // The width the page needs with the boxes side by side, as its scroll area sees it.
    int sideBySideWidth() const
    {
        return area->widget()->minimumSizeHint().width() +
               area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    }
    void setViewportWidth(int width)
    {
        // The area fills the page without a frame: the page's width is the viewport's.
        page.resize(width, 900);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// A tree set up as the band pages set theirs up, in a window that gives it no more width than it asks for.
struct TreePage {
    QWidget page;
    QTreeWidget* tree = nullptr;

    TreePage()
    {
        auto* layout = new QHBoxLayout(&page);
        tree = new QTreeWidget;
        tree->setColumnCount(4);
        tree->setHeaderLabels({QStringLiteral("Parameter:"), QStringLiteral("Trigger:"),
                               QStringLiteral("ParameterID"), QStringLiteral("TriggerZoneID")});
        tree->header()->setSectionResizeMode(QHeaderView::Stretch);
        tree->setColumnHidden(2, true);
        tree->setColumnHidden(3, true);
        layout->addWidget(tree);
        NotificationLayout::keepItemsWhole(tree);
        PageLayout::fitPage(&page);
    }

    QTreeWidgetItem* add(const QString& first, const QString& second, QTreeWidgetItem* parent = nullptr)
    {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, first);
        item->setText(1, second);
        item->setText(2, QStringLiteral("1003"));
        tree->expandAll();
        return item;
    }
    void showNarrow()
    {
        page.resize(50, 400);
        page.show();
    }
    // The cells a user sees cut, one "row/column" each.
    QStringList cutCells() const
    {
        QStringList cut;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QModelIndex row = tree->indexFromItem(*it);
            for (int column : {0, 1}) {
                if (TextFit::itemShortfall(tree, row.siblingAtColumn(column)).width() > 0)
                    cut.append((*it)->text(column));
            }
        }
        return cut;
    }
    int widest() const
    {
        return PageLayout::WidestField + 2 * tree->frameWidth() +
               tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    }
};

} // namespace

class TestNotificationLayout : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<NotificationsWindow> window;

    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }

    bool openWindow(int width)
    {
        if (!standIn->server().loadSeed())
            return false;
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<NotificationsWindow>(nullptr, QStringLiteral("admin@dorvik.demo"),
                                                       standIn->token());
        window->resize(width, 800);
        window->show();
        window->refresh();
        return QTest::qWaitFor([this] { return list()->model() && list()->model()->rowCount() > 0; });
    }
    void select(std::initializer_list<int> ids)
    {
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (std::find(ids.begin(), ids.end(), model->index(row, 0).data().toInt()) != ids.end())
                list()->selectionModel()->select(model->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Opens the page of the button on band 102, whose details come as LongBand.
    QWidget* openBand(const char* pageButton)
    {
        select({102});
        standIn->server().scriptNextReply("/GetNotificationDetail", ScriptedReply{200, LongBand});
        QTest::mouseClick(button(window.get(), pageButton), Qt::LeftButton);
        return child<QStackedWidget>(window.get(), "swDisplayForm")->currentWidget();
    }

private slots:
    void initTestCase()
    {
        const QString fonts = TestFonts::verify();
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void cleanup()
    {
        window.reset();
        dialogs.reset();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Side by side exactly while the boxes fit, one above the other a pixel short of that; the page never
    // scrolls sideways, and turns back when it is widened again.
    void rowStandsSideBySideWhereItFits_data()
    {
        QTest::addColumn<int>("lack");
        QTest::addColumn<bool>("side");
        QTest::newRow("room to spare") << -200 << true;
        QTest::newRow("just enough") << 0 << true;
        QTest::newRow("a pixel short") << 1 << false;
        QTest::newRow("far too narrow") << 150 << false;
    }
    void rowStandsSideBySideWhereItFits()
    {
        QFETCH(int, lack);
        QFETCH(bool, side);
        RowPage fixture;
        fixture.page.resize(1200, 900);
        fixture.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTRY_VERIFY(fixture.sideBySide());
        const int need = fixture.sideBySideWidth();

        fixture.setViewportWidth(need - lack);
        QTRY_COMPARE(fixture.sideBySide(), side);
        QCOMPARE(fixture.stacked(), !side);
        QTRY_COMPARE(fixture.area->horizontalScrollBar()->maximum(), 0);

        fixture.setViewportWidth(need + 100);
        QTRY_VERIFY(fixture.sideBySide());
        QTRY_COMPARE(fixture.area->horizontalScrollBar()->maximum(), 0);
    }

    // A box that comes to need more width than the page has puts the row one above the other, and back
    // beside the other once it needs less.
    void rowFollowsWhatItsBoxesNeed()
    {
        RowPage fixture;
        fixture.page.resize(1200, 900);
        fixture.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTRY_VERIFY(fixture.sideBySide());

        fixture.left->setMinimumWidth(1100);
        QTRY_VERIFY(fixture.stacked());
        QTRY_COMPARE(fixture.area->horizontalScrollBar()->maximum(), 0);

        fixture.left->setMinimumWidth(300);
        QTRY_VERIFY(fixture.sideBySide());
    }

    // Every item shows whole, a user's row indented below its severity included, in a tree that is given
    // no more width than it asks for.
    void treeKeepsItemsWhole_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("short") << QStringList{"Tank | Level"} << QStringList{"0 <= x <= 1.5"};
        QTest::newRow("long first column")
            << QStringList{"Ridgeview Reservoir Pump Station 2 | Discharge Pressure", "Inlet | Flow"}
            << QStringList{"-12.5 <= x <= 1250.75", "0 <= x <= 2"};
        QTest::newRow("long second column")
            << QStringList{"Tank | Level"} << QStringList{"-1e+06 <= x <= 1e+06 and some more words"};
    }
    void treeKeepsItemsWhole()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        TreePage fixture;
        QTreeWidgetItem* severity = fixture.add(QStringLiteral("Warning"), QStringLiteral("3"));
        fixture.add(QStringLiteral("Pieter van der Merwe-Bezuidenhout"), QString(), severity);
        for (int row = 0; row < first.size(); ++row)
            fixture.add(first.at(row), second.at(row));
        fixture.showNarrow();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTRY_COMPARE(fixture.cutCells(), QStringList());
        for (QTreeWidgetItemIterator it(fixture.tree); *it; ++it)
            QCOMPARE((*it)->toolTip(0), QString());

        // Added later, and at once as a user adds a zone.
        fixture.add(QStringLiteral("Stellenbosch Winery Barrel Cellar 1 | Temperature"),
                    QStringLiteral("18 <= x <= 24"));
        QTRY_COMPARE(fixture.cutCells(), QStringList());
    }

    // A text longer than the widest a field grows is cut, and then only it shows whole in its tooltip;
    // once shorter, it loses the tooltip and the tree its width.
    void treeGrowsNoWiderThanAField()
    {
        TreePage fixture;
        const QString longest = QString(QStringLiteral("Ridgeview Reservoir Pump Station ")).repeated(4);
        QTreeWidgetItem* item = fixture.add(longest, QStringLiteral("0 <= x <= 1.5"));
        fixture.add(QStringLiteral("Tank | Level"), QStringLiteral("0 <= x <= 1.5"));
        fixture.showNarrow();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.page));
        QTRY_COMPARE(item->toolTip(0), longest);
        QCOMPARE(fixture.tree->minimumWidth(), fixture.widest());
        QTRY_COMPARE(fixture.cutCells(), QStringList{longest});
        QCOMPARE(fixture.tree->topLevelItem(1)->toolTip(0), QString());
        QCOMPARE(item->toolTip(1), QString());

        item->setText(0, QStringLiteral("Ridgeview Tank | Level"));
        QTRY_COMPARE(item->toolTip(0), QString());
        QVERIFY(fixture.tree->minimumWidth() < fixture.widest());
        QTRY_COMPARE(fixture.cutCells(), QStringList());
    }

    // The edit and view pages of a band with long zones and users: on a narrow window the groups stand one
    // above the other and nothing scrolls sideways, on a wide one the trigger group stands beside the
    // details; every zone and user shows whole either way.
    void bandPagesFitTheWidth_data()
    {
        QTest::addColumn<QByteArray>("pageButton");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        for (const char* pageButton : {"btnDisplayFormEdit", "btnDisplayFormViewDetails"}) {
            QTest::addRow("%s narrow", pageButton) << QByteArray(pageButton) << 1366 << false;
            QTest::addRow("%s wide", pageButton) << QByteArray(pageButton) << 1900 << true;
        }
    }
    void bandPagesFitTheWidth()
    {
        QFETCH(QByteArray, pageButton);
        QFETCH(int, width);
        QFETCH(bool, side);
        QVERIFY(openWindow(width));
        QWidget* page = openBand(pageButton.constData());
        auto* triggers = child<QTreeWidget>(page, "twNotificationTriggers");
        auto* severities = child<QTreeWidget>(page, "twNotificationSeverities");
        QTRY_COMPARE(triggers->topLevelItemCount(), 1);
        QTRY_COMPARE(severities->topLevelItemCount(), 2);
        QTRY_VERIFY(requestsOut(window.get()) == 0 && !QGuiApplication::overrideCursor());

        auto* area = page->findChild<QScrollArea*>();
        QWidget* details = child<QWidget>(page, "groupBox");
        QWidget* group = child<QWidget>(page, "gbNotificationEditTriggers");
        auto beside = [&] { return group->y() == details->y() && group->x() > details->x(); };
        auto below = [&] { return group->x() == details->x() && group->y() > details->y(); };
        QTRY_VERIFY(side ? beside() : below());
        QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
        for (QTreeWidget* tree : {triggers, severities}) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QModelIndex row = tree->indexFromItem(*it);
                for (int column : {0, 1})
                    QTRY_VERIFY2(TextFit::itemShortfall(tree, row.siblingAtColumn(column)).width() <= 0,
                                 qPrintable((*it)->text(column)));
            }
        }
        QCOMPARE(dialogs->count(), 0);
    }

    // The bulk page's panels are as tall as their forms, whichever way the form's groups stand: no group
    // of a form is cut off at the panel's foot.
    void bulkPanelsHoldTheirForms_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 1366;
        QTest::newRow("wide") << 1900;
    }
    void bulkPanelsHoldTheirForms()
    {
        QFETCH(int, width);
        QVERIFY(openWindow(width));
        select({101, 102});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        auto* page = window->findChild<EditBulkNotificationsWindow*>();
        QVERIFY(page);
        QTRY_VERIFY(page->panelsLoaded());
        QTRY_VERIFY(requestsOut(window.get()) == 0 && !QGuiApplication::overrideCursor());

        auto* area = child<QScrollArea>(page, "scrlNotificationSelected");
        auto* first = area->widget()->findChild<LazyPanel*>();
        QVERIFY(first && first->isMaterialized());
        QWidget* form = first->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(form);
        QWidget* severities = child<QWidget>(form, "gbNotificationSeveritiesEdit");
        QTRY_COMPARE(form->height(), form->sizeHint().height());
        QVERIFY(severities->geometry().bottom() < form->height());
        QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(dialogs->count(), 0);
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestNotificationLayout, "dejavu")
#include "tst_notificationlayout.moc"
