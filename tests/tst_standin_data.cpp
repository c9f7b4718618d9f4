/*
 * Tests the seed data the StandInFixture's HTTP server serves, and how that server answers login
 * and token-guarded requests. One fixture is created in initTestCase, shared by every test
 * function and deleted in cleanupTestCase. init empties its request log before each test, and
 * cleanup waits until no override cursor is left. Requests go through HttpWorker or
 * GetUsersWorker, whose answers arrive asynchronously as signals, so each test records them with
 * QSignalSpy and polls with the QTRY_ macros. seedRecordsLinkUp reads the seed object directly
 * instead, checking that every cross-reference resolves and that ids are unique.
 */
#include "StandInFixture.h"

#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/workers/users/GetUsersWorker.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <type_traits>

namespace {

// Builds a login request to /UserAuthenticate carrying only the API key header. The JSON body is
// passed in as given, so refusal tests can also send a body that is not JSON.
stHTTP_REQUEST loginRequest(const QByteArray& body)
{
    stHTTP_REQUEST request;
    request.location = Endpoints::url(QStringLiteral("/UserAuthenticate"));
    request.method = 1;
    request.timeout = 5000;
    request.data = body;
    request.apikeyid = Endpoints::ApiKeyHeader;
    request.apikey = StandInFixture::TestApiKey;
    return request;
}

// Serialises the two fields as a JSON object, the body shape the login endpoint reads.
QByteArray credentials(const QString& email, const QString& password)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("Email"), email}, {QStringLiteral("Password"), password}})
        .toJson(QJsonDocument::Indented);
}

// A missing key, or one that is not an array, yields an empty array, so loops over an absent
// collection simply check nothing.
QJsonArray records(const QJsonObject& data, const char* collection)
{
    return data.value(QLatin1String(collection)).toArray();
}

// The ids of a collection; unique turns false when one is missing or used twice.
template <typename Id>
QSet<Id> idsOf(const QJsonObject& data, const char* collection, const char* key, bool& unique)
{
    QSet<Id> ids;
    for (const QJsonValue& entry : records(data, collection)) {
        const QJsonValue id = entry.toObject().value(QLatin1String(key));
        // A missing id reads as "" or 0, which equals Id(), so a record without an id also clears
        // unique.
        Id value;
        if constexpr (std::is_same_v<Id, QString>)
            value = id.toString();
        else
            value = id.toInt();
        // unique is only ever set to false, so one flag can gather results over several calls. For
        // ids 3, 5, 3, the second 3 is already in the set and clears the flag, and the returned
        // set has size 2.
        if (ids.contains(value) || value == Id())
            unique = false;
        ids.insert(value);
    }
    return ids;
}

} // namespace

class TestStandInData : public QObject
{
    Q_OBJECT
private:
    // Raw pointer, owned from initTestCase to cleanupTestCase and shared by every test function.
    StandInFixture* standIn = nullptr;

    // The seed JSON the fixture's server answers from, one array per collection key.
    QJsonObject data() { return (*standIn)->data(); }

private slots:
    void initTestCase() { standIn = new StandInFixture(); }
    void cleanupTestCase() { delete standIn; }
    // Empties the request log so no test sees requests left by an earlier one.
    void init() { (*standIn)->clearRequests(); }
    // Fails any test that leaves an override cursor set once its requests are done, since the
    // cursor would carry into the next test.
    void cleanup() { QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void loginAcceptsTheDemoAccounts_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << "admin@dorvik.demo"
                                       << "KumbraDemo1"
                                       << "Lindiwe Dube" << true;
        QTest::newRow("operator") << "operator@dorvik.demo"
                                  << "KumbraDemo2"
                                  << "Pieter van der Merwe" << false;
        // Only the e-mail's case differs from the row above. The "password in other case" refusal
        // row shows that passwords, unlike e-mails, are matched exactly.
        QTest::newRow("e-mail in other case") << "Operator@Dorvik.Demo"
                                              << "KumbraDemo2"
                                              << "Pieter van der Merwe" << false;
    }
    void loginAcceptsTheDemoAccounts()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, fullName);
        QFETCH(bool, isAdmin);
        HttpWorker http;
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        http.HttpNetworkRequest(loginRequest(credentials(email, password)));
        // Exactly one reply is expected; QTRY_ keeps processing events until it arrives or times
        // out.
        QTRY_COMPARE(replies.count(), 1);

        const QJsonObject reply = QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8()).object();
        // QJsonObject::keys() is sorted, so this checks the exact set of fields, with no extras.
        QCOMPARE(reply.keys(), (QStringList{"FullName", "IsDorvikAdmin", "JWT"}));
        QCOMPARE(reply.value("FullName").toString(), fullName);
        QCOMPARE(reply.value("IsDorvikAdmin").toBool(), isAdmin);
        // toBool() gives false for a missing or non-bool value, so without this check the operator
        // rows would pass even if the field were absent or a string.
        QCOMPARE(reply.value("IsDorvikAdmin").isBool(), true);
        const QString token = reply.value("JWT").toString();
        QVERIFY(!token.isEmpty());
        // The server must have recorded the token, not merely have returned a string.
        QVERIFY((*standIn)->isIssuedToken(token));

        // The issued token opens a token path.
        GetUsersWorker users(nullptr, token);
        QSignalSpy lists(&users, &GetUsersWorker::AllUsersReady);
        QSignalSpy errors(&users, &GetUsersWorker::WorkerError);
        users.SendRequest();
        QTRY_COMPARE(lists.count(), 1);
        QCOMPARE(lists.first().at(0).toBool(), true);
        // A working token produces the list and no error.
        QCOMPARE(errors.count(), 0);
    }

    void loginRefusesWrongCredentials_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("wrong password") << credentials("admin@dorvik.demo", "KumbraDemo2");
        QTest::newRow("other account's password") << credentials("operator@dorvik.demo", "KumbraDemo1");
        QTest::newRow("unknown e-mail") << credentials("nobody@dorvik.demo", "KumbraDemo1");
        QTest::newRow("empty password") << credentials("admin@dorvik.demo", "");
        QTest::newRow("password in other case") << credentials("admin@dorvik.demo", "kumbrademo1");
        // A form-encoded body is refused with the same message as wrong credentials.
        QTest::newRow("not json") << QByteArray("Email=admin@dorvik.demo");
    }
    void loginRefusesWrongCredentials()
    {
        QFETCH(QByteArray, body);
        HttpWorker http;
        QSignalSpy refusals(&http, &HttpWorker::HttpUnauthenticated);
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        http.HttpNetworkRequest(loginRequest(body));
        QTRY_COMPARE(refusals.count(), 1);
        // The refusal arrives only through HttpUnauthenticated, with this message as its first
        // argument.
        QCOMPARE(refusals.first().at(0).toString(), QStringLiteral("Invalid e-mail address or password."));
        // A refused login must not also produce a reply.
        QCOMPARE(replies.count(), 0);
    }

    void tokenPathsRefuseOtherTokens_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("none") << QString();
        // A well-formed hex string that the server never issued.
        QTest::newRow("never issued") << QStringLiteral("0123456789abcdef0123456789abcdef");
    }
    void tokenPathsRefuseOtherTokens()
    {
        QFETCH(QString, token);
        GetUsersWorker users(nullptr, token);
        QSignalSpy lists(&users, &GetUsersWorker::AllUsersReady);
        QSignalSpy errors(&users, &GetUsersWorker::WorkerError);
        users.SendRequest();
        // Both rows must produce exactly one error signal and no list.
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("The request is unathenticated."));
        QCOMPARE(lists.count(), 0);
    }

    void seedListsAnswerWithEveryRecord_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");
        QTest::newRow("sites") << "/GetOrganisations" << 8;
        QTest::newRow("parents") << "/GetParents" << 3;
        // Parents and sites together give 3 + 8 = 11.
        QTest::newRow("parents and sites") << "/GetOrganisationsAndParents" << 11;
        QTest::newRow("users") << "/GetUsers" << 21;
        QTest::newRow("devices") << "/GetDevices" << 63;
        QTest::newRow("notification bands") << "/GetNotifications" << 16;
        QTest::newRow("reports") << "/GetReports" << 11;
        QTest::newRow("dashboard groups") << "/GetDashboardGroups" << 6;
        QTest::newRow("control bands") << "/GetControlBands" << 8;
        QTest::newRow("kelvaron devices") << "/KelvaronController/GetKelvaronDevices" << 6;
    }
    void seedListsAnswerWithEveryRecord()
    {
        QFETCH(QString, path);
        QFETCH(int, count);
        const Endpoints::Endpoint* endpoint = Endpoints::find(path);
        QVERIFY(endpoint);
        HttpWorker http;
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        // The token header name and value are sent only when the endpoint table marks the path as
        // sending a token; otherwise both are empty.
        http.Get(Endpoints::url(path), 5000, Endpoints::ApiKeyHeader, StandInFixture::TestApiKey,
                 endpoint->sendsToken ? Endpoints::TokenHeader : QString(),
                 endpoint->sendsToken ? standIn->token() : QString());
        QTRY_COMPARE(replies.count(), 1);
        const QJsonObject envelope =
            QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8()).object();
        // Every list comes back in an envelope with Status true and the records under Info.
        QCOMPARE(envelope.value("Status"), QJsonValue(true));
        const QJsonArray list = envelope.value("Info").toArray();
        QCOMPARE(list.size(), count);
        // Each field of each record must carry a value; QVERIFY2 reports the key that is null.
        for (const QJsonValue& entry : list) {
            const QJsonObject record = entry.toObject();
            for (auto it = record.begin(); it != record.end(); ++it)
                QVERIFY2(!it.value().isNull() && !it.value().isUndefined(), qPrintable(it.key()));
        }
    }

    void siteListsCountDevicesAndUsers()
    {
        HttpWorker http;
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        http.Get(Endpoints::url("/GetOrganisations"), 5000, Endpoints::ApiKeyHeader,
                 StandInFixture::TestApiKey, Endpoints::TokenHeader, standIn->token());
        QTRY_COMPARE(replies.count(), 1);
        const QJsonArray sites = QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8())
                                     .object()
                                     .value("Info")
                                     .toArray();
        int devices = 0;
        for (const QJsonValue& entry : sites) {
            const QJsonObject site = entry.toObject();
            // Every site names its parent and has at least one user.
            QVERIFY(!site.value("Parent").toString().isEmpty());
            QVERIFY(site.value("TotalUsers").toInt() > 0);
            devices += site.value("TotalDevices").toInt();
        }
        // The per-site device totals must add up to the 63 records the device list returns.
        QCOMPARE(devices, 63);
        // Eastgate Substation: the administrator, the operator and three of its own staff.
        const auto eastgate = std::find_if(sites.begin(), sites.end(), [](const QJsonValue& site) {
            return site.toObject().value("OrganisationID").toInt() == 6;
        });
        QVERIFY(eastgate != sites.end());
        // Site 6 counts five users.
        QCOMPARE((*eastgate).toObject().value("TotalUsers").toInt(), 5);
    }

    void usersOfOneSite()
    {
        HttpWorker http;
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        // Asks for the users of organisation 6 with a hand-written JSON body.
        http.Post(Endpoints::url("/GetUsersDetailsInOrganisation"), 5000, "{\n    \"OrganisationID\": 6\n}\n",
                  Endpoints::ApiKeyHeader, StandInFixture::TestApiKey, Endpoints::TokenHeader,
                  standIn->token());
        QTRY_COMPARE(replies.count(), 1);
        const QJsonArray users = QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8())
                                     .object()
                                     .value("Info")
                                     .toArray();
        // Keyed by e-mail, so a user listed twice would collapse into one entry and the size check
        // below would fail.
        QMap<QString, bool> several;
        for (const QJsonValue& entry : users)
            several.insert(entry.toObject().value("Email").toString(),
                           entry.toObject().value("HasMultipleOrganisations").toBool());
        QCOMPARE(several.size(), 5);
        // The default true makes a missing e-mail fail here rather than pass as false.
        QCOMPARE(several.value("johan.pretorius@dorvikutilities.co.za", true), false);
        // The default false makes a missing entry fail.
        QCOMPARE(several.value("operator@dorvik.demo"), true);
    }

    // Later pages look records up by these links, so every one of them must lead somewhere.
    void seedRecordsLinkUp()
    {
        // unique gathers results from every idsOf call below and is checked once at the end.
        const QJsonObject seed = data();
        bool unique = true;
        const QSet<int> organisations = idsOf<int>(seed, "organisations", "OrganisationID", unique);
        QSet<int> parents, sites;
        for (const QJsonValue& entry : records(seed, "organisations")) {
            const QJsonObject organisation = entry.toObject();
            (organisation.value("IsParent").toBool() ? parents : sites)
                .insert(organisation.value("OrganisationID").toInt());
        }
        for (const QJsonValue& entry : records(seed, "organisations")) {
            const QJsonObject organisation = entry.toObject();
            const int parent = organisation.value("ParentID").toInt();
            // A missing ParentID reads as 0. IsTopLevelParent must be true exactly when there is
            // no parent, and any parent named must be a parent organisation.
            QCOMPARE(organisation.value("IsTopLevelParent").toBool(), parent == 0);
            QVERIFY(parent == 0 || parents.contains(parent));
        }
        // 3 parents and 8 sites, matching the list counts.
        QCOMPARE(organisations.size(), 11);

        const QSet<QString> users = idsOf<QString>(seed, "users", "UserID", unique);
        const QSet<int> roles = idsOf<int>(seed, "userRoles", "UserRoleID", unique);
        for (const QJsonValue& entry : records(seed, "users")) {
            // Users belong only to sites, not to parents, and each role they hold must exist.
            for (const QJsonValue& site : entry.toObject().value("Organisations").toArray()) {
                QVERIFY(sites.contains(site.toObject().value("OrganisationID").toInt()));
                for (const QJsonValue& role : site.toObject().value("Roles").toArray())
                    QVERIFY(roles.contains(role.toObject().value("RoleID").toInt()));
            }
        }
        for (const QJsonValue& entry : records(seed, "accounts"))
            QVERIFY(users.contains(entry.toObject().value("UserID").toString()));

        // Built once so that later collections can check that a device or parameter belongs to the
        // same site as the record naming it.
        QHash<QString, int> siteOfDevice;
        QHash<int, int> siteOfParameter;
        for (const QJsonValue& entry : records(seed, "devices")) {
            const QJsonObject device = entry.toObject();
            const int site = device.value("OrganisationID").toInt();
            QVERIFY(sites.contains(site));
            siteOfDevice.insert(device.value("DeviceID").toString(), site);
            for (const QJsonValue& parameter : device.value("Parameters").toArray()) {
                const int id = parameter.toObject().value("ParameterID").toInt();
                // Parameter ids must be unique across all devices, not only within one device.
                QVERIFY(!siteOfParameter.contains(id));
                siteOfParameter.insert(id, site);
            }
        }
        // Duplicate device ids would both shrink the set below 63 and clear unique.
        QCOMPARE(idsOf<QString>(seed, "devices", "DeviceID", unique).size(), 63);

        for (const QJsonValue& entry : records(seed, "notifications")) {
            const QJsonObject band = entry.toObject();
            const int site = band.value("OrganisationID").toInt();
            QVERIFY(sites.contains(site));
            // A notification band needs at least one trigger zone.
            QVERIFY(!band.value("TriggerZones").toArray().isEmpty());
            for (const QJsonValue& zone : band.value("TriggerZones").toArray())
                QCOMPARE(siteOfParameter.value(zone.toObject().value("ParameterID").toInt()), site);
            for (const QJsonValue& severity : band.value("Severities").toArray()) {
                for (const QJsonValue& user : severity.toObject().value("UsersInSeverity").toArray())
                    QVERIFY(users.contains(user.toObject().value("UserID").toString()));
            }
        }
        for (const QJsonValue& entry : records(seed, "reports")) {
            const QJsonObject report = entry.toObject();
            const int owner = report.value("OrganisationID").toInt();
            // The owner must be a parent or a site, as IsParent says.
            QVERIFY(report.value("IsParent").toBool() ? parents.contains(owner) : sites.contains(owner));
            for (const QJsonValue& user : report.value("UsersInServiceGroup").toArray())
                QVERIFY(users.contains(user.toObject().value("UserID").toString()));
            for (const QJsonValue& service : report.value("Services").toArray()) {
                for (const QJsonValue& plot : service.toObject().value("DataPlots").toArray()) {
                    for (const QJsonValue& parameter : plot.toObject().value("DataPlotParameters").toArray())
                        QVERIFY(siteOfParameter.contains(parameter.toObject().value("ParameterID").toInt()));
                }
            }
        }
        for (const QJsonValue& entry : records(seed, "dashboardGroups")) {
            const QJsonObject group = entry.toObject();
            const int site = group.value("OrganisationID").toInt();
            for (const QJsonValue& device : group.value("DevicesInDashboardGroup").toArray())
                QCOMPARE(siteOfDevice.value(device.toObject().value("DeviceID").toString()), site);
            for (const QJsonValue& user : group.value("UsersInDashboardGroup").toArray())
                QVERIFY(users.contains(user.toObject().value("UserID").toString()));
        }
        const QSet<int> bands = idsOf<int>(seed, "notifications", "NotificationBandID", unique);
        for (const QJsonValue& entry : records(seed, "controlBands")) {
            const QJsonObject band = entry.toObject();
            const int site = band.value("OrganisationID").toInt();
            // The gateway named by a control band must be a device on the band's site, and each
            // trigger must name an existing notification band.
            QCOMPARE(siteOfDevice.value(band.value("GatewayID").toString()), site);
            for (const QJsonValue& trigger : band.value("NotificationTriggers").toArray())
                QVERIFY(bands.contains(trigger.toObject().value("NotificationBandID").toInt()));
            // Only bands with ControlTargetID 4 name a device in their WSNHeader, and that device
            // must also be on the band's site.
            if (band.value("ControlTargetID").toInt() == 4)
                QCOMPARE(siteOfDevice.value(band.value("WSNHeader").toObject().value("DeviceID").toString()),
                         site);
        }
        for (const QJsonValue& entry : records(seed, "kelvaronDevices"))
            QVERIFY(siteOfDevice.contains(entry.toObject().value("DeviceID").toString()));
        // These collections are checked only for unique ids, so the returned sets are discarded.
        for (const auto& [collection, key] :
             {std::pair{"reports", "ServiceGroupID"}, std::pair{"dashboardGroups", "DashboardGroupID"},
              std::pair{"controlBands", "ControlBandID"}})
            idsOf<int>(seed, collection, key, unique);
        // Each entry in this collection must name its own device; two entries for the same device
        // would clear unique.
        idsOf<QString>(seed, "kelvaronDevices", "DeviceID", unique);
        QVERIFY(unique);
    }

    // Reads the raw seed resource text, so a password anywhere in it is caught, even outside the
    // expected fields.
    void seedKeepsNoPasswords()
    {
        QFile seed(QStringLiteral(":/standin/seed.json"));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QByteArray text = seed.readAll();
        QVERIFY(!text.contains("KumbraDemo1"));
        QVERIFY(!text.contains("KumbraDemo2"));
        QVERIFY(!text.contains("\"Password\""));
    }
};

// QTEST_MAIN creates the GUI application that QGuiApplication::overrideCursor in cleanup needs.
QTEST_MAIN(TestStandInData)
#include "tst_standin_data.moc"
