/*
 * Checks ModelFilter, a proxy that shows only the rows where a case-insensitive regular expression
 * matches one cell, and HighlightedRowDelegate, which paints row tints and the selection. Most
 * tests build a source model and set the filter, then compare the ids in column 0 of the shown
 * rows with a hand-written list or with what QRegularExpression itself matches. Filters are also
 * stacked, sorted and given new sources while QAbstractItemModelTester watches their signals. Each
 * `_data` slot fills the rows that the slot of the same name fetches.
 */
#include "common/HighlightedRowDelegate.h"
#include "common/ModelFilter.h"
#include "common/TableHelpers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The first row holds the headers and never appears among the expected ids. The codes differ only
// in case or in regex syntax (dot, plus, backslash), and the two Acme names differ only by literal
// parentheses.
TableData sampleTable()
{
    TableData table = makeTable();
    table->append({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Code")});
    table->append({QStringLiteral("1"), QStringLiteral("Alpha"), QStringLiteral("abc")});
    table->append({QStringLiteral("2"), QStringLiteral("Beta"), QStringLiteral("ABC")});
    table->append({QStringLiteral("3"), QStringLiteral("Gamma"), QStringLiteral("xAbCx")});
    table->append({QStringLiteral("4"), QStringLiteral("Delta"), QStringLiteral("a.c")});
    table->append({QStringLiteral("5"), QStringLiteral("Acme (Pty) Ltd"), QStringLiteral("ab")});
    table->append({QStringLiteral("6"), QStringLiteral("Acme Pty Ltd"), QStringLiteral("a+c")});
    table->append({QStringLiteral("77"), QStringLiteral("École"), QStringLiteral("a\\c")});
    return table;
}

// Reads column 0 in the model's own row order, so comparisons check order as well as membership.
QStringList shownIds(const QAbstractItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data().toString());
    return ids;
}

// One pixel near the corner stands for the background the delegate filled.
QColor pixel(const QImage& image)
{
    return image.pixelColor(2, 2);
}

} // namespace

class TestModelFilter : public QObject
{
    Q_OBJECT

private slots:
    void filtersRows_data();
    void filtersRows();
    void plainTextsMatchAsPatterns_data();
    void plainTextsMatchAsPatterns();
    void longCellsMatchAsPatterns_data();
    void longCellsMatchAsPatterns();
    void sourceWithoutColumnsShowsNothing();
    void keepsItsFilterAcrossSourceChanges();
    void stackedFiltersPassTheModelTester();
    void readsTheTableAsItsModelShowsIt_data();
    void readsTheTableAsItsModelShowsIt();
    void sortsByText();

    void paintsTints_data();
    void paintsTints();
    void selectedRowIsBlueWhateverItsTint();
};

void TestModelFilter::filtersRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ids");

    // Ids in table order, which an unsorted filter keeps.
    const QStringList all{"1", "2", "3", "4", "5", "6", "77"};
    QTest::newRow("empty text shows every row") << QString() << -1 << all;
    QTest::newRow("empty text on a column") << QString() << 2 << all;
    // "abc", "ABC" and "xAbCx" match case-insensitively, but "a.c" and "ab" do not.
    QTest::newRow("abc in column 2, any case, anywhere") << "abc" << 2 << QStringList{"1", "2", "3"};
    // Any negative column is read as -1, as the check on filterColumn() confirms.
    QTest::newRow("negative column means every column") << "alpha" << -7 << QStringList{"1"};
    // With column -1 the id column is searched too, and "77" appears nowhere else.
    QTest::newRow("only the hidden id column matches") << "77" << -1 << QStringList{"77"};
    QTest::newRow("id column not searched with a key column") << "77" << 1 << QStringList{};
    // An invalid pattern hides every row rather than showing them all.
    QTest::newRow("unbalanced bracket hides every row") << "(abc" << -1 << QStringList{};
    // The dot matches any character, so "abc", "ABC", "xAbCx", "a.c", "a+c" and "a\c" match, while
    // "ab" (row 5) is too short.
    QTest::newRow("a dot matches any character") << "a.c" << 2 << QStringList{"1", "2", "3", "4", "6", "77"};
    QTest::newRow("an escaped dot matches a dot") << "a\\.c" << 2 << QStringList{"4"};
    // The group matches plain "Pty", so only "Acme Pty Ltd" matches, not the name with literal
    // parentheses.
    QTest::newRow("a group is a pattern") << "Acme (Pty) Ltd" << 1 << QStringList{"6"};
    QTest::newRow("an escaped name matches literally")
        << QRegularExpression::escape("Acme (Pty) Ltd") << 1 << QStringList{"5"};
    // This means one or more a followed by c, and no code holds "ac".
    QTest::newRow("a plus sign is a quantifier") << "a+c" << 2 << QStringList{};
    // The C++ literal gives the pattern a\\c, which matches the single backslash in "a\c".
    QTest::newRow("an escaped backslash") << "a\\\\c" << 2 << QStringList{"77"};
    QTest::newRow("a trailing backslash is invalid") << "a\\" << -1 << QStringList{};
    // Names starting with a in any case: Alpha and both Acme names.
    QTest::newRow("anchors") << "^a" << 1 << QStringList{"1", "5", "6"};
    QTest::newRow("letters beyond ASCII in any case") << "ÉCOLE" << 1 << QStringList{"77"};
    QTest::newRow("escaped letters beyond ASCII")
        << QRegularExpression::escape("éCOLE") << 1 << QStringList{"77"};
    // Column 9 is past the three columns, so a non-empty text finds nothing while an empty text
    // filters nothing.
    QTest::newRow("a column beyond the last holds nothing") << "a" << 9 << QStringList{};
    QTest::newRow("an empty text lets a column beyond the last through") << QString() << 9 << all;
}

void TestModelFilter::filtersRows()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QStringList, ids);

    TableDataModel source(sampleTable());
    ModelFilter filter;
    // The tester is attached before the source is set, so it also checks the signals sent while
    // the source and filter change.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSourceModel(&source);
    filter.setFilter(text, column);

    QCOMPARE(shownIds(filter), ids);
    QCOMPARE(filter.filter(), text);
    QCOMPARE(filter.filterColumn(), column < 0 ? -1 : column);
}

// Texts without pattern syntax take a shortcut; it must find exactly what the pattern engine finds.
void TestModelFilter::plainTextsMatchAsPatterns_data()
{
    QTest::addColumn<QString>("text");
    // The list includes ß, ﬁ and the ASCII characters just outside the letter ranges ('@', '[' and
    // '`'). Whatever the pattern engine does with these, the filter must agree with it. "[" alone
    // is an unterminated class, so the engine rejects it and no cell is expected.
    for (const char* text : {"a", "A", "ab", "Acme", "acme pty", " ", "É", "é", "ß", "SS", "ﬁ", "1", "Ltd",
                             "kelvin", "st", "@", "[", "`"})
        QTest::newRow(text) << QString::fromUtf8(text);
    // Escaped texts have no live syntax, so they still count as plain literals.
    QTest::newRow("escaped group") << QRegularExpression::escape("Acme (Pty) Ltd");
    QTest::newRow("escaped dot") << QStringLiteral("a\\.c");
    QTest::newRow("escaped beyond ASCII") << QRegularExpression::escape("École");
}

void TestModelFilter::plainTextsMatchAsPatterns()
{
    QFETCH(QString, text);
    // Includes the Kelvin sign (U+212A) and the long s, which are neither k nor s in plain text,
    // plus an empty cell.
    const QStringList cells{"a",
                            "ABC",
                            "Acme (Pty) Ltd",
                            "acme pty ltd",
                            "x y",
                            "école",
                            "ÉCOLE",
                            "straße",
                            "STRASSE",
                            "ﬁsh",
                            "FISH",
                            "a.c",
                            "abc",
                            "",
                            "1",
                            "ltd.",
                            "\u212Aelvin",
                            "KELVIN",
                            "ſt",
                            "Almost",
                            "a@b",
                            "x[y",
                            "`q`",
                            "@",
                            "ab"};
    QStandardItemModel source;
    for (const QString& cell : cells)
        source.appendRow(new QStandardItem(cell));
    ModelFilter filter;
    filter.setSourceModel(&source);
    filter.setFilter(text, 0);

    // The reference: an invalid pattern never has a match, which agrees with a filter that hides
    // every row.
    const QRegularExpression pattern(text, QRegularExpression::CaseInsensitiveOption);
    QStringList expected;
    for (const QString& cell : cells) {
        if (pattern.match(cell).hasMatch())
            expected.append(cell);
    }
    QCOMPARE(shownIds(filter), expected);
}

// Cells long enough to be scanned several characters at a time: the literal at every position, cut
// short at the end, in mixed case, beside characters beyond ASCII, as characters that only fold to it,
// and split over two cells of a row (which is no match).
void TestModelFilter::longCellsMatchAsPatterns_data()
{
    // "k" and "s" pair with the folding characters added below. "site 41" mixes a space and
    // digits, and the run of z's in "zzzzzzzzq" is the same filler the cells are padded with.
    QTest::addColumn<QString>("text");
    for (const char* text : {"k", "s", "Ab", "site 41", "zzzzzzzzq", "1"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestModelFilter::longCellsMatchAsPatterns()
{
    QFETCH(QString, text);
    QStringList cells;
    // Uppercases every even index, so "site 41" becomes "SiTe 41".
    const QString mixedCase = [&text] {
        QString mixed = text;
        for (qsizetype i = 0; i < mixed.size(); i += 2)
            mixed[i] = mixed.at(i).toUpper();
        return mixed;
    }();
    for (int length = 0; length <= 34; ++length) {
        // Every position where the whole text still fits in the cell.
        for (int at = 0; at + text.size() <= length; ++at) {
            QString cell(length, QLatin1Char('z'));
            cell.replace(at, text.size(), at % 2 ? mixedCase : text);
            cells.append(cell);
            // Drops the text's last character, leaving the literal cut short at the cell's end.
            cells.append(cell.left(at + text.size() - 1));
            QString beyond = cell;
            // Puts é beside the text at the cell's end. If a one-character text sits in the last
            // place, é goes at index 0 instead so the text stays whole: "k" with length 5 at 4
            // gives "ézzzk".
            beyond[length - 1 == at ? 0 : length - 1] = QChar(0xe9);
            cells.append(beyond);
        }
        // The Kelvin sign folds to k, the long s to s: each alone in a cell, in its middle and at its end.
        for (const char16_t folding : {u'\u212a', u'\u017f'}) {
            // For length 1 both positions are 0. For length 0 the guard below leaves the cell
            // empty.
            for (const int at : {length / 2, length - 1}) {
                QString folded(length, QLatin1Char('y'));
                if (length > 0)
                    folded[at] = QChar(folding);
                cells.append(folded);
            }
        }
    }

    // Rows of two cells, the second the next row's first, and rows whose cells hold the text only
    // together, split at each place; one row holds a single cell.
    QList<QStringList> rows;
    // Pairs each cell with the next. value() gives an empty string past the end, so the last row's
    // second cell is empty.
    for (qsizetype i = 0; i < cells.size(); ++i)
        rows.append({cells.at(i), cells.value(i + 1)});
    for (qsizetype split = 1; split < text.size(); ++split)
        rows.append({QStringLiteral("zz") + text.left(split), text.mid(split) + QStringLiteral("zz")});
    rows.append({text});

    TableData table = makeTable();
    table->append({QStringLiteral("Cell"), QStringLiteral("Next")});
    for (const QStringList& row : rows)
        table->append(row);
    TableDataModel source(table);
    ModelFilter filter;
    filter.setSourceModel(&source);
    filter.setFilter(text, -1);

    const QRegularExpression pattern(text, QRegularExpression::CaseInsensitiveOption);
    QStringList expected;
    for (const QStringList& row : rows) {
        // A row counts only when one cell matches by itself, and its first cell is the id that
        // shownIds reads.
        if (std::any_of(row.cbegin(), row.cend(),
                        [&pattern](const QString& cell) { return pattern.match(cell).hasMatch(); }))
            expected.append(row.first());
    }
    // Keeps the comparison from passing on two empty lists.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(shownIds(filter), expected);
}

void TestModelFilter::sourceWithoutColumnsShowsNothing()
{
    // Three rows but no columns: even an empty filter shows nothing, unlike a missing column in a
    // table with columns.
    QStandardItemModel source(3, 0);
    ModelFilter filter;
    filter.setSourceModel(&source);
    filter.setFilter(QString(), -1);
    QCOMPARE(filter.rowCount(), 0);
}

void TestModelFilter::keepsItsFilterAcrossSourceChanges()
{
    ModelFilter filter;
    // The filter is set before any source exists and is kept for each later one.
    filter.setFilter(QStringLiteral("beta"), 1);
    TableDataModel first(sampleTable());
    filter.setSourceModel(&first);
    QCOMPARE(shownIds(filter), QStringList{"2"});

    TableData other = makeTable();
    other->append(QStringList{"ID", "Name"});
    other->append(QStringList{"8", "Beta Two"});
    other->append(QStringList{"9", "Gamma"});
    TableDataModel second(other);
    filter.setSourceModel(&second);
    QCOMPARE(shownIds(filter), QStringList{"8"});
}

void TestModelFilter::stackedFiltersPassTheModelTester()
{
    QStandardItemModel source;
    // Column 2 is "South" for rows divisible by 3: 0, 3, …, 198, which is 67 rows.
    for (int row = 0; row < 200; ++row) {
        source.appendRow({new QStandardItem(QString::number(row)),
                          new QStandardItem(QStringLiteral("Site %1").arg(row % 17)),
                          new QStandardItem(row % 3 ? QStringLiteral("North") : QStringLiteral("South"))});
    }
    ModelFilter lower;
    ModelFilter upper;
    QAbstractItemModelTester lowerTester(&lower, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester upperTester(&upper, QAbstractItemModelTester::FailureReportingMode::QtTest);
    lower.setSourceModel(&source);
    upper.setSourceModel(&lower);
    // Sorting is set on the upper filter before either filter changes, so each later change must
    // keep a sorted proxy consistent.
    upper.sort(1, Qt::DescendingOrder);

    lower.setFilter(QStringLiteral("south"), 2);
    QCOMPARE(upper.rowCount(), 67);
    // Only column 1 can hold "Site …", so this matches "Site 10" to "Site 16" in any case.
    upper.setFilter(QStringLiteral("site 1[0-6]$"), -1);
    for (int row = 0; row < upper.rowCount(); ++row)
        QVERIFY(upper.index(row, 1).data().toString().contains(QRegularExpression("^Site 1[0-6]$")));
    lower.setFilter(QString(), -1);
    // An edit, an append and a removal follow while the upper filter shows only rows containing 7,
    // and the testers check each update.
    upper.setFilter(QStringLiteral("7"), -1);
    source.item(7, 2)->setText(QStringLiteral("East"));
    source.appendRow({new QStandardItem(QStringLiteral("700")), new QStandardItem(QStringLiteral("Site 7")),
                      new QStandardItem(QStringLiteral("West"))});
    source.removeRows(0, 20);
    upper.setFilter(QString(), -1);
    // 200 rows plus one appended minus 20 removed gives 181.
    QCOMPARE(upper.rowCount(), source.rowCount());
    // By text, "Site 9" sorts above "Site 16" and "Site 7", so it comes first in descending order.
    QCOMPARE(upper.index(0, 1).data().toString(), QStringLiteral("Site 9"));
}

// A filter over a TableDataModel (or over a filter over one) reads the cells from the table itself; it
// must show exactly the rows it shows over an item model of the same table, which it reads through the
// model's indexes: short rows, empty cells, columns past the last, and a lower filter unsorted (its rows
// the table's) and sorted (its rows not the table's).
void TestModelFilter::readsTheTableAsItsModelShowsIt_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("lowerColumn");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("upperColumn");
    QTest::addColumn<QStringList>("ids");

    // Sorted as strings, because the test sorts the shown ids before comparing.
    const QStringList all{"1", "10", "2", "3", "4", "5", "6"};
    QTest::newRow("nothing filtered") << QString() << -1 << QString() << -1 << all;
    // Row 6 matches only through its Note cell.
    QTest::newRow("a word in any column") << QString() << -1 << "alpha" << -1 << QStringList{"1", "4", "6"};
    QTest::newRow("a literal below") << QRegularExpression::escape("a.c") << 2 << QString() << -1
                                     << QStringList{"4"};
    // Missing cells read as empty: rows 2, 4 and 5 lack cells and row 3 has an empty Name. Rows 1,
    // 6 and 10 are full.
    QTest::newRow("empty and missing cells")
        << QString() << -1 << "^$" << -1 << QStringList{"2", "3", "4", "5"};
    // Only rows 2, 4 and 5 lack a Note. Row 3 has "tail".
    QTest::newRow("missing cells of one column")
        << QString() << -1 << "^$" << 3 << QStringList{"2", "4", "5"};
    // Row 1 has a in "Alpha" and x in its Note, and row 6 has a in "Gamma" and x in "xy", but
    // never in the same cell.
    QTest::newRow("never across two cells") << QString() << -1 << "a.*x" << -1 << QStringList{};
    QTest::newRow("ids across two cells") << QString() << -1 << "^6.*gamma" << -1 << QStringList{};
    // Below, "beta" keeps rows 2 and 4. Above, only "alpha beta" starts with a.
    QTest::newRow("a pattern over a literal") << "beta" << 1 << "^a" << -1 << QStringList{"4"};
    QTest::newRow("beyond ASCII, any case")
        << QString() << -1 << QStringLiteral("école") << 3 << QStringList{"10"};
    QTest::newRow("a column past the last is empty") << QString() << -1 << "x" << 9 << QStringList{};
    // "^" matches the empty string, so an empty column past the last lets every row through.
    QTest::newRow("an empty column past the last matches ^") << QString() << -1 << "^" << 9 << all;
    QTest::newRow("an invalid pattern") << QString() << -1 << "(" << -1 << QStringList{};
    QTest::newRow("an invalid pattern below") << "(" << -1 << QString() << -1 << QStringList{};
    // Below, ids containing 1 keep rows 1 and 10. Above, É only occurs in row 10.
    QTest::newRow("ids below, a letter above") << "1" << 0 << QStringLiteral("É") << -1 << QStringList{"10"};
}

void TestModelFilter::readsTheTableAsItsModelShowsIt()
{
    QFETCH(QString, lower);
    QFETCH(int, lowerColumn);
    QFETCH(QString, upper);
    QFETCH(int, upperColumn);

    // Rows of different lengths test short rows as well as cells that are present but empty.
    TableData table = makeTable();
    *table =
        QList<QList<QString>>{{"ID", "Name", "Code", "Note"},
                              {"1", "Alpha", "abc", "x"},
                              {"2", "Beta"},
                              {"3", "", "ABC", "tail"},
                              {"4", "alpha beta", "a.c"},
                              {"5"},
                              {"6", "Gamma", "xy", "Alpha"},
                              {"10", QStringLiteral("École"), QStringLiteral("é"), QStringLiteral("ÉCOLE")}};
    TableDataModel stored(table);
    // The unique_ptr deletes the model that tableToModel returns.
    std::unique_ptr<QStandardItemModel> items(tableToModel(table));

    QList<QStringList> shown;
    // The loops fill shown as stored unsorted, stored sorted, items unsorted, items sorted, which
    // is why entries 0 and 2, and 1 and 3, are compared.
    for (QAbstractItemModel* source :
         {static_cast<QAbstractItemModel*>(&stored), static_cast<QAbstractItemModel*>(items.get())}) {
        for (const bool sorted : {false, true}) {
            ModelFilter lowerFilter;
            ModelFilter upperFilter;
            QAbstractItemModelTester tester(&upperFilter,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            lowerFilter.setSourceModel(source);
            // Sorting by Name descending makes the lower filter's rows differ from the table's
            // order.
            if (sorted)
                lowerFilter.sort(1, Qt::DescendingOrder);
            upperFilter.setSourceModel(&lowerFilter);
            lowerFilter.setFilter(lower, lowerColumn);
            upperFilter.setFilter(upper, upperColumn);
            shown.append(shownIds(upperFilter));

            // Straight over the source, without a filter below, it shows the same rows.
            if (lower.isEmpty()) {
                ModelFilter single;
                single.setSourceModel(source);
                single.setFilter(upper, upperColumn);
                QStringList alone = shownIds(single);
                QStringList stacked = shown.constLast();
                // Both lists are sorted because the stacked filter follows the order of the lower
                // one, which may be sorted.
                alone.sort();
                stacked.sort();
                QCOMPARE(alone, stacked);
            }
        }
    }
    // Read from the table or through the item model, sorted below or not: the same rows in the same order.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0), shown.at(2));
    QCOMPARE(shown.at(1), shown.at(3));
    QStringList sorted = shown.at(0);
    sorted.sort();
    // QTEST compares the sorted ids with the row's "ids" column.
    QTEST(sorted, "ids");
}

void TestModelFilter::sortsByText()
{
    TableData table = makeTable();
    table->append(QStringList{"ID", "Count"});
    for (const char* count : {"10", "9", "100", "True", "False"})
        table->append(QStringList{QString::fromLatin1(count), QString::fromLatin1(count)});
    TableDataModel source(table);
    ModelFilter filter;
    filter.setSourceModel(&source);
    filter.sort(1, Qt::AscendingOrder);
    // Plain text order puts "100" before "9" and digits before letters, so counts and booleans get
    // no special treatment.
    QCOMPARE(shownIds(filter), (QStringList{"10", "100", "9", "False", "True"}));
}

void TestModelFilter::paintsTints_data()
{
    QTest::addColumn<std::vector<int>>("green");
    QTest::addColumn<std::vector<int>>("red");
    QTest::addColumn<std::vector<int>>("orange");
    QTest::addColumn<QColor>("expected");

    const QColor white(Qt::white);
    auto over = [](int r, int g, int b) {
        // A tint of alpha 100 laid over white.
        auto blend = [](int c) { return (c * 100 + 255 * 155 + 127) / 255; };
        return QColor(blend(r), blend(g), blend(b));
    };
    QTest::newRow("no tint") << std::vector<int>{} << std::vector<int>{} << std::vector<int>{} << white;
    // Only row 1 is painted, and none of these lists contains 1.
    QTest::newRow("other rows tinted")
        << std::vector<int>{0, 2} << std::vector<int>{5} << std::vector<int>{3} << white;
    QTest::newRow("green") << std::vector<int>{4, 1, 9} << std::vector<int>{} << std::vector<int>{}
                           << over(0, 255, 0);
    QTest::newRow("red") << std::vector<int>{} << std::vector<int>{1} << std::vector<int>{}
                         << over(255, 0, 0);
    QTest::newRow("orange") << std::vector<int>{} << std::vector<int>{} << std::vector<int>{1}
                            << over(255, 165, 0);
    // A row in several lists takes green first, then red, then orange.
    QTest::newRow("green wins over red")
        << std::vector<int>{1} << std::vector<int>{1} << std::vector<int>{1} << over(0, 255, 0);
    QTest::newRow("red wins over orange")
        << std::vector<int>{} << std::vector<int>{1} << std::vector<int>{1} << over(255, 0, 0);
}

void TestModelFilter::paintsTints()
{
    QFETCH(std::vector<int>, green);
    QFETCH(std::vector<int>, red);
    QFETCH(std::vector<int>, orange);
    QFETCH(QColor, expected);

    QStandardItemModel model(3, 1);
    HighlightedRowDelegate delegate(green, red, orange);
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    delegate.paint(&painter, option, model.index(1, 0));
    painter.end();

    const QColor painted = pixel(image);
    // One step of tolerance per channel allows for rounding in the blend.
    QVERIFY2(qAbs(painted.red() - expected.red()) <= 1 && qAbs(painted.green() - expected.green()) <= 1 &&
                 qAbs(painted.blue() - expected.blue()) <= 1,
             qPrintable(painted.name() + " instead of " + expected.name()));
}

void TestModelFilter::selectedRowIsBlueWhateverItsTint()
{
    QStandardItemModel model(3, 1);
    // A long run of W's makes the glyphs cover enough pixels to be found.
    model.setItem(1, 0, new QStandardItem(QStringLiteral("WWWWWWWWWWWWWWWWWWWW")));
    // Row 1 is checked both untinted and in every tint list.
    for (const auto& tints : {std::vector<int>{}, std::vector<int>{1}}) {
        HighlightedRowDelegate delegate(tints, tints, tints);
        QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
        // A red highlight and black text in the palette reveal whether the delegate used them.
        option.palette.setColor(QPalette::Highlight, Qt::red);
        option.palette.setColor(QPalette::HighlightedText, Qt::black);
        delegate.paint(&painter, option, model.index(1, 0));
        painter.end();

        // The same fixed blue is expected whatever the palette or tint.
        QCOMPARE(pixel(image), QColor(0x00, 0x6d, 0xb8));
        // The text is drawn in white, never in the style's highlighted-text colour.
        bool white = false;
        // Every pixel is scanned: none may be pure black, and at least one must be pure white.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(c != QColor(Qt::black), "text painted in the palette's colour");
                white = white || c == QColor(Qt::white);
            }
        }
        QVERIFY(white);
    }
}

// Creates the application object the painting tests need and runs every private slot in order.
QTEST_MAIN(TestModelFilter)
#include "tst_modelfilter.moc"
