/*
 * Qt Test suite that drives each device API worker through a StandInFixture, which records
 * outgoing requests and answers them with scripted replies, then checks what the workers send and
 * what they signal back. Request objects are checked by comparing their JSON text exactly, and
 * wireFormat checks the method, headers and body for each path. Reply handling is probed with
 * malformed, mistyped and out-of-range JSON, checking the record, table rows or text each result
 * signal carries, and that unreadable or failed exchanges only raise WorkerError. subjectFor maps
 * a path to a new worker and its result signal, so the data-driven tests can share one body. The
 * fixture is built once in initTestCase, after the error address is put into the environment, and
 * init clears its recorded requests before each test.
 */
#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/AlterDeviceObject.h"
#include "api/objects/devices/GetConfigNumbersObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/objects/devices/GetHardwareVesionsObject.h"
#include "api/objects/devices/GetSoftwareVersionsObject.h"
#include "api/objects/devices/GetTemplateParametersObject.h"
#include "api/workers/devices/AlterDeviceWorker.h"
#include "api/workers/devices/GetConfigNumbersWorker.h"
#include "api/workers/devices/GetControlDevicesInOrganisationWorker.h"
#include "api/workers/devices/GetControlGatewaysInOrganisationWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "api/workers/devices/GetDeviceTypesWorker.h"
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/devices/GetHardwareVersionsWorker.h"
#include "api/workers/devices/GetSoftwareVersionsWorker.h"
#include "api/workers/devices/GetTemplateParametersWorker.h"
#include "api/workers/devices/GetUnitsOfMeasurementsWorker.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// A worker of each path together with its one result signal.
struct Subject {
    // Owns the worker through the common base class, so one Subject can hold any of the worker
    // types that subjectFor builds.
    std::unique_ptr<ManagementAPIWorker> worker;
    // Stored as a QMetaMethod so QSignalSpy can watch the signal without knowing the concrete
    // worker type.
    QMetaMethod result;
};

// Only list workers whose result signal is (bool, TableData) fit this helper. Each is built with a
// nullptr argument as its only constructor argument.
template <typename Worker> Subject subject(void (Worker::*signal)(bool, TableData))
{
    return {std::make_unique<Worker>(nullptr), QMetaMethod::fromSignal(signal)};
}

// Three paths need constructor arguments of their own and are handled first. Every other path goes
// through the table below.
Subject subjectFor(const QString& path)
{
    if (path == "/GetDeviceDetail")
        return {std::make_unique<GetDeviceDetailWorker>(),
                QMetaMethod::fromSignal(&GetDeviceDetailWorker::DeviceDetailsReady)};
    // One worker type serves both paths; the second argument is true only for /EditDevice.
    if (path == "/CreateDevice" || path == "/EditDevice")
        return {std::make_unique<AlterDeviceWorker>(nullptr, path == "/EditDevice"),
                QMetaMethod::fromSignal(&AlterDeviceWorker::DeviceAltered)};
    // Built with an empty token here. wireFormat builds this worker itself, with the fixture's
    // token.
    if (path == "/GetDevices")
        return {std::make_unique<GetDevicesWorker>(nullptr, QString()),
                QMetaMethod::fromSignal(&GetDevicesWorker::AllDevicesReady)};
    // Static, so the table is built on the first call and reused by every later data row.
    static const QMap<QString, std::function<Subject()>> lists{
        {"/GetDeviceTypes",
         [] { return subject<GetDeviceTypesWorker>(&GetDeviceTypesWorker::AllDeviceTypesReady); }},
        {"/GetUnitsOfMeasurements",
         [] { return subject<GetUnitsOfMeasurementsWorker>(&GetUnitsOfMeasurementsWorker::AllUnitsReady); }},
        {"/GetConfigNumbers",
         [] { return subject<GetConfigNumbersWorker>(&GetConfigNumbersWorker::AllConfigNumbersReady); }},
        {"/GetHardwareVersions",
         [] { return subject<GetHardwareVersionsWorker>(&GetHardwareVersionsWorker::AllHardwareVerReady); }},
        {"/GetSoftwareVersions",
         [] { return subject<GetSoftwareVersionsWorker>(&GetSoftwareVersionsWorker::AllSoftwareVerReady); }},
        {"/GetTemplateParameters",
         [] {
             return subject<GetTemplateParametersWorker>(
                 &GetTemplateParametersWorker::AllTemplateParamsReady);
         }},
        {"/GetDevicesInOrganisation",
         [] {
             return subject<GetDevicesInOrganisationWorker>(
                 &GetDevicesInOrganisationWorker::AllDevicesInOrgReady);
         }},
        {"/GetControlDevicesInOrganisation",
         [] {
             return subject<GetControlDevicesInOrganisationWorker>(
                 &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady);
         }},
        {"/GetControlGatewaysInOrganisation",
         [] {
             return subject<GetControlGatewaysInOrganisationWorker>(
                 &GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady);
         }},
        {"/GetDeviceParameters",
         [] {
             return subject<GetDeviceParametersWorker>(&GetDeviceParametersWorker::AllDeviceParametersReady);
         }},
    };
    // An unknown path gives a default-constructed std::function, and calling that throws
    // std::bad_function_call. Each path used by the tests must therefore appear above.
    return lists.value(path)();
}

// Sample record shared by the body tests and the detail tests. detailRecord_data copies it and
// extends the copy.
stDEVICE_OBJECT ridgeviewGateway()
{
    stDEVICE_OBJECT device;
    device.DeviceID = QStringLiteral("00A4C1384000");
    device.SerialNumber = QStringLiteral("SN-240108");
    device.Name = QStringLiteral("Ridgeview Gateway");
    device.Description = QStringLiteral("Gateway");
    device.ConfigNumber = QStringLiteral("CFG-101");
    device.PrimaryCode = QStringLiteral("GW");
    device.SecondaryCode = QString();
    device.PostingTimeInMinutes = 15;
    device.SoftwareVersionID = 41;
    device.SoftwareVersion = QStringLiteral("2.4.1");
    device.HardwareVersion = QStringLiteral("Rev C");
    device.OrganisationID = 4;
    device.Organisation = QStringLiteral("Ridgeview Reservoir");
    device.HardwareVersionID = 3;
    // The second parameter's ParameterID is 0, which EditBody expects to be sent as is for a
    // parameter that has not been stored yet.
    device.Parameters = {
        {QStringLiteral("BV"), QStringLiteral("Battery Voltage"), QStringLiteral("x/1000"), 5,
         QStringLiteral("V"), 1001},
        {QStringLiteral("RSSI"), QStringLiteral("Signal Strength"), QStringLiteral("x"), 7,
         QStringLiteral("%"), 0},
    };
    return device;
}

// Flattens a record to one "Name=value" string per field, so a failing QCOMPARE shows which field
// differs. Parameters follow in list order, one string each.
QStringList fieldsOf(const stDEVICE_OBJECT& d)
{
    QStringList fields{"DeviceID=" + d.DeviceID,
                       "SerialNumber=" + d.SerialNumber,
                       "Name=" + d.Name,
                       "Description=" + d.Description,
                       "ConfigNumber=" + d.ConfigNumber,
                       "PrimaryCode=" + d.PrimaryCode,
                       "SecondaryCode=" + d.SecondaryCode,
                       QStringLiteral("PostingTimeInMinutes=%1").arg(d.PostingTimeInMinutes),
                       QStringLiteral("SoftwareVersionID=%1").arg(d.SoftwareVersionID),
                       "SoftwareVersion=" + d.SoftwareVersion,
                       "HardwareVersion=" + d.HardwareVersion,
                       QStringLiteral("OrganisationID=%1").arg(d.OrganisationID),
                       "Organisation=" + d.Organisation,
                       QStringLiteral("HardwareVersionID=%1").arg(d.HardwareVersionID)};
    // The three-string arg fills %1 to %3 in one call, and each later arg fills the lowest marker
    // left. The sample's first parameter becomes "Parameter=BV|Battery Voltage|x/1000|5|V|1001".
    for (const stPARAM_OBJECT& p : d.Parameters)
        fields << QStringLiteral("Parameter=%1|%2|%3|%4|%5|%6")
                      .arg(p.Code, p.Name, p.Formula)
                      .arg(p.UnitOfMeasurementID)
                      .arg(p.UnitOfMeasurement)
                      .arg(p.ParameterID);
    return fields;
}

// Exact expected text: keys in alphabetical order, four-space indent and a trailing newline. A
// create body carries no ParameterID and none of the record's description, config number, version
// names, hardware version ID, organisation name or unit names.
const char* const CreateBody = R"({
    "DeviceObject": {
        "DeviceID": "00A4C1384000",
        "Name": "Ridgeview Gateway",
        "OrganisationID": 4,
        "Parameters": [
            {
                "Code": "BV",
                "Formula": "x/1000",
                "Name": "Battery Voltage",
                "UnitOfMeasurementID": 5
            },
            {
                "Code": "RSSI",
                "Formula": "x",
                "Name": "Signal Strength",
                "UnitOfMeasurementID": 7
            }
        ],
        "PostingTimeInMinutes": 15,
        "PrimaryCode": "GW",
        "SecondaryCode": "",
        "SerialNumber": "SN-240108",
        "SoftwareVersionID": 41
    },
    "Reason": "New Device",
    "UserEmail": "ann@example.invalid"
}
)";

// Identical to CreateBody except for the reason and a ParameterID in each parameter, including the
// 0 of the second one.
const char* const EditBody = R"({
    "DeviceObject": {
        "DeviceID": "00A4C1384000",
        "Name": "Ridgeview Gateway",
        "OrganisationID": 4,
        "Parameters": [
            {
                "Code": "BV",
                "Formula": "x/1000",
                "Name": "Battery Voltage",
                "ParameterID": 1001,
                "UnitOfMeasurementID": 5
            },
            {
                "Code": "RSSI",
                "Formula": "x",
                "Name": "Signal Strength",
                "ParameterID": 0,
                "UnitOfMeasurementID": 7
            }
        ],
        "PostingTimeInMinutes": 15,
        "PrimaryCode": "GW",
        "SecondaryCode": "",
        "SerialNumber": "SN-240108",
        "SoftwareVersionID": 41
    },
    "Reason": "Moved to the new mast",
    "UserEmail": "ann@example.invalid"
}
)";

// A default record as the errors' address sends it: no parameters, every text empty.
const char* const EmptyBody = R"({
    "DeviceObject": {
        "DeviceID": "",
        "Name": "",
        "OrganisationID": 0,
        "Parameters": [
        ],
        "PostingTimeInMinutes": 0,
        "PrimaryCode": "",
        "SecondaryCode": "",
        "SerialNumber": "",
        "SoftwareVersionID": 0
    },
    "Reason": "",
    "UserEmail": "errors@example.invalid"
}
)";

// Builds the request in a fixed order: email, then device, then reason. With setEmail false, the
// object keeps the address it starts with, which EmptyBody expects to be the one put into the
// environment in initTestCase.
QString alterBody(bool isEdit, const stDEVICE_OBJECT& device, const QString& reason, bool setEmail = true)
{
    // The second argument selects an edit request, as it does for AlterDeviceWorker.
    AlterDeviceObject request(nullptr, isEdit);
    if (setEmail)
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
    request.setDevice(device);
    request.setReason(reason);
    return request.toJson();
}

// Takes the setter as a member pointer, so one helper serves every request object whose only field
// is an int.
template <typename Object> QString idBody(void (Object::*setter)(int), int id)
{
    Object object;
    (object.*setter)(id);
    return object.toJson();
}

// Works for any request object with a setDeviceID(QString) setter.
template <typename Object> QString uidBody(const QString& uid)
{
    Object object;
    object.setDeviceID(uid);
    return object.toJson();
}

// The signal's table travels as a TableData inside the QVariant and is dereferenced to copy out
// its rows. A result must therefore carry a non-null one.
Rows rowsOf(const QVariant& data)
{
    return *data.value<TableData>();
}

} // namespace

// Private slots run in declaration order. The test functions have a _data companion where their
// rows are listed.
class TestDeviceRequests : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase and destroyed in cleanupTestCase. Its own members (token,
    // sendAndSettle) are reached through the pointer, and the request recorder through the
    // fixture's operator->.
    std::unique_ptr<StandInFixture> standIn;

    // Sends through the worker and waits until its reply (or failure) has been handled.

private slots:
    void initTestCase()
    {
        // Must be set before the fixture and any AlterDeviceObject exist, since the "error address
        // until set" body row expects this address in an object whose email was never set.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        standIn = std::make_unique<StandInFixture>();
    }
    // Tears down in reverse order: fixture first, then the variable, then a settings reload after
    // the variable is gone.
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // Clearing first means requestsTo(path) in wireFormat sees only the requests of the current
    // test.
    void init() { (*standIn)->clearRequests(); }
    // Every test must leave no override cursor set on the application. A worker that leaves one
    // behind fails the test that used it.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row pairs a body built by a request object with the exact text it must serialise to.
    // Rows marked "nothing set" show the defaults: an empty string for a text ID and 0 for a
    // number.
    void bodiesByteForByte_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("detail") << uidBody<GetDeviceDetailObject>("ABC123")
                                << "{\n    \"DeviceID\": \"ABC123\"\n}\n";
        QTest::newRow("detail, nothing set")
            << GetDeviceDetailObject().toJson() << "{\n    \"DeviceID\": \"\"\n}\n";
        QTest::newRow("configuration numbers")
            << idBody(&GetConfigNumbersObject::setDeviceTypeID, 3) << "{\n    \"DeviceTypeID\": 3\n}\n";
        QTest::newRow("configuration numbers, nothing set")
            << GetConfigNumbersObject().toJson() << "{\n    \"DeviceTypeID\": 0\n}\n";
        QTest::newRow("hardware versions") << idBody(&GetHardwareVesionsObject::setConfigNumberID, 101)
                                           << "{\n    \"ConfigNumberID\": 101\n}\n";
        // A negative ID is written unchanged, so the object does no range check.
        QTest::newRow("software versions") << idBody(&GetSoftwareVersionsObject::setHardwareVersionID, -2)
                                           << "{\n    \"HardwareVersionID\": -2\n}\n";
        QTest::newRow("template parameters") << idBody(&GetTemplateParametersObject::setSoftwareVersionID, 41)
                                             << "{\n    \"SoftwareVersionID\": 41\n}\n";
        QTest::newRow("create: no ParameterID, no names of type, versions, site or units")
            << alterBody(false, ridgeviewGateway(), "New Device") << CreateBody;
        QTest::newRow("edit: ParameterID of each, 0 for an added one")
            << alterBody(true, ridgeviewGateway(), "Moved to the new mast") << EditBody;
        // A default record with no email set gives EmptyBody: empty texts, zero numbers and an
        // empty Parameters array.
        QTest::newRow("no parameters, error address until set")
            << alterBody(true, stDEVICE_OBJECT(), "", false) << EmptyBody;
        QTest::newRow("devices of a site") << idBody(&GetDevicesInOrganisationObject::setOrganisationID, 6)
                                           << "{\n    \"OrganisationID\": 6\n}\n";
        QTest::newRow("devices of a site, nothing set")
            << GetDevicesInOrganisationObject().toJson() << "{\n    \"OrganisationID\": 0\n}\n";
        QTest::newRow("parameters of a device") << uidBody<GetDeviceParametersObject>("00A4C1384013")
                                                << "{\n    \"DeviceID\": \"00A4C1384013\"\n}\n";
    }

    // QTEST compares the fetched body against the "expected" column of the current row.
    void bodiesByteForByte()
    {
        QFETCH(QString, body);
        QTEST(body, "expected");
    }

    // Three paths are expected to use GET: the device list, device types and units. Only the
    // device list is expected to carry a JWT header; every path carries the ApiKey header.
    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("sendsToken");
        QTest::newRow("device list carries the token") << "/GetDevices" << QByteArray("GET") << true;
        QTest::newRow("detail") << "/GetDeviceDetail" << QByteArray("POST") << false;
        QTest::newRow("device types") << "/GetDeviceTypes" << QByteArray("GET") << false;
        QTest::newRow("units") << "/GetUnitsOfMeasurements" << QByteArray("GET") << false;
        QTest::newRow("configuration numbers") << "/GetConfigNumbers" << QByteArray("POST") << false;
        QTest::newRow("hardware versions") << "/GetHardwareVersions" << QByteArray("POST") << false;
        QTest::newRow("software versions") << "/GetSoftwareVersions" << QByteArray("POST") << false;
        QTest::newRow("template parameters") << "/GetTemplateParameters" << QByteArray("POST") << false;
        QTest::newRow("create") << "/CreateDevice" << QByteArray("POST") << false;
        QTest::newRow("edit") << "/EditDevice" << QByteArray("POST") << false;
        QTest::newRow("devices of a site") << "/GetDevicesInOrganisation" << QByteArray("POST") << false;
        QTest::newRow("control devices") << "/GetControlDevicesInOrganisation" << QByteArray("POST") << false;
        QTest::newRow("control gateways")
            << "/GetControlGatewaysInOrganisation" << QByteArray("POST") << false;
        QTest::newRow("parameters of a device") << "/GetDeviceParameters" << QByteArray("POST") << false;
    }

    // Path, method, headers and body as they reach the server; one result signal and no error.
    void wireFormat()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(bool, sendsToken);
        // /GetDevices is built here with the fixture's token instead of the empty one from
        // subjectFor, so its JWT header can be compared with that token.
        Subject made = path == "/GetDevices"
                           ? Subject{std::make_unique<GetDevicesWorker>(nullptr, standIn->token()),
                                     QMetaMethod::fromSignal(&GetDevicesWorker::AllDevicesReady)}
                           : subjectFor(path);
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        // The same body goes to every path, whatever that path's schema. The test only checks that
        // the body passes through untouched. The non-ASCII letter makes a wrong encoding show up
        // against toUtf8 below.
        const QString body = QStringLiteral("{\n    \"OrganisationID\": 6,\n    \"Name\": \"Zoë\"\n}\n");
        QVERIFY(
            standIn->sendAndSettle(*made.worker, path, R"({"Status":true,"Message":"","Info":[]})", body));
        // constLast picks the latest request to this path; init has already cleared earlier ones.
        // The QVERIFY above ensures the list is not empty.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        // A GET request must send no body even though one was set.
        QCOMPARE(request.body, method == "GET" ? QByteArray() : body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QCOMPARE(request.hasHeader("JWT"), sendsToken);
        if (sendsToken)
            QCOMPARE(request.header("JWT"), standIn->token().toUtf8());
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);
    }

    // A scripted HTTP 500 reply must produce only WorkerError with a fixed text, never a result
    // signal. The request is sent by hand, and errors.wait blocks for up to QSignalSpy's default
    // of five seconds.
    void transportFailureIsOnlyAnError()
    {
        Subject made = subjectFor("/GetConfigNumbers");
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        (*standIn)->scriptNextReply("/GetConfigNumbers", ScriptedReply{500, "oops"});
        made.worker->SetRequestData(idBody(&GetConfigNumbersObject::setDeviceTypeID, 1));
        made.worker->SendRequest();
        QVERIFY(errors.wait());
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Internal server error."));
        QCOMPARE(results.count(), 0);
    }

    // Each row gives a raw reply, then the expected ok flag, the record flattened by fieldsOf, and
    // the text of DeviceDetailsReady.
    void detailRecord_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("text");

        // Extends the sample: a secondary code, an ID for the second parameter and a third
        // parameter, so the reply order of all three can be checked.
        stDEVICE_OBJECT full = ridgeviewGateway();
        full.SecondaryCode = QStringLiteral("GWX");
        full.Parameters[1].ParameterID = 1002;
        full.Parameters.append({"TMP", "Enclosure Temperature", "x/10", 4, "°C", 1077});
        // The reply's Message is "ok", yet the expected text is "Success", so a true status
        // reports "Success" whatever Message holds.
        QTest::newRow("every field, parameters in reply order")
            << QByteArray(R"({"Status":true,"Message":"ok",
            "Info":{"DeviceDetails":{"DeviceID":"00A4C1384000","SerialNumber":"SN-240108","Name":"Ridgeview Gateway",
            "Description":"Gateway","ConfigNumber":"CFG-101","PrimaryCode":"GW","SecondaryCode":"GWX",
            "PostingTimeInMinutes":15,"SoftwareVersionID":41,"SoftwareVersion":"2.4.1","HardwareVersion":"Rev C",
            "OrganisationID":4,"Organisation":"Ridgeview Reservoir","HardwareVersionID":3,"Parameters":[
              {"Code":"BV","Name":"Battery Voltage","Formula":"x/1000","UnitOfMeasurementID":5,
               "UnitOfMeasurement":"V","ParameterID":1001},
              {"Code":"RSSI","Name":"Signal Strength","Formula":"x","UnitOfMeasurementID":7,
               "UnitOfMeasurement":"%","ParameterID":1002},
              {"Code":"TMP","Name":"Enclosure Temperature","Formula":"x/10","UnitOfMeasurementID":4,
               "UnitOfMeasurement":"°C","ParameterID":1077}]}}})")
            << true << fieldsOf(full) << "Success";

        // Only correctly typed fields are expected to survive. DeviceID is a string, 7.0 is whole
        // so it reads as 7, and -3 is kept. Numbers given for text, null, a boolean, text given
        // for a number, 7.5 and an array all read as defaults.
        stDEVICE_OBJECT typed;
        typed.DeviceID = QStringLiteral("X1");
        typed.SoftwareVersionID = 7;
        typed.HardwareVersionID = -3;
        QTest::newRow("wrong types: no text from numbers, no numbers from text")
            << QByteArray(R"({"Status":true,
            "Info":{"DeviceDetails":{"DeviceID":"X1","SerialNumber":240108,"Name":null,"Description":true,
            "PostingTimeInMinutes":"15","SoftwareVersionID":7.0,"OrganisationID":7.5,"HardwareVersionID":-3,
            "Organisation":["Ridgeview"]}}})")
            << true << fieldsOf(typed) << "Success";

        // 2147483648 is one above the int maximum and -2147483649 is one below the minimum. Both,
        // and 1e300, are expected to read as 0 rather than be clamped or wrapped.
        QTest::newRow("integers outside the int range read as 0") << QByteArray(R"({"Status":true,
            "Info":{"DeviceDetails":{"PostingTimeInMinutes":2147483648,"SoftwareVersionID":-2147483649,
            "OrganisationID":1e300}}})") << true << fieldsOf(stDEVICE_OBJECT())
                                                                  << "Success";

        stDEVICE_OBJECT edges;
        edges.PostingTimeInMinutes = 2147483647;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int; this
        // keeps the expression in int arithmetic.
        edges.OrganisationID = -2147483647 - 1;
        QTest::newRow("integers at the ends of the range")
            << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":{"PostingTimeInMinutes":2147483647,
                "OrganisationID":-2147483648}}})")
            << true << fieldsOf(edges) << "Success";

        stDEVICE_OBJECT blanks;
        // A non-object entry still takes its place in the list as a default parameter. In the
        // object entry, the numeric Name and the text "5" both read as defaults, while Code and
        // ParameterID 12 are kept.
        blanks.Parameters = {stPARAM_OBJECT(), {"BV", "", "", 0, "", 12}};
        QTest::newRow("a parameter that is no object is an empty entry")
            << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":{"Parameters":[
                 "BV",{"Code":"BV","Name":1,"UnitOfMeasurementID":"5","ParameterID":12}]}}})")
            << true << fieldsOf(blanks) << "Success";

        // These rows have a true status but Parameters or DeviceDetails missing or of the wrong
        // shape. Each must give an empty record with ok true and the text "Success".
        QTest::newRow("no Parameters") << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":{}}})") << true
                                       << fieldsOf(stDEVICE_OBJECT()) << "Success";
        QTest::newRow("empty Parameters")
            << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":{"Parameters":[]}}})") << true
            << fieldsOf(stDEVICE_OBJECT()) << "Success";
        QTest::newRow("Parameters no array")
            << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":{"Parameters":{"Code":"BV"}}}})") << true
            << fieldsOf(stDEVICE_OBJECT()) << "Success";
        QTest::newRow("DeviceDetails no object")
            << QByteArray(R"({"Status":true,"Info":{"DeviceDetails":"X1"}})") << true
            << fieldsOf(stDEVICE_OBJECT()) << "Success";
        QTest::newRow("Info null") << QByteArray(R"({"Status":true,"Info":null})") << true
                                   << fieldsOf(stDEVICE_OBJECT()) << "Success";
        // On a refusal the record stays empty even though Info holds a DeviceID, and the text is
        // the server's Message.
        QTest::newRow("server refusal leaves the record empty")
            << QByteArray(
                   R"({"Status":false,"Message":"Unknown device","Info":{"DeviceDetails":{"DeviceID":"X1"}}})")
            << false << fieldsOf(stDEVICE_OBJECT()) << "Unknown device";
        // Only a JSON boolean true counts as success; the number 1 is a refusal.
        QTest::newRow("status 1 is not true")
            << QByteArray(R"({"Status":1,"Message":"Odd"})") << false << fieldsOf(stDEVICE_OBJECT()) << "Odd";
        // A Message that is not a string gives an empty text.
        QTest::newRow("message no text")
            << QByteArray(R"({"Status":false,"Message":404})") << false << fieldsOf(stDEVICE_OBJECT()) << "";
    }

    // DeviceDetailsReady carries three arguments: the ok flag, the record and the text. The fourth
    // argument of sendAndSettle is the request body.
    void detailRecord()
    {
        QFETCH(QByteArray, reply);
        GetDeviceDetailWorker worker;
        QSignalSpy results(&worker, &GetDeviceDetailWorker::DeviceDetailsReady);
        QVERIFY(
            standIn->sendAndSettle(worker, "/GetDeviceDetail", reply, uidBody<GetDeviceDetailObject>("X1")));
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(fieldsOf(results.first().at(1).value<stDEVICE_OBJECT>()), "fields");
        QTEST(results.first().at(2).toString(), "text");
    }

    // A reply that is not JSON is a failure of the exchange, reported as such and never as a result.
    void unreadableReplies()
    {
        GetDeviceDetailWorker detail;
        GetUnitsOfMeasurementsWorker units;
        AlterDeviceWorker alter(nullptr, true);
        // The three worker kinds read their replies differently, so each is fed the same
        // unreadable reply.
        const QList<std::pair<ManagementAPIWorker*, QString>> workers{
            {&detail, QStringLiteral("/GetDeviceDetail")},
            {&units, QStringLiteral("/GetUnitsOfMeasurements")},
            {&alter, QStringLiteral("/EditDevice")},
        };
        QSignalSpy detailResults(&detail, &GetDeviceDetailWorker::DeviceDetailsReady);
        QSignalSpy unitResults(&units, &GetUnitsOfMeasurementsWorker::AllUnitsReady);
        QSignalSpy alterResults(&alter, &AlterDeviceWorker::DeviceAltered);
        for (const auto& [worker, path] : workers) {
            // A new spy for each worker, so the count of 1 applies to that worker alone.
            QSignalSpy errors(worker, &ManagementAPIWorker::WorkerError);
            QVERIFY(standIn->sendAndSettle(*worker, path, QByteArray("<html>")));
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.first().first().toString(),
                     QStringLiteral("The server's reply could not be read."));
        }
        // The result spies are created before the loop, so this sum covers all three exchanges.
        QCOMPARE(detailResults.count() + unitResults.count() + alterResults.count(), 0);
    }

    // The record must be registered under its own name for a queued connection, which has to copy
    // the argument into the event. The test then checks that copies of the record do not share
    // their parameters.
    void recordIsAValueTravellingQueued()
    {
        QCOMPARE(QMetaType::fromName("stDEVICE_OBJECT"), QMetaType::fromType<stDEVICE_OBJECT>());
        QCOMPARE(QMetaType::fromName("stPARAM_OBJECT"), QMetaType::fromType<stPARAM_OBJECT>());
        GetDeviceDetailWorker worker;
        stDEVICE_OBJECT received;
        // Queued, so the lambda runs from the event loop, after the signal's argument has been
        // copied.
        connect(
            &worker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            [&](bool, stDEVICE_OBJECT device, QString) { received = device; }, Qt::QueuedConnection);
        QVERIFY(
            standIn->sendAndSettle(worker, "/GetDeviceDetail",
                                   R"({"Status":true,"Info":{"DeviceDetails":{"DeviceID":"Q1","Parameters":[
                                 {"Code":"A","ParameterID":1},{"Code":"B","ParameterID":2}]}}})"));
        // QTRY_COMPARE spins the event loop until the queued call has delivered the record, or
        // until its timeout.
        QTRY_COMPARE(received.DeviceID, QStringLiteral("Q1"));
        // Changing the copy's parameter must leave the received record unchanged, and the rest of
        // the copied list must stay intact.
        stDEVICE_OBJECT copy = received;
        copy.Parameters[0].Code = QStringLiteral("changed");
        QCOMPARE(received.Parameters.at(0).Code, QStringLiteral("A"));
        QCOMPARE(copy.Parameters.at(1).ParameterID, 2);
    }

    // Each row gives the path, the raw reply, the expected ok flag and the expected rows. On
    // success the first row holds the column titles and each entry adds one row of cells as text.
    void listCells_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Rows>("rows");

        // Wraps the given entries in a successful reply with Info as an array; info("") gives an
        // empty array.
        auto info = [](const char* entries) {
            return QByteArray(R"({"Status":true,"Message":"","Info":[)") + entries + "]}";
        };
        const QList<QString> typeTitles{"DeviceTypeID", "Type"};
        // The extra key is ignored, and the negative ID is kept as "-4".
        QTest::newRow("device types")
            << "/GetDeviceTypes" << info(R"({"DeviceTypeID":1,"Type":"Gateway","Extra":"x"},
                                                 {"DeviceTypeID":-4,"Type":"Flow Meter"})")
            << true << Rows{typeTitles, {"1", "Gateway"}, {"-4", "Flow Meter"}};
        // These rows check the ID conversion. Text reads as 0, 7.0 as 7, and 7.5 as 0. 4294967297
        // is 2^32 + 1, which would become 1 if cut to 32 bits, but the expected cell is 0.
        QTest::newRow("id as text reads 0") << "/GetDeviceTypes" << info(R"({"DeviceTypeID":"7","Type":"x"})")
                                            << true << Rows{typeTitles, {"0", "x"}};
        QTest::newRow("id 7.0 reads 7") << "/GetDeviceTypes" << info(R"({"DeviceTypeID":7.0,"Type":"x"})")
                                        << true << Rows{typeTitles, {"7", "x"}};
        QTest::newRow("id 7.5 reads 0") << "/GetDeviceTypes" << info(R"({"DeviceTypeID":7.5,"Type":"x"})")
                                        << true << Rows{typeTitles, {"0", "x"}};
        QTest::newRow("id beyond int reads 0")
            << "/GetDeviceTypes" << info(R"({"DeviceTypeID":4294967297,"Type":"x"})") << true
            << Rows{typeTitles, {"0", "x"}};
        QTest::newRow("units") << "/GetUnitsOfMeasurements"
                               << info(R"({"UnitOfMeasurementID":4,"Unit":"°C"})") << true
                               << Rows{{"UnitOfMeasurementID", "Unit"}, {"4", "°C"}};
        QTest::newRow("configuration numbers")
            << "/GetConfigNumbers"
            << info(R"({"ConfigNumberID":101,"ConfigNumber":"CFG-101","PrimaryParameterCode":"GW",
                        "SecondaryParameterCode":"GWX"})")
            << true
            << Rows{{"ConfigNumberID", "ConfigNumber", "PrimaryParameterCode", "SecondaryParameterCode"},
                    {"101", "CFG-101", "GW", "GWX"}};
        // A number where a version text is expected gives an empty cell, not its digits.
        QTest::newRow("hardware version as a number reads empty")
            << "/GetHardwareVersions" << info(R"({"HardwareVersionID":3,"Version":2})") << true
            << Rows{{"HardwareVersionID", "Version"}, {"3", ""}};
        QTest::newRow("software versions")
            << "/GetSoftwareVersions" << info(R"({"SoftwareVersionID":41,"Version":"2.4.1"})") << true
            << Rows{{"SoftwareVersionID", "Version"}, {"41", "2.4.1"}};
        const QList<QString> templateTitles{"Code",    "Name",  "Unit", "UnitOfMeasurementID",
                                            "Formula", "IsUsed"};
        // Only JSON true gives "True". The string "true", 1 and false all give "False", and
        // missing fields give empty text or "0".
        QTest::newRow("template parameters: only true is True")
            << "/GetTemplateParameters"
            << info(
                   R"({"Code":"BV","Name":"Battery Voltage","Unit":"V","UnitOfMeasurementID":5,"Formula":"x/1000",
                        "IsUsed":true},
                       {"Code":"RSSI","Name":"Signal","Unit":"%","UnitOfMeasurementID":7,"Formula":"x","IsUsed":"true"},
                       {"Code":"TMP","IsUsed":1},
                       {"Code":"LVL","IsUsed":false})")
            << true
            << Rows{templateTitles,
                    {"BV", "Battery Voltage", "V", "5", "x/1000", "True"},
                    {"RSSI", "Signal", "%", "7", "x", "False"},
                    {"TMP", "", "", "0", "", "False"},
                    {"LVL", "", "", "0", "", "False"}};
        // A non-object entry still adds a row of defaults, under the usual titles.
        QTest::newRow("template entry that is no object")
            << "/GetTemplateParameters" << info(R"("BV")") << true
            << Rows{templateTitles, {"", "", "", "0", "", "False"}};
        QTest::newRow("configuration entry that is no object")
            << "/GetConfigNumbers" << info("12") << true
            << Rows{{"ConfigNumberID", "ConfigNumber", "PrimaryParameterCode", "SecondaryParameterCode"},
                    {"0", "", "", ""}};
        // An empty array gives no rows at all, and neither does an Info that is an object or is
        // missing.
        QTest::newRow("empty array: not even titles") << "/GetSoftwareVersions" << info("") << true << Rows{};
        QTest::newRow("Info an object")
            << "/GetHardwareVersions" << QByteArray(R"({"Status":true,"Info":{}})") << true << Rows{};
        QTest::newRow("Info missing")
            << "/GetConfigNumbers" << QByteArray(R"({"Status":true})") << true << Rows{};
        // A refusal gives a single row holding only the Message, whatever Info contains.
        QTest::newRow("refusal") << "/GetTemplateParameters"
                                 << QByteArray(
                                        R"({"Status":false,"Message":"No template","Info":[{"Code":"BV"}]})")
                                 << false << Rows{{"No template"}};
        // The string "true" is not a JSON boolean, so the reply counts as a refusal.
        QTest::newRow("status \"true\" is not true")
            << "/GetDeviceTypes" << QByteArray(R"({"Status":"true","Message":"Odd","Info":[]})") << false
            << Rows{{"Odd"}};

        // Only DeviceID and Name become columns; SerialNumber is ignored, and a numeric DeviceID
        // gives an empty cell.
        QTest::newRow("devices of a site")
            << "/GetDevicesInOrganisation"
            << info(
                   R"({"DeviceID":"00A4C1384000","Name":"Ridgeview Gateway","SerialNumber":"SN-1"},{"DeviceID":7})")
            << true << Rows{{"DeviceID", "Name"}, {"00A4C1384000", "Ridgeview Gateway"}, {"", ""}};
        QTest::newRow("control devices, numeric gateway reads empty")
            << "/GetControlDevicesInOrganisation"
            << info(
                   R"({"DeviceID":"D1","Name":"Pump","GatewayID":"G1"},{"DeviceID":"D2","Name":"Valve","GatewayID":5})")
            << true << Rows{{"DeviceID", "Name", "GatewayID"}, {"D1", "Pump", "G1"}, {"D2", "Valve", ""}};
        QTest::newRow("control gateways")
            << "/GetControlGatewaysInOrganisation" << info(R"({"DeviceID":"G1","Name":"Ridgeview Gateway"})")
            << true << Rows{{"DeviceID", "Name"}, {"G1", "Ridgeview Gateway"}};
        QTest::newRow("site list: empty") << "/GetDevicesInOrganisation" << info("") << true << Rows{};
        // For these site lists, an Info that is an object gives no rows, even when it has the
        // right keys.
        QTest::newRow("site list: Info an object")
            << "/GetControlGatewaysInOrganisation"
            << QByteArray(R"({"Status":true,"Info":{"DeviceID":"G1","Name":"x"}})") << true << Rows{};
        QTest::newRow("site list: refusal")
            << "/GetControlDevicesInOrganisation" << QByteArray(R"({"Status":false,"Message":"No access"})")
            << false << Rows{{"No access"}};

        const QList<QString> parameterTitles{"ParameterID", "Name"};
        // This path reads the array from Info.Parameters. Extra keys are ignored, a missing or
        // text ParameterID gives "0", and the non-object "x" gives a row of defaults.
        QTest::newRow("parameters inside Info: code and unit ignored")
            << "/GetDeviceParameters" << QByteArray(R"({"Status":true,"Info":{"Parameters":[
                   {"ParameterID":12,"Name":"Temperature","Code":"TMP","UnitOfMeasurementID":4},
                   {"Name":"Level"},{"ParameterID":"13","Name":"Flow"},"x"]}})")
            << true << Rows{parameterTitles, {"12", "Temperature"}, {"0", "Level"}, {"0", "Flow"}, {"0", ""}};
        // Unlike the other lists, an Info that is an array gives no rows for this path.
        QTest::newRow("parameters: Info an array is no list")
            << "/GetDeviceParameters"
            << QByteArray(R"({"Status":true,"Info":[{"ParameterID":12,"Name":"x"}]})") << true << Rows{};
        QTest::newRow("parameters: no Parameters")
            << "/GetDeviceParameters" << QByteArray(R"({"Status":true,"Info":{"Params":[]}})") << true
            << Rows{};
        QTest::newRow("parameters: Parameters no array")
            << "/GetDeviceParameters"
            << QByteArray(R"({"Status":true,"Info":{"Parameters":{"ParameterID":1}}})") << true << Rows{};
        QTest::newRow("parameters: refusal")
            << "/GetDeviceParameters"
            << QByteArray(
                   R"({"Status":false,"Message":"No access","Info":{"Parameters":[{"ParameterID":1}]}})")
            << false << Rows{{"No access"}};
    }

    // One body serves every list path: subjectFor supplies the worker and its signal, and the
    // table arrives as the signal's second argument.
    void listCells()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        Subject made = subjectFor(path);
        QSignalSpy results(made.worker.get(), made.result);
        QVERIFY(standIn->sendAndSettle(*made.worker, path, reply));
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(rowsOf(results.first().at(1)), "rows");
    }

    // Success rows carry their result code in Info.Status. Codes 0 and 1 have separate create and
    // edit texts, and codes 2 to 7 share one text list. Codes outside 0 to 7 must emit nothing.
    void deviceAltered_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const QStringList sharedTexts{
            "Not all required fields were recevied by the ManagementAPI.",
            "No special characters are allowed.",
            "The UID allready exists in the database.",
            "The serial number allready exists in the database.",
            "The device being updated does not exist in the database.",
            "Nothing to be updated.",
        };
        // Wraps a result code in a successful reply.
        auto code = [](int value) {
            return QStringLiteral(R"({"Status":true,"Info":{"Status":%1}})").arg(value).toUtf8();
        };
        QTest::newRow("create 0") << false << code(0) << true << true << "Device created successfully.";
        QTest::newRow("create 1") << false << code(1) << true << false
                                  << "Something went wrong creating the device.";
        QTest::newRow("edit 0") << true << code(0) << true << true << "Device updated successfully.";
        QTest::newRow("edit 1") << true << code(1) << true << false
                                << "Something went wrong updating the device.";
        // Code n maps to sharedTexts[n - 2] for both kinds; code 4, for example, gives the third
        // text.
        for (int value = 2; value <= 7; ++value) {
            for (const bool isEdit : {false, true}) {
                QTest::addRow("%s %d", isEdit ? "edit" : "create", value)
                    << isEdit << code(value) << true << false << sharedTexts.at(value - 2);
            }
        }
        // Codes 8 and -1 fall outside the known range, so no DeviceAltered signal is expected and
        // the text column is left empty.
        for (const bool isEdit : {false, true}) {
            QTest::addRow("%s 8: nothing", isEdit ? "edit" : "create")
                << isEdit << code(8) << false << false << "";
            QTest::addRow("%s -1: nothing", isEdit ? "edit" : "create")
                << isEdit << code(-1) << false << false << "";
        }
        // A missing Info, a missing code or the non-whole code 4.5 all read as code 0 and report
        // success.
        QTest::newRow("no Info reads as 0")
            << false << QByteArray(R"({"Status":true})") << true << true << "Device created successfully.";
        QTest::newRow("Info without Status reads as 0")
            << true << QByteArray(R"({"Status":true,"Info":{"ItemID":4}})") << true << true
            << "Device updated successfully.";
        QTest::newRow("code 4.5 reads as 0") << true << QByteArray(R"({"Status":true,"Info":{"Status":4.5}})")
                                             << true << true << "Device updated successfully.";
        // A false status reports its Message with ok false, even when Info holds code 0.
        QTest::newRow("refusal, whatever Info holds")
            << false << QByteArray(R"({"Status":false,"Message":"Locked","Info":{"Status":0}})") << true
            << false << "Locked";
    }

    // sendAndSettle must return true even when the worker emits nothing, so the signal count alone
    // shows whether a result was sent.
    void deviceAltered()
    {
        QFETCH(bool, isEdit);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        AlterDeviceWorker worker(nullptr, isEdit);
        QSignalSpy results(&worker, &AlterDeviceWorker::DeviceAltered);
        QVERIFY(standIn->sendAndSettle(worker, isEdit ? "/EditDevice" : "/CreateDevice", reply));
        // The text is only checked when a signal is expected, because results.first() would fail
        // on an empty spy.
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }
};

// Creates the application object and runs the private slots above in declaration order, with init
// and cleanup around each test function.
QTEST_MAIN(TestDeviceRequests)
#include "tst_devicerequests.moc"
