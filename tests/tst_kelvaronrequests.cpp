#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/kelvaron/AlterKelvaronObject.h"
#include "api/objects/kelvaron/DeleteKelvaronObject.h"
#include "api/objects/kelvaron/EnableDisableKelvaronObject.h"
#include "api/objects/kelvaron/GetKelvaronDetailObject.h"
#include "api/objects/kelvaron/GetKelvaronLatestPostObject.h"
#include "api/objects/kelvaron/LoadsheddingAreaSearchObject.h"
#include "api/objects/kelvaron/UpdateKelvaronBatteryCapacityObject.h"
#include "api/workers/kelvaron/AlterKelvaronWorker.h"
#include "api/workers/kelvaron/DeleteKelvaronWorker.h"
#include "api/workers/kelvaron/EnableDisableKelvaronWorker.h"
#include "api/workers/kelvaron/GetKelvaronBatteryTypesWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsSetupWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsWorker.h"
#include "api/workers/kelvaron/GetKelvaronInverterTypesWorker.h"
#include "api/workers/kelvaron/GetKelvaronLatestPostWorker.h"
#include "api/workers/kelvaron/GetKelvaronOccupancyLevelsWorker.h"
#include "api/workers/kelvaron/LoadsheddingAreaKelvaronWorker.h"
#include "api/workers/kelvaron/UpdateKelvaronBatteryCapWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Rows = QList<QList<QString>>;

namespace {

const QString Prefix = QStringLiteral("/KelvaronController/");

// Builds a fully populated record, so the create and edit bodies can show which fields each mode
// writes and which it leaves out.
stKELVARON_METADATA_OBJECT sandtonInverter()
{
    stKELVARON_METADATA_OBJECT record;
    record.DeviceID = QStringLiteral("00A4C138A3DC");
    record.SerialNumber = QStringLiteral("SN-240472");
    record.Name = QStringLiteral("Sandton Inverter 1");
    record.OrganisationID = 10;
    record.OrganisationName = QStringLiteral("Sandton Office Park");
    record.KelvaronTypeID = 2;
    record.KelvaronType = QStringLiteral("SunSynk 8kW");
    record.BatteryTypeID = 3;
    record.BatteryType = QStringLiteral("Lithium NMC");
    record.BatteryQTY = 6;
    record.OccupancyLevelID = 2;
    record.OccupancyLevel = QStringLiteral("Medium");
    // Each brace holds SolarStringID, StringDirection, StringRating and Angle in that order, as
    // EditBody shows: {611, -90, 3300, 30} is written as id 611, direction -90, rating 3300, angle
    // 30.
    record.SolarStrings = {{611, -90, 3300, 30}, {0, 180, 2750, 15}};
    record.LoadsheddingAreaID = QStringLiteral("eskde-10-sandton");
    record.LoadsheddingArea = QStringLiteral("Sandton (10)");
    record.SolarWeatherSiteID = 3010;
    record.Latitude = -26.204103;
    record.Longitude = 28.04730512;
    // The display-only fields (Name, SerialNumber, OrganisationName, KelvaronType, BatteryType,
    // OccupancyLevel, LoadsheddingArea, IsEnabled) are set here but appear in none of the expected
    // bodies below.
    record.IsEnabled = true;
    return record;
}

// Sets the user, the record and the reason on a parentless object, then returns its serialised
// text. isEdit selects between the create and edit layouts checked in bodies_data.
QString alterBody(bool isEdit, const stKELVARON_METADATA_OBJECT& record, const QString& reason)
{
    AlterKelvaronObject object(nullptr, isEdit);
    object.setUserEmail(QStringLiteral("ann@example.invalid"));
    object.setMetaData(record);
    object.setReason(reason);
    return object.toJson();
}

// Expected text for a create. Keys come out in alphabetical order with four-space indentation and
// a trailing newline. OccupancyLevelID, SolarWeatherSiteID and each SolarStringID are absent even
// though the record sets them. Latitude keeps all six decimals.
const char* const CreateBody = R"({
    "KelvaronMetaDataObject": {
        "BatteryQTY": 6,
        "BatteryTypeID": 3,
        "DeviceID": "00A4C138A3DC",
        "KelvaronTypeID": 2,
        "Latitude": -26.204103,
        "LoadsheddingAreaID": "eskde-10-sandton",
        "Longitude": 28.04730512,
        "OrganisationID": 10,
        "SolarStrings": [
            {
                "Angle": 30,
                "StringDirection": -90,
                "StringRating": 3300
            },
            {
                "Angle": 15,
                "StringDirection": 180,
                "StringRating": 2750
            }
        ]
    },
    "Reason": "New Kelvaron",
    "UserEmail": "ann@example.invalid"
}
)";

// The edit layout adds OccupancyLevelID, SolarWeatherSiteID and a SolarStringID for every string.
// The id is written even when it is 0, as on the second string.
const char* const EditBody = R"({
    "KelvaronMetaDataObject": {
        "BatteryQTY": 6,
        "BatteryTypeID": 3,
        "DeviceID": "00A4C138A3DC",
        "KelvaronTypeID": 2,
        "Latitude": -26.204103,
        "LoadsheddingAreaID": "eskde-10-sandton",
        "Longitude": 28.04730512,
        "OccupancyLevelID": 2,
        "OrganisationID": 10,
        "SolarStrings": [
            {
                "Angle": 30,
                "SolarStringID": 611,
                "StringDirection": -90,
                "StringRating": 3300
            },
            {
                "Angle": 15,
                "SolarStringID": 0,
                "StringDirection": 180,
                "StringRating": 2750
            }
        ],
        "SolarWeatherSiteID": 3010
    },
    "Reason": "Moved the panels",
    "UserEmail": "ann@example.invalid"
}
)";

// A default-constructed record gives zero numbers, empty strings and an empty SolarStrings array.
// A null reason is written as an empty string rather than dropped.
const char* const DefaultEditBody = R"({
    "KelvaronMetaDataObject": {
        "BatteryQTY": 0,
        "BatteryTypeID": 0,
        "DeviceID": "",
        "KelvaronTypeID": 0,
        "Latitude": 0,
        "LoadsheddingAreaID": "",
        "Longitude": 0,
        "OccupancyLevelID": 0,
        "OrganisationID": 0,
        "SolarStrings": [
        ],
        "SolarWeatherSiteID": 0
    },
    "Reason": "",
    "UserEmail": "ann@example.invalid"
}
)";

// A worker of each path together with its one result signal.
struct Subject {
    // Held through the common base type so one function can return any of the workers. The
    // unique_ptr ends the worker's life with the test.
    std::unique_ptr<ManagementAPIWorker> worker;
    // Passed to QSignalSpy, which accepts a QMetaMethod, so each test can spy on whichever signal
    // suits the worker without knowing its type.
    QMetaMethod result;
};

// Maps a request name to a new worker and its result signal by exact string match. The create and
// update names share one worker type, and the edit flag is true only for the name starting with
// "Update". Any name not listed, such as "SetBatCapacitySetting", falls through to the battery
// capacity worker.
Subject subjectFor(const QString& name)
{
    if (name == QLatin1String("CreateKelvaronMetaData") || name == QLatin1String("UpdateKelvaronMetaData"))
        return {std::make_unique<AlterKelvaronWorker>(nullptr, name.startsWith(QLatin1String("Update"))),
                QMetaMethod::fromSignal(&AlterKelvaronWorker::KelvaronAlter)};
    if (name == QLatin1String("DeleteKelvaron"))
        return {std::make_unique<DeleteKelvaronWorker>(),
                QMetaMethod::fromSignal(&DeleteKelvaronWorker::KelvaronDeleted)};
    if (name == QLatin1String("EnableDisableKelvaron"))
        return {std::make_unique<EnableDisableKelvaronWorker>(),
                QMetaMethod::fromSignal(&ManagementAPIWorker::EnableDisableDone)};
    if (name == QLatin1String("GetBatteryTypes"))
        return {std::make_unique<GetKelvaronBatteryTypesWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronBatteryTypesWorker::AllBatteryTypesReady)};
    if (name == QLatin1String("GetKelvaronSetupDevices"))
        return {std::make_unique<GetKelvaronDetailsSetupWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronDetailsSetupWorker::DetailsSetupReady)};
    if (name == QLatin1String("GetKelvaronDetails"))
        return {std::make_unique<GetKelvaronDetailsWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronDetailsWorker::KelvaronDetailsReady)};
    if (name == QLatin1String("GetInverterTypes"))
        return {std::make_unique<GetKelvaronInverterTypesWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronInverterTypesWorker::AllInverterTypesReady)};
    if (name == QLatin1String("GetLatestSettingsPost"))
        return {std::make_unique<GetKelvaronLatestPostWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronLatestPostWorker::LatestPostReady)};
    if (name == QLatin1String("GetOccupancyLevels"))
        return {std::make_unique<GetKelvaronOccupancyLevelsWorker>(),
                QMetaMethod::fromSignal(&GetKelvaronOccupancyLevelsWorker::AllOccupancyLevelsReady)};
    if (name == QLatin1String("SearchLoadsheddingAreas"))
        return {std::make_unique<LoadsheddingAreaKelvaronWorker>(),
                QMetaMethod::fromSignal(&LoadsheddingAreaKelvaronWorker::Loadsheddingarearetrieved)};
    return {std::make_unique<UpdateKelvaronBatteryCapWorker>(),
            QMetaMethod::fromSignal(&UpdateKelvaronBatteryCapWorker::BatteryCapacityReady)};
}

// A TableData that tests false is read as no rows, so a worker that emits a null table and one
// that emits an empty table both compare equal to Rows().
Rows rowsOf(const QVariant& value)
{
    const TableData table = value.value<TableData>();
    return table ? *table : Rows();
}

// Builds reply text by plain concatenation. Status and info go in unquoted, so tests can pass
// non-boolean statuses such as 1 or "true" in quotes, or an Info that is not an array. The message
// is wrapped in quotes without escaping, so it must not contain a quote. For example,
// envelope("true", "[]") gives {"Status": true, "Message": "Done", "Info": []}.
QByteArray envelope(const QByteArray& status, const QByteArray& info, const QByteArray& message = "Done")
{
    return "{\"Status\": " + status + ", \"Message\": \"" + message + "\", \"Info\": " + info + "}";
}

} // namespace

// Each private slot is run by QTest in declaration order. Every slot with a _data partner runs
// once per row.
class TestKelvaronRequests : public QObject
{
    Q_OBJECT
private:
    // Plain -> reaches the fixture's own members such as sendAndSettle. (*standIn)-> goes through
    // the fixture's operator-> to reach the recorded requests and the stored device data.
    std::unique_ptr<StandInFixture> standIn;

    // Sends through the worker and waits until its reply has been handled.

private slots:
    // The variable is set before the fixture and any request object exist, so the fallback email
    // rows in bodies_data see it.
    void initTestCase()
    {
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        standIn = std::make_unique<StandInFixture>();
    }
    // The fixture is destroyed before the variable is removed. ApiSettings::reload then runs after
    // the removal, so settings are read again without the test value.
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // Clearing before each test lets requestsTo see only the requests that test made.
    void init() { (*standIn)->clearRequests(); }
    // Every worker call must leave the application without an override cursor by the time its
    // reply has been handled and the test ends.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row pairs the actual toJson output with its exact expected text, so indentation, key
    // order and the final newline all count.
    void bodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        // With isEdit false, the three fields the edit layout adds are left out, as CreateBody
        // shows.
        QTest::newRow("create: no weather site, occupancy or string ids")
            << alterBody(false, sandtonInverter(), QStringLiteral("New Kelvaron")) << CreateBody;
        QTest::newRow("edit: all three")
            << alterBody(true, sandtonInverter(), QStringLiteral("Moved the panels")) << EditBody;
        // Shows that an edit of an untouched record still writes every key, with empty or zero
        // values.
        QTest::newRow("edit of a default record: empty area, reason and strings")
            << alterBody(true, stKELVARON_METADATA_OBJECT(), QString()) << DefaultEditBody;
        {
            // section with -3 keeps the last three newline-separated pieces: the UserEmail line,
            // the closing brace and the empty piece after the final newline. Only that tail is
            // compared, and it must hold the fallback email from the environment variable.
            AlterKelvaronObject object(nullptr, false);
            QTest::newRow("create before the user is set")
                << object.toJson().section(QLatin1Char('\n'), -3)
                << QStringLiteral("    \"UserEmail\": \"errors@example.invalid\"\n}\n");
        }
        {
            // Unlike the alter and enable/disable objects, a fresh delete object writes DeviceID
            // as the text "0" and leaves UserEmail empty rather than using the fallback.
            DeleteKelvaronObject object;
            QTest::newRow("delete never given an id")
                << object.toJson()
                << "{\n    \"DeviceID\": \"0\",\n    \"Reason\": \"\",\n    \"UserEmail\": \"\"\n}\n";
        }
        {
            DeleteKelvaronObject object;
            object.setUserEmail(QStringLiteral("ann@example.invalid"));
            object.setDeviceID(QStringLiteral("00A4C1384072"));
            object.setReason(QStringLiteral("No reason provided"));
            QTest::newRow("delete") << object.toJson()
                                    << "{\n    \"DeviceID\": \"00A4C1384072\",\n    \"Reason\": \"No reason "
                                       "provided\",\n    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        }
        {
            // DeviceIDs are written in the order they were added. The Reason key is absent until
            // setReason is called, as the next row shows. The split literal joins to the usual
            // four-space indent.
            EnableDisableKelvaronObject object;
            object.setUserEmail(QStringLiteral("ann@example.invalid"));
            object.addDeviceID(QStringLiteral("00A4C13882BF"));
            object.addDeviceID(QStringLiteral("00A4C1384072"));
            QTest::newRow("enable/disable without a reason")
                << object.toJson()
                << "{\n    \"DeviceIDs\": [\n        \"00A4C13882BF\",\n        \"00A4C1384072\"\n    ],\n   "
                   " "
                   "\"UserEmail\": \"ann@example.invalid\"\n}\n";
            // The same object is reused, so this row differs from the previous one only by the
            // added Reason key.
            object.setReason(QStringLiteral("Winter"));
            QTest::newRow("enable/disable with a reason")
                << object.toJson()
                << "{\n    \"DeviceIDs\": [\n        \"00A4C13882BF\",\n        \"00A4C1384072\"\n    ],\n   "
                   " "
                   "\"Reason\": \"Winter\",\n    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        }
        {
            // With no ids the array is written empty, and the user email falls back to the
            // environment value.
            EnableDisableKelvaronObject object;
            QTest::newRow("enable/disable without ids")
                << object.toJson()
                << "{\n    \"DeviceIDs\": [\n    ],\n    \"UserEmail\": \"errors@example.invalid\"\n}\n";
        }
        {
            // An unset capacity serialises as 1, and setting it to 0 still writes 0, so zero is
            // not treated as unset. No UserEmail key is written.
            UpdateKelvaronBatteryCapacityObject object;
            QTest::newRow("capacity never set")
                << object.toJson() << "{\n    \"Capacity\": 1,\n    \"DeviceID\": \"\"\n}\n";
            object.setDeviceID(QStringLiteral("00A4C1384072"));
            object.setCapacity(0);
            QTest::newRow("capacity 0")
                << object.toJson() << "{\n    \"Capacity\": 0,\n    \"DeviceID\": \"00A4C1384072\"\n}\n";
        }
        {
            // The three single-key objects write an empty string while unset. The quotes in the
            // area text are escaped by the JSON writer, as the last row expects.
            GetKelvaronDetailObject detail;
            GetKelvaronLatestPostObject post;
            LoadsheddingAreaSearchObject area;
            QTest::newRow("detail never set") << detail.toJson() << "{\n    \"DeviceID\": \"\"\n}\n";
            QTest::newRow("latest post never set") << post.toJson() << "{\n    \"DeviceID\": \"\"\n}\n";
            QTest::newRow("area never set") << area.toJson() << "{\n    \"Area\": \"\"\n}\n";
            detail.setDeviceID(QStringLiteral("00A4C1384072"));
            post.setDeviceID(QStringLiteral("00A4C13861A2"));
            area.setArea(QStringLiteral("sandton \"east\""));
            QTest::newRow("detail") << detail.toJson() << "{\n    \"DeviceID\": \"00A4C1384072\"\n}\n";
            QTest::newRow("latest post") << post.toJson() << "{\n    \"DeviceID\": \"00A4C13861A2\"\n}\n";
            QTest::newRow("area") << area.toJson() << "{\n    \"Area\": \"sandton \\\"east\\\"\"\n}\n";
        }
    }
    // Compares the serialised body with its expected text exactly, so QCOMPARE prints both texts
    // on a mismatch.
    void bodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // UpdateKelvaronBatteryCapacityObject reports "QObject", meaning it adds no meta-object of its
    // own. The last check passes if the record type is already known by name, or else calls
    // registerKelvaronMetaType through the comma operator and checks again.
    void objectsKeepTheirClassNames()
    {
        QCOMPARE(AlterKelvaronObject(nullptr, false).metaObject()->className(), "AlterKelvaronObject");
        QCOMPARE(GetKelvaronDetailObject().metaObject()->className(), "GetKelvaronDetailObject");
        QCOMPARE(LoadsheddingAreaSearchObject().metaObject()->className(), "LoadsheddingAreaSearchObject");
        QCOMPARE(UpdateKelvaronBatteryCapacityObject().metaObject()->className(), "QObject");
        QCOMPARE(
            QMetaType::fromName("stKELVARON_METADATA_OBJECT").isValid() ||
                (registerKelvaronMetaType(), QMetaType::fromName("stKELVARON_METADATA_OBJECT").isValid()),
            true);
    }

    // Four names are expected to go out as GET and the other eight as POST. Each row is tagged
    // with its request name.
    void requestForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("method");
        for (const char* get :
             {"GetBatteryTypes", "GetInverterTypes", "GetOccupancyLevels", "GetKelvaronSetupDevices"})
            QTest::newRow(get) << QString::fromLatin1(get) << QByteArray("GET");
        for (const char* post : {"CreateKelvaronMetaData", "UpdateKelvaronMetaData", "DeleteKelvaron",
                                 "EnableDisableKelvaron", "GetKelvaronDetails", "GetLatestSettingsPost",
                                 "SearchLoadsheddingAreas", "SetBatCapacitySetting"})
            QTest::newRow(post) << QString::fromLatin1(post) << QByteArray("POST");
    }
    // Sends a fixed body with a success reply whose Info is an empty array, so every worker emits
    // its result exactly once. The recorded request must carry the fixture's ApiKey and no JWT
    // header. Its body must be passed through verbatim for POST and be empty for GET.
    void requestForm()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, method);
        const QString path = Prefix + name;
        Subject subject = subjectFor(name);
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, envelope("true", "[]"),
                                       QStringLiteral("{\"X\": 1}")));
        QCOMPARE(results.count(), 1);

        // constLast takes the newest request to this path, which is the one just sent.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(request.body, method == "POST" ? QByteArray("{\"X\": 1}") : QByteArray());
    }

    // In each expected table the first row holds the column keys and later rows hold values as
    // text, in the worker's column order rather than the reply's key order.
    void tableReplies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Shows how values of the wrong kind are read. The string "5" in an id field gives 0, the
        // number 7 in a text field gives an empty string, and 2.5 gives 0. 3000000000, which is
        // above the 32-bit int maximum of 2147483647, also gives 0. A missing text field gives an
        // empty string.
        QTest::newRow("inverter types")
            << "GetInverterTypes"
            << envelope("true", R"([{"KelvaronTypeID": 1, "KelvaronType": "SunSynk 5kW"},
                                    {"KelvaronTypeID": "5", "KelvaronType": 7},
                                    {"KelvaronTypeID": 2.5},
                                    {"KelvaronTypeID": 3000000000, "KelvaronType": "Big"}])")
            << true
            << Rows{{"KelvaronTypeID", "KelvaronType"},
                    {"1", "SunSynk 5kW"},
                    {"0", ""},
                    {"0", ""},
                    {"0", "Big"}};
        QTest::newRow("battery types")
            << "GetBatteryTypes"
            << envelope("true", R"([{"BatteryTypeID": 3, "BatteryType": "Lithium NMC"}])") << true
            << Rows{{"BatteryTypeID", "BatteryType"}, {"3", "Lithium NMC"}};
        QTest::newRow("occupancy levels")
            << "GetOccupancyLevels"
            << envelope("true", R"([{"OccupancyLevelID": 2, "OccupancyLevel": "Medium"}])") << true
            << Rows{{"OccupancyLevelID", "OccupancyLevel"}, {"2", "Medium"}};
        // Coordinates are kept at full precision, so -26.204103 and -33.92486123 survive
        // unchanged, and 30.0 is written as 30. A longitude given as the string "18.4" gives 0,
        // and missing fields give empty text or 0.
        QTest::newRow("setup devices: lossless coordinates")
            << "GetKelvaronSetupDevices"
            << envelope("true",
                        R"([{"DeviceID": "00A4C138C001", "SerialNumber": "SN-240601", "OrganisationID": 7,
                                     "Organisation": "Harbour Cold Storage", "LoadsheddingAreaID": "capetown-5-harbour",
                                     "LoadsheddingArea": "Harbour 5", "Latitude": -26.204103, "Longitude": 30.0
    },
                                    {"DeviceID": "00A4C138C014", "Latitude": -33.92486123, "Longitude": "18.4"}])")
            << true
            << Rows{{"DeviceID", "SerialNumber", "OrganisationID", "Organisation", "LoadsheddingAreaID",
                     "LoadsheddingArea", "Latitude", "Longitude"},
                    {"00A4C138C001", "SN-240601", "7", "Harbour Cold Storage", "capetown-5-harbour",
                     "Harbour 5", "-26.204103", "30"},
                    {"00A4C138C014", "", "0", "", "", "", "-33.92486123", "0"}};
        // Every field of a latest-post row is text and is passed through unchanged, including the
        // date string.
        QTest::newRow("latest post")
            << "GetLatestSettingsPost"
            << envelope("true", R"([{"ParameterName": "Battery Capacity", "Parameter": "BC", "Formula": "x",
                                     "LatestValue": "200", "DesiredValue": "210", "MostRecentPost": "2026-12-01 08:00"}])")
            << true
            << Rows{
                   {"ParameterName", "Parameter", "Formula", "LatestValue", "DesiredValue", "MostRecentPost"},
                   {"Battery Capacity", "BC", "x", "200", "210", "2026-12-01 08:00"}};
        QTest::newRow("areas")
            << "SearchLoadsheddingAreas"
            << envelope("true", R"([{"ID": "eskde-10-sandton", "Name": "Sandton 10", "Region": "Eskom"}])")
            << true << Rows{{"ID", "Name", "Region"}, {"eskde-10-sandton", "Sandton 10", "Eskom"}};
        // A successful Status with an Info that is not an array yields no rows at all.
        QTest::newRow("areas: Info not an array")
            << "SearchLoadsheddingAreas" << envelope("true", "{}") << true << Rows();
        // An empty array yields no header row either, so headers appear only when at least one
        // item exists.
        QTest::newRow("empty array") << "GetInverterTypes" << envelope("true", "[]") << true << Rows();
        // Only a JSON boolean true counts as success. The number 1 and the string "true" both give
        // false, and the table then holds one row containing the reply's Message.
        QTest::newRow("Status 1") << "GetBatteryTypes" << envelope("1", "[]", "Refused") << false
                                  << Rows{{"Refused"}};
        QTest::newRow("Status \"true\"")
            << "GetOccupancyLevels" << envelope("\"true\"", "[]", "No") << false << Rows{{"No"}};
    }
    // The result signal carries the status as argument 0 and the table as argument 1.
    void tableReplies()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        Subject subject = subjectFor(name);
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, Prefix + name, reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(rowsOf(results.first().at(1)), rows);
    }

    // A reply that is not JSON must raise WorkerError once with UnreadableReplyText and never emit
    // the result signal. QTRY_COMPARE keeps polling the event loop in case the error is delivered
    // after sendAndSettle returns.
    void unreadableReplyIsATransportFailure()
    {
        GetKelvaronDetailsSetupWorker worker;
        QSignalSpy results(&worker, &GetKelvaronDetailsSetupWorker::DetailsSetupReady);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(worker, Prefix + "GetKelvaronSetupDevices", QByteArray("<html>")));
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toString(), ManagementAPIWorker::UnreadableReplyText);
        QCOMPARE(results.count(), 0);
    }

    // On success the message is the worker's own fixed text, not the reply's "Done", and Info is
    // ignored whatever it holds. On failure the reply's Message is passed through. A reply with no
    // Status at all counts as a failure.
    void changeReplies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("create") << "CreateKelvaronMetaData" << envelope("true", R"({"Status": 3})") << true
                                << "Kelvaron data successfully created.";
        QTest::newRow("update") << "UpdateKelvaronMetaData" << envelope("true", "null") << true
                                << "Kelvaron data successfully updated.";
        QTest::newRow("update refused")
            << "UpdateKelvaronMetaData" << envelope("false", "null", "Unknown type") << false
            << "Unknown type";
        QTest::newRow("delete") << "DeleteKelvaron" << envelope("true", "{}") << true
                                << "Kelvaron device(s) deleted successfully.";
        QTest::newRow("delete Status 1")
            << "DeleteKelvaron" << envelope("1", "{}", "Not found") << false << "Not found";
        QTest::newRow("delete without Status")
            << "DeleteKelvaron" << QByteArray(R"({"Message": "Odd"})") << false << "Odd";
    }
    // The result signal carries the status as argument 0 and the message text as argument 1.
    void changeReplies()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        Subject subject = subjectFor(name);
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, Prefix + name, reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(results.first().at(1).toString(), message);
    }

    // One worker of each kind is reused for two sends, so the spies collect both results in order.
    // Enable/disable emits no rows on success even though Info held an item, and one row with the
    // message on failure. The capacity signal carries only the status.
    void enableDisableAndCapacityReplies()
    {
        EnableDisableKelvaronWorker enableDisable;
        QSignalSpy done(&enableDisable, &ManagementAPIWorker::EnableDisableDone);
        QVERIFY(standIn->sendAndSettle(enableDisable, Prefix + "EnableDisableKelvaron",
                                       envelope("true", "[\"x\"]")));
        QVERIFY(standIn->sendAndSettle(enableDisable, Prefix + "EnableDisableKelvaron",
                                       envelope("false", "[]", "Nope")));
        QCOMPARE(done.count(), 2);
        QCOMPARE(done.at(0).at(0).toBool(), true);
        QCOMPARE(rowsOf(done.at(0).at(1)), Rows());
        QCOMPARE(done.at(1).at(0).toBool(), false);
        QCOMPARE(rowsOf(done.at(1).at(1)), Rows{{"Nope"}});

        UpdateKelvaronBatteryCapWorker capacity;
        QSignalSpy ready(&capacity, &UpdateKelvaronBatteryCapWorker::BatteryCapacityReady);
        QVERIFY(standIn->sendAndSettle(capacity, Prefix + "SetBatCapacitySetting", envelope("true", "null")));
        QVERIFY(standIn->sendAndSettle(capacity, Prefix + "SetBatCapacitySetting",
                                       envelope("false", "null", "Bad")));
        QCOMPARE(ready.count(), 2);
        QCOMPARE(ready.at(0), QVariantList{true});
        QCOMPARE(ready.at(1), QVariantList{false});
    }

    void standInRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("details of an unknown device") << "GetKelvaronDetails"
                                                      << R"({"DeviceID": "NOPE"})"
                                                      << "The Kelvaron device could not be found.";
        QTest::newRow("capacity of an unknown device") << "SetBatCapacitySetting"
                                                       << R"({"DeviceID": "NOPE", "Capacity": 4})"
                                                       << "The Kelvaron device could not be found.";
        QTest::newRow("enable/disable with an unknown id")
            << "EnableDisableKelvaron"
            << R"({"DeviceIDs": ["00A4C1384072", "NOPE"], "UserEmail": "a"})"
            << "Unknown Kelvaron device: NOPE.";
        // Create is refused for a device already set up, here 00A4C1384072. 00A4C138C001, which
        // appears as a setup device, passes that check in the next row and is refused only for
        // inverter type 9.
        QTest::newRow("create of a device already set up")
            << "CreateKelvaronMetaData"
            << R"({"KelvaronMetaDataObject": {"DeviceID": "00A4C1384072", "KelvaronTypeID": 1, "BatteryTypeID": 1}})"
            << "The device is not an inverter waiting to be set up.";
        QTest::newRow("create with an unknown inverter type")
            << "CreateKelvaronMetaData"
            << R"({"KelvaronMetaDataObject": {"DeviceID": "00A4C138C001", "KelvaronTypeID": 9, "BatteryTypeID": 1}})"
            << "Invalid inverter type.";
        // Update is refused for a device that is only waiting to be set up, because it is not yet
        // a known Kelvaron.
        QTest::newRow("update of an unknown device")
            << "UpdateKelvaronMetaData"
            << R"({"KelvaronMetaDataObject": {"DeviceID": "00A4C138C001", "KelvaronTypeID": 1, "BatteryTypeID": 1}})"
            << "The Kelvaron device could not be found.";
    }
    // The device list is snapshotted before the send and compared after it, so a refused request
    // must leave the stored devices unchanged. The spy sits on the worker's transport, so it
    // catches the raw reply text rather than the worker's parsed result.
    void standInRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, body);
        QFETCH(QString, message);
        const QJsonArray before = (*standIn)->data().value("kelvaronDevices").toArray();
        Subject subject = subjectFor(name);
        QSignalSpy replies(subject.worker->transport(), &HttpWorker::HttpReply);
        QVERIFY(standIn->sendAndSettle(*subject.worker, Prefix + name, QByteArray(), body));
        QCOMPARE(replies.count(), 1);
        const QJsonObject reply = QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8()).object();
        QCOMPARE(reply.value("Status"), QJsonValue(false));
        QCOMPARE(reply.value("Message").toString(), message);
        QCOMPARE((*standIn)->data().value("kelvaronDevices").toArray(), before);
    }

    // The expected fields follow the order of the actual list in detailReplies. Solar strings are
    // written as id/direction/rating/angle joined by semicolons. In the second string the missing
    // id and angle and the text rating "x" each give 0. Latitude keeps all eight decimals, and
    // IsEnabled true is written as 1.
    void detailReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");

        QTest::newRow("full") << envelope("true", R"({"KelvaronDetails": {
            "DeviceID": "00A4C138A3DC", "SerialNumber": "SN-240472", "Name": "Sandton Inverter 1",
            "OrganisationID": 10, "OrganisationName": "Sandton Office Park", "KelvaronTypeID": 2,
            "KelvaronType": "SunSynk 8kW", "BatteryTypeID": 3, "BatteryType": "Lithium NMC", "BatteryQTY": 6,
            "OccupancyLevelID": 2, "OccupancyLevel": "Medium", "SolarWeatherSiteID": 3010,
            "LoadsheddingAreaID": "eskde-10-sandton", "LoadsheddingArea": "Sandton 10",
            "Latitude": -26.20410387, "Longitude": 28.0473, "IsEnabled": true,
            "SolarStrings": [{"SolarStringID": 611, "StringDirection": -90, "StringRating": 3300, "Angle": 30},
                             {"StringDirection": 315, "StringRating": "x"}]
}
})") << true
                              << QStringList{"00A4C138A3DC",
                                             "SN-240472",
                                             "Sandton Inverter 1",
                                             "10",
                                             "Sandton Office Park",
                                             "2",
                                             "SunSynk 8kW",
                                             "3",
                                             "Lithium NMC",
                                             "6",
                                             "2",
                                             "Medium",
                                             "611/-90/3300/30;0/315/0/0",
                                             "eskde-10-sandton",
                                             "Sandton 10",
                                             "3010",
                                             "-26.20410387",
                                             "28.0473",
                                             "1"}
                              << "Success";
        // Without a KelvaronDetails object the worker still reports success, with a default
        // record: empty texts, zero numbers and no solar strings.
        QTest::newRow("no KelvaronDetails")
            << envelope("true", "{}") << true << QStringList{"",  "", "", "0", "", "0", "",  "0", "", "0",
                                                             "0", "", "", "",  "", "0", "0", "0", "0"}
            << "Success";
        // A numeric LoadsheddingAreaID gives an empty string, and the string "true" for IsEnabled
        // gives false.
        QTest::newRow("area id as a number")
            << envelope("true", R"({"KelvaronDetails": {"LoadsheddingAreaID": 12, "IsEnabled": "true"}})")
            << true << QStringList{"",  "", "", "0", "", "0", "",  "0", "", "0",
                                   "0", "", "", "",  "", "0", "0", "0", "0"}
            << "Success";
        // On refusal the record is default and the message is the reply's, while on success the
        // message is the fixed "Success" rather than the reply's "Done".
        QTest::newRow("refused") << envelope("false", "{}", "Unknown device") << false
                                 << QStringList{"",  "", "", "0", "", "0", "",  "0", "", "0",
                                                "0", "", "", "",  "", "0", "0", "0", "0"}
                                 << "Unknown device";
    }
    // The result signal carries the status, the record and the message as arguments 0, 1 and 2.
    void detailReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        GetKelvaronDetailsWorker worker;
        QSignalSpy results(&worker, &GetKelvaronDetailsWorker::KelvaronDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, Prefix + "GetKelvaronDetails", reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        // Reading the record back from the QVariant relies on the type registration checked in
        // objectsKeepTheirClassNames.
        const auto r = results.first().at(1).value<stKELVARON_METADATA_OBJECT>();
        QStringList strings;
        for (const stKELVARON_SOLAR_STRING& s : r.SolarStrings)
            strings << QStringLiteral("%1/%2/%3/%4")
                           .arg(s.SolarStringID)
                           .arg(s.StringDirection)
                           .arg(s.StringRating)
                           .arg(s.Angle);
        // FloatingPointShortest gives the shortest text that reads back to the same double, so
        // -26.20410387 compares exactly and 30.0 shows as 30.
        const QStringList actual{r.DeviceID,
                                 r.SerialNumber,
                                 r.Name,
                                 QString::number(r.OrganisationID),
                                 r.OrganisationName,
                                 QString::number(r.KelvaronTypeID),
                                 r.KelvaronType,
                                 QString::number(r.BatteryTypeID),
                                 r.BatteryType,
                                 QString::number(r.BatteryQTY),
                                 QString::number(r.OccupancyLevelID),
                                 r.OccupancyLevel,
                                 strings.join(QLatin1Char(';')),
                                 r.LoadsheddingAreaID,
                                 r.LoadsheddingArea,
                                 QString::number(r.SolarWeatherSiteID),
                                 QString::number(r.Latitude, 'g', QLocale::FloatingPointShortest),
                                 QString::number(r.Longitude, 'g', QLocale::FloatingPointShortest),
                                 QString::number(int(r.IsEnabled))};
        QCOMPARE(actual, fields);
        QCOMPARE(results.first().at(2).toString(), message);
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The generated moc file is
// included below because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestKelvaronRequests)
#include "tst_kelvaronrequests.moc"
