/*
 * Tests a reader that turns a JSON reply of Status, Message and Info into a table of text cells
 * laid out by the columns of everyKind(). Most rows feed the same bytes to readListReply and
 * readListReplyByDocument and require equal results through compareReplies; where a row's flag is
 * set, readListReplyInOnePass must also produce a reply. The helpers build envelopes, records that
 * hold one value under every column key, and nested lists. DeviceList lets hostileReplies push a
 * body through a ListWorker's transport and watch its signals. Further tests check bytes read past
 * the body, the memory held by kept cells, and that cells behave as independent QStrings.
 */
#include "api/HttpWorker.h"
#include "api/ListReader.h"
#include "api/ManagementAPIWorker.h"
#include "api/WorkerForms.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Table = QList<QList<QString>>;

// One column of every kind, each reading the key of its own name.
const QList<TableColumn>& everyKind()
{
    // Eight columns, one per CellKind. The last reads key "Name" but carries "Site" as a third
    // value, and "Site" is what hostileReplies expects in the title row for that column; every
    // other column's title there is its key.
    static const QList<TableColumn> columns{
        {QStringLiteral("i"), CellKind::Integer},     {QStringLiteral("t"), CellKind::Text},
        {QStringLiteral("b"), CellKind::Boolean},     {QStringLiteral("l"), CellKind::LowerCaseBoolean},
        {QStringLiteral("i32"), CellKind::Integer32}, {QStringLiteral("tn"), CellKind::TextOrNumber},
        {QStringLiteral("c"), CellKind::Coordinate},  {QStringLiteral("Name"), CellKind::Text, "Site"},
    };
    // The function-local static builds the list once, so the reference stays valid for the whole
    // run and DeviceList::layout can be built from it.
    return columns;
}

// A successful envelope around info. The info bytes are pasted in unchecked, so callers can pass
// malformed or truncated JSON on purpose.
QByteArray envelopeWith(const QByteArray& info)
{
    return "{\"Status\":true,\"Message\":\"Success\",\"Info\":" + info + "}";
}

// A record holding the value under every key of everyKind().
QByteArray recordOf(const QByteArray& value)
{
    // With value "7" the result is {"i":7,"t":7,...,"Name":7}: every kind of column receives the
    // same raw value.
    QByteArray record = "{";
    for (const TableColumn& column : everyKind())
        record += '"' + column.key.toUtf8() + "\":" + value + ',';
    // Drops the comma after the last key. everyKind() is never empty, so there is always one to
    // drop.
    record.chop(1);
    return record + '}';
}

QByteArray nested(int depth)
{
    // nested(3) gives "[[[]]]", and nested(0) gives an empty array. Only the depth varies, which
    // tests the reader's nesting limits.
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Both ways of reading must agree cell for cell, a null text included, and on the envelope values.
void compareReplies(const std::optional<ListReply>& actual, const std::optional<ListReply>& expected)
{
    // When neither reader can read the body, there is nothing more to compare.
    QCOMPARE(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    QCOMPARE(actual->status, expected->status);
    // The type checks catch values that compare equal but differ in kind.
    QCOMPARE(actual->status.type(), expected->status.type());
    QCOMPARE(actual->message, expected->message);
    QCOMPARE(actual->message.type(), expected->message.type());
    // A read reply must carry a table in both readers, even when Info is missing or not a list.
    QVERIFY(actual->info && expected->info);
    QCOMPARE(*actual->info, *expected->info);
    // QList comparison treats a null QString and an empty one as equal, so this loop checks
    // null-ness cell by cell on its own.
    for (qsizetype row = 0; row < expected->info->size(); ++row) {
        for (qsizetype column = 0; column < expected->info->at(row).size(); ++column) {
            QCOMPARE(actual->info->at(row).at(column).isNull(), expected->info->at(row).at(column).isNull());
        }
    }
}

// A worker that reads no network: each test hands its transport a reply.
class DeviceList : public ListWorker
{
    Q_OBJECT
public:
    // The base gets a null first argument, the /GetDevices path and the shared layout; no network
    // is used because each test calls deliverReply on the transport directly.
    DeviceList()
        : ListWorker(nullptr, QStringLiteral("/GetDevices"), layout)
    {
        // Ready is the signal handed to the base. hostileReplies expects it once, carrying the
        // table, for every reply that can be read.
        reportTo(&DeviceList::Ready);
    }
    // Built from the same columns that the direct readers are given, so the worker's table and
    // readListReply's table can be compared as they are.
    static inline const TableLayout layout{everyKind()};
signals:
    // The second argument is read at index 1 in hostileReplies and dereferenced, in the same way
    // as reply->info.
    void Ready(bool status, TableData data);
};

} // namespace

class TestListReader : public QObject
{
    Q_OBJECT
private slots:
    // Every value under every kind of column, read both ways. "onePass" marks the values the one pass
    // must read itself rather than leave to the document.
    void valuesReadAsTheDocumentReadsThem_data()
    {
        // Row names are the raw value texts themselves, set in the loop below.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("onePass");
        // The values cover integers at the 32- and 64-bit limits and just past them, doubles past
        // their range and below their precision, escapes and multibyte text, nested values, and
        // malformed tokens. The false rows may fail in one pass, but both other readers must still
        // agree on them.
        const QList<std::pair<const char*, bool>> values{
            {"0", true},
            {"-0", true},
            {"-0.0", true},
            {"7", true},
            {"-12", true},
            {"2.5", true},
            {"-2.5e-3", true},
            {"1e2", true},
            {"1E+2", true},
            {"0.1", true},
            {"1.0000000000000002", true},
            {"123456.789e3", true},
            {"2147483647", true},
            {"2147483648", true},
            {"-2147483648", true},
            {"-2147483649", true},
            {"9007199254740993", true},
            {"9223372036854775807", true},
            {"9223372036854775808", true},
            {"-9223372036854775808", true},
            {"-9223372036854775809", true},
            {"12345678901234567890", true},
            {"100000000000000000000000", true},
            {"1e300", true},
            {"-1e300", true},
            {"0e-400", true},
            {"1e400", false},
            {"1e-400", false},
            {"5e-324", false},
            {"2.2250738585072014e-308", true},
            {"0.123456789012345678901", true},
            {"0.79769313486231348623157e308", true},
            {"123456789012345678901234567890e-10", true},
            {"-0.30000000000000000000000000000000004", true},
            {"true", true},
            {"false", true},
            {"null", true},
            {"[]", true},
            {"{}", true},
            {"[1,\"x\",{\"k\":[null,true]}]", true},
            {"{\"x\":{\"y\":1}}", true},
            {"\"\"", true},
            {"\"text\"", true},
            {"\"42\"", true},
            {"\"Caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80\"", true},
            {"\"\xef\xbb\xbfleading mark\"", true},
            {"\"\\ufeffescaped mark\"", true},
            {"\"\xef\xbb\xbfmark, then an escape\\n\"", true},
            {"\"\xef\xbb\xbf\"", true},
            {"\"inner \xef\xbb\xbf mark\"", true},
            {"\"\\u0000\"", true},
            {"\"a\\u0000b\"", true},
            {"\"\\ud83d\\ude00\"", true},
            {"\"caf\\u00e9\"", true},
            {"\"\\\"quoted\\\" \\\\ \\/ \\b\\f\\n\\r\\t\"", true},
            {"\"\x7f\"", true},
            {"\"\\ud800\"", false},
            {"\"\\udc00\\ud800\"", false},
            {"\"\\x\"", false},
            {"\"\\U00e9\"", false},
            {"\"tab\there\"", false},
            {"[1,]", false},
            {"[1 2]", false},
            {"{\"x\" 1}", false},
            {"{\"x\":1,}", false},
            {"tru", false},
            {"nul", false},
            {"01", false},
            {".5", false},
            {"1.", false},
            {"-", false},
            {"+1", false},
        };
        // Structured bindings unpack each pair into the row's data and its name.
        for (const auto& [value, onePass] : values)
            QTest::newRow(value) << QByteArray(value) << onePass;
    }

    void valuesReadAsTheDocumentReadsThem()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, onePass);
        // The value alone, beside a plain record, and as the element of the list.
        const QByteArray body = envelopeWith("[" + recordOf(value) + ",{\"Name\":\"plain\"}," + value + "]");
        compareReplies(readListReply(body, everyKind()), readListReplyByDocument(body, everyKind()));
        // Only the one-pass reader's ability to read is checked here; its cells are compared in
        // other tests.
        if (onePass)
            QVERIFY(readListReplyInOnePass(body, everyKind()));
        // As the envelope's values too.
        const QByteArray envelope =
            "{\"Status\":" + value + ",\"Message\":" + value + ",\"Info\":" + value + "}";
        compareReplies(readListReply(envelope, everyKind()), readListReplyByDocument(envelope, everyKind()));
    }

    // Whole-reply cases: whitespace, key order, repeated keys, escaped keys, nesting depth, bytes
    // after the object, bad UTF-8 and broken syntax.
    void repliesReadAsTheDocumentReadsThem_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("onePass");
        const QByteArray record = R"({"i":4,"t":"four","b":true,"Name":"Acme"})";
        QTest::newRow("plain") << envelopeWith("[" + record + "," + record + "]") << true;
        QTest::newRow("spaces everywhere")
            << QByteArray(
                   " \r\n\t{ \"Status\" : true ,\n\"Info\" :\t[ { \"t\" : \"x\" , \"i\" : 1 } ] }\r\n ")
            << true;
        QTest::newRow("info first") << QByteArray(R"({"Info":[{"t":"x"}],"Message":"m","Status":true})")
                                    << true;
        // For repeated keys the test requires only that both readers agree; it does not say which
        // occurrence wins.
        QTest::newRow("status twice")
            << QByteArray(R"({"Status":true,"Info":[{"t":"x"}],"Status":false})") << true;
        QTest::newRow("info twice") << QByteArray(
                                           R"({"Status":true,"Info":[{"t":"x"}],"Info":[{"t":"y"},{}]})")
                                    << true;
        QTest::newRow("info twice, then not a list")
            << QByteArray(R"({"Status":true,"Info":[{"t":"x"}],"Info":3})") << true;
        QTest::newRow("message twice")
            << QByteArray(R"({"Message":"a","Status":false,"Message":"b"})") << true;
        QTest::newRow("key twice in a record")
            << envelopeWith(R"([{"t":"first","i":1,"t":"second","i":"x"}])") << true;
        QTest::newRow("unknown keys with any values")
            << envelopeWith(R"([{"zz":{"a":[1,{"b":null}]},"t":"x","yy":[true,false,"s\n"]}])") << true;
        QTest::newRow("escaped unknown key") << envelopeWith(R"([{"z\u0041":1,"t":"x"}])") << true;
        QTest::newRow("escaped column key") << envelopeWith(R"([{"\u0074":"x"}])") << true;
        QTest::newRow("escaped envelope key")
            << QByteArray(R"({"St\u0061tus":true,"Info":[{"t":"x"}]})") << true;
        QTest::newRow("escaped key, then plain")
            << envelopeWith(R"([{"\u0074":"x","t":"y","\u0074":"z"}])") << true;
        QTest::newRow("key with a lone surrogate") << envelopeWith(R"([{"t\ud800":"x"}])") << false;
        QTest::newRow("key of other text") << envelopeWith("[{\"t\xc3\xa9\":\"x\",\"t\":\"y\"}]") << true;
        QTest::newRow("no status") << QByteArray(R"({"Message":"m","Info":[{"t":"x"}]})") << true;
        QTest::newRow("no info") << QByteArray(R"({"Status":true})") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("empty list") << envelopeWith("[]") << true;
        QTest::newRow("elements of every type")
            << envelopeWith(R"([1,"s",null,true,[],{},[{"t":"x"}],{"t":"y"}])") << true;
        // Depth 150 must work in one pass as well. At 1020 and 1030 only agreement between the two
        // readers is required.
        QTest::newRow("deep unknown value, 150")
            << envelopeWith("[{\"z\":" + nested(150) + ",\"t\":\"x\"}]") << true;
        QTest::newRow("deep unknown value, 1020") << envelopeWith("[{\"z\":" + nested(1020) + "}]") << false;
        QTest::newRow("deep unknown value, 1030") << envelopeWith("[{\"z\":" + nested(1030) + "}]") << false;
        QTest::newRow("mark before the object") << "\xef\xbb\xbf" + envelopeWith("[{\"t\":\"x\"}]") << false;
        QTest::newRow("text after the object") << envelopeWith("[]") + " x" << false;
        QTest::newRow("second object") << envelopeWith("[]") + "{}" << false;
        QTest::newRow("zero byte after the object")
            << envelopeWith("[{\"t\":\"x\"}]") + QByteArray(1, '\0') << false;
        // The length is given explicitly so that the embedded zero byte does not end the array.
        QTest::newRow("zero byte inside") << QByteArray("{\"Status\":true,\0\"Info\":[]}", 27) << false;
        QTest::newRow("control character in a key") << envelopeWith("[{\"t\x01\":\"x\"}]") << false;
        QTest::newRow("list at the top") << QByteArray(R"([{"Status":true}])") << false;
        QTest::newRow("number at the top") << QByteArray("42") << false;
        QTest::newRow("text at the top") << QByteArray("\"Status\"") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("only spaces") << QByteArray("  \n") << false;
        // Chopping five bytes removes me"}} and leaves the body ending in "Name":"Ac, inside a
        // string value.
        QTest::newRow("cut off in a record") << envelopeWith("[" + record).chopped(5) << false;
        QTest::newRow("cut off in a string")
            << QByteArray("{\"Status\":true,\"Info\":[{\"t\":\"abc") << false;
        QTest::newRow("missing comma between records") << envelopeWith("[" + record + record + "]") << false;
        QTest::newRow("colon after a value") << envelopeWith(R"([{"i":1,"t":"a":1}])") << false;
        QTest::newRow("colon after a value, closed twice")
            << envelopeWith(R"([{"i":1,"t":"a":1}}])") << false;
        QTest::newRow("colon after an unknown value") << envelopeWith(R"([{"z":"a":[1],"t":"b"}])") << false;
        QTest::newRow("colon after the message") << QByteArray(R"({"Message":"m":1},"Info":[]})") << false;
        QTest::newRow("colon after a string element") << envelopeWith(R"(["a":1}])") << false;
        QTest::newRow("invalid UTF-8 in a cell")
            << envelopeWith("[{\"t\":\"a\xff\xfe b\",\"i\":2}]") << false;
        QTest::newRow("invalid UTF-8 in a key") << envelopeWith("[{\"t\xc0\":\"a\",\"t\":\"b\"}]") << false;
        QTest::newRow("encoded surrogate") << envelopeWith("[{\"t\":\"\xed\xa0\x80\"}]") << false;
        QTest::newRow("overlong encoding") << envelopeWith("[{\"t\":\"\xc0\x80\"}]") << false;
        QTest::newRow("cut sequence") << envelopeWith("[{\"t\":\"\xe2\x9c\"}]") << false;
    }

    // The same checks as valuesReadAsTheDocumentReadsThem, applied to whole bodies.
    void repliesReadAsTheDocumentReadsThem()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, onePass);
        compareReplies(readListReply(body, everyKind()), readListReplyByDocument(body, everyKind()));
        if (onePass)
            QVERIFY(readListReplyInOnePass(body, everyKind()));
    }

    // What the reader gives for replies built to break it: each ends in a table or in "could not be
    // read", never in a crash or a hang.
    void hostileReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Table>("table");
        // The expected tables start with this title row in column order, with "Site" standing in
        // for the Name column.
        const QList<QString> titles{"i", "t", "b", "l", "i32", "tn", "c", "Site"};
        const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');
        // The envelope prefix is 42 bytes long, so keeping 40 cuts the body inside the Info key,
        // before any list.
        QTest::newRow("cut off") << envelopeWith(R"([{"t":"x"},{"t":"y"}])").left(40) << false << Table{};
        // A 100000-deep list at the top must be rejected rather than exhaust the stack; the two
        // rows after it bury the same depth inside a record or leave it unclosed.
        QTest::newRow("nested 100000 deep") << nested(100000) << false << Table{};
        QTest::newRow("nested 100000 deep in a record")
            << envelopeWith("[{\"t\":" + nested(100000) + "}]") << false << Table{};
        QTest::newRow("opened 100000 deep") << envelopeWith(QByteArray(100000, '[')) << false << Table{};
        // On this path bad bytes do not make the reply unreadable; the expected cells hold
        // replacement characters instead. Columns missing from the record get their kind's
        // default: "0", "", "False", "false", "0", "", "0".
        QTest::newRow("invalid UTF-8 read as decoded")
            << envelopeWith("[{\"t\":\"a\xff"
                            "b\",\"Name\":\"\xe2\x9c\"}]")
            << true
            << Table{titles,
                     {"0", QStringLiteral("a\uFFFDb"), "False", "false", "0", "", "0",
                      QStringLiteral("\uFFFD\uFFFD")}};
        // The 10 MB text must come through whole, with the record's other cells left at their
        // defaults apart from i.
        QTest::newRow("a 10 MB string")
            << envelopeWith("[{\"t\":\"" + tenMegabytes + "\",\"i\":1}]") << true
            << Table{titles, {"1", QString::fromLatin1(tenMegabytes), "False", "false", "0", "", "0", ""}};
        QTest::newRow("a 10 MB string, cut off")
            << envelopeWith("[{\"t\":\"" + tenMegabytes) << false << Table{};
        // A number in place of the list still reads, but as an empty table with no title row.
        QTest::newRow("a number where the list belongs") << envelopeWith("42") << true << Table{};
        QTest::newRow("a number where the reply belongs") << QByteArray("42") << false << Table{};
        // A non-record element still becomes a row, filled with every column's default.
        QTest::newRow("a number where a record belongs")
            << envelopeWith("[42]") << true << Table{titles, {"0", "", "False", "false", "0", "", "0", ""}};
        QTest::newRow("a value taken for a key")
            << QByteArray(R"({"Status":true,"Info":[{"i":1,"Name":"a":1}}]})") << false << Table{};
        // Both cells are the shortest text that gives back the same double: tn becomes
        // 7.976931348623135e+307 and c becomes 0.12345678901234568.
        QTest::newRow("long numbers")
            << envelopeWith(R"([{"c":0.123456789012345678901,"tn":0.79769313486231348623157e308}])") << true
            << Table{titles,
                     {"0", "", "False", "false", "0", "7.976931348623135e+307", "0.12345678901234568", ""}};
    }

    void hostileReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(Table, table);
        // The direct read sets the expectation that the worker must then match.
        const std::optional<ListReply> reply = readListReply(body, everyKind());
        QCOMPARE(reply.has_value(), readable);
        if (readable) {
            QVERIFY(reply->info);
            QCOMPARE(*reply->info, table);
        }

        // The worker reports the same, a reply it cannot read as its failure text.
        DeviceList worker;
        // Both spies are attached before delivery so that any signal the delivery emits is
        // counted.
        QSignalSpy ready(&worker, &DeviceList::Ready);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        // The status code is 200, so only the body decides between Ready and WorkerError.
        worker.transport()->deliverReply(200, body);
        QCOMPARE(ready.count(), readable ? 1 : 0);
        QCOMPARE(errors.count(), readable ? 0 : 1);
        if (readable)
            QCOMPARE(*ready.first().at(1).value<TableData>(), table);
        else
            QCOMPARE(errors.first().first().toString(), ManagementAPIWorker::UnreadableReplyText);
    }

    // The bytes after the body in its buffer (spare capacity the parser reads ahead into) change nothing.
    void spareBytesChangeNothing_data()
    {
        // Each body ends where a following byte could change the meaning: in a number, a literal,
        // a string, after a key, or in a key taken from a value.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("value taken for a key")
            << envelopeWith(R"([{"i":1,"Name":"kept"},{"i":2,"Name":"x":0}}])");
        QTest::newRow("plain") << envelopeWith(R"([{"i":1,"Name":"kept"},{"i":2,"Name":"x"}])");
        QTest::newRow("cut off in a number") << QByteArray(R"({"Status":true,"Info":[{"i":12)");
        QTest::newRow("cut off in a literal") << QByteArray(R"({"Status":tru)");
        QTest::newRow("cut off in a string") << QByteArray("{\"Status\":true,\"Message\":\"abc");
        QTest::newRow("cut off after a key") << QByteArray(R"({"Status":true,"Info")");
        QTest::newRow("number at the end") << QByteArray(R"({"Status":1)");
    }

    void spareBytesChangeNothing()
    {
        QFETCH(QByteArray, body);
        const std::optional<ListReply> expected = readListReplyByDocument(body, everyKind());
        std::optional<std::optional<ListReply>> first;
        // Each fill byte could continue or close a JSON token, so a read past the body would show
        // up as a difference.
        for (char fill : {'\0', '1', '"', '}', 'e', ' ', 'x'}) {
            // Allocates room for the body, ReplyPadding and 8 more bytes, all set to the fill.
            QByteArray buffer(body.size() + HttpWorker::ReplyPadding + 8, fill);
            std::copy(body.cbegin(), body.cend(), buffer.begin());
            // Shrinking keeps the capacity, so the bytes past the new size still hold the fill.
            buffer.resize(body.size());
            // Over the terminating zero too: every byte the parser may read after the body.
            buffer.data_ptr().data()[body.size()] = fill;
            // Guards the premise: the spare bytes really reach ReplyPadding past the body.
            QVERIFY(buffer.data_ptr().freeSpaceAtEnd() >= HttpWorker::ReplyPadding);
            const std::optional<ListReply> inPlace = readListReplyInOnePass(buffer, everyKind());
            // The first fill's one-pass result is the reference. Every other fill must match it on
            // readability and, when read, match the document reader.
            if (!first)
                first = inPlace;
            QCOMPARE(inPlace.has_value(), first->has_value());
            if (inPlace)
                compareReplies(inPlace, expected);
            // readListReply is given the same padded buffer and must also match the document
            // reader.
            compareReplies(readListReply(buffer, everyKind()), expected);
        }
    }

    // A cell kept after its table is gone holds on to a chunk of bounded size, not to one as large as the
    // reply; a cell longer than a chunk has an allocation of its own.
    void keptCellsHoldLittle()
    {
        // About 4 MB of short cells, then one 3 MiB cell, so a kept short cell could pin far more
        // memory than its own text.
        constexpr qsizetype MiB = 1024 * 1024;
        QByteArray records;
        for (int i = 0; i < 100000; ++i)
            records += R"({"t":"a kept cell of 25 chars","i":)" + QByteArray::number(i) + "},";
        const QByteArray longText(3 * MiB, 'y');
        // (Written without raw strings: moc miscounts the quotes of one that holds an odd number.)
        records += "{\"t\":\"" + longText + "\",\"Name\":\"after the long one\"}";
        const QByteArray body = envelopeWith("[" + records + "]");
        std::optional<ListReply> reply = readListReplyInOnePass(body, everyKind());
        QVERIFY(reply);
        // Row 0 of the table holds the titles, so row 50000 is a record; index 1 is its t cell and
        // index 7 its Name cell.
        QString kept = reply->info->at(50000).at(1);
        QString longCell = reply->info->last().at(1);
        QString afterLong = reply->info->last().at(7);
        // Dropping the reply leaves these three strings as the only holders of whatever buffers
        // they point into.
        reply.reset();
        QCOMPARE(kept, QStringLiteral("a kept cell of 25 chars"));
        const auto allocatedBytes = [](QString& cell) {
            // Capacity is counted in UTF-16 units, two bytes each, so this gives the bytes a cell
            // keeps alive.
            return cell.data_ptr().constAllocatedCapacity() * qsizetype(sizeof(char16_t));
        };
        QVERIFY2(allocatedBytes(kept) <= MiB, qPrintable(QString::number(allocatedBytes(kept))));
        QCOMPARE(longCell.size(), longText.size());
        // A capacity of exactly the length plus one zero shows the long cell has its own
        // allocation, not a slice of a shared chunk.
        QCOMPARE(longCell.data_ptr().constAllocatedCapacity(), longText.size() + 1);
        QCOMPARE(afterLong, QStringLiteral("after the long one"));
        // The cell after the long one must not share the long cell's buffer, and its own buffer
        // must stay bounded.
        QVERIFY(afterLong.data_ptr().d_ptr() != longCell.data_ptr().d_ptr());
        QVERIFY(allocatedBytes(afterLong) <= MiB);
    }

    // Cells share their text buffer, yet each behaves as a QString of its own.
    void cellsAreOrdinaryStrings()
    {
        const QByteArray body = envelopeWith(R"([{"t":"alpha","Name":"beta"},{"t":"gamma","Name":"delta"}])");
        std::optional<ListReply> reply = readListReplyInOnePass(body, everyKind());
        QVERIFY(reply);
        TableData table = reply->info;
        reply.reset();
        // Row 1 is the first record because row 0 holds the titles; column 7 is its Name cell.
        const QString& alpha = table->at(1).at(1);
        const QString& beta = table->at(1).at(7);
        QCOMPARE(alpha, QStringLiteral("alpha"));
        QCOMPARE(beta, QStringLiteral("beta"));
        // One buffer, each text ending in its own zero, read in place.
        QCOMPARE(QString(alpha).data_ptr().d_ptr(), QString(beta).data_ptr().d_ptr());
        // utf16() returning the stored data itself means each cell is already zero-terminated
        // where it lies, with no copy needed.
        QCOMPARE(alpha.utf16(), reinterpret_cast<const ushort*>(alpha.constData()));
        QCOMPARE(alpha.utf16()[alpha.size()], ushort(0));
        QCOMPARE(beta.utf16()[beta.size()], ushort(0));

        // Changing a copy leaves the table and the neighbouring texts alone.
        QString changed = alpha;
        // The appended text is longer than the gap to the next cell, so writing in place would
        // overrun beta unless the copy detaches first.
        changed.append(QStringLiteral(" and more text than the gap to the next cell"));
        changed[0] = u'A';
        QCOMPARE(changed, QStringLiteral("Alpha and more text than the gap to the next cell"));
        QCOMPARE(alpha, QStringLiteral("alpha"));
        QCOMPARE(beta, QStringLiteral("beta"));
        // Clearing a copy must not affect the cell that stays in the table.
        QString cleared = beta;
        cleared.clear();
        QCOMPARE(beta, QStringLiteral("beta"));

        // Cells outlive their table; the last one left may grow and change in place.
        QString gamma = table->at(2).at(1);
        QString delta = table->at(2).at(7);
        // After this the two copies are the only owners of the shared buffer.
        table.reset();
        QCOMPARE(gamma, QStringLiteral("gamma"));
        // Clearing delta leaves gamma as the last holder, the case in which growing in place is
        // allowed.
        delta.clear();
        QCOMPARE(gamma.utf16()[gamma.size()], ushort(0));
        gamma.append(QStringLiteral(", grown well past the end of the text it was read from"));
        gamma.replace(0, 1, QStringLiteral("G"));
        QCOMPARE(gamma, QStringLiteral("Gamma, grown well past the end of the text it was read from"));
        // Squeezing reallocates to fit, and the text must still end in a zero afterwards.
        gamma.squeeze();
        QCOMPARE(gamma.utf16()[gamma.size()], ushort(0));
        // The copy must keep its text after the original is replaced.
        QString copy = gamma;
        gamma = QString();
        QCOMPARE(copy, QStringLiteral("Gamma, grown well past the end of the text it was read from"));
    }

    // Numbers written longer than they came outgrow the text buffer sized by the reply.
    void textLongerThanTheReply()
    {
        QByteArray records;
        // Each 41-byte record holds four short exponent forms; over 3000 records the extra cell
        // text adds up beyond a text buffer sized from the reply.
        for (int i = 0; i < 3000; ++i)
            records += R"({"i":1e18,"i32":-2e9,"c":1e-7,"tn":4e21},)";
        records.chop(1);
        const QByteArray body = envelopeWith("[" + records + "]");
        // The one-pass read must succeed, then its results must agree cell for cell with the
        // document reader's.
        QVERIFY(readListReplyInOnePass(body, everyKind()));
        compareReplies(readListReply(body, everyKind()), readListReplyByDocument(body, everyKind()));
    }
};

// QTEST_MAIN supplies a main that runs every private slot. The .moc include below is required
// because both Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestListReader)
#include "tst_listreader.moc"
