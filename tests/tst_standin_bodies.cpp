/*
 * Posts bodies of many shapes to the server's change paths and checks how each reply envelope
 * reads. Each test row gets a fresh fixture from init, so a body accepted in one row cannot alter
 * the seeded records another row reads. post sends a body with key and token and returns the
 * parsed envelope. isRefusal and isSuccess read the two ways an envelope says no or yes. Rows
 * carry BodyOf functions instead of fixed bodies, so each body is built from the seeded records of
 * that row's own server when the test runs.
 */
#include "StandInFixture.h"

#include "standin/Handlers.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The change paths check the shape of their bodies: what is refused changes nothing.

namespace {

// Returns an empty object if the reply is missing or not a JSON object, because fromJson then
// yields a null document.
QJsonObject post(StandInFixture& standIn, const QString& path, const QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(standIn->baseUrl() + path)};
    request.setRawHeader("ApiKey", StandInFixture::TestApiKey.toUtf8());
    request.setRawHeader("JWT", standIn.token().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return envelope;
}

// A refusal is Status false, or a success envelope whose result code is 2 (a field missing or wrong).
bool isRefusal(const QJsonObject& envelope)
{
    // Status false counts only with a non-empty Message. An empty envelope is no refusal: Status
    // is Undefined, not false, and Info.Status is Undefined, not 2.
    if (envelope.value(QStringLiteral("Status")) == QJsonValue(false))
        return !envelope.value(QStringLiteral("Message")).toString().isEmpty();
    return envelope.value(QStringLiteral("Info")).toObject().value(QStringLiteral("Status")) == QJsonValue(2);
}

bool isSuccess(const QJsonObject& envelope)
{
    // Info that is absent or null passes, as in {"Status":true,"Info":null}; an Info object must
    // carry result code 0, so {"Status":2} fails.
    return envelope.value(QStringLiteral("Status")) == QJsonValue(true) &&
           (!envelope.value(QStringLiteral("Info")).isObject() ||
            envelope.value(QStringLiteral("Info")).toObject().value(QStringLiteral("Status")) ==
                QJsonValue(0));
}

QByteArray compact(const QJsonObject& object)
{
    // Used both for bodies to send and for printing envelopes in failure messages.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject firstRecord(StandInServer& server, const QString& collection)
{
    // The collection must hold at least one record; it is read from the fresh data of the current
    // test.
    return server.data().value(collection).toArray().first().toObject();
}

// An edit of the first seeded report as the client sends it, changed by the row.
QJsonObject reportEdit(StandInServer& server)
{
    QJsonObject report = firstRecord(server, QStringLiteral("reports"));
    // Removed so that the stored record matches the shape of the edit body.
    report.remove(QStringLiteral("IsEnabled"));
    report.remove(QStringLiteral("LastRunTime"));
    return QJsonObject{{QStringLiteral("ReportObject"), report},
                       {QStringLiteral("UserEmail"), QStringLiteral("admin@example.com")},
                       {QStringLiteral("Reason"), QStringLiteral("No reason provided")}};
}

QJsonObject kelvaronSwitch(StandInServer& server)
{
    // One device id, taken as text from the first seeded device record; no Reason, which a later
    // row shows may be added.
    const QString id = firstRecord(server, QStringLiteral("kelvaronDevices")).value("DeviceID").toString();
    return QJsonObject{{QStringLiteral("DeviceIDs"), QJsonArray{id}},
                       {QStringLiteral("UserEmail"), QStringLiteral("admin@example.com")}};
}

// An update of the first seeded Kelvaron record as the client sends it.
QJsonObject kelvaronUpdate(StandInServer& server)
{
    const QJsonObject stored = firstRecord(server, QStringLiteral("kelvaronDevices"));
    // OrganisationID is set to 4 and only the listed fields are copied from the stored record;
    // anything else it holds is left out.
    QJsonObject record{{"OrganisationID", 4}};
    for (const char* key :
         {"DeviceID", "KelvaronTypeID", "BatteryTypeID", "BatteryQTY", "OccupancyLevelID", "SolarStrings",
          "SolarWeatherSiteID", "LoadsheddingAreaID", "Latitude", "Longitude"})
        record.insert(QLatin1String(key), stored.value(QLatin1String(key)));
    return QJsonObject{{QStringLiteral("KelvaronMetaDataObject"), record},
                       {QStringLiteral("UserEmail"), QStringLiteral("admin@example.com")},
                       {QStringLiteral("Reason"), QStringLiteral("No reason provided")}};
}

// Works on a copy and returns it; a missing member yields an inner object holding only the new
// key.
QJsonObject withMember(QJsonObject object, const QString& member, const QString& key, const QJsonValue& value)
{
    QJsonObject inner = object.value(member).toObject();
    inner.insert(key, value);
    object.insert(member, inner);
    return object;
}

using BodyOf = std::function<QJsonObject(StandInServer&)>;

} // namespace

// Lets addColumn<BodyOf> and QFETCH carry a std::function.
Q_DECLARE_METATYPE(BodyOf)

class TestStandInBodies : public QObject
{
    Q_OBJECT
private:
    // Replaced before each row and reset after it, so every row starts from the seeded data.
    std::unique_ptr<StandInFixture> standIn;

private slots:
    void init() { standIn = std::make_unique<StandInFixture>(); }
    void cleanup() { standIn.reset(); }

    // The two contains checks fail loudly if the path list lacks the paths used below, instead of
    // the loop adding no rows at all.
    void everyChangePathRefusesBodiesOfNoShape_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        const QStringList paths = standInChangePaths();
        QVERIFY(paths.contains(QStringLiteral("/EditReport")));
        QVERIFY(paths.contains(QStringLiteral("/KelvaronController/EnableDisableKelvaron")));
        for (const QString& path : paths) {
            QTest::addRow("%s, not JSON", qPrintable(path)) << path << QByteArray("{\"UserEmail\": ");
            QTest::addRow("%s, empty object", qPrintable(path)) << path << QByteArray("{}");
            // Valid JSON, but a list rather than an object.
            QTest::addRow("%s, a list", qPrintable(path)) << path << QByteArray("[{}]");
            // Carries the top-level keys but an unknown one and no content of its own.
            QTest::addRow("%s, only made-up keys", qPrintable(path))
                << path << QByteArray(R"({"UserEmail":"a@b.co","Reason":"r","Colour":"blue"})");
        }
    }

    void everyChangePathRefusesBodiesOfNoShape()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        const QJsonObject before = (*standIn)->data();
        const QJsonObject envelope = post(*standIn, path, body);
        QVERIFY2(isRefusal(envelope), compact(envelope).constData());
        // The whole data set is compared, not just the record the path would touch.
        QVERIFY((*standIn)->data() == before);
    }

    void fieldsAreCheckedOneByOne_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<BodyOf>("bodyOf");
        QTest::addColumn<bool>("accepted");

        const QString edit = QStringLiteral("/EditReport");
        QTest::newRow("report as the client sends it") << edit << BodyOf(reportEdit) << true;
        QTest::newRow("report with a made-up key") << edit << BodyOf([](StandInServer& server) {
            return withMember(reportEdit(server), "ReportObject", "RunType", QStringLiteral("x"));
        }) << false;
        QTest::newRow("report with an id as text") << edit << BodyOf([](StandInServer& server) {
            // The number 4 is accepted but the text "4" is not: values are not converted between
            // types.
            return withMember(reportEdit(server), "ReportObject", "OrganisationID", QStringLiteral("4"));
        }) << false;
        QTest::newRow("report with a fractional hour") << edit << BodyOf([](StandInServer& server) {
            // A fractional value is refused where a whole number is expected.
            return withMember(reportEdit(server), "ReportObject", "HourOfDayToRun", 6.5);
        }) << false;
        // Unknown keys are refused at any depth, including inside objects held in lists; the
        // seeded report needs a user in UsersInServiceGroup for this row.
        QTest::newRow("report with a made-up key deep inside") << edit << BodyOf([](StandInServer& server) {
            QJsonObject body = reportEdit(server);
            QJsonObject report = body.value("ReportObject").toObject();
            QJsonArray users = report.value("UsersInServiceGroup").toArray();
            QJsonObject first = users.at(0).toObject();
            first.insert("Admin", true);
            users.replace(0, first);
            report.insert("UsersInServiceGroup", users);
            body.insert("ReportObject", report);
            return body;
        }) << false;
        QTest::newRow("report without its reason") << edit << BodyOf([](StandInServer& server) {
            QJsonObject body = reportEdit(server);
            body.remove("Reason");
            return body;
        }) << false;

        const QString kelvaron = QStringLiteral("/KelvaronController/EnableDisableKelvaron");
        QTest::newRow("kelvaron switch as the client sends it") << kelvaron << BodyOf(kelvaronSwitch) << true;
        QTest::newRow("kelvaron switch with a reason") << kelvaron << BodyOf([](StandInServer& server) {
            QJsonObject body = kelvaronSwitch(server);
            body.insert("Reason", QStringLiteral("Going away"));
            return body;
        }) << true;
        QTest::newRow("kelvaron switch with a number for an id")
            << kelvaron << BodyOf([](StandInServer& server) {
                   QJsonObject body = kelvaronSwitch(server);
                   // The list mixes text with the number 7, and every id must be text.
                   body.insert("DeviceIDs", QJsonArray{body.value("DeviceIDs").toArray().first(), 7});
                   return body;
               })
            << false;
        QTest::newRow("kelvaron switch without ids") << kelvaron << BodyOf([](StandInServer& server) {
            QJsonObject body = kelvaronSwitch(server);
            body.remove("DeviceIDs");
            return body;
        }) << false;
        QTest::newRow("kelvaron switch without the e-mail") << kelvaron << BodyOf([](StandInServer& server) {
            QJsonObject body = kelvaronSwitch(server);
            body.remove("UserEmail");
            return body;
        }) << false;

        const QString update = QStringLiteral("/KelvaronController/UpdateKelvaronMetaData");
        QTest::newRow("kelvaron update as the client sends it") << update << BodyOf(kelvaronUpdate) << true;
        QTest::newRow("kelvaron update to an occupancy level of no list")
            << update << BodyOf([](StandInServer& server) {
                   // 9 lies outside the list of occupancy levels.
                   return withMember(kelvaronUpdate(server), "KelvaronMetaDataObject", "OccupancyLevelID", 9);
               })
            << false;
        QTest::newRow("kelvaron update with a made-up key") << update << BodyOf([](StandInServer& server) {
            return withMember(kelvaronUpdate(server), "KelvaronMetaDataObject", "ControlEnabled", false);
        }) << false;

        QTest::newRow("battery capacity, fractional")
            << QStringLiteral("/KelvaronController/SetBatCapacitySetting")
            << BodyOf([](StandInServer& server) {
                   return QJsonObject{{"DeviceID", firstRecord(server, "kelvaronDevices").value("DeviceID")},
                                      {"Capacity", 2.5}};
               })
            << false;
        QTest::newRow("dashboard group delete with a flag for an id")
            << QStringLiteral("/DeleteDashboardGroup") << BodyOf([](StandInServer&) {
                   return QJsonObject{{"DashboardGroupID", true}, {"UserEmail", "a@b.co"}, {"Reason", "r"}};
               })
            << false;
    }

    // Accepted rows check only the envelope; refused rows also check that the data is unchanged.
    void fieldsAreCheckedOneByOne()
    {
        QFETCH(QString, path);
        QFETCH(BodyOf, bodyOf);
        QFETCH(bool, accepted);
        const QJsonObject before = (*standIn)->data();
        const QJsonObject envelope = post(*standIn, path, compact(bodyOf(standIn->server())));
        if (accepted) {
            QVERIFY2(isSuccess(envelope), compact(envelope).constData());
        } else {
            QVERIFY2(isRefusal(envelope), compact(envelope).constData());
            QVERIFY((*standIn)->data() == before);
        }
    }

    // Messages name the field and, inside a list, the index. In ["a",null] element 0 is text and
    // element 1 is not, so DeviceIDs[1] is named. An empty DeviceIDs list is a valid shape, so the
    // unknown IsEnabled is what gets reported.
    void refusalsNameTheField_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{") << QStringLiteral("The body is not a JSON object.");
        QTest::newRow("missing") << QByteArray(R"({"UserEmail":"a@b.co"})")
                                 << QStringLiteral("Missing field: DeviceIDs.");
        QTest::newRow("wrong type") << QByteArray(R"({"UserEmail":"a@b.co","DeviceIDs":"00A4C1384072"})")
                                    << QStringLiteral("Wrong type of field: DeviceIDs.");
        QTest::newRow("wrong type in a list")
            << QByteArray(R"({"UserEmail":"a@b.co","DeviceIDs":["a",null]})")
            << QStringLiteral("Wrong type of field: DeviceIDs[1].");
        QTest::newRow("unknown") << QByteArray(R"({"UserEmail":"a@b.co","DeviceIDs":[],"IsEnabled":true})")
                                 << QStringLiteral("Unknown field: IsEnabled.");
    }

    void refusalsNameTheField()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const QJsonObject envelope =
            post(*standIn, QStringLiteral("/KelvaronController/EnableDisableKelvaron"), body);
        QCOMPARE(envelope.value(QStringLiteral("Status")), QJsonValue(false));
        QCOMPARE(envelope.value(QStringLiteral("Message")).toString(), message);
    }

    // Day 7 is accepted and 8 is not; a day given as text and schedule type 9 are refused.
    void controlBandValuesOutsideTheirListAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("every day of the week") << QStringLiteral("Day") << QJsonValue(7) << true;
        QTest::newRow("an eighth day") << QStringLiteral("Day") << QJsonValue(8) << false;
        QTest::newRow("a day as text") << QStringLiteral("Day") << QJsonValue(QStringLiteral("7")) << false;
        QTest::newRow("an unknown schedule type")
            << QStringLiteral("ScheduleTypeID") << QJsonValue(9) << false;
    }

    void controlBandValuesOutsideTheirListAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, accepted);
        QJsonObject entry{{"Day", 2}, {"TimeOfDay", "08:00"}, {"IsEnabled", true}};
        QJsonObject schedule{{"ScheduleTypeID", 3}, {"WeeklySchedules", QJsonArray{entry}}};
        (key == QLatin1String("Day") ? entry : schedule).insert(key, value);
        // The array built above holds a copy of entry, so a changed entry has to be put back into
        // the schedule.
        if (key == QLatin1String("Day"))
            schedule.insert("WeeklySchedules", QJsonArray{entry});
        // The gateway is made up on purpose: a body of valid shape gets as far as the record
        // lookup and fails there, so Status is false in every row and only the message tells shape
        // refusals apart from acceptance.
        const QJsonObject command{{"ControlBand", "Morning pump"},
                                  {"TriggerTypeID", 3},
                                  {"GatewayID", "not-a-gateway"},
                                  {"ControlTargetID", 1},
                                  {"ScheduleTriggers", QJsonArray{schedule}},
                                  {"ControlCommandID", 1},
                                  {"IOMask", 1},
                                  {"IOState", true}};
        const QJsonObject body{{"IOControlObject", command}, {"UserEmail", "a@b.co"}, {"Reason", "r"}};
        const QJsonObject before = (*standIn)->data();
        const QJsonObject envelope = post(*standIn, QStringLiteral("/CreateIOControlBand"), compact(body));
        QCOMPARE(envelope.value(QStringLiteral("Status")), QJsonValue(false));
        // A body of the right shape gets as far as the records: this gateway is not one of them.
        const QString message = envelope.value(QStringLiteral("Message")).toString();
        QCOMPARE(message == QLatin1String("The gateway is not known."), accepted);
        QVERIFY((*standIn)->data() == before);
    }
};

QTEST_GUILESS_MAIN(TestStandInBodies)
#include "tst_standin_bodies.moc"
