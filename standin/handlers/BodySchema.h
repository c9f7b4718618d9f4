#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <vector>

// The shape a change request's body must have: its keys, what each holds, and for some the values it
// may take. A body with a key the shape does not name is refused, so that nothing a client makes up is
// stored or shown back.
namespace BodySchema {

enum class Kind { Text, Whole, Number, Flag, Object, List };

struct Field {
    QString key;
    Kind kind = Kind::Text;
    bool required = true;
    QList<QJsonValue> allowed;   // empty: any value of its kind
    std::vector<Field> members;  // of an object, or of each object in a list
    Kind element = Kind::Object; // what a list holds

    Field optional() const;
    Field oneOf(QList<QJsonValue> values) const;
};
using Fields = std::vector<Field>;

Field text(const QString& key);
Field whole(const QString& key);
Field number(const QString& key);
Field flag(const QString& key);
Field object(const QString& key, Fields members);
Field objects(const QString& key, Fields members); // a list of objects
Field list(const QString& key, Kind element);      // a list of plain values

// Why the body does not have the shape (a one-line reason naming the field); empty when it does.
QString problem(const QByteArray& body, const Fields& fields);

} // namespace BodySchema
