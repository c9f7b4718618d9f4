/*
 * Checks a JSON request body against a tree of Field descriptions built with the helpers below.
 * problem parses the body and hands its top object to objectProblem. objectProblem walks the
 * declared fields in order, then refuses any key they do not name. valueProblem checks one value's
 * kind and recurses into object members or list elements, so a reported name grows into a path
 * such as Organisations[1].Roles[0].RoleID. The first problem found ends the walk and comes back
 * as a one-line reason.
 */
#include "standin/handlers/BodySchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BodySchema {

namespace {

// Every field starts as required with no allowed values; members stay empty and element stays
// Object until a builder sets them.
Field field(const QString& key, Kind kind)
{
    Field made;
    made.key = key;
    made.kind = kind;
    return made;
}

bool hasKind(const QJsonValue& value, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return value.isString();
    case Kind::Whole:
        // A whole number must come back unchanged from its int conversion, so 4.0 passes and 3.5
        // is refused.
        return value.isDouble() && value.toDouble() == double(value.toInt());
    case Kind::Number:
        return value.isDouble();
    case Kind::Flag:
        return value.isBool();
    case Kind::Object:
        return value.isObject();
    case Kind::List:
        return value.isArray();
    }
    return false;
}

// Declared ahead because objectProblem and valueProblem call each other for nested objects.
QString objectProblem(const QJsonObject& object, const Fields& fields, const QString& where);

QString valueProblem(const QJsonValue& value, Kind kind, const Field& field, const QString& name)
{
    if (!hasKind(value, kind))
        return QStringLiteral("Wrong type of field: %1.").arg(name);
    if (kind == Kind::Object)
        return objectProblem(value.toObject(), field.members, name + QLatin1Char('.'));
    if (kind == Kind::List) {
        const QJsonArray elements = value.toArray();
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const QString problem =
                valueProblem(elements.at(i), field.element, field, QStringLiteral("%1[%2]").arg(name).arg(i));
            if (!problem.isEmpty())
                return problem;
        }
        return QString();
    }
    // The allowed set only reaches plain values, because objects and lists have already returned
    // above.
    if (!field.allowed.isEmpty() && !field.allowed.contains(value))
        return QStringLiteral("Value not allowed in field: %1.").arg(name);
    return QString();
}

QString objectProblem(const QJsonObject& object, const Fields& fields, const QString& where)
{
    // Declared fields are checked before unknown keys, so a body with both a missing field and an
    // extra key reports the missing field.
    for (const Field& field : fields) {
        const QString name = where + field.key;
        const auto found = object.constFind(field.key);
        if (found == object.constEnd()) {
            if (field.required)
                return QStringLiteral("Missing field: %1.").arg(name);
            continue;
        }
        const QString problem = valueProblem(*found, field.kind, field, name);
        if (!problem.isEmpty())
            return problem;
    }
    // At this level every key of the object must equal the key of some field.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const bool known = std::any_of(fields.cbegin(), fields.cend(),
                                       [&it](const Field& field) { return field.key == it.key(); });
        if (!known)
            return QStringLiteral("Unknown field: %1%2.").arg(where, it.key());
    }
    return QString();
}

} // namespace

// Builders return modified copies, so text(key).optional() leaves nothing shared with the field it
// came from.
Field Field::optional() const
{
    Field copy = *this;
    copy.required = false;
    return copy;
}

Field Field::oneOf(QList<QJsonValue> values) const
{
    Field copy = *this;
    copy.allowed = std::move(values);
    return copy;
}

Field text(const QString& key)
{
    return field(key, Kind::Text);
}

Field whole(const QString& key)
{
    return field(key, Kind::Whole);
}

Field number(const QString& key)
{
    return field(key, Kind::Number);
}

Field flag(const QString& key)
{
    return field(key, Kind::Flag);
}

Field object(const QString& key, Fields members)
{
    Field made = field(key, Kind::Object);
    made.members = std::move(members);
    return made;
}

Field objects(const QString& key, Fields members)
{
    Field made = field(key, Kind::List);
    made.members = std::move(members);
    made.element = Kind::Object;
    return made;
}

Field list(const QString& key, Kind element)
{
    Field made = field(key, Kind::List);
    made.element = element;
    return made;
}

QString problem(const QByteArray& body, const Fields& fields)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Text that is not JSON, and JSON whose top level is an array or a plain value, get the same
    // reason.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("The body is not a JSON object.");
    return objectProblem(document.object(), fields, QString());
}

} // namespace BodySchema
