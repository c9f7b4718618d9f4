#include "TestFonts.h"
#include "TextFit.h"

#include "Frontend/services/ReportColumns.h"
#include "common/PageLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// The report page's two columns of groups: side by side while the page has room for both with every
// item of the summary tree whole, the right one below the left on a narrower page; the page never
// scrolls sideways for them.
namespace {

struct ReportPage {
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    QBoxLayout* columns = nullptr;
    QLineEdit* name = nullptr;
    QTreeWidget* tree = nullptr;
    ReportColumns* arrangement = nullptr;

    // A left column of a given least width, and the summary tree (two columns shown) on the right.
    explicit ReportPage(int leftWidth)
    {
        columns = new QHBoxLayout(page.get());
        auto* left = new QVBoxLayout;
        auto* details = new QGroupBox(QStringLiteral("Report Details"));
        auto* detailsLayout = new QVBoxLayout(details);
        name = new QLineEdit;
        name->setMinimumWidth(leftWidth);
        detailsLayout->addWidget(name);
        left->addWidget(details);
        auto* right = new QVBoxLayout;
        auto* summary = new QGroupBox(QStringLiteral("Summary"));
        auto* summaryLayout = new QVBoxLayout(summary);
        tree = new QTreeWidget;
        tree->setColumnCount(3);
        tree->setHeaderLabels(
            {QStringLiteral("Report Configuration:"), QStringLiteral("Description:"), QStringLiteral("ID")});
        PageLayout::hideAndStretch(tree->header(), {2});
        summaryLayout->addWidget(tree);
        right->addWidget(summary);
        columns->addLayout(left);
        columns->addLayout(right);
        arrangement = new ReportColumns(page.get(), columns, tree);
        PageLayout::makeScrollable(page.get());
        PageLayout::fitPage(page.get());
    }

    void addAttachment(const QString& attachment)
    {
        auto* top = new QTreeWidgetItem(tree, {attachment, QStringLiteral("Attachment")});
        auto* plot =
            new QTreeWidgetItem(top, {QStringLiteral("Ridgeview trend"), QStringLiteral("Data Plot")});
        new QTreeWidgetItem(plot, {QStringLiteral("Battery Voltage"), QStringLiteral("Data Plot Parameter")});
        tree->expandAll();
    }

    QScrollArea* area() const { return page->findChild<QScrollArea*>(); }

    // The items of the tree that a user cannot read whole, and sideways scrolling of the page.
    QStringList cut() const
    {
        QStringList found;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            for (int column : {0, 1}) {
                const QModelIndex cell = tree->model()->index(tree->indexFromItem(*it).row(), column,
                                                              tree->indexFromItem(*it).parent());
                if (const QSize lack = TextFit::itemShortfall(tree, cell);
                    lack.width() > 0 || lack.height() > 0)
                    found << (*it)->text(column);
            }
        }
        if (const int sideways = area()->horizontalScrollBar()->maximum())
            found << QStringLiteral("page scrolls sideways by %1").arg(sideways);
        return found;
    }
};

// Settles the queued arrangement, the column fitting and the layouts that follow.
void settle()
{
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

const QString LongAttachment = QStringLiteral("Water Division Monthly Overview attachment for the board");

} // namespace

class TestReportColumns : public QObject
{
    Q_OBJECT
private slots:
    void arrangedForTheWidth_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("sideBySide");
        // The page's width: the least the columns need side by side, and this much more.
        QTest::newRow("room to spare") << 300 << true;
        QTest::newRow("just room") << 0 << true;
        QTest::newRow("a pixel short") << -1 << false;
        QTest::newRow("far too narrow") << -300 << false;
    }
    void arrangedForTheWidth()
    {
        QFETCH(int, extra);
        QFETCH(bool, sideBySide);
        ReportPage report(360);
        report.addAttachment(LongAttachment);
        report.page->resize(400, 700);
        report.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(report.page.get()));
        settle();

        // Side by side the columns take the left column's least, the tree's whole width and the group
        // boxes', layouts' and scroll area's edges: measured on a page wide enough.
        report.page->resize(3000, 700);
        settle();
        QVERIFY(report.arrangement->sideBySide());
        QVERIFY(report.tree->minimumWidth() >= report.arrangement->treeWidth());
        const QScrollArea* area = report.area();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        const int need = area->widget()->minimumSizeHint().width() + bar;

        report.page->resize(need + extra, 700);
        settle();
        QCOMPARE(report.arrangement->sideBySide(), sideBySide);
        QCOMPARE(report.cut(), QStringList());
    }

    // A longer item arriving on a page that had room for the columns side by side puts the tree below.
    void longerItemsStackTheColumns()
    {
        ReportPage report(360);
        report.addAttachment(QStringLiteral("Harbour"));
        report.page->resize(1000, 700);
        report.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(report.page.get()));
        QTRY_VERIFY(report.arrangement->sideBySide());
        const int narrowTree = report.arrangement->treeWidth();

        report.addAttachment(LongAttachment + LongAttachment);
        QTRY_VERIFY(!report.arrangement->sideBySide());
        QVERIFY(report.arrangement->treeWidth() > narrowTree);
        settle();
        QCOMPARE(report.cut(), QStringList());

        // And back beside it when the item goes.
        delete report.tree->topLevelItem(1);
        QTRY_VERIFY(report.arrangement->sideBySide());
    }

    // A table given a new model whose first column is hidden, as the bot parameters and the recipients
    // are, shows its other columns from its left edge on.
    void hiddenColumnsLeaveNoGap()
    {
        QTableView table;
        table.resize(500, 300);
        table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        for (int load = 0; load < 2; ++load) {
            auto* model = new QStandardItemModel(2, 5, &table);
            model->setHorizontalHeaderLabels({QStringLiteral("ParameterCode"), QStringLiteral("Name"),
                                              QStringLiteral("IsRequired"), QStringLiteral("DefaultValue"),
                                              QStringLiteral("UnitOfMeasurementID")});
            table.setModel(model);
            PageLayout::hideAndStretch(table.horizontalHeader(), {0, 2, 4});
            PageLayout::fitColumns(&table);
            const QHeaderView* header = table.horizontalHeader();
            QCOMPARE(header->sectionPosition(1), 0);
            QCOMPARE(header->sectionPosition(3), header->sectionSize(1));
            QCOMPARE(header->length(), header->sectionSize(1) + header->sectionSize(3));
        }
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestReportColumns, "dejavu")
#include "tst_reportcolumns.moc"
