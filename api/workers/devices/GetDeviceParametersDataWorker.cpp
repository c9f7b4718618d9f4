#include "api/workers/devices/GetDeviceParametersDataWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <simdjson.h>

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

namespace ondemand = simdjson::ondemand;

// Deeper replies are left to Qt's reader, which refuses them; the limit keeps this reader's own
// recursion bounded.
constexpr int MaxNesting = 1024;

constexpr int Columns = 4;

// Reads one reply in a single pass: every value is looked at (and so checked) once, the posts are turned
// into rows as they come, and nothing of the document is kept but those rows.
class ReplyReader
{
public:
    explicit ReplyReader(const char* end)
        : end(end)
    {
        const QList<TableColumn>& columns = ParameterDataTable::layout().columns;
        Q_ASSERT(columns.size() == Columns);
        for (int column = 0; column < Columns; ++column) {
            const TableColumn& entry = columns.at(column);
            keys[column] = entry.key.toUtf8();
            titles.append(entry.title.isEmpty() ? entry.key : entry.title);
        }
    }

    bool read(ondemand::document& document, GetDeviceParametersDataWorker::Envelope& envelope)
    {
        ondemand::object top;
        if (document.get_object().get(top))
            return false;
        envelope.posts = makeTable();
        // A key given twice counts with its last value, as Qt's reader has it.
        for (auto member : top) {
            ondemand::field field;
            std::string_view name;
            if (std::move(member).get(field) || !key(field, name))
                return false;
            ondemand::value value = field.value();
            ondemand::json_type type;
            if (value.type().get(type))
                return false;
            if (name == "Status" && type == ondemand::json_type::boolean) {
                if (value.get_bool().get(envelope.status))
                    return false;
                continue;
            }
            if (name == "Message" && type == ondemand::json_type::string) {
                std::string_view bytes;
                if (!text(value, bytes))
                    return false;
                envelope.message = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                continue;
            }
            if (name == "Info" && type == ondemand::json_type::array) {
                envelope.posts = makeTable();
                ondemand::array posts;
                if (value.get_array().get(posts) || !readPosts(posts, *envelope.posts))
                    return false;
                continue;
            }
            if (name == "Status")
                envelope.status = false;
            else if (name == "Message")
                envelope.message.clear();
            else if (name == "Info")
                envelope.posts = makeTable();
            if (!skip(value, 2))
                return false;
        }
        // Nothing may follow the object.
        return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
    }

private:
    bool readPosts(ondemand::array posts, QList<QList<QString>>& table)
    {
        for (auto element : posts) {
            ondemand::value post;
            if (element.get(post))
                return false;
            if (table.isEmpty())
                table.append(titles);
            std::array<std::optional<std::string_view>, Columns> texts;
            if (!readPost(post, texts))
                return false;

            QList<QString> row;
            row.reserve(Columns);
            for (int column = 0; column < Columns; ++column) {
                if (!texts[column]) {
                    previousText[column].reset();
                    row.append(QString());
                    continue;
                }
                const std::string_view bytes = *texts[column];
                if (previousText[column] != bytes) {
                    previousCell[column] = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                    previousText[column] = bytes;
                }
                row.append(previousCell[column]);
            }
            table.append(std::move(row));
        }
        return true;
    }

    // A post's texts by column; only a JSON string is a cell's text, and anything that is no object
    // leaves every cell empty.
    bool readPost(ondemand::value post, std::array<std::optional<std::string_view>, Columns>& texts)
    {
        ondemand::json_type type;
        if (post.type().get(type))
            return false;
        if (type != ondemand::json_type::object)
            return skip(post, 3);
        ondemand::object members;
        if (post.get_object().get(members))
            return false;
        for (auto member : members) {
            ondemand::field field;
            std::string_view name;
            if (std::move(member).get(field) || !key(field, name))
                return false;
            ondemand::value value = field.value();
            int column = Columns - 1;
            while (column >= 0 && name != std::string_view(keys[column].constData(), keys[column].size()))
                --column;
            if (column < 0) {
                if (!skip(value, 4))
                    return false;
                continue;
            }
            if (value.type().get(type))
                return false;
            texts[column].reset();
            if (type == ondemand::json_type::string) {
                std::string_view bytes;
                if (!text(value, bytes))
                    return false;
                texts[column] = bytes;
            } else if (!skip(value, 4)) {
                return false;
            }
        }
        return true;
    }

    // Checks a value of any kind and passes over it; `nesting` counts the containers it would open.
    bool skip(ondemand::value value, int nesting)
    {
        ondemand::json_type type;
        if (value.type().get(type))
            return false;
        switch (type) {
        case ondemand::json_type::array: {
            ondemand::array elements;
            if (nesting > MaxNesting || value.get_array().get(elements))
                return false;
            for (auto element : elements) {
                ondemand::value inner;
                if (element.get(inner) || !skip(inner, nesting + 1))
                    return false;
            }
            return true;
        }
        case ondemand::json_type::object: {
            ondemand::object members;
            if (nesting > MaxNesting || value.get_object().get(members))
                return false;
            for (auto member : members) {
                ondemand::field field;
                std::string_view name;
                if (std::move(member).get(field) || !key(field, name) || !skip(field.value(), nesting + 1))
                    return false;
            }
            return true;
        }
        case ondemand::json_type::string: {
            std::string_view bytes;
            return text(value, bytes);
        }
        case ondemand::json_type::number: {
            double number = 0;
            return !value.get_double().get(number);
        }
        case ondemand::json_type::boolean: {
            bool flag = false;
            return !value.get_bool().get(flag);
        }
        case ondemand::json_type::null: {
            bool null = false;
            return !value.is_null().get(null) && null;
        }
        }
        return false;
    }

    // A key's bytes: as written when it holds no escape (almost always), else unescaped.
    bool key(ondemand::field& field, std::string_view& name)
    {
        const char* begin = field.key().raw();
        const auto* quote = static_cast<const char*>(std::memchr(begin, '"', size_t(end - begin)));
        if (!quote)
            return false;
        if (!std::memchr(begin, '\\', size_t(quote - begin))) {
            name = std::string_view(begin, size_t(quote - begin));
            return true;
        }
        return !field.unescaped_key().get(name);
    }

    // A string value's bytes: as written when it holds no escape, else unescaped into the parser's own
    // buffer, which keeps them until the reading ends.
    static bool text(ondemand::value& value, std::string_view& bytes)
    {
        // The token runs from the opening quote up to the next token, spaces included.
        const std::string_view token = value.raw_json_token();
        const size_t quote = token.find_last_of('"');
        if (quote == std::string_view::npos || quote == 0)
            return false;
        const std::string_view inner = token.substr(1, quote - 1);
        if (inner.find('\\') == std::string_view::npos) {
            ondemand::raw_json_string passed;
            bytes = inner;
            return !value.get_raw_json_string().get(passed);
        }
        return !value.get_string().get(bytes);
    }

    const char* end;
    std::array<QByteArray, Columns> keys;
    QList<QString> titles;
    // The previous row's texts and cells: a repeated text is shared rather than decoded again.
    std::array<std::optional<std::string_view>, Columns> previousText;
    std::array<QString, Columns> previousCell;
};

std::optional<GetDeviceParametersDataWorker::Envelope> readJson(const QByteArray& bytes)
{
    // The parser reads up to SIMDJSON_PADDING bytes past the end of the text: the array's own spare
    // room usually has them, which spares a copy of a reply of many megabytes.
    QByteArray shared = bytes; // no copy: only to ask for its spare room
    const qsizetype spare = shared.data_ptr().freeSpaceAtEnd();
    simdjson::padded_string copy;
    const char* data = bytes.constData();
    size_t room = size_t(bytes.size() + spare);
    if (spare < qsizetype(simdjson::SIMDJSON_PADDING)) {
        copy = simdjson::padded_string(bytes.constData(), size_t(bytes.size()));
        data = copy.data();
        room = copy.size() + simdjson::SIMDJSON_PADDING;
    }

    ondemand::parser parser;
    ondemand::document document;
    if (parser.iterate(data, size_t(bytes.size()), room).get(document))
        return std::nullopt;
    GetDeviceParametersDataWorker::Envelope envelope;
    ReplyReader reader(data + bytes.size());
    if (!reader.read(document, envelope))
        return std::nullopt;
    return envelope;
}

} // namespace

GetDeviceParametersDataWorker::GetDeviceParametersDataWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceParameterData"), ParameterDataTable::layout())
{
    reportTo(&GetDeviceParametersDataWorker::DeviceDataExporteReady);
}

void GetDeviceParametersDataWorker::ProcessReply(QString reply)
{
    const QByteArray& bytes = replyBytes();
    const std::optional<Envelope> envelope = readParameterReply(bytes.isEmpty() ? reply.toUtf8() : bytes);
    if (!envelope) {
        emit WorkerError(UnreadableReplyText);
        return;
    }
    if (!envelope->status) {
        TableData failure = makeTable();
        failure->append(QList<QString>{envelope->message});
        emit DeviceDataExporteReady(false, failure);
        return;
    }
    emit DeviceDataExporteReady(true, envelope->posts);
}

std::optional<GetDeviceParametersDataWorker::Envelope>
GetDeviceParametersDataWorker::readParameterReply(const QByteArray& reply)
{
    if (std::optional<Envelope> envelope = readJson(reply))
        return envelope;

    // What the strict reader refuses is read as every other worker reads its reply, with Qt's reader,
    // which takes a few things more loosely (a byte-order mark, "1.", control characters in a text,
    // escaped half surrogate pairs) and reads bytes that are no UTF-8 as their decoded text. Only odd
    // and broken replies come this way.
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError)
        document = QJsonDocument::fromJson(QString::fromUtf8(reply).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue message = object.value(QStringLiteral("Message"));
    Envelope envelope;
    envelope.status = object.value(QStringLiteral("Status")) == QJsonValue(true);
    envelope.message = message.isString() ? message.toString() : QString();
    envelope.posts =
        readInfoTable(object.value(QStringLiteral("Info")), ParameterDataTable::layout().columns);
    return envelope;
}

TableData GetDeviceParametersDataWorker::readPosts(const QByteArray& reply)
{
    const std::optional<Envelope> envelope = readParameterReply(reply);
    return envelope ? envelope->posts : makeTable();
}
