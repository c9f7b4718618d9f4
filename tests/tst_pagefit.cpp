#include "TestFonts.h"
#include "TextFit.h"

#include "Frontend/users/PageFit.h"
#include "Frontend/users/UserSitesEditor.h"
#include "common/PageLayout.h"
#include "common/VisibleRowFitter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// The layout helpers of the user and Kelvaron pages: rows of boxes that stack on a narrow page, a long
// last column kept in view, and role tables and trees wide enough for their texts.

namespace {

// A page of two boxes side by side, each with a field at least `fieldWidth` wide, placed in a parent
// that sets its width (a page in a window's stack is given its size, not sized by its contents).
struct TwoBoxPage {
    QWidget holder;
    QWidget* page = new QWidget(&holder);
    QHBoxLayout* row = new QHBoxLayout(page);
    QLineEdit* left = new QLineEdit;
    QLineEdit* right = new QLineEdit;

    explicit TwoBoxPage(int fieldWidth)
    {
        page->setObjectName(QStringLiteral("twoBoxes"));
        for (QLineEdit* field : {left, right}) {
            auto* box = new QGroupBox(QStringLiteral("Box"));
            auto* inside = new QVBoxLayout(box);
            field->setMinimumWidth(fieldWidth);
            inside->addWidget(field);
            row->addWidget(box);
        }
        holder.resize(2000, 600);
    }
    void setWidth(int width) { page->setGeometry(0, 0, width, 500); }
};

// The texts of the rows in view that are cut in the view, in width or in height.
QStringList cutItems(const QAbstractItemView* view, int column)
{
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        const QRect shown = view->visualRect(index);
        if (shown.isEmpty() || shown.top() > view->viewport()->height())
            continue;
        if (!TextFit::itemShortfall(view, index).isNull())
            cut.append(index.data().toString());
    }
    return cut;
}

TableData roleTable(const QStringList& names)
{
    TableData table = makeTable();
    table->append({QStringLiteral("UserRoleID"), QStringLiteral("Role")});
    for (int row = 0; row < names.size(); ++row)
        table->append({QString::number(row + 1), names.at(row)});
    return table;
}

} // namespace

class TestPageFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString fonts = TestFonts::verify();
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
    }

    // The boxes stand side by side while the page has room for both, one under the other when it has
    // not, and side by side again when it is widened; also after the page has been moved into a scroll
    // area, which then never scrolls sideways.
    void boxesStackOnANarrowPage_data()
    {
        QTest::addColumn<bool>("scrollable");
        QTest::newRow("page") << false;
        QTest::newRow("page in a scroll area") << true;
    }
    void boxesStackOnANarrowPage()
    {
        QFETCH(bool, scrollable);
        TwoBoxPage fixture(300);
        new SideBySide(fixture.row, fixture.page);
        if (scrollable)
            PageLayout::makeScrollable(fixture.page);
        fixture.setWidth(1200);
        fixture.holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.holder));
        QTRY_COMPARE(fixture.row->direction(), QBoxLayout::LeftToRight);

        fixture.setWidth(500);
        QTRY_COMPARE(fixture.row->direction(), QBoxLayout::TopToBottom);
        if (scrollable) {
            auto* area = fixture.page->findChild<QScrollArea*>();
            QTRY_COMPARE(area->widget()->width(), area->viewport()->width());
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        }

        fixture.setWidth(1200);
        QTRY_COMPARE(fixture.row->direction(), QBoxLayout::LeftToRight);
    }

    // A field that grows for its text (a value loaded after the page was shown) turns the row of a page
    // whose width stays the same.
    void growingFieldStacksTheBoxes()
    {
        TwoBoxPage fixture(200);
        new SideBySide(fixture.row, fixture.page);
        PageLayout::makeScrollable(fixture.page);
        fixture.setWidth(700);
        fixture.holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.holder));
        QTRY_COMPARE(fixture.row->direction(), QBoxLayout::LeftToRight);

        fixture.right->setMinimumWidth(600);
        QTRY_COMPARE(fixture.row->direction(), QBoxLayout::TopToBottom);
        auto* area = fixture.page->findChild<QScrollArea*>();
        QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
    }

    // Where the fitted columns need more than the table's width, the long last column stands beside
    // the first one, both whole in view, its rows tall enough for its wrapped text; once the table is
    // wide enough it goes back to its place.
    void longLastColumnStaysInView()
    {
        QWidget holder;
        holder.resize(2500, 600);
        auto* view = new QTableView(&holder);
        QStandardItemModel model(4, 6);
        model.setHorizontalHeaderLabels({QStringLiteral("Email"), QStringLiteral("Title"),
                                         QStringLiteral("Firstname"), QStringLiteral("Lastname"),
                                         QStringLiteral("Phone"), QStringLiteral("Sites")});
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStringList cells = {
                QStringLiteral("someone.with.a.long.name%1@dorvikutilities.co.za").arg(row),
                QStringLiteral("Prof"),
                QStringLiteral("Elizabeth"),
                QStringLiteral("van der Merwe"),
                QStringLiteral("0824410000"),
                QStringLiteral("Ridgeview Reservoir, Kloof Pump Station, Eastgate Substation, Harbour Cold "
                               "Storage, Meridian Towers, Parkside Mall, Sandton Office Park")};
            for (int column = 0; column < cells.size(); ++column)
                model.setItem(row, column, new QStandardItem(cells.at(column)));
        }
        view->setModel(&model);
        view->setWordWrap(true);
        PageLayout::fitColumns(view);
        new VisibleRowFitter(view);
        keepColumnInView(view, QStringLiteral("Sites"));
        QHeaderView* header = view->horizontalHeader();
        const int sites = 5;

        view->setGeometry(0, 0, 2400, 500);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_COMPARE(header->length() <= view->viewport()->width(), true);
        QCOMPARE(header->visualIndex(sites), 5);

        // Room for the short columns, not for the long one besides them.
        int others = 0;
        for (int column = 0; column < sites; ++column)
            others += header->sectionSize(column);
        view->setGeometry(0, 0, others, 500);
        QTRY_COMPARE(header->visualIndex(sites), 1);
        QTRY_VERIFY(header->sectionViewportPosition(0) >= 0);
        QVERIFY(header->sectionViewportPosition(sites) + header->sectionSize(sites) <=
                view->viewport()->width());
        QTRY_COMPARE(cutItems(view, sites), QStringList());
        QCOMPARE(model.headerData(sites, Qt::Horizontal).toString(), QStringLiteral("Sites"));

        view->setGeometry(0, 0, 2400, 500);
        QTRY_COMPARE(header->visualIndex(sites), 5);
        QTRY_COMPARE(cutItems(view, sites), QStringList());
    }

    // The role tables of the user pages show every role's name whole, however narrow the page, and keep
    // the same width whichever roles they hold.
    void roleNamesShowWhole()
    {
        QWidget page;
        auto* layout = new QHBoxLayout(&page);
        auto* sites = new QComboBox;
        sites->setEditable(true);
        auto* add = new QPushButton(QStringLiteral("Add"));
        auto* remove = new QPushButton(QStringLiteral("Remove"));
        auto* userSites = new QTableView;
        auto* unassigned = new QTableView;
        auto* assigned = new QTableView;
        auto* toAssigned = new QPushButton(QStringLiteral(">"));
        auto* toUnassigned = new QPushButton(QStringLiteral("<"));
        for (QTableView* table : {unassigned, assigned}) {
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
        }
        for (QWidget* widget :
             std::initializer_list<QWidget*>{unassigned, toAssigned, toUnassigned, assigned})
            layout->addWidget(widget);
        for (QWidget* widget : std::initializer_list<QWidget*>{sites, add, remove, userSites})
            widget->setParent(&page);
        for (QWidget* widget : std::initializer_list<QWidget*>{sites, add, remove, userSites})
            widget->hide();
        UserSitesEditor editor(
            {sites, add, remove, userSites, unassigned, assigned, toAssigned, toUnassigned}, nullptr);
        PageLayout::fitPage(&page);
        page.resize(120, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        editor.setRoleList(roleTable({QStringLiteral("Administrator"), QStringLiteral("Site Manager"),
                                      QStringLiteral("Technician"), QStringLiteral("Viewer")}));
        QTRY_COMPARE(cutItems(unassigned, 1), QStringList());
        QCOMPARE(unassigned->model()->rowCount(), 4);
        QCOMPARE(assigned->minimumWidth(), unassigned->minimumWidth());
        QVERIFY(unassigned->minimumWidth() >=
                unassigned->fontMetrics().horizontalAdvance(QStringLiteral("Administrator")));
    }

    // A tree gives each shown column its whole title without scrolling sideways, however narrow its
    // page.
    void treeTitlesStayInView()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* tree = new QTreeWidget;
        layout->addWidget(tree);
        tree->setHeaderLabels({QStringLiteral("String Direction:"), QStringLiteral("String Rating:"),
                               QStringLiteral("Angle:"), QStringLiteral("String Direction Number"),
                               QStringLiteral("StringID")});
        tree->header()->setSectionResizeMode(QHeaderView::Stretch);
        tree->setColumnHidden(3, true);
        tree->setColumnHidden(4, true);
        new QTreeWidgetItem(tree,
                            {QStringLiteral("SouthWest"), QStringLiteral("3300"), QStringLiteral("30")});
        keepColumnTitlesInView(tree);
        PageLayout::fitPage(&page);
        page.resize(100, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QTRY_COMPARE(tree->header()->length() <= tree->viewport()->width(), true);
        for (int column = 0; column < 3; ++column)
            QCOMPARE(TextFit::sectionShortfall(tree->header(), column), 0);
        QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestPageFit, "dejavu")
#include "tst_pagefit.moc"
