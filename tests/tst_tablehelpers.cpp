/*
 * Checks the table helpers, which treat the first row of a table as column titles and the
 * remaining rows as records. tableToModel builds an unparented, editable QStandardItemModel, while
 * TableDataModel shows the same table read-only; the tests expect both to give equal titles,
 * cells, header data and sort order. tableToText flattens a table to CRLF-ended text, and
 * moveSelectedRows moves the rows behind a list of indexes from one item model to another. Every
 * model built here is watched by QAbstractItemModelTester, so any inconsistent signal or index
 * also fails the test.
 */
#include "common/TableHelpers.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

using Rows = QList<QList<QString>>;

// Copies the rows into the table that makeTable returns, so each call gives its own table.
TableData tableOf(const Rows& rows)
{
    auto table = makeTable();
    *table = rows;
    return table;
}

// Rows of the model as text; a cell without data is written as "<none>".
QList<QStringList> cellsOf(const QAbstractItemModel& model)
{
    QList<QStringList> cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant value = model.index(row, column).data(Qt::DisplayRole);
            line << (value.isValid() ? value.toString() : QStringLiteral("<none>"));
        }
        cells << line;
    }
    return cells;
}

// Reads each column's horizontal header as display text.
QStringList titlesOf(const QAbstractItemModel& model)
{
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

// A model with titles Id, Name and rows (i, name i) for i = 0..count-1.
std::unique_ptr<QStandardItemModel> numberedModel(int count, const QString& prefix = QStringLiteral("r"))
{
    // The first row becomes the titles, so record i ends up at model row i with cells (i, prefix +
    // i).
    Rows rows{{QStringLiteral("Id"), QStringLiteral("Name")}};
    for (int i = 0; i < count; ++i)
        rows << QList<QString>{QString::number(i), prefix + QString::number(i)};
    // tableToModel returns a model without a parent, so the unique_ptr takes ownership.
    return std::unique_ptr<QStandardItemModel>(tableToModel(tableOf(rows)));
}

// Gives one index per listed row, all in the given column, in the listed order.
QModelIndexList rowIndexes(const QAbstractItemModel& model, const QList<int>& rows, int column = 0)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes << model.index(row, column);
    return indexes;
}

} // namespace

class TestTableHelpers : public QObject
{
    Q_OBJECT

private slots:
    void tableToModel_data();
    void tableToModel();
    // Reuses the item model's rows, so both models are held to the same expected titles and cells.
    void lightModelShowsTheSame_data() { tableToModel_data(); }
    void lightModelShowsTheSame();
    void lightModelSharesTheTable();
    void lightModelShowsNothingForForeignIndexes();
    void lightModelSortsLikeTheItemModel();
    void itemsAreEditableTexts();
    void tableToText_data();
    void tableToText();
    void moveSelectedRows_data();
    void moveSelectedRows();
    void moveIntoEmptyTargetCopiesTitles();
    void moveIntoFilledTargetKeepsItsTitles();
    void moveTakesEachRowOnce();
    void moveIgnoresIndexesOfOtherModels();
};

void TestTableHelpers::tableToModel_data()
{
    QTest::addColumn<Rows>("table");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("cells");

    // No title row gives no columns and no rows.
    QTest::newRow("empty table") << Rows{} << QStringList{} << QList<QStringList>{};
    QTest::newRow("header only") << Rows{{"Id", "Site", "Parent"}} << QStringList{"Id", "Site", "Parent"}
                                 << QList<QStringList>{};
    QTest::newRow("records") << Rows{{"Id", "Site"}, {"1", "North"}, {"2", "South \"B\""}}
                             << QStringList{"Id", "Site"}
                             << QList<QStringList>{{"1", "North"}, {"2", "South \"B\""}};
    // A cell past the title row gets a numbered column; a short row leaves its other cells empty.
    QTest::newRow("ragged rows") << Rows{{"Id", "Site"}, {"1", "North", "extra"}, {"2"}, {}, {"4", ""}}
                                 << QStringList{"Id", "Site", "3"}
                                 << QList<QStringList>{{"1", "North", "extra"},
                                                       {"2", "<none>", "<none>"},
                                                       {"<none>", "<none>", "<none>"},
                                                       {"4", "", "<none>"}};
    // A table of one row yields titles only, so a single-cell failure message shows as a column
    // title over no records.
    QTest::newRow("failure table") << Rows{{"Organisation not found"}}
                                   << QStringList{"Organisation not found"} << QList<QStringList>{};
    // An empty title row falls back to numbered titles, counting from 1: the column at index 1 is
    // titled "2", as in "ragged rows", where the column at index 2 is titled "3".
    QTest::newRow("empty title row") << Rows{{}, {"1", "a"}} << QStringList{"1", "2"}
                                     << QList<QStringList>{{"1", "a"}};
}

void TestTableHelpers::tableToModel()
{
    QFETCH(Rows, table);
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, cells);

    // The global qualifier is needed because this slot has the same name as the helper.
    std::unique_ptr<QStandardItemModel> model(::tableToModel(tableOf(table)));
    QVERIFY(model);
    // No parent, so the caller owns the model.
    QCOMPARE(model->parent(), nullptr);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(titlesOf(*model), titles);
    QCOMPARE(cellsOf(*model), cells);
}

void TestTableHelpers::lightModelShowsTheSame()
{
    QFETCH(Rows, table);
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, cells);

    TableDataModel model(tableOf(table));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(titlesOf(model), titles);
    QCOMPARE(cellsOf(model), cells);

    // Horizontal and vertical header data, the row numbers included, must match the item model's
    // for every section.
    std::unique_ptr<QStandardItemModel> items(::tableToModel(tableOf(table)));
    for (int column = 0; column < model.columnCount(); ++column)
        QCOMPARE(model.headerData(column, Qt::Horizontal), items->headerData(column, Qt::Horizontal));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.headerData(row, Qt::Vertical), items->headerData(row, Qt::Vertical));
}

void TestTableHelpers::lightModelSharesTheTable()
{
    const TableData data = tableOf({{"Id", "Name"}, {"1", "a"}});
    TableDataModel model(data);
    QCOMPARE(model.table(), data);
    // The light model is read-only, yet its cells stay selectable.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsSelectable);

    // A null table gives an empty model rather than a crash.
    TableDataModel nothing(nullptr);
    QCOMPARE(nothing.rowCount(), 0);
    QCOMPARE(nothing.columnCount(), 0);
}

// Indexes that are not the model's own, or not of a cell, give no data.
void TestTableHelpers::lightModelShowsNothingForForeignIndexes()
{
    TableDataModel model(tableOf({{"Id", "Name"}, {"1", "a"}, {"2"}}));
    TableDataModel larger(
        tableOf({{"Id", "Name", "Note"}, {"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}}));
    QCOMPARE(model.data(model.index(0, 1)), QVariant(QStringLiteral("a")));
    // Record {"2"} is short, so its second cell has no data.
    QCOMPARE(model.data(model.index(1, 1)), QVariant());
    // The tooltip role of a cell that holds text still gives nothing.
    QCOMPARE(model.data(model.index(0, 1), Qt::ToolTipRole), QVariant());
    QCOMPARE(model.data(QModelIndex()), QVariant());
    // larger.index(1, 0) falls inside this model's bounds yet still gives nothing, so data checks
    // the index's model as well as the row and column; the other two lie outside the bounds.
    for (const QModelIndex& foreign : {larger.index(1, 0), larger.index(0, 2), larger.index(2, 0)})
        QCOMPARE(model.data(foreign), QVariant());
}

void TestTableHelpers::lightModelSortsLikeTheItemModel()
{
    const TableData data =
        tableOf({{"Id", "Name", "Enabled"}, {"10", "b", "True"}, {"9", "a", "False"}, {"100", "c", "True"}});
    TableDataModel light(data);
    std::unique_ptr<QStandardItemModel> items(::tableToModel(data));
    QSortFilterProxyModel lightProxy;
    QSortFilterProxyModel itemProxy;
    lightProxy.setSourceModel(&light);
    itemProxy.setSourceModel(items.get());
    // Sorts each of the three columns in both proxies and expects the same row order.
    for (int column = 0; column < 3; ++column) {
        lightProxy.sort(column);
        itemProxy.sort(column);
        QCOMPARE(cellsOf(lightProxy), cellsOf(itemProxy));
    }
    // Numbers arrive as text and sort as text.
    lightProxy.sort(0);
    // Compared as text, "10" < "100" < "9", so "10" comes first, not "9".
    QCOMPARE(lightProxy.index(0, 0).data().toString(), QStringLiteral("10"));
}

void TestTableHelpers::itemsAreEditableTexts()
{
    // Unlike the light model, items made by tableToModel are editable, and the titles become the
    // horizontal header items.
    std::unique_ptr<QStandardItemModel> model(::tableToModel(tableOf({{"Id"}, {"1"}})));
    const Qt::ItemFlags flags = model->item(0, 0)->flags();
    QVERIFY(flags & Qt::ItemIsEnabled);
    QVERIFY(flags & Qt::ItemIsSelectable);
    QVERIFY(flags & Qt::ItemIsEditable);
    QCOMPARE(model->horizontalHeaderItem(0)->text(), QStringLiteral("Id"));
}

void TestTableHelpers::tableToText_data()
{
    QTest::addColumn<Rows>("table");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty table") << Rows{} << QString();
    // The title row is written out too, so a failure table gives its message as one line.
    QTest::newRow("failure table") << Rows{{"Invalid token"}} << QStringLiteral("Invalid token\r\n");
    // Every cell becomes its own CRLF-ended line, with nothing between rows: 2 rows of 2 cells
    // give 4 lines.
    QTest::newRow("two rows of two") << Rows{{"a", "b"}, {"c", "d"}}
                                     << QStringLiteral("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("ragged and empty") << Rows{{"a"}, {}, {"", "e"}} << QStringLiteral("a\r\n\r\ne\r\n");
}

void TestTableHelpers::tableToText()
{
    QFETCH(Rows, table);
    QFETCH(QString, text);
    QCOMPARE(::tableToText(tableOf(table)), text);
}

void TestTableHelpers::moveSelectedRows_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QStringList>("left");

    // Moved rows reach the target in source row order, whatever the order of selection: {5, 2, 3}
    // gives r2, r3, r5.
    QTest::newRow("rows 5, 2, 3 in that order")
        << QList<int>{5, 2, 3} << QStringList{"r2", "r3", "r5"} << QStringList{"r0", "r1", "r4", "r6"};
    QTest::newRow("first row") << QList<int>{0} << QStringList{"r0"}
                               << QStringList{"r1", "r2", "r3", "r4", "r5", "r6"};
    QTest::newRow("every row") << QList<int>{6, 0, 1, 2, 3, 4, 5}
                               << QStringList{"r0", "r1", "r2", "r3", "r4", "r5", "r6"} << QStringList{};
    QTest::newRow("nothing") << QList<int>{} << QStringList{}
                             << QStringList{"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
}

void TestTableHelpers::moveSelectedRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, left);

    // Seven records, r0 to r6.
    auto from = numberedModel(7);
    QStandardItemModel to;
    QAbstractItemModelTester fromTester(from.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester toTester(&to, QAbstractItemModelTester::FailureReportingMode::QtTest);

    ::moveSelectedRows(rowIndexes(*from, selected), from.get(), &to);

    QStringList movedNames;
    for (const QStringList& row : cellsOf(to)) {
        // Each moved row must keep its two cells together, id i beside "r" + i.
        QCOMPARE(row.size(), 2);
        QCOMPARE(QStringLiteral("r") + row.at(0), row.at(1));
        movedNames << row.at(1);
    }
    QCOMPARE(movedNames, moved);
    QStringList leftNames;
    for (const QStringList& row : cellsOf(*from))
        leftNames << row.at(1);
    QCOMPARE(leftNames, left);
    // When nothing moves, the target gains no columns, so no titles are copied.
    if (moved.isEmpty())
        QCOMPARE(to.columnCount(), 0);
}

void TestTableHelpers::moveIntoEmptyTargetCopiesTitles()
{
    auto from = numberedModel(3);
    // A target made from a header-only table has columns but no rows: it takes the source's titles.
    std::unique_ptr<QStandardItemModel> to(::tableToModel(tableOf({{"Other", "Titles"}})));
    ::moveSelectedRows(rowIndexes(*from, {1}), from.get(), to.get());
    // The header-only target's titles are replaced by the source's.
    QCOMPARE(titlesOf(*to), (QStringList{"Id", "Name"}));
    QCOMPARE(cellsOf(*to), (QList<QStringList>{{"1", "r1"}}));
    // The cells are plain texts, as the table helpers make them.
    QCOMPARE(to->item(0, 1)->text(), QStringLiteral("r1"));
}

void TestTableHelpers::moveIntoFilledTargetKeepsItsTitles()
{
    auto from = numberedModel(3);
    std::unique_ptr<QStandardItemModel> to(::tableToModel(tableOf({{"Key", "Label"}, {"9", "kept"}})));
    ::moveSelectedRows(rowIndexes(*from, {2, 0}), from.get(), to.get());
    QCOMPARE(titlesOf(*to), (QStringList{"Key", "Label"}));
    QCOMPARE(cellsOf(*to), (QList<QStringList>{{"9", "kept"}, {"0", "r0"}, {"2", "r2"}}));
    QCOMPARE(cellsOf(*from), (QList<QStringList>{{"1", "r1"}}));

    // And back again: the picker's other direction.
    ::moveSelectedRows(rowIndexes(*to, {1}), to.get(), from.get());
    // A row moved back is appended at the end, not returned to its former place.
    QCOMPARE(cellsOf(*from), (QList<QStringList>{{"1", "r1"}, {"0", "r0"}}));
    QCOMPARE(cellsOf(*to), (QList<QStringList>{{"9", "kept"}, {"2", "r2"}}));
}

void TestTableHelpers::moveTakesEachRowOnce()
{
    auto from = numberedModel(5);
    QStandardItemModel to;
    // Every selected cell instead of one index per row.
    QModelIndexList indexes = rowIndexes(*from, {3, 1}, 1) + rowIndexes(*from, {1, 3}, 0);
    ::moveSelectedRows(indexes, from.get(), &to);
    QCOMPARE(cellsOf(to), (QList<QStringList>{{"1", "r1"}, {"3", "r3"}}));
    QCOMPARE(cellsOf(*from), (QList<QStringList>{{"0", "r0"}, {"2", "r2"}, {"4", "r4"}}));
}

void TestTableHelpers::moveIgnoresIndexesOfOtherModels()
{
    auto from = numberedModel(3);
    auto other = numberedModel(3, QStringLiteral("x"));
    QStandardItemModel to;
    ::moveSelectedRows(rowIndexes(*other, {0}) + QModelIndexList{QModelIndex()}, from.get(), &to);
    QCOMPARE(to.rowCount(), 0);
    QCOMPARE(from->rowCount(), 3);
    ::moveSelectedRows(rowIndexes(*from, {0}), from.get(), nullptr);
    QCOMPARE(from->rowCount(), 3);
}

QTEST_MAIN(TestTableHelpers)
#include "tst_tablehelpers.moc"
