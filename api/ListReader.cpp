#include "api/ListReader.h"

#include "api/HttpWorker.h"

#include <QJsonDocument>
#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace od = simdjson::ondemand;

static_assert(HttpWorker::ReplyPadding >= qsizetype(simdjson::SIMDJSON_PADDING),
              "the transport's spare capacity is too small");

std::optional<QJsonObject> readReplyObject(const QByteArray& bytes)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        document = QJsonDocument::fromJson(QString::fromUtf8(bytes).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<ListReply> readListReplyByDocument(const QByteArray& bytes, const QList<TableColumn>& columns)
{
    const std::optional<QJsonObject> envelope = readReplyObject(bytes);
    if (!envelope)
        return std::nullopt;
    ListReply reply;
    reply.status = envelope->value(QStringLiteral("Status"));
    reply.message = envelope->value(QStringLiteral("Message"));
    reply.info = readInfoTable(envelope->value(QStringLiteral("Info")), columns);
    return reply;
}

namespace {

// Replies larger than this are parsed by a parser of their own (1 MiB).
constexpr qsizetype KeptParserLimit = 1024 * 1024;

// Values nested deeper are left to the document reader, which has a limit of its own; this keeps the
// walk over values nobody reads from recursing without end.
constexpr int MaxDepth = 200;

// The text of the cells of one table, in as few allocations as possible: each cell is a QString whose
// data lies in a shared chunk, followed by its own terminating zero, and which holds a reference to the
// chunk. A chunk lives as long as any of its cells, and a cell is an ordinary QString: it is copied by
// reference and detaches into an allocation of its own when it is changed while shared.
class CellStore
{
public:
    explicit CellStore(qsizetype expectedUnits)
        : chunkSize(std::clamp<qsizetype>(expectedUnits, MinChunk, MaxChunk))
    {
    }
    ~CellStore() { release(); }
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;

    // A cell of UTF-8 text (valid, as the parser checked the whole body). As the document reads its
    // strings, a byte order mark at the start is dropped unless the text came with escapes.
    bool utf8(std::string_view text, QString& cell, bool escaped = false)
    {
        char16_t* out = reserve(qsizetype(text.size()) + 1);
        if (!out)
            return false;
        unsigned char any = 0;
        for (char c : text)
            any |= static_cast<unsigned char>(c);
        char16_t* end = out;
        if (any < 0x80) {
            for (char c : text)
                *end++ = char16_t(static_cast<unsigned char>(c));
        } else {
            QStringDecoder& chosen = escaped ? keepingMark : droppingMark;
            end = reinterpret_cast<char16_t*>(chosen.appendToBuffer(
                reinterpret_cast<QChar*>(out), QByteArrayView(text.data(), qsizetype(text.size()))));
        }
        return finish(out, end, cell);
    }

    // A cell of text already in UTF-16.
    bool utf16(QStringView text, QString& cell)
    {
        char16_t* out = reserve(text.size() + 1);
        if (!out)
            return false;
        std::copy(text.utf16(), text.utf16() + text.size(), out);
        return finish(out, out + text.size(), cell);
    }

private:
    static constexpr qsizetype MinChunk = 4096;
    // A cell kept after its table is gone keeps its whole chunk: no more than this (1 MiB).
    static constexpr qsizetype MaxChunk = 512 * 1024;
    // Cells this long (or longer than a chunk) get an allocation of their own rather than a new chunk.
    static constexpr qsizetype OwnAllocation = MaxChunk / 8;
    using Chunk = QTypedArrayData<char16_t>;

    char16_t* reserve(qsizetype units)
    {
        if (header && capacity - used >= units)
            return data + used;
        if (units > std::min(chunkSize, OwnAllocation)) {
            auto [ownHeader, ownData] = Chunk::allocate(units);
            if (!ownHeader)
                return nullptr;
            own = ownHeader;
            return ownData;
        }
        release();
        auto [newHeader, newData] = Chunk::allocate(chunkSize);
        if (!newHeader)
            return nullptr;
        header = newHeader;
        data = newData;
        capacity = chunkSize;
        used = 0;
        return data;
    }

    bool finish(char16_t* begin, char16_t* end, QString& cell)
    {
        *end = u'\0';
        if (own) {
            // The cell holds the allocation's only reference.
            cell = QString(QString::DataPointer(std::exchange(own, nullptr), begin, end - begin));
            return true;
        }
        used = (end - data) + 1;
        header->ref();
        cell = QString(QString::DataPointer(header, begin, end - begin));
        return true;
    }

    // Gives up this store's own reference; the cells keep theirs.
    void release()
    {
        if (header && !header->deref())
            Chunk::deallocate(header);
        header = nullptr;
    }

    Chunk* header = nullptr;
    char16_t* data = nullptr;
    qsizetype capacity = 0;
    qsizetype used = 0;
    qsizetype chunkSize;
    Chunk* own = nullptr; // a long cell's allocation between reserve and finish
    QStringDecoder droppingMark{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringDecoder keepingMark{QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

struct Column {
    CellKind kind;
    QString missing; // also the text of every value of a type the kind does not read
    QString yes;
    QString no;
};

std::string_view withoutTrailingSpace(std::string_view token)
{
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// A number token as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. The document reader
// takes a few more (".5", "1."), which are left to it.
bool isJsonNumber(std::string_view token)
{
    const auto digits = [&token](size_t at) {
        size_t end = at;
        while (end < token.size() && token[end] >= '0' && token[end] <= '9')
            ++end;
        return end - at;
    };
    size_t at = 0;
    if (at < token.size() && token[at] == '-')
        ++at;
    const size_t whole = digits(at);
    if (whole == 0 || (whole > 1 && token[at] == '0'))
        return false;
    at += whole;
    if (at < token.size() && token[at] == '.') {
        const size_t fraction = digits(at + 1);
        if (fraction == 0)
            return false;
        at += 1 + fraction;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-'))
            ++at;
        const size_t exponent = digits(at);
        if (exponent == 0)
            return false;
        at += exponent;
    }
    return at == token.size();
}

// A field's key as UTF-8: its bytes up to the closing quote, unescaped only when it has escapes.
bool keyOf(od::field& field, std::string_view& key)
{
    const char* begin = field.key().raw();
    const char* end = begin;
    while (*end != '"') {
        if (*end == '\\')
            return !field.unescaped_key().get(key);
        ++end;
    }
    key = std::string_view(begin, size_t(end - begin));
    return true;
}

class OnePass
{
public:
    OnePass(const QList<TableColumn>& layout, qsizetype replySize)
        : cells(replySize)
    {
        columns.reserve(layout.size());
        titles.reserve(layout.size());
        defaults.reserve(layout.size());
        for (const TableColumn& column : layout) {
            const QByteArray key = column.key.toUtf8();
            if (std::find(keys.cbegin(), keys.cend(), key) != keys.cend())
                duplicateKeys = true;
            keys.append(key);
            Column entry{column.kind, cellText(QJsonValue(QJsonValue::Undefined), column.kind),
                         cellText(QJsonValue(true), column.kind), cellText(QJsonValue(false), column.kind)};
            defaults.append(entry.missing);
            columns.append(std::move(entry));
            titles.append(column.title.isEmpty() ? column.key : column.title);
        }
    }

    std::optional<ListReply> read(od::document& document)
    {
        // A layout that reads one key into two columns would read one value twice.
        if (duplicateKeys)
            return std::nullopt;
        od::object envelope;
        if (document.get_object().get(envelope))
            return std::nullopt;
        ListReply reply;
        for (auto result : envelope) {
            od::field field;
            std::string_view key;
            if (std::move(result).get(field) || !keyOf(field, key))
                return std::nullopt;
            od::value value = field.value();
            bool read = false;
            // A key given twice keeps its last value, as the document does.
            if (key == "Status")
                read = scalar(value, reply.status);
            else if (key == "Message")
                read = scalar(value, reply.message);
            else if (key == "Info")
                read = readInfo(value, reply.info);
            else
                read = skip(value, 2);
            if (!read)
                return std::nullopt;
        }
        // The walk must have closed the object itself, without an error on the way, and met nothing
        // after it but white space.
        if (!document.is_alive() || document.current_depth() != 0 ||
            document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return std::nullopt;
        if (!reply.info)
            reply.info = makeTable();
        return reply;
    }

private:
    // A JSON number as the document holds it: a whole number that fits 64 bits as that integer, any
    // other as a double. False for what the document would refuse or read otherwise.
    static bool number(od::value& value, QJsonValue& out)
    {
        const std::string_view token = withoutTrailingSpace(value.raw_json_token());
        // The parser's value is not always the nearest double (it misreads some long mantissas): it only
        // moves the walk past the token, which is read again below, correctly rounded as the document
        // reads it.
        double parsed = 0;
        if (value.get_double().get(parsed) || !isJsonNumber(token))
            return false;
        const char* const begin = token.data();
        const char* const end = begin + token.size();
        if (token.find_first_of(".eE") == std::string_view::npos) {
            qint64 whole = 0;
            const auto [stop, error] = std::from_chars(begin, end, whole);
            if (error == std::errc() && stop == end) {
                out = QJsonValue(whole);
                return true;
            }
        }
        double real = 0;
        const auto [stop, error] = std::from_chars(begin, end, real);
        // Out of range is a number that overflows or underflows to zero, which the document refuses.
        if (error != std::errc() || stop != end)
            return false;
        constexpr double Limit = 9223372036854775808.0; // 2^63
        if (real >= -Limit && real < Limit && std::trunc(real) == real)
            out = QJsonValue(qint64(real));
        else
            out = QJsonValue(real);
        return true;
    }

    // A string's text as UTF-8, unescaped only when it has escapes. Either way the walk moves past the
    // string: a value left unread is skipped leniently (a string followed by a colon is taken for a key).
    static bool string(od::value& value, std::string_view& text, bool& escaped)
    {
        const std::string_view token = withoutTrailingSpace(value.raw_json_token());
        if (token.size() < 2 || token.front() != '"' || token.back() != '"')
            return false;
        text = token.substr(1, token.size() - 2);
        escaped = text.find('\\') != std::string_view::npos;
        if (escaped)
            return !value.get_string().get(text);
        od::raw_json_string raw;
        return !value.get_raw_json_string().get(raw);
    }

    // Status and Message: any value but an array or an object, which are left to the document.
    bool scalar(od::value& value, QJsonValue& out)
    {
        od::json_type type;
        if (value.type().get(type))
            return false;
        switch (type) {
        case od::json_type::string: {
            std::string_view text;
            bool escaped = false;
            if (!string(value, text, escaped))
                return false;
            const QByteArrayView bytes(text.data(), qsizetype(text.size()));
            if (escaped) {
                QStringDecoder keepingMark(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
                out = QJsonValue(QString(keepingMark.decode(bytes)));
            } else {
                out = QJsonValue(QString::fromUtf8(bytes));
            }
            return true;
        }
        case od::json_type::number:
            return number(value, out);
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag))
                return false;
            out = QJsonValue(flag);
            return true;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (value.is_null().get(isNull) || !isNull)
                return false;
            out = QJsonValue(QJsonValue::Null);
            return true;
        }
        default:
            return false;
        }
    }

    // Walks a value nobody reads, so that the whole body is checked as the document checks it.
    bool skip(od::value value, int depth)
    {
        if (depth > MaxDepth)
            return false;
        od::json_type type;
        if (value.type().get(type))
            return false;
        switch (type) {
        case od::json_type::object: {
            od::object object;
            if (value.get_object().get(object))
                return false;
            for (auto result : object) {
                od::field field;
                if (std::move(result).get(field))
                    return false;
                std::string_view key;
                if (!keyOf(field, key))
                    return false;
                if (!skip(field.value(), depth + 1))
                    return false;
            }
            return true;
        }
        case od::json_type::array: {
            od::array array;
            if (value.get_array().get(array))
                return false;
            for (auto result : array) {
                od::value element;
                if (std::move(result).get(element) || !skip(element, depth + 1))
                    return false;
            }
            return true;
        }
        case od::json_type::number: {
            QJsonValue ignored;
            return number(value, ignored);
        }
        case od::json_type::string: {
            std::string_view ignored;
            bool escaped = false;
            return string(value, ignored, escaped);
        }
        case od::json_type::boolean: {
            bool ignored = false;
            return !value.get_bool().get(ignored);
        }
        case od::json_type::null: {
            bool isNull = false;
            return !value.is_null().get(isNull) && isNull;
        }
        }
        return false;
    }

    bool readInfo(od::value& value, TableData& table)
    {
        table = makeTable();
        od::json_type type;
        if (value.type().get(type))
            return false;
        if (type != od::json_type::array)
            return skip(value, 2);
        od::array records;
        if (value.get_array().get(records))
            return false;
        for (auto result : records) {
            od::value element;
            if (std::move(result).get(element))
                return false;
            if (table->isEmpty())
                table->append(titles);
            QList<QString> row = defaults;
            if (element.type().get(type))
                return false;
            if (type == od::json_type::object) {
                od::object record;
                if (element.get_object().get(record) || !readRecord(record, row))
                    return false;
            } else if (!skip(element, 3)) {
                return false;
            }
            table->append(std::move(row));
        }
        return true;
    }

    bool readRecord(od::object& record, QList<QString>& row)
    {
        for (auto result : record) {
            od::field field;
            std::string_view key;
            if (std::move(result).get(field) || !keyOf(field, key))
                return false;
            qsizetype index = 0;
            for (; index < keys.size(); ++index) {
                const QByteArray& wanted = keys.at(index);
                if (size_t(wanted.size()) == key.size() &&
                    std::memcmp(wanted.constData(), key.data(), key.size()) == 0)
                    break;
            }
            od::value value = field.value();
            if (index == keys.size()) {
                if (!skip(value, 4))
                    return false;
            } else if (!cell(value, columns.at(index), row[index])) {
                return false;
            }
        }
        return true;
    }

    bool cell(od::value& value, const Column& column, QString& out)
    {
        od::json_type type;
        if (value.type().get(type))
            return false;
        switch (type) {
        case od::json_type::string: {
            std::string_view text;
            bool escaped = false;
            if (!string(value, text, escaped))
                return false;
            if (column.kind == CellKind::Text || column.kind == CellKind::TextOrNumber)
                return cells.utf8(text, out, escaped);
            out = column.missing;
            return true;
        }
        case od::json_type::number: {
            QJsonValue numeric;
            if (!number(value, numeric))
                return false;
            return numberCell(numeric, column, out);
        }
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag))
                return false;
            out = flag ? column.yes : column.no;
            return true;
        }
        default:
            out = column.missing;
            return skip(value, 4);
        }
    }

    bool numberCell(const QJsonValue& numeric, const Column& column, QString& out)
    {
        const bool integral = numeric.toInteger(1) == numeric.toInteger(2);
        if (integral && (column.kind == CellKind::Integer || column.kind == CellKind::Integer32)) {
            const qint64 whole = numeric.toInteger();
            if (column.kind == CellKind::Integer32 &&
                (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())) {
                out = column.missing;
                return true;
            }
            char digits[24];
            const auto result = std::to_chars(std::begin(digits), std::end(digits), whole);
            return cells.utf8(std::string_view(digits, size_t(result.ptr - digits)), out);
        }
        const QString text = cellText(numeric, column.kind);
        if (text.isNull()) {
            out = QString();
            return true;
        }
        return cells.utf16(text, out);
    }

    CellStore cells;
    QList<QByteArray> keys;
    QList<Column> columns;
    QList<QString> titles;
    QList<QString> defaults;
    bool duplicateKeys = false;
};

} // namespace

std::optional<ListReply> readListReplyInOnePass(const QByteArray& bytes, const QList<TableColumn>& columns)
{
    // Parsing in place needs spare bytes after the body; a body without them is copied once.
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    QByteArray shared = bytes; // data_ptr() has no const form
    const qsizetype spare = shared.data_ptr().freeSpaceAtEnd();
    if (spare >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        // The parser reads into the padding: zeros there, rather than whatever the buffer held before,
        // make its reading the same for every buffer. The bytes lie beyond every copy's size.
        std::memset(shared.data_ptr().data() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
        view = simdjson::padded_string_view(bytes.constData(), size_t(bytes.size()),
                                            size_t(bytes.size() + spare));
    } else {
        copy = simdjson::padded_string(bytes.constData(), size_t(bytes.size()));
        view = copy;
    }
    // A parser per thread keeps its buffers between replies, sparing the next one their allocation and
    // first touch; a large reply gets a parser of its own, so that its buffers (several times the reply)
    // go back as soon as it is read rather than staying with the thread.
    thread_local od::parser keptParser;
    std::optional<od::parser> ownParser;
    od::parser* parser = &keptParser;
    if (bytes.size() > KeptParserLimit)
        parser = &ownParser.emplace();
    od::document document;
    if (parser->iterate(view).get(document))
        return std::nullopt;
    return OnePass(columns, bytes.size()).read(document);
}

std::optional<ListReply> readListReply(const QByteArray& bytes, const QList<TableColumn>& columns)
{
    if (std::optional<ListReply> reply = readListReplyInOnePass(bytes, columns))
        return reply;
    return readListReplyByDocument(bytes, columns);
}
