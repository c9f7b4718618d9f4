#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

struct StandInReply;

// Lookups over the stand-in's records (the collections of the seed file). Records are stored with
// the API's own key names and refer to each other by id; names of linked records are resolved when a
// reply is built, so a change to one record shows everywhere. Change requests answer with resultReply.
namespace SeedRecords {

QJsonArray collection(const QJsonObject& data, const QString& name);

// The first record of the collection whose idKey equals id; an empty object when there is none.
QJsonObject find(const QJsonObject& data, const QString& collection, const QString& idKey,
                 const QJsonValue& id);

// A text member of the record found as above; empty when either is missing.
QString textOf(const QJsonObject& data, const QString& collection, const QString& idKey, const QJsonValue& id,
               const QString& textKey);

QJsonObject organisation(const QJsonObject& data, int organisationID);
QString organisationName(const QJsonObject& data, int organisationID);
QJsonObject device(const QJsonObject& data, const QString& deviceID);
QJsonObject user(const QJsonObject& data, const QString& userID);

// The site ids of a user record, in the record's order.
QList<int> sitesOfUser(const QJsonObject& user);
// The site names of a user record joined with ", ".
QString siteNamesOfUser(const QJsonObject& data, const QJsonObject& user);

// The OrganisationID of a request body; 0 when it is missing or not a whole number.
int organisationIdOf(const QJsonObject& body);

// The reply to a change request: a succeeded envelope whose Info carries the result code as Status.
StandInReply resultReply(int code);

} // namespace SeedRecords
