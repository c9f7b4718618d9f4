/*
 * Turns request fields into indented JSON text: change bodies have the user's address and reason
 * merged into their own fields, and one-key bodies pair the key a subclass chose with its single
 * value.
 */
#include "api/RequestObject.h"

#include "api/ApiSettings.h"

#include <QJsonDocument>

QString indentedJson(const QJsonObject& body)
{
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented));
}

ChangeRequestObject::ChangeRequestObject(QObject* parent)
    : QObject(parent)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

// Takes fields by value so the caller's object is left unchanged; a field already named UserEmail
// or Reason is replaced.
QString ChangeRequestObject::changeJson(QJsonObject fields) const
{
    fields.insert(QStringLiteral("UserEmail"), UserEmail);
    fields.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(fields);
}

IdRequestObject::IdRequestObject(QString key, QObject* parent)
    : QObject(parent)
    , key(std::move(key))
{
}

QString IdRequestObject::toJson() const
{
    return indentedJson(QJsonObject{{key, value}});
}

TextRequestObject::TextRequestObject(QString key, QObject* parent)
    : QObject(parent)
    , key(std::move(key))
{
}

QString TextRequestObject::toJson() const
{
    return indentedJson(QJsonObject{{key, value}});
}
