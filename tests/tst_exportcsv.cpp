/*
 * Tests ExportCSV::toCsv on item models and on lists of TableData, and ExportCSV::Export, which
 * asks for a file name, writes the CSV there and reports the outcome. ScriptedDialogs answers each
 * save dialog with a queued path and records every dialog shown, so the tests can check dialog
 * kinds, titles, texts and counts without a user. Each test runs inside its own temporary
 * directory, made current by init(), so relative paths and directory listings see only that test's
 * files; cleanup() deletes any open toasts and restores the starting directory. The expected
 * format quotes every field, doubles any quote inside a field, ends each row with CRLF and uses
 * UTF-8 without a byte-order mark.
 */
#include "ScriptedDialogs.h"

#include "common/ExportCSV.h"
#include "common/InfoPopupWidget.h"
#include "common/TableHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

using Rows = QList<QList<QString>>;

// Replaces the new table's contents with the given rows, so the first row acts as the header.
TableData tableOf(const Rows& rows)
{
    auto table = makeTable();
    *table = rows;
    return table;
}

// Returns a marker instead of empty data when the file cannot be opened, so a missing file can
// never match an expected CSV of a single CRLF.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// A failing QVERIFY returns only from this helper; the failure is still recorded, but the calling
// test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The exact texts that the success toast and the failure box must show.
const QString SavedText = QStringLiteral("Successfully exported table as .CSV.");
const QString FailedText = QStringLiteral("Failed to export table as .CSV.");

} // namespace

class TestExportCSV : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void format_data();
    void format();
    void cellsKeepTheirEncoding_data();
    void cellsKeepTheirEncoding();
    void tablesOneAfterAnother();
    void modelWithoutColumns();
    void exportsWhatAProxyShows();
    void exportWritesTheFileAndShowsTheToast();
    void exportReplacesAnExistingFile();
    void cancelledDialogWritesNothing();
    void unopenableFileShowsTheBox();
    void failedWriteIsNotReportedAsSuccess();
    void exportBeforeAnyLoad();

private:
    // Created afresh by init() and reset by cleanup(), which removes the directory together with
    // everything in it.
    std::unique_ptr<QTemporaryDir> dir;
    QString startDir;
};

void TestExportCSV::init()
{
    startDir = QDir::currentPath();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // contentsOf and the directory listings resolve against the current directory, so each test
    // starts in an empty one.
    QVERIFY(QDir::setCurrent(dir->path()));
}

void TestExportCSV::cleanup()
{
    const QList<InfoPopupWidget*> toasts = InfoPopupWidget::openToasts();
    // Deleting the toasts left open keeps openToasts() counts from one test out of the next.
    qDeleteAll(toasts);
    // The starting directory is made current again before reset() removes the temporary one.
    QDir::setCurrent(startDir);
    dir.reset();
}

void TestExportCSV::format_data()
{
    QTest::addColumn<Rows>("table");
    QTest::addColumn<QByteArray>("csv");

    QTest::newRow("header and rows, id column included")
        << Rows{{"Id", "Site", "Parent"}, {"1", "North", "Acme"}, {"2", "South", ""}}
        << QByteArray("\"Id\",\"Site\",\"Parent\"\r\n\"1\",\"North\",\"Acme\"\r\n\"2\",\"South\",\"\"\r\n");
    QTest::newRow("quote doubled") << Rows{{"Name"}, {"a\"b"}} << QByteArray("\"Name\"\r\n\"a\"\"b\"\r\n");
    QTest::newRow("comma, line break and spaces stay inside the field")
        << Rows{{"Name", "Note"}, {"Smith, J", " two\r\nlines "}}
        << QByteArray("\"Name\",\"Note\"\r\n\"Smith, J\",\" two\r\nlines \"\r\n");
    QTest::newRow("quotes in the header")
        << Rows{{"\"Q\""}, {"x"}} << QByteArray("\"\"\"Q\"\"\"\r\n\"x\"\r\n");
    QTest::newRow("UTF-8 without byte-order mark")
        << Rows{{"Naam"}, {QStringLiteral("Zoë ☀")}}
        << QByteArray("\"Naam\"\r\n\"Zo\xc3\xab \xe2\x98\x80\"\r\n");
    QTest::newRow("header only") << Rows{{"Id", "Site"}} << QByteArray("\"Id\",\"Site\"\r\n");
    // A row wider than the header gets a title made of its 1-based column number, so the second
    // column is titled "2".
    QTest::newRow("column without title is numbered")
        << Rows{{"Id"}, {"1", "extra"}} << QByteArray("\"Id\",\"2\"\r\n\"1\",\"extra\"\r\n");
    // A table with no rows still produces a single empty line.
    QTest::newRow("empty model") << Rows{} << QByteArray("\r\n");
}

void TestExportCSV::format()
{
    QFETCH(Rows, table);
    QFETCH(QByteArray, csv);

    // The same rows go through three routes, a QStandardItemModel, a TableDataModel and the
    // TableData-list overload, and all three must yield identical bytes.
    std::unique_ptr<QStandardItemModel> items(tableToModel(tableOf(table)));
    QCOMPARE(ExportCSV::toCsv(items.get()), csv);
    TableDataModel light(tableOf(table));
    QCOMPARE(ExportCSV::toCsv(&light), csv);
    QCOMPARE(ExportCSV::toCsv(QList<TableData>{tableOf(table)}), csv);
}

// Each cell is written as its text's own UTF-8 with its quotes doubled, byte for byte what
// QString::toUtf8 makes of it, also for half a surrogate pair and for a cell longer than a write block.
void TestExportCSV::cellsKeepTheirEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("only a quote") << QStringLiteral("\"");
    QTest::newRow("quotes at both ends and in a row") << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("a surrogate pair") << QStringLiteral("x\U0001F600y");
    QTest::newRow("a surrogate pair beside quotes") << QStringLiteral("\"\U0001F600\"");
    QTest::newRow("a lone high surrogate at the end") << QStringView(u"ab\xD83D").toString();
    QTest::newRow("a lone high surrogate before a quote") << QStringView(u"a\xD83D\"b").toString();
    QTest::newRow("a lone low surrogate") << QStringView(u"\xDE00z").toString();
    QTest::newRow("a pair the wrong way round") << QStringView(u"\xDE00\xD83D").toString();
    QTest::newRow("a NUL") << QStringView(u"a\0b", 3).toString();
    QTest::newRow("two- and three-byte letters") << QStringLiteral("Zoë ☀ ß ﬁ");
    // Each repeat is 9 bytes of UTF-8, 10 once its quote is doubled, so 300000 repeats make a cell
    // of about 3 MB, far past any single write block.
    QString big;
    for (int i = 0; i < 300000; ++i)
        big += QStringLiteral("é\"x\U0001F600,");
    QTest::newRow("a cell of several megabytes") << big;
}

void TestExportCSV::cellsKeepTheirEncoding()
{
    QFETCH(QString, text);
    // The expectation is built only from QString::replace and toUtf8, so the exporter's own
    // encoding is compared against Qt's conversion.
    const QByteArray expected =
        "\"Cell\"\r\n\"" + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8() + "\"\r\n";
    const Rows rows{{"Cell"}, {text}};
    // Both the TableData-list route and the model route have to produce these same bytes.
    QCOMPARE(ExportCSV::toCsv(QList<TableData>{tableOf(rows)}), expected);
    TableDataModel model(tableOf(rows));
    QCOMPARE(ExportCSV::toCsv(&model), expected);
}

// Rows in front of a table without copying it: the file of the joined table, as wide as its widest
// row; a missing table adds nothing.
void TestExportCSV::tablesOneAfterAnother()
{
    // The front rows have 4 and 2 cells and the second table has 4 columns, so every line is
    // padded with empty quoted fields up to a width of 4.
    const Rows front{{"Site Name:", "North", "", ""}, {"Export From:", "2025/03/03 00:00:00"}};
    const Rows posts{{"Timestamp", "Parameter", "Value", "Unit"},
                     {"2025-03-03 00:00:00", "Say \"hi\", x", "1", ""}};
    // The null table in the middle of the list adds nothing and breaks nothing.
    const QByteArray csv = ExportCSV::toCsv(QList<TableData>{tableOf(front), nullptr, tableOf(posts)});
    QCOMPARE(csv, QByteArray("\"Site Name:\",\"North\",\"\",\"\"\r\n"
                             "\"Export From:\",\"2025/03/03 00:00:00\",\"\",\"\"\r\n"
                             "\"Timestamp\",\"Parameter\",\"Value\",\"Unit\"\r\n"
                             "\"2025-03-03 00:00:00\",\"Say \"\"hi\"\", x\",\"1\",\"\"\r\n"));
    // Exporting the rows joined into one table through a model must give exactly the same bytes.
    std::unique_ptr<QStandardItemModel> joined(tableToModel(tableOf(front + posts)));
    QCOMPARE(ExportCSV::toCsv(joined.get()), csv);
    // An empty list yields the same single CRLF as an empty model.
    QCOMPARE(ExportCSV::toCsv(QList<TableData>{}), QByteArray("\r\n"));

    // Past the block size, the lines still come whole and in order.
    auto many = makeTable();
    // 60000 rows of about 43 bytes each add up to more than 2 MB.
    for (int i = 0; i < 60000; ++i)
        many->append({QString::number(i), QStringLiteral("0123456789012345678901234567890")});
    // Splitting on '\n' leaves the '\r' on each piece and one empty piece after the final CRLF,
    // hence 60001 pieces.
    const QList<QByteArray> lines = ExportCSV::toCsv(QList<TableData>{many}).split('\n');
    QCOMPARE(lines.size(), 60001);
    QCOMPARE(lines.at(59999), QByteArray("\"59999\",\"0123456789012345678901234567890\"\r"));
}

void TestExportCSV::modelWithoutColumns()
{
    QStandardItemModel model(3, 0);
    // Three rows with no columns still give four empty lines: one for the header and one for each
    // row.
    QCOMPARE(ExportCSV::toCsv(&model), QByteArray("\r\n\r\n\r\n\r\n"));
}

void TestExportCSV::exportsWhatAProxyShows()
{
    std::unique_ptr<QStandardItemModel> model(tableToModel(
        tableOf({{"Id", "Site"}, {"7", "Beta"}, {"3", "Alpha"}, {"5", "Gamma"}, {"9", "alphabet"}})));
    // The case-insensitive filter on column 1 keeps only "Alpha" and "alphabet", and the
    // descending sort puts "alphabet" first.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(1);
    proxy.setFilterFixedString(QStringLiteral("alpha"));
    proxy.sort(1, Qt::DescendingOrder);

    ScriptedDialogs dialogs;
    dialogs.answer(QDir::current().filePath(QStringLiteral("shown.csv")));
    // Export reads through the model it is given, so the file holds the proxy's filtered rows in
    // the proxy's order, not the source's.
    ExportCSV::Export(&proxy, nullptr);
    QCOMPARE(contentsOf(QStringLiteral("shown.csv")),
             QByteArray("\"Id\",\"Site\"\r\n\"9\",\"alphabet\"\r\n\"3\",\"Alpha\"\r\n"));
}

void TestExportCSV::exportWritesTheFileAndShowsTheToast()
{
    std::unique_ptr<QStandardItemModel> model(tableToModel(tableOf({{"Id", "Name"}, {"1", "a\"b"}})));
    QWidget window;
    ScriptedDialogs dialogs;
    const QString path = QDir::current().filePath(QStringLiteral("table.csv"));
    dialogs.answer(path);

    ExportCSV::Export(model.get(), &window);

    // Exactly one dialog, the save dialog, with this title and file filter.
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(dialogs.last().title, QStringLiteral("Save CSV File"));
    QCOMPARE(dialogs.last().text, QStringLiteral("CSV Files (*.csv)"));
    QCOMPARE(contentsOf(path), QByteArray("\"Id\",\"Name\"\r\n\"1\",\"a\"\"b\"\r\n"));
    // One success toast, parented to the window that was passed to Export.
    QCOMPARE(InfoPopupWidget::openToasts().size(), 1);
    QCOMPARE(InfoPopupWidget::openToasts().first()->text(), SavedText);
    QCOMPARE(InfoPopupWidget::openToasts().first()->parentWidget(), &window);
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("table.csv")});
}

void TestExportCSV::exportReplacesAnExistingFile()
{
    // 4096 bytes of 'x' are longer than the new CSV, so any leftover tail of the old file would
    // show up if the file were not truncated.
    writeFile(QStringLiteral("old.csv"), QByteArray(4096, 'x'));
    std::unique_ptr<QStandardItemModel> model(tableToModel(tableOf({{"Id"}, {"1"}})));
    ScriptedDialogs dialogs;
    dialogs.answer(QDir::current().filePath(QStringLiteral("old.csv")));
    ExportCSV::Export(model.get(), nullptr);
    QCOMPARE(contentsOf(QStringLiteral("old.csv")), QByteArray("\"Id\"\r\n\"1\"\r\n"));
}

void TestExportCSV::cancelledDialogWritesNothing()
{
    std::unique_ptr<QStandardItemModel> model(tableToModel(tableOf({{"Id"}, {"1"}})));
    ScriptedDialogs dialogs;
    // An empty answer acts as a cancelled dialog: nothing is written and neither a toast nor a box
    // appears.
    dialogs.answer(QString());
    ExportCSV::Export(model.get(), nullptr);
    // Only the save dialog was shown.
    QCOMPARE(dialogs.count(), 1);
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
    QVERIFY(QDir::current().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestExportCSV::unopenableFileShowsTheBox()
{
    std::unique_ptr<QStandardItemModel> model(tableToModel(tableOf({{"Id"}, {"1"}})));
    // A directory named like a CSV file cannot be opened for writing, and the other path lies in
    // folders that do not exist.
    QVERIFY(QDir::current().mkdir(QStringLiteral("folder.csv")));
    const QStringList paths{QDir::current().filePath(QStringLiteral("no/such/folder/t.csv")),
                            QDir::current().filePath(QStringLiteral("folder.csv"))};
    for (const QString& path : paths) {
        ScriptedDialogs dialogs;
        dialogs.answer(path);
        ExportCSV::Export(model.get(), nullptr);
        // The save dialog is followed by a critical box with the failure text, and no success
        // toast appears.
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs.last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.last().text, FailedText);
        QVERIFY(InfoPopupWidget::openToasts().isEmpty());
    }
    // Neither failed attempt leaves a file behind; the folder is a directory, not a file.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCSV::failedWriteIsNotReportedAsSuccess()
{
    // A device that refuses every write (ENOSPC); it must stay a device, not be replaced by a file.
    const QString full = QStringLiteral("/dev/full");
    // Skips where the device is absent or where an ordinary file sits at that path instead.
    if (!QFileInfo(full).exists() || QFileInfo(full).isFile())
        QSKIP("needs the /dev/full device");
    std::unique_ptr<QStandardItemModel> model(tableToModel(tableOf({{"Id"}, {"1"}})));
    ScriptedDialogs dialogs;
    dialogs.answer(full);
    // Opening succeeds but every write fails, so the reported outcome has to depend on the write,
    // not only on the open.
    ExportCSV::Export(model.get(), nullptr);
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Critical);
    QCOMPARE(dialogs.last().text, FailedText);
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
    // The path must still not be an ordinary file afterwards, which rules out writing a new file
    // and moving it over the device.
    QVERIFY(!QFileInfo(full).isFile());
}

void TestExportCSV::exportBeforeAnyLoad()
{
    QStandardItemModel empty;
    ScriptedDialogs dialogs;
    // Both answers are queued up front and used in order, one for each Export call.
    dialogs.answer(QDir::current().filePath(QStringLiteral("empty.csv")));
    dialogs.answer(QDir::current().filePath(QStringLiteral("none.csv")));
    ExportCSV::Export(&empty, nullptr);
    // A null model is accepted and exported like an empty one: a single CRLF and a success toast.
    ExportCSV::Export(nullptr, nullptr);
    QCOMPARE(contentsOf(QStringLiteral("empty.csv")), QByteArray("\r\n"));
    QCOMPARE(contentsOf(QStringLiteral("none.csv")), QByteArray("\r\n"));
    QCOMPARE(InfoPopupWidget::openToasts().size(), 2);
}

QTEST_MAIN(TestExportCSV)
#include "tst_exportcsv.moc"
