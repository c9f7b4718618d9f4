/*
 * Builds the inputs and the comparison that check the list readers against one another. The
 * two-argument `disagreement` takes `readListReplyByDocument` as the reference. It then checks
 * `readListReply`, `readListReplyInOnePass` on a buffer with no spare bytes, and
 * `readListReplyInOnePass` in place on buffers whose spare bytes hold each given fill, and
 * `difference` names the first point where a result departs from the reference. Bodies come from
 * the written replies and from `mutatedReplies`, which derives reproducible variants from a seed
 * with a generator of its own. `placesIn`, `scalarEnd` and `tokenEdges` find positions by a light
 * scan of brackets and strings, so that `mutateWithin` can keep a reply valid JSON while
 * `mutateAcross` breaks it.
 */
#include "ListReaderCheck.h"

#include "api/HttpWorker.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace ListReaderCheck {

namespace {

// Renders a JSON value through QDebug's own formatting, so a message shows the type as well as the
// value.
QString describe(const QJsonValue& value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

QString describe(const QString& cell)
{
    // A null text shows as the bare word null and an empty one as two quotes, so the two stay
    // apart in a message.
    return cell.isNull() ? QStringLiteral("null") : u'"' + cell + u'"';
}

// As exact as the program can tell: the type, for a number also whether it is held as a whole number and
// its sign, for a text also whether it is null.
bool same(const QJsonValue& actual, const QJsonValue& expected)
{
    // A type mismatch fails at once, so a number never equals the same digits held as text.
    if (actual.type() != expected.type())
        return false;
    if (expected.isDouble()) {
        const double a = actual.toDouble();
        const double e = expected.toDouble();
        // toInteger returns its argument unless the double is a whole number, so defaults 1 and 2
        // agree only for whole numbers; 4.0 gives 4 both times, 4.5 gives 1 and 2. The signs keep
        // -0.0 apart from 0.0, which == alone treats as equal.
        return a == e && std::signbit(a) == std::signbit(e) &&
               (actual.toInteger(1) == actual.toInteger(2)) ==
                   (expected.toInteger(1) == expected.toInteger(2)) &&
               actual.toInteger() == expected.toInteger();
    }
    // QString's == treats a null and an empty string as equal, so nullness is compared on its own.
    if (expected.isString())
        return actual.toString() == expected.toString() &&
               actual.toString().isNull() == expected.toString().isNull();
    // Booleans, null, arrays and objects fall back to QJsonValue's own equality.
    return actual == expected;
}

// The body followed by spare capacity that holds the given byte.
QByteArray withSpare(const QByteArray& body, char fill)
{
    // Allocating ReplyPadding plus eight bytes more than the body, all set to the fill, gives the
    // capacity the in-place reader needs; `disagreement` checks afterwards that the spare space is
    // at least ReplyPadding.
    QByteArray buffer(body.size() + HttpWorker::ReplyPadding + 8, fill);
    std::memcpy(buffer.data(), body.constData(), size_t(body.size()));
    // A shorter size keeps the capacity and the bytes after the terminating zero, which is overwritten
    // too: every byte the parser may read after the body holds the fill.
    buffer.resize(body.size());
    buffer.data_ptr().data()[body.size()] = fill;
    return buffer;
}

// Names a layout by its keys in order, such as [Name,Name,ID] for the layout that reads one key
// twice.
QString layoutName(const QList<TableColumn>& columns)
{
    QStringList keys;
    for (const TableColumn& column : columns)
        keys.append(column.key);
    return u'[' + keys.join(u',') + u']';
}

} // namespace

// Returns an empty string when the two agree, otherwise a message for the first difference found,
// in the order presence, Status, Message, table, row count, row width, then cells row by row.
QString difference(const std::optional<ListReply>& actual, const std::optional<ListReply>& expected)
{
    // One reader refusing a body that the other reads is a difference even though neither produced
    // a table.
    if (actual.has_value() != expected.has_value())
        return actual ? QStringLiteral("read where the document refuses the body")
                      : QStringLiteral("refused where the document reads the body");
    // Both refusing counts as agreement; nothing further is compared.
    if (!expected)
        return QString();
    if (!same(actual->status, expected->status))
        return QStringLiteral("Status %1, the document's %2")
            .arg(describe(actual->status), describe(expected->status));
    if (!same(actual->message, expected->message))
        return QStringLiteral("Message %1, the document's %2")
            .arg(describe(actual->message), describe(expected->message));
    // Two read replies must both carry a table; either one lacking it is reported, including when
    // both lack it.
    if (!actual->info || !expected->info)
        return QStringLiteral("no table");
    const QList<QList<QString>>& rows = *actual->info;
    const QList<QList<QString>>& expectedRows = *expected->info;
    // Row counts are checked before the loop so that rows.at and expectedRows.at below stay in
    // range.
    if (rows.size() != expectedRows.size())
        return QStringLiteral("%1 rows, the document's %2").arg(rows.size()).arg(expectedRows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).size() != expectedRows.at(row).size())
            return QStringLiteral("row %1: %2 columns, the document's %3")
                .arg(row)
                .arg(rows.at(row).size())
                .arg(expectedRows.at(row).size());
        for (qsizetype column = 0; column < rows.at(row).size(); ++column) {
            const QString& cell = rows.at(row).at(column);
            const QString& expectedCell = expectedRows.at(row).at(column);
            // A null cell and an empty one differ here too, matching the rule `same` keeps for
            // texts.
            if (cell != expectedCell || cell.isNull() != expectedCell.isNull())
                return QStringLiteral("row %1, column %2: %3, the document's %4")
                    .arg(row)
                    .arg(column)
                    .arg(describe(cell), describe(expectedCell));
        }
    }
    return QString();
}

// The document reader is the reference. `readListReply` must match it always, while
// `readListReplyInOnePass` may decline a body, returning no value, and is then not compared with
// the reference.
QString disagreement(const QByteArray& body, const QList<TableColumn>& columns, QByteArrayView fills)
{
    const std::optional<ListReply> expected = readListReplyByDocument(body, columns);
    // A buffer of the body's own size: the one pass copies it.
    const QByteArray exact = QByteArray::fromRawData(body.constData(), body.size());
    // fromRawData wraps the body without spare capacity, so this pass sees a buffer ending exactly
    // at the body.
    QString found = difference(readListReply(exact, columns), expected);
    if (!found.isEmpty())
        return QStringLiteral("readListReply: ") + found;
    const std::optional<ListReply> copied = readListReplyInOnePass(exact, columns);
    // A one-pass reader that declines is not a difference here; the in-place runs below must then
    // decline as well.
    if (copied) {
        found = difference(copied, expected);
        if (!found.isEmpty())
            return QStringLiteral("readListReplyInOnePass: ") + found;
    }
    // In place, whatever the spare bytes after the body hold.
    for (const char fill : fills) {
        QByteArray buffer = withSpare(body, fill);
        // If the buffer lacks ReplyPadding spare bytes the in-place run would not test what it is
        // meant to, so the check stops with a message instead.
        if (buffer.data_ptr().freeSpaceAtEnd() < HttpWorker::ReplyPadding)
            return QStringLiteral("no spare bytes after the body");
        const std::optional<ListReply> inPlace = readListReplyInOnePass(buffer, columns);
        const QString fillName =
            QStringLiteral(" with 0x%1 after the body").arg(uchar(fill), 2, 16, QLatin1Char('0'));
        // In place and copied, the one-pass reader must decline the same bodies, whatever the
        // fill; a body read in place but declined on a copy is reported even when the table
        // matches.
        if (inPlace.has_value() != copied.has_value())
            return QStringLiteral("readListReplyInOnePass%1: %2 where a copy is %3")
                .arg(fillName, inPlace ? QStringLiteral("read") : QStringLiteral("left to the document"),
                     copied ? QStringLiteral("read") : QStringLiteral("left to the document"));
        if (inPlace) {
            found = difference(inPlace, expected);
            if (!found.isEmpty())
                return QStringLiteral("readListReplyInOnePass%1: %2").arg(fillName, found);
        }
    }
    return QString();
}

// Tries every layout and stops at the first disagreement, prefixed with the layout's keys. With a
// rotation, each layout gets zero plus one spare fill, the choice shifting by one per layout; if
// SpareFills held four bytes, rotation 0 and layout 2 give index 1 + 2 % 3 = 3. Without a rotation
// the three-argument form is called with only the body and the columns.
QString disagreement(const QByteArray& body, std::optional<qsizetype> rotation)
{
    constexpr qsizetype FillCount = sizeof(SpareFills);
    for (qsizetype layout = 0; layout < layouts().size(); ++layout) {
        const QList<TableColumn>& columns = layouts().at(layout);
        // The index skips SpareFills[0] and stays below FillCount, since the remainder is at most
        // FillCount - 2 before the added one.
        const char fills[] = {'\0', SpareFills[1 + (rotation.value_or(0) + layout) % (FillCount - 1)]};
        const QString found =
            rotation ? disagreement(body, columns, QByteArrayView(fills, 2)) : disagreement(body, columns);
        if (!found.isEmpty())
            return QStringLiteral("layout %1: %2").arg(layoutName(columns), found);
    }
    return QString();
}

// Built once on first call and returned by reference, so the fuzzer's layout index and the test's
// loop refer to the same lists.
const QList<QList<TableColumn>>& layouts()
{
    using K = CellKind;
    // The layouts cover every cell kind, a key of non-ASCII text, an empty key, one key feeding
    // two columns, and a layout with no columns at all.
    static const QList<QList<TableColumn>> all{
        // One column of every kind.
        {{"i", K::Integer},
         {"t", K::Text},
         {"b", K::Boolean},
         {"l", K::LowerCaseBoolean},
         {"i32", K::Integer32},
         {"tn", K::TextOrNumber},
         {"c", K::Coordinate},
         {"Name", K::Text, "Site"}},
        // Devices: text only.
        {{"UID", K::Text},
         {"SerialNumber", K::Text},
         {"Name", K::Text},
         {"Organisation", K::Text},
         {"DeviceType", K::Text},
         {"ConfigNumber", K::Text},
         {"HardwareVersion", K::Text},
         {"SoftwareVersion", K::Text},
         {"NextPostingTime", K::Text},
         {"PostingTimeCountdown", K::Text}},
        // Organisations.
        {{"OrganisationID", K::Integer},
         {"Name", K::Text},
         {"IsParent", K::LowerCaseBoolean},
         {"IsTopLevelParent", K::Boolean},
         {"ParentID", K::Integer32},
         {"ClickatelMessageCost", K::TextOrNumber},
         {"Email", K::Text}},
        // Sites on a map, and the plain records of the examples.
        {{"ID", K::Integer},
         {"OrganisationID", K::Integer32},
         {"Name", K::Text},
         {"Latitude", K::Coordinate},
         {"Longitude", K::Coordinate},
         {"BatteryQTY", K::Integer32},
         {"Status", K::Boolean}},
        // Users, and keys of other text.
        {{"UserID", K::Text},
         {"Email", K::Text},
         {"FullName", K::TextOrNumber},
         {"IsDorvikAdmin", K::Boolean},
         {QStringLiteral("Caf\u00e9"), K::Text},
         {"", K::Text, "Empty"}},
        // One key read into two columns.
        {{"Name", K::Text}, {"Name", K::TextOrNumber, "Again"}, {"ID", K::Integer}},
        {},
    };
    return all;
}

QList<QByteArray> realReplies()
{
    // Reply-shaped bodies: compact and pretty-printed, escaped quotes and slashes, null and empty
    // cells, fields no layout asks for, numbers held as text, a whole number too big for 32 bits,
    // an exponent on a coordinate, a refusal with a null table, an empty table, records that are
    // not objects, Status and Message of other types, nested values and a trailing line end.
    return {
        R"({"Status":true,"Message":"Success","Info":[{"UID":"DEV-00000001","SerialNumber":"SN0000007919",)"
        R"("Name":"Pump house 3, north shaft","Organisation":"Site 1 Meridian Property Holdings",)"
        R"("DeviceType":"Gateway","ConfigNumber":"CFG-101","HardwareVersion":"HW 2.1","SoftwareVersion":"4.0.17",)"
        R"("NextPostingTime":"2026-12-14T13:01:00","PostingTimeCountdown":"00:14:59"},{"UID":"DEV-00000002",)"
        R"("SerialNumber":"SN0000015838","Name":"Reservoir \"B\" level","Organisation":"Site 2 Dorvik Utilities",)"
        R"("DeviceType":"Level sensor","ConfigNumber":null,"HardwareVersion":"","SoftwareVersion":"4.1.0",)"
        R"("NextPostingTime":"2026-12-14T13:02:00","PostingTimeCountdown":"-00:00:01"}]})",
        "{\n  \"Status\": true,\n  \"Message\": \"Success\",\n  \"Info\": [\n    {\n"
        "      \"OrganisationID\": 1,\n      \"Name\": \"Dorvik Utilities Group\",\n      \"IsParent\": "
        "true,\n"
        "      \"IsTopLevelParent\": true,\n      \"ParentID\": 0,\n      \"ClickatelMessageCost\": 0.35,\n"
        "      \"Website\": \"https:\\/\\/www.dorvikutilitiesgro.co.za\",\n"
        "      \"Email\": \"accounts@dorvikutilities.co.za\"\n    },\n    {\n      \"OrganisationID\": 2,\n"
        "      \"Name\": \"Meridian Property Holdings\",\n      \"IsParent\": false,\n"
        "      \"IsTopLevelParent\": false,\n      \"ParentID\": 1,\n      \"ClickatelMessageCost\": "
        "\"0.40\",\n"
        "      \"Email\": null\n    }\n  ]\n}\n",
        R"({"Status":true,"Message":"Success","Info":[{"ID":7,"OrganisationID":12,"Name":"Sandton 10",)"
        R"("Latitude":-26.204103,"Longitude":28.047305,"BatteryQTY":4,"Status":true},{"ID":8,"OrganisationID":3,)"
        R"("Name":"Stellenbosch 6","Latitude":-33.934512,"Longitude":18.861204,"BatteryQTY":0,)"
        R"("Status":false},{"ID":9,"Name":"Kloof 2","Latitude":-29.79,"Longitude":30.8329e0,"BatteryQTY":2147483648}]})",
        "{\"Status\":true,\"Message\":\"Success\",\"Info\":[{\"UserID\":\"0b351de2-e70b-561b-9414-"
        "b08c18bb07f9\","
        "\"Email\":\"admin@dorvik.demo\",\"FullName\":\"Zo\xc3\xab Ndlovu "
        "\xe2\x9c\x93\",\"IsDorvikAdmin\":true,"
        "\"Caf\xc3\xa9\":\"cr\\u00e8me \\ud83d\\ude00\",\"\":\"empty key\"},{\"UserID\":\"3efebb0b\","
        "\"Email\":\"operator@dorvik.demo\",\"FullName\":\"J\\u00fcrgen \\\"Pieter\\\" van der Merwe\\n\","
        "\"IsDorvikAdmin\":false}]}",
        R"({"Status":false,"Message":"The token has expired.","Info":null})",
        R"({"Status":true,"Message":"Success","Info":[]})",
        R"({"Status":true,"Message":"Success","Info":[{"ControlBandID":12,"Name":"Night"},{"ControlBandID":13,)"
        R"("Name":"Day \/ peak"}]})",
        R"({"Info":[{"i":4,"t":"four","b":true,"l":false,"i32":-2147483648,"tn":1e21,"c":-0.0,"Name":"Acme"},)"
        R"({"i":4.5,"t":4,"b":"true","l":true,"i32":2147483647,"tn":"text","c":12.5,"Name":null},[],7,)"
        R"({"i":-9223372036854775808,"t":"","tn":0.1,"c":1e-7,"zz":{"a":[1,{"b":null}]}}],"Status":1,"Message":2.5})",
        "{\"Status\":true,\"Message\":\"Success\",\"Info\":[{\"DeviceMaintenanceID\":31,\"Name\":\"Valve\","
        "\"StartDate\":\"2026-02-01T00:00:00\",\"EndDate\":null,\"Notes\":[\"first\",\"second\"],"
        "\"ID\":31,\"Status\":true}]}\r\n",
    };
}

// Bodies meant to strain the readers: cut short, deeply nested, unclosed, holding invalid UTF-8,
// very long texts closed or not, and a table or whole reply that is a bare number.
QList<QByteArray> hostileReplies()
{
    const auto envelopeWith = [](const QByteArray& info) {
        return "{\"Status\":true,\"Message\":\"Success\",\"Info\":" + info + "}";
    };
    // nested(3) gives [[[]]]; at depth 100000 the nesting exceeds the depths `deeply` uses.
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');
    // The first entry keeps only the first 40 bytes of a valid reply, cutting it inside the table.
    return {
        envelopeWith(R"([{"t":"x"},{"t":"y"}])").left(40),
        nested(100000),
        envelopeWith("[{\"t\":" + nested(100000) + "}]"),
        envelopeWith(QByteArray(100000, '[')),
        envelopeWith("[{\"t\":\"a\xff"
                     "b\",\"Name\":\"\xe2\x9c\"}]"),
        envelopeWith("[{\"t\":\"" + tenMegabytes + "\",\"i\":1}]"),
        envelopeWith("[{\"t\":\"" + tenMegabytes),
        envelopeWith("42"),
        QByteArray("42"),
        envelopeWith("[42]"),
    };
}

QList<QByteArray> foundReplies()
{
    // Bodies kept as fixed cases: a key with a second colon after its value, a broken record after
    // a good one, and numbers with more digits than a double keeps, read into coordinate and
    // text-or-number columns.
    return {
        R"({"Status":true,"Info":[{"ID":1,"Name":"a":1}}]})",
        R"({"Status":true,"Message":"Success","Info":[{"ID":1,"Name":"kept"},{"ID":2,"Name":"x":0}}]})",
        R"({"Status":true,"Info":[{"ID":1,"Latitude":0.123456789012345678901,"FullName":0.123456789012345678901,)"
        R"("c":0.79769313486231348623157e308,"tn":0.79769313486231348623157e308}]})",
    };
}

namespace {

// A generator of its own, so that every platform and library makes the same replies from one seed.
class Random
{
public:
    // The same seed always yields the same sequence, which `mutatedReplies` relies on.
    explicit Random(quint64 seed)
        : state(seed)
    {
    }
    // Advances the state by a fixed step and mixes it with shifts, xors and multiplies; all
    // arithmetic wraps in 64 bits.
    quint64 next()
    {
        quint64 z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Returns 0 for a bound of zero or less, so `pick` on an empty list would ask for at(0);
    // callers check for emptiness first or pick from lists that always have entries.
    qsizetype below(qsizetype bound) { return bound > 0 ? qsizetype(next() % quint64(bound)) : 0; }
    template <typename T> const T& pick(const QList<T>& from) { return from.at(below(from.size())); }

private:
    // The only state; each `next` call moves it forward once.
    quint64 state;
};

bool isStructural(char c)
{
    // The six characters that end an unquoted JSON token; `scalarEnd` and `tokenEdges` split on
    // these.
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

// Places where a JSON token begins or ends: beside a structural character or a quote.
QList<qsizetype> tokenEdges(const QByteArray& body)
{
    // 0 and the end are always edges, so the list is never empty; positions may appear twice,
    // which only weights them.
    QList<qsizetype> edges{0, body.size()};
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (isStructural(body.at(i)) || body.at(i) == '"') {
            edges.append(i);
            edges.append(i + 1);
        }
    }
    return edges;
}

// Inside a string, steps over the byte at i (and the one it escapes); false at the closing quote.
bool staysInString(const QByteArray& body, qsizetype& i)
{
    // After a backslash the extra step plus the caller's own step skip the escaped byte, so an
    // escaped quote never closes the string.
    if (body.at(i) == '\\')
        ++i;
    else if (body.at(i) == '"')
        return false;
    return true;
}

// The places of a reply's parts, found by following its brackets and strings.
struct Places {
    QList<qsizetype> scalars; // where a value that is no array or object begins
    QList<qsizetype> strings; // right after the opening quote of a string
};

// A light scan, not a parser: it tracks brackets and strings only. For {"a":[1,"x"]} it gives
// scalars 6 and 8 and strings 2 and 9. A string used as a value counts as both a scalar and a
// string.
Places placesIn(const QByteArray& body)
{
    Places places;
    QList<char> open; // the brackets around the current place
    bool inString = false;
    bool expectValue = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (inString) {
            inString = staysInString(body, i);
            continue;
        }
        const char c = body.at(i);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        // A value is expected after ':', after '[' and after ',' inside an array; ']' right after
        // '[' closes an empty array and is no value.
        if (expectValue && c != '[' && c != '{' && c != ']')
            places.scalars.append(i);
        expectValue = false;
        switch (c) {
        case '"':
            inString = true;
            places.strings.append(i + 1);
            break;
        case '[':
            open.append(c);
            expectValue = true;
            break;
        case '{':
            open.append(c);
            break;
        case ']':
        case '}':
            // Unbalanced closing brackets in a broken body are ignored rather than popping an
            // empty list.
            if (!open.isEmpty())
                open.removeLast();
            break;
        case ':':
            expectValue = true;
            break;
        case ',':
            // A comma inside an object is followed by a key, not a value, so it sets no
            // expectation.
            expectValue = !open.isEmpty() && open.last() == '[';
            break;
        default:
            break;
        }
    }
    return places;
}

// The end of the scalar value at a place: the next structural character outside a string.
qsizetype scalarEnd(const QByteArray& body, qsizetype from)
{
    // Whitespace before the structural character belongs to the span, so a replacement also
    // swallows it. From 8 in {"a":[1,"x"]} it skips "x" and returns 11, the ']'.
    bool inString = false;
    for (qsizetype i = from; i < body.size(); ++i) {
        const char c = body.at(i);
        if (inString) {
            inString = staysInString(body, i);
        } else if (c == '"') {
            inString = true;
        } else if (isStructural(c)) {
            return i;
        }
    }
    // A scalar at the very end of a broken body runs to the end.
    return body.size();
}

// Numbers JSON allows, some of them out of a double's range.
const QList<QByteArray>& numbers()
{
    // Every entry fits JSON's number grammar, so putting one in place of a scalar keeps the reply
    // valid JSON; the last ones are built with hundreds of zeros.
    static const QList<QByteArray> all{
        "0",
        "-0",
        "-0.0",
        "0.0",
        "7",
        "-12",
        "2.5",
        "1e2",
        "1E+2",
        "-2.5e-3",
        "0.1",
        "1.0000000000000002",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "9007199254740993",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "18446744073709551616",
        "12345678901234567890",
        "100000000000000000000000",
        "1e300",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e309",
        "1e400",
        "-1e400",
        "1e-400",
        "0e-400",
        "0e400",
        "5e-324",
        "2e-324",
        "3e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327e-324",
        "1e-310",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "0.123456789012345678901",
        "0.79769313486231348623157e308",
        "123456789012345678901234567890e-10",
        "1e18",
        "1e19",
        "-1e19",
        "9.223372036854775807e18",
        "-9.223372036854775808e18",
        "4e21",
        "1e-7",
        "-26.204103",
        "28.047305000000000000000001",
        "0.30000000000000000000000000000000004",
        "1" + QByteArray(400, '0') + "e-400",
        "0." + QByteArray(400, '0') + "1e401",
        "1e-2147483649",
        "1e2147483648",
        "0e-9223372036854775809",
    };
    return all;
}

// Number-like tokens JSON does not allow (the document reader takes some of them).
const QList<QByteArray>& notNumbers()
{
    // Used only by `mutateAcross`, since each one makes the reply invalid JSON.
    static const QList<QByteArray> all{
        "1.e5", ".5",    "1.",       "01",  "-01", "-",     "+1",    "1e",   "1e+",  "--1",
        "0x10", "1_000", "Infinity", "NaN", "-.5", "1.5.2", "1e5e5", "0.-1", "00.5",
    };
    return all;
}

const QList<QByteArray>& tokens()
{
    // Fragments inserted at any byte by `mutateAcross`: structure, literals and half literals, key
    // and value pieces, escapes including a lone surrogate and an invalid one, a byte order mark,
    // a zero byte and a control byte.
    static const QList<QByteArray> all{
        "{",
        "}",
        "[",
        "]",
        ",",
        ":",
        "\"",
        "\\",
        " ",
        "\n",
        "\t",
        "\r",
        "null",
        "true",
        "false",
        "nul",
        "tru",
        "\"\"",
        "\"x\"",
        "\"ID\"",
        "\"Name\"",
        "\"Info\"",
        "\"Status\"",
        "\"Name\":",
        "\"ID\":1,",
        "\"x\":0",
        "{}",
        "[]",
        "[{}]",
        "{\"Name\":\"y\"}",
        ",{\"ID\":3}",
        "\"Name\":\"a\":1",
        "1,",
        ":0}",
        "}}",
        "]]",
        "\"\\u0000\"",
        "\"\\ud800\"",
        "\"\\ud83d\\ude00\"",
        "\"\\x\"",
        "\xef\xbb\xbf",
        QByteArray(1, '\0'),
        "\x7f",
    };
    return all;
}

const QList<QByteArray>& escapes()
{
    // Escapes JSON allows, inserted right after a string's opening quote so the string stays
    // valid.
    static const QList<QByteArray> all{
        "\\n",
        "\\\"",
        "\\\\",
        "\\/",
        "\\b",
        "\\f",
        "\\r",
        "\\t",
        "\\u00e9",
        "\\u0000",
        "\\ufeff",
        "\\uFFFF",
        "\\ud83d\\ude00",
        "\\u0022",
        "\\u005c",
        "\\u0041",
    };
    return all;
}

const QList<QByteArray>& badEscapes()
{
    // Escapes JSON rejects or leaves unpaired: lone or reversed surrogates, short or upper-case
    // forms, unknown letters and a bare backslash.
    static const QList<QByteArray> all{
        "\\ud800", "\\udc00", "\\ud800\\u0041", "\\udc00\\ud800", "\\u12", "\\U00e9", "\\x41", "\\",
        "\\a",     "\\'",
    };
    return all;
}

// Text of more than one byte a character, a byte order mark among it.
const QList<QByteArray>& otherText()
{
    // Valid UTF-8 sequences of two to four bytes and DEL, inserted into a string by
    // `mutateWithin`.
    static const QList<QByteArray> all{
        "\xc3\xa9",         "\xe2\x9c\x93", "\xf0\x9f\x98\x80", "\xef\xbb\xbf", "\xef\xbf\xbd",
        "\xf4\x8f\xbf\xbf", "\x7f",
    };
    return all;
}

const QList<QByteArray>& badText()
{
    // Bytes that are not valid UTF-8 or not allowed raw in a JSON string: stray or truncated
    // sequences, overlong and surrogate forms, and control bytes.
    static const QList<QByteArray> all{
        "\xff",
        "\xfe",
        "\x80",
        "\xc3",
        "\xc0\x80",
        "\xc1\xbf",
        "\xe0\x80\x80",
        "\xed\xa0\x80",
        "\xed\xbf\xbf",
        "\xe2\x9c",
        "\xf0\x9f\x98",
        "\xf4\x90\x80\x80",
        "\xf8\x88\x80\x80\x80",
        "\x01",
        "\x1f",
        QByteArray(1, '\0'),
    };
    return all;
}

// Returns valid JSON nested to a depth from the list, in one of three shapes. At depth 2 they are
// [[]], {"a":{"a":1}} and [[{"Name":"deep"}]].
QByteArray deeply(Random& random)
{
    static const QList<int> depths{2,   50,   197,  198,  199,  200,  201, 202,
                                   500, 1021, 1022, 1023, 1024, 1025, 1100};
    const int depth = depths.at(random.below(depths.size()));
    // below(3) gives 0, 1 or 2, so the default branch is the third shape.
    switch (random.below(3)) {
    case 0:
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    case 1: {
        QByteArray value = "1";
        for (int i = 0; i < depth; ++i)
            value = "{\"a\":" + value + "}";
        return value;
    }
    default:
        return QByteArray(depth, '[') + "{\"Name\":\"deep\"}" + QByteArray(depth, ']');
    }
}

// Changes that keep a reply valid JSON: values of other types and texts, keys given twice, deep values.
void mutateWithin(QByteArray& body, Random& random)
{
    // Positions are found once and only one change is made per call, so they still point into the
    // unchanged body.
    const Places places = placesIn(body);
    const QList<qsizetype>& starts = places.scalars;
    // strings holds the byte after the opening quote, so subtracting one gives the quote itself;
    // -1 marks a body with no strings.
    const qsizetype quote = places.strings.isEmpty() ? -1 : random.pick(places.strings) - 1;
    switch (random.below(8)) {
    case 0: // a scalar value replaced by a number
    case 1: {
        if (starts.isEmpty())
            break;
        const qsizetype at = random.pick(starts);
        body.replace(at, scalarEnd(body, at) - at, random.pick(numbers()));
        break;
    }
    case 2: { // a scalar value replaced by another one
        if (starts.isEmpty())
            break;
        const qsizetype at = random.pick(starts);
        static const QList<QByteArray> values{"\"\"",
                                              "\"x\"",
                                              "\"42\"",
                                              "\"caf\\u00e9\"",
                                              "\"\xef\xbb\xbf\"",
                                              "\"a\\u0000b\"",
                                              "\"" + QByteArray(300, 'y') + "\"",
                                              "true",
                                              "false",
                                              "null",
                                              "[]",
                                              "{}",
                                              "[1,\"x\"]",
                                              "{\"Name\":\"inner\"}"};
        body.replace(at, scalarEnd(body, at) - at, random.pick(values));
        break;
    }
    case 3: // an escape in a string
        if (quote >= 0)
            body.insert(quote + 1, random.pick(escapes()));
        break;
    case 4: // text of more than one byte a character in a string, or a mark at its start
        if (quote >= 0)
            body.insert(quote + 1, random.pick(otherText()));
        break;
    case 5: { // a deep value in place of a scalar one
        if (starts.isEmpty())
            break;
        const qsizetype at = random.pick(starts);
        body.replace(at, scalarEnd(body, at) - at, deeply(random));
        break;
    }
    case 6: { // a key given twice: a field copied into the same object
        // Finds the first '{' at or after a random start; -1 when there is none, including for an
        // empty body.
        const qsizetype open = body.indexOf('{', random.below(body.size()));
        if (open < 0)
            break;
        // From the brace, the inner `scalarEnd` skips the key and stops at its ':', the outer one
        // at the end of the value. For {"ID":1,"Name":"a"} this is 7, and the insert there gives
        // {"ID":1,"ID":1,"Name":"a"}.
        const qsizetype end = scalarEnd(body, scalarEnd(body, open + 1) + 1);
        // Only a field whose scalar value is followed by a comma is copied; an array or object
        // value stops at its opening bracket, which is not a comma.
        if (end <= open + 1 || end >= body.size() || body.at(end) != ',')
            break;
        body.insert(end, ',' + body.mid(open + 1, end - open - 1));
        break;
    }
    default: { // white space between tokens or after the reply
        static const QList<QByteArray> spaces{" ", "\n", "\r\n\t "};
        const QList<qsizetype> edges = tokenEdges(body);
        const qsizetype at = random.pick(edges);
        // The order of the checks keeps body.at in range: position 0 and the end are handled
        // before reading either neighbour.
        if (at == 0 || at == body.size() || isStructural(body.at(at - 1)) || isStructural(body.at(at)))
            body.insert(at, random.pick(spaces));
        break;
    }
    }
}

// Changes that mostly break a reply.
void mutateAcross(QByteArray& body, Random& random, const QList<QByteArray>& others)
{
    // Each call makes one change of ten kinds, chosen by below(10); the default branch takes the
    // tenth.
    switch (random.below(10)) {
    case 0: { // a byte replaced
        if (body.isEmpty())
            break;
        // Half the time a byte from this set that often matters to a JSON scanner, half the time
        // any byte at all.
        static const QByteArray interesting =
            "{}[]:,\"\\ \n0123456789-+.eEtfnulx" + QByteArray(1, '\0') + "\xff\x80\xc3\xe2";
        const char c =
            random.below(2) ? interesting.at(random.below(interesting.size())) : char(random.next());
        body[random.below(body.size())] = c;
        break;
    }
    case 1: // a token inserted
        body.insert(random.below(body.size() + 1), random.pick(tokens()));
        break;
    case 2: // bytes deleted
        if (!body.isEmpty())
            body.remove(random.below(body.size()), 1 + random.below(8));
        break;
    case 3: { // a run of tokens from another reply spliced in at a token edge
        // `others` must not be empty. If begin falls at other's end, mid gives an empty run, so
        // the insert or replace changes nothing.
        const QByteArray& other = random.pick(others);
        const qsizetype begin = random.pick(tokenEdges(other));
        const qsizetype end = std::min(other.size(), begin + 1 + random.below(60));
        const qsizetype at = random.pick(tokenEdges(body));
        if (random.below(2))
            body.insert(at, other.mid(begin, end - begin));
        else
            body.replace(at, std::min(body.size() - at, end - begin), other.mid(begin, end - begin));
        break;
    }
    case 4: { // a value replaced by a token that is not quite a number
        const QList<qsizetype> starts = placesIn(body).scalars;
        if (starts.isEmpty())
            break;
        const qsizetype at = random.pick(starts);
        body.replace(at, scalarEnd(body, at) - at, random.pick(notNumbers()));
        break;
    }
    case 5: { // an escape JSON does not allow
        // With no quote at or after the random start nothing is inserted.
        const qsizetype quote = body.indexOf('"', random.below(body.size()));
        if (quote >= 0)
            body.insert(quote + 1, random.pick(badEscapes()));
        break;
    }
    case 6: // a byte order mark before the reply
        body.prepend("\xef\xbb\xbf");
        break;
    case 7: { // text that is not valid UTF-8, mostly inside a string
        const qsizetype quote = body.indexOf('"', random.below(body.size()));
        // If there is no quote, or one time in four, the bad bytes go anywhere, possibly outside
        // any string.
        body.insert(quote < 0 || random.below(4) == 0 ? random.below(body.size() + 1) : quote + 1,
                    random.pick(badText()));
        break;
    }
    case 8: // cut off
        // The new length is 0 to the full size, so a reply may become empty or stay whole.
        body.truncate(random.below(body.size() + 1));
        break;
    default: { // something after the reply
        static const QList<QByteArray> tails{"x", QByteArray(1, '\0'), "{}", ",", "]", "}", "\"", "1"};
        body.append(random.pick(tails));
        break;
    }
    }
}

} // namespace

// Deterministic for a seed: the fuzzer's seed files and the differential test build the same
// mutants from MutantCount and MutantSeed. Changing the order of the generator's draws here or in
// the mutators changes every mutant after it.
QList<QByteArray> mutatedReplies(int count, quint64 seed)
{
    Random random(seed);
    const QList<QByteArray> real = realReplies() + foundReplies();
    QList<QByteArray> replies;
    replies.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Each mutant starts from a copy of a written reply, real or found, never from an earlier
        // mutant.
        QByteArray body = random.pick(real);
        // Half the mutants stay valid JSON, so that the readers' tables are compared as often as their
        // refusals; some of the others are broken after valid changes.
        const bool valid = random.below(2);
        // One to three valid changes always come first, so a broken mutant is broken on top of a
        // valid variant.
        for (qsizetype change = 1 + random.below(3); change > 0; --change)
            mutateWithin(body, random);
        if (!valid) {
            // One or two breaking changes, each able to cut, splice or corrupt what the valid
            // changes left.
            for (qsizetype change = 1 + random.below(2); change > 0; --change)
                mutateAcross(body, random, real);
        }
        replies.append(body);
    }
    return replies;
}

} // namespace ListReaderCheck
