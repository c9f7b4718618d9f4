#include "api/workers/devices/GetDeviceParametersDataWorker.h"

#include "api/HttpWorker.h"
#include "api/workers/devices/MaintenanceTables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <optional>

namespace {

// A reader over JSON text that the program has already parsed once, so that it is known to be valid;
// it still never reads past the end, and gives up (nothing) on anything it does not expect.
class Scanner
{
public:
    Scanner(const char* begin, const char* end)
        : p(begin)
        , end(end)
    {
    }

    bool atEnd() { return skipSpace() == end; }
    char peek() { return skipSpace() < end ? *p : '\0'; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++p;
        return true;
    }

    // A string at the reader's place: its raw text between the quotes, and whether it holds escapes.
    struct Raw {
        const char* begin;
        const char* end;
        bool escaped;
    };
    std::optional<Raw> string()
    {
        if (!take('"'))
            return std::nullopt;
        Raw raw{p, p, false};
        while (p < end && *p != '"') {
            if (*p == '\\') {
                raw.escaped = true;
                ++p;
            }
            ++p;
        }
        if (p >= end)
            return std::nullopt;
        raw.end = p++;
        return raw;
    }

    // Passes over one value of any kind.
    bool skipValue()
    {
        const char c = peek();
        if (c == '"')
            return string().has_value();
        if (c == '{' || c == '[') {
            int depth = 0;
            while (p < end) {
                const char d = *p;
                if (d == '"') {
                    if (!string())
                        return false;
                    continue;
                }
                ++p;
                if (d == '{' || d == '[')
                    ++depth;
                else if ((d == '}' || d == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        const char* start = p;
        while (p < end && *p != ',' && *p != '}' && *p != ']' && !isSpace(*p))
            ++p;
        return p > start;
    }

    const char* position() const { return p; }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    const char* skipSpace()
    {
        while (p < end && isSpace(*p))
            ++p;
        return p;
    }

    const char* p;
    const char* end;
};

// The text of a raw string as the JSON parser reads it; escapes are left to the parser itself.
QString textOf(const Scanner::Raw& raw)
{
    if (!raw.escaped)
        return QString::fromUtf8(raw.begin, raw.end - raw.begin);
    const QByteArray quoted = '[' + QByteArray(raw.begin - 1, raw.end - raw.begin + 2) + ']';
    return QJsonDocument::fromJson(quoted).array().at(0).toString();
}

bool sameRaw(const Scanner::Raw& a, const Scanner::Raw& b)
{
    return a.end - a.begin == b.end - b.begin && std::equal(a.begin, a.end, b.begin);
}

// The fast way: nothing when the reply takes a form it does not read (the generic reader then does).
std::optional<TableData> scanPosts(const QByteArray& reply)
{
    const QList<TableColumn>& columns = ParameterDataTable::layout().columns;
    constexpr int Columns = 4;
    if (columns.size() != Columns)
        return std::nullopt;

    Scanner scanner(reply.constData(), reply.constData() + reply.size());
    // The top object: find its one "Info".
    if (!scanner.take('{'))
        return std::nullopt;
    const char* info = nullptr;
    if (!scanner.take('}')) {
        do {
            const auto key = scanner.string();
            if (!key || !scanner.take(':'))
                return std::nullopt;
            if (textOf(*key) == QLatin1String("Info")) {
                if (info)
                    return std::nullopt; // a repeated key: left to the parser's rule
                info = scanner.position();
            }
            if (!scanner.skipValue())
                return std::nullopt;
        } while (scanner.take(','));
        if (!scanner.take('}') || !scanner.atEnd() || !info)
            return std::nullopt;
    }
    if (!info)
        return std::nullopt;

    Scanner posts(info, reply.constData() + reply.size());
    TableData table = makeTable();
    if (!posts.take('['))
        return std::nullopt;
    if (posts.take(']'))
        return table;

    QList<QString> titles;
    for (const TableColumn& column : columns)
        titles.append(column.title.isEmpty() ? column.key : column.title);
    table->append(titles);

    // The previous row's raw texts and cells: a repeated text is shared rather than decoded again.
    std::array<std::optional<Scanner::Raw>, Columns> previousRaw;
    std::array<QString, Columns> previousCell;
    do {
        std::array<std::optional<Scanner::Raw>, Columns> raw;
        if (posts.peek() == '{') {
            posts.take('{');
            if (!posts.take('}')) {
                do {
                    const auto key = posts.string();
                    if (!key || !posts.take(':'))
                        return std::nullopt;
                    const QString name = textOf(*key);
                    int column = -1;
                    for (int c = 0; c < Columns; ++c) {
                        if (name == columns.at(c).key)
                            column = c;
                    }
                    if (column >= 0 && raw[column])
                        return std::nullopt; // a repeated key: left to the parser's rule
                    if (column >= 0 && posts.peek() == '"') {
                        raw[column] = posts.string();
                        if (!raw[column])
                            return std::nullopt;
                        continue;
                    }
                    // Only a JSON string is a cell's text; a key holding anything else marks its column
                    // as seen with an empty cell.
                    if (column >= 0)
                        raw[column] = Scanner::Raw{nullptr, nullptr, false};
                    if (!posts.skipValue())
                        return std::nullopt;
                } while (posts.take(','));
                if (!posts.take('}'))
                    return std::nullopt;
            }
        } else if (!posts.skipValue()) {
            return std::nullopt;
        }

        QList<QString> row;
        row.reserve(Columns);
        for (int c = 0; c < Columns; ++c) {
            if (!raw[c] || !raw[c]->begin) {
                row.append(QString());
                previousRaw[c].reset();
                continue;
            }
            if (!previousRaw[c] || !sameRaw(*previousRaw[c], *raw[c])) {
                previousCell[c] = textOf(*raw[c]);
                previousRaw[c] = raw[c];
            }
            row.append(previousCell[c]);
        }
        table->append(std::move(row));
    } while (posts.take(','));
    if (!posts.take(']'))
        return std::nullopt;
    return table;
}

} // namespace

GetDeviceParametersDataWorker::GetDeviceParametersDataWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceParameterData"), ParameterDataTable::layout())
{
    reportTo(&GetDeviceParametersDataWorker::DeviceDataExporteReady);
}

void GetDeviceParametersDataWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded() || !info.isArray()) {
        const auto [ok, table] = readList(ParameterDataTable::layout().columns);
        emit DeviceDataExporteReady(ok, table);
        return;
    }
    // A text value keeps the whole parsed document alive: the envelope keeps copies of its own.
    info = QJsonValue();
    message = QJsonValue(message.toString());
    const QByteArray& bytes = transport()->replyBytes();
    const TableData table = readPosts(bytes.isEmpty() ? reply.toUtf8() : bytes);
    emit DeviceDataExporteReady(true, table);
}

TableData GetDeviceParametersDataWorker::readPosts(const QByteArray& reply)
{
    if (std::optional<TableData> table = scanPosts(reply))
        return *table;
    const QJsonObject envelope = QJsonDocument::fromJson(reply).object();
    return readInfoTable(envelope.value(QStringLiteral("Info")), ParameterDataTable::layout().columns);
}
