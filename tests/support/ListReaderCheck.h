#pragma once

#include "api/ListReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The one comparison of the fast list reader with the document reader, shared by the differential test
// and the fuzzer (tests/fuzz). Needs nothing beyond Qt Core and the api layer.
namespace ListReaderCheck {

// The first difference between two readings of one reply, empty when there is none: accepted or refused,
// the envelope's values with their types, the rows, the columns and every cell's text, a null text told
// from an empty one.
QString difference(const std::optional<ListReply>& actual, const std::optional<ListReply>& expected);

// The bytes that the spare capacity after a body holds in the in-place readings.
inline constexpr char SpareFills[] = {'\0', '"', '1', '}', ' ', '\xff'};

// Reads the body in one layout with every reader against readListReplyByDocument: readListReply, and
// readListReplyInOnePass with the body in a buffer of its own size and in buffers whose spare bytes
// after the body hold each of the fills. The first disagreement, or empty.
QString disagreement(const QByteArray& body, const QList<TableColumn>& columns,
                     QByteArrayView fills = QByteArrayView(SpareFills, sizeof(SpareFills)));
// The same in every layout. With a rotation, each layout reads the body in place after zeros and one
// other fill, which turns with the rotation and the layout: several times quicker.
QString disagreement(const QByteArray& body, std::optional<qsizetype> rotation = std::nullopt);

// Column layouts that between them hold every kind of cell: the program's own shapes, one reading one
// key into two columns, and none at all.
const QList<QList<TableColumn>>& layouts();

// Replies shaped as the server sends them, for the mutations to start from.
QList<QByteArray> realReplies();

// Replies built to break a reader: cut off, nested without end, invalid text, very large.
QList<QByteArray> hostileReplies();

// Replies that once read differently one way and the other.
QList<QByteArray> foundReplies();

// The mutants the differential test reads and the fuzzer starts from.
constexpr int MutantCount = 2500;
constexpr quint64 MutantSeed = 0x6b756d627261ULL;

// The real replies mutated with a fixed seed: bytes flipped, inserted and deleted, JSON tokens spliced
// in, long numbers, escapes, byte order marks, deep nesting, keys given twice, invalid UTF-8.
QList<QByteArray> mutatedReplies(int count, quint64 seed);

} // namespace ListReaderCheck
