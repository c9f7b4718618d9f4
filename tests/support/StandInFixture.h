#pragma once

#include "standin/StandInServer.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// Starts the stand-in in the test process on 127.0.0.1 with a free port and points the client's
// settings at it (base URL and API key through the environment).
class ManagementAPIWorker;

// Successful envelopes as the change requests are answered: a result code alone, or a result code with
// the record it names (ItemID, ItemDescription).
QByteArray resultReply(int code);
QByteArray resultRecordReply(int code, int itemID = 0, const QString& description = QString());

class StandInFixture
{
public:
    static inline const QString TestApiKey =
        QStringLiteral("TestKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV");

    // withHandlers false leaves every path on its "not available" answer.
    explicit StandInFixture(bool withHandlers = true);
    ~StandInFixture();

    StandInServer& server() { return *standIn; }
    StandInServer* operator->() { return standIn.get(); }

    // A token the stand-in accepts on the token paths.
    QString token();

    // Scripts the reply of the path's next request (none when reply is null), sends the worker's request
    // with this body and waits until the stand-in has it and the worker has taken its answer.
    bool sendAndSettle(ManagementAPIWorker& worker, const QString& path, const QByteArray& reply,
                       const QString& body = QStringLiteral("{\n}\n"), int status = 200);

private:
    std::unique_ptr<StandInServer> standIn;
    QString issued;
};

// Takes the record whose idKey is id out of one of the stand-in's collections (so that a request for it
// is refused) and returns it; putRecord gives it back at the end of the collection.
QJsonObject takeRecord(StandInServer& server, const QString& collection, const QString& idKey, int id);
void putRecord(StandInServer& server, const QString& collection, const QJsonObject& record);

// Takes the battery capacity row out of a Kelvaron device's latest settings post.
void forgetPostedCapacity(StandInServer& server, const QString& deviceID);
