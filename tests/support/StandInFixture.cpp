#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/ManagementAPIWorker.h"
#include "common/AppCursor.h"
#include "standin/Handlers.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

// Tests see the wait cursor as the program shows it.
Q_COREAPP_STARTUP_FUNCTION(installWaitCursor)

QByteArray resultReply(int code)
{
    return QStringLiteral(R"({"Status":true,"Message":"Success","Info":{"Status":%1}})").arg(code).toUtf8();
}

QByteArray resultRecordReply(int code, int itemID, const QString& description)
{
    return QStringLiteral(
               R"({"Status":true,"Message":"Success","Info":{"Status":%1,"ItemID":%2,"ItemDescription":"%3"}})")
        .arg(code)
        .arg(itemID)
        .arg(description)
        .toUtf8();
}

StandInFixture::StandInFixture(bool withHandlers)
    : standIn(std::make_unique<StandInServer>(TestApiKey))
{
    installWaitCursor();
    // A failure to load the seed data or to listen aborts the whole test run through qFatal, not
    // just the current test.
    if (!standIn->loadSeed())
        qFatal("stand-in seed data could not be read");
    if (withHandlers)
        installStandInHandlers(*standIn);
    // Port 0 lets the system pick a free port; the call returns 0 when it could not listen.
    if (standIn->listenOnLoopback(0) == 0)
        qFatal("stand-in could not listen on 127.0.0.1");
    qputenv("KUMBRA_API_URL", standIn->baseUrl().toUtf8());
    qputenv("KUMBRA_API_KEY", TestApiKey.toUtf8());
    // reload rereads the settings, so it has to come after both qputenv calls.
    ApiSettings::reload();
}

StandInFixture::~StandInFixture() = default;

QString StandInFixture::token()
{
    // The token is issued once per fixture and the same one is returned on every later call.
    if (issued.isEmpty())
        issued = standIn->issueToken();
    return issued;
}

bool StandInFixture::sendAndSettle(ManagementAPIWorker& worker, const QString& path, const QByteArray& reply,
                                   const QString& body, int status)
{
    if (!reply.isNull())
        standIn->scriptNextReply(path, ScriptedReply{status, reply});
    // Counting first lets the wait tell this request from earlier ones to the same path: with 2
    // earlier requests it waits for 3, and for the worker to have nothing pending.
    const qsizetype before = standIn->requestsTo(path).size();
    worker.SetRequestData(body);
    worker.SendRequest();
    // qWaitFor spins the event loop until the condition holds or its timeout passes, and its
    // result says which.
    return QTest::qWaitFor([&] {
        return standIn->requestsTo(path).size() == before + 1 && worker.transport()->pendingCount() == 0;
    });
}

QJsonObject takeRecord(StandInServer& server, const QString& collection, const QString& idKey, int id)
{
    QJsonArray list = server.data().value(collection).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(idKey).toInt() == id) {
            // takeAt changes only the copied array, so the shortened array is inserted back to
            // replace the collection.
            const QJsonObject record = list.takeAt(i).toObject();
            server.data().insert(collection, list);
            return record;
        }
    }
    // An id that is not found gives an empty object and leaves the collection unchanged.
    return {};
}

void putRecord(StandInServer& server, const QString& collection, const QJsonObject& record)
{
    QJsonArray list = server.data().value(collection).toArray();
    list.append(record);
    server.data().insert(collection, list);
}

void forgetPostedCapacity(StandInServer& server, const QString& deviceID)
{
    // Rebuilds the list keeping every post except this device's BATCAP rows; other devices' rows
    // and other parameters stay.
    QJsonArray kept;
    for (const QJsonValue& row : server.data().value(QStringLiteral("kelvaronLatestPosts")).toArray()) {
        const QJsonObject post = row.toObject();
        if (post.value(QStringLiteral("DeviceID")).toString() != deviceID ||
            post.value(QStringLiteral("Parameter")).toString() != QLatin1String("BATCAP"))
            kept.append(post);
    }
    server.data().insert(QStringLiteral("kelvaronLatestPosts"), kept);
}
