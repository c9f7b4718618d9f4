#pragma once

#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// A list reply's envelope: its "Status" and "Message" values (undefined when missing) and the table of
// its "Info" rows as readInfoTable makes it.
struct ListReply {
    QJsonValue status{QJsonValue::Undefined};
    QJsonValue message{QJsonValue::Undefined};
    TableData info;
};

// A reply body as one JSON object; nothing when it is not one. A body that is not valid UTF-8 is read
// as its lossy decoding (each bad sequence a U+FFFD), as the decoded reply text would read.
std::optional<QJsonObject> readReplyObject(const QByteArray& bytes);

// Reads a list reply from its bytes; nothing when the body is not a JSON object. Every record is walked
// once and its keys are matched as bytes; each cell shares a text buffer of at most 1 MiB with other
// cells of the table instead of holding an allocation of its own. Reads exactly as
// readListReplyByDocument.
std::optional<ListReply> readListReply(const QByteArray& bytes, const QList<TableColumn>& columns);

// The same through a whole QJsonDocument and readInfoTable: the plain way, used for what the one pass
// leaves to it.
std::optional<ListReply> readListReplyByDocument(const QByteArray& bytes, const QList<TableColumn>& columns);

// The one pass alone: nothing when it leaves the reply to the document (a reply that is not a clean
// JSON object, or holds something whose reading it does not reproduce, such as escaped keys, numbers
// that underflow or a very deep value).
std::optional<ListReply> readListReplyInOnePass(const QByteArray& bytes, const QList<TableColumn>& columns);
