#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/objects/devices/AlterDeviceObject.h"
#include "api/objects/devices/GetConfigNumbersObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/objects/devices/GetHardwareVesionsObject.h"
#include "api/objects/devices/GetSoftwareVersionsObject.h"
#include "api/objects/devices/GetTemplateParametersObject.h"
#include "api/workers/devices/AlterDeviceWorker.h"
#include "api/workers/devices/DeviceLookupTables.h"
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

#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// Sends one request through the worker and returns the arguments of its one result signal.
template <typename Worker, typename Signal>
QList<QVariant> ask(Worker& worker, Signal signal, const QString& body = QString())
{
    // The spy is attached before SendRequest, so a result emitted during the call itself is still
    // caught.
    QSignalSpy results(&worker, signal);
    // A null body, the default, skips SetRequestData entirely; passing "{}" instead sends an empty
    // object, which unknownLookupIdListsNothing relies on.
    if (!body.isNull())
        worker.SetRequestData(body);
    worker.SendRequest();
    // A timeout or a second emission yields an empty list, so callers see a size mismatch rather
    // than stale arguments.
    if (!results.wait(10000) || results.count() != 1)
        return {};
    return results.takeFirst();
}

Rows rowsOf(const QList<QVariant>& result)
{
    // Failure maps to a one-cell sentinel row, so a QCOMPARE against an expected table prints
    // something distinct from an empty but successful table.
    if (result.size() < 2 || !result.at(0).toBool())
        return {{"<failed>"}};
    return *result.at(1).value<TableData>();
}

// The cell of the row whose column `keyColumn` holds `key`; empty when there is none.
QString cell(const Rows& rows, const TableLayout& layout, QStringView keyTitle, const QString& key,
             QStringView title)
{
    // Row 0 is the header row (for example DeviceID, Name), so the search starts at row 1; the
    // first matching row wins.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        if (rows.at(row).at(layout.column(keyTitle)) == key)
            return rows.at(row).at(layout.column(title));
    }
    return QString();
}

QList<QString> column(const Rows& rows, int index)
{
    QList<QString> cells;
    for (qsizetype row = 1; row < rows.size(); ++row)
        cells.append(rows.at(row).at(index));
    return cells;
}

// Builds a request body from any request object whose id is set by a member-function pointer, e.g.
// idBody(&GetConfigNumbersObject::setDeviceTypeID, 3) serialises an object carrying type 3.
template <typename Object> QString idBody(void (Object::*setter)(int), int id)
{
    Object object;
    (object.*setter)(id);
    return object.toJson();
}

template <typename Object> QString uidBody(const QString& uid)
{
    Object object;
    object.setDeviceID(uid);
    return object.toJson();
}

// A new power meter at Eastgate Substation, on the chain of CFG-403.
stDEVICE_OBJECT newPowerMeter()
{
    stDEVICE_OBJECT device;
    device.DeviceID = QStringLiteral("00A4C1FFFF01");
    device.SerialNumber = QStringLiteral("SN-990001");
    device.Name = QStringLiteral("Eastgate Power 9");
    device.PrimaryCode = QStringLiteral("PM");
    device.SecondaryCode = QStringLiteral("CT3");
    device.PostingTimeInMinutes = 30;
    device.SoftwareVersionID = 2403;
    device.OrganisationID = 6;
    device.Parameters = {{"KW", "Active Power", "x/1000", 3, "", 555},
                         {"PF", "Power Factor", "x/100", 7, "", 0}};
    return device;
}

} // namespace

class TestDevicesStandIn : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;

    // Returns a default-constructed device, with an empty DeviceID, whenever the result does not
    // carry the three arguments (flag, device, message); ok and message are written only when the
    // caller passes them.
    stDEVICE_OBJECT detail(const QString& uid, bool* ok = nullptr, QString* message = nullptr)
    {
        GetDeviceDetailWorker worker;
        const QList<QVariant> result =
            ask(worker, &GetDeviceDetailWorker::DeviceDetailsReady, uidBody<GetDeviceDetailObject>(uid));
        if (result.size() != 3)
            return {};
        if (ok)
            *ok = result.at(0).toBool();
        if (message)
            *message = result.at(2).toString();
        return result.at(1).value<stDEVICE_OBJECT>();
    }

    QList<QVariant> alter(bool isEdit, const stDEVICE_OBJECT& device)
    {
        // The same isEdit flag must go to both the request object and the worker, so that a create
        // body is never sent as an edit or the reverse.
        AlterDeviceObject request(nullptr, isEdit);
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
        request.setDevice(device);
        request.setReason(isEdit ? QStringLiteral("Rewired") : QStringLiteral("New Device"));
        AlterDeviceWorker worker(nullptr, isEdit);
        return ask(worker, &AlterDeviceWorker::DeviceAltered, request.toJson());
    }

private slots:
    void init() { standIn = std::make_unique<StandInFixture>(); }
    void cleanup() { standIn.reset(); }
    void cleanupTestCase() { ApiSettings::reload(); }

    void typesAndUnitsAreRenamed()
    {
        GetDeviceTypesWorker types;
        const Rows typeRows = rowsOf(ask(types, &GetDeviceTypesWorker::AllDeviceTypesReady));
        // One header row plus seven types; row 1 is the first data row.
        QCOMPARE(typeRows.size(), 8);
        QCOMPARE(typeRows.at(1), (QList<QString>{"1", "Gateway"}));
        GetUnitsOfMeasurementsWorker units;
        const Rows unitRows = rowsOf(ask(units, &GetUnitsOfMeasurementsWorker::AllUnitsReady));
        // One header row plus ten units.
        QCOMPARE(unitRows.size(), 11);
        QVERIFY(unitRows.contains(QList<QString>{"4", "°C"}));
    }

    // From each seed device's type down the chain, every level lists the device's own entry, and the
    // template of its software version holds each of its parameters as used.
    void everySeedDeviceFindsItsOwnChain()
    {
        GetConfigNumbersWorker configNumbers;
        GetHardwareVersionsWorker hardware;
        GetSoftwareVersionsWorker software;
        GetTemplateParametersWorker templates;
        // One worker per level is reused for every device, so each ask attaches a new spy to the
        // same worker.
        const QJsonArray devices = (*standIn)->data().value("devices").toArray();
        QCOMPARE(devices.size(), 63);
        for (const QJsonValue& entry : devices) {
            const QJsonObject device = entry.toObject();
            const QString uid = device.value("DeviceID").toString();
            const Rows configRows = rowsOf(
                ask(configNumbers, &GetConfigNumbersWorker::AllConfigNumbersReady,
                    idBody(&GetConfigNumbersObject::setDeviceTypeID, device.value("DeviceTypeID").toInt())));
            const TableLayout& configLayout = ConfigNumbersTable::layout();
            // The config number is matched by its text, and its ID then keys both the primary code
            // check and the next level's request.
            const QString configID = cell(configRows, configLayout, u"ConfigNumber",
                                          device.value("ConfigNumber").toString(), u"ConfigNumberID");
            // QVERIFY2 prints the device's UID, so a failure names the seed device whose chain
            // broke.
            QVERIFY2(!configID.isEmpty(), qPrintable(uid));
            QCOMPARE(cell(configRows, configLayout, u"ConfigNumberID", configID, u"PrimaryParameterCode"),
                     device.value("PrimaryCode").toString());

            const Rows hardwareRows =
                rowsOf(ask(hardware, &GetHardwareVersionsWorker::AllHardwareVerReady,
                           idBody(&GetHardwareVesionsObject::setConfigNumberID, configID.toInt())));
            const QString hardwareID = QString::number(device.value("HardwareVersionID").toInt());
            QCOMPARE(cell(hardwareRows, HardwareVersionsTable::layout(), u"HardwareVersionID", hardwareID,
                          u"Version"),
                     device.value("HardwareVersion").toString());

            const Rows softwareRows =
                rowsOf(ask(software, &GetSoftwareVersionsWorker::AllSoftwareVerReady,
                           idBody(&GetSoftwareVersionsObject::setHardwareVersionID, hardwareID.toInt())));
            const QString softwareID = QString::number(device.value("SoftwareVersionID").toInt());
            QCOMPARE(cell(softwareRows, SoftwareVersionsTable::layout(), u"SoftwareVersionID", softwareID,
                          u"Version"),
                     device.value("SoftwareVersion").toString());

            const Rows templateRows =
                rowsOf(ask(templates, &GetTemplateParametersWorker::AllTemplateParamsReady,
                           idBody(&GetTemplateParametersObject::setSoftwareVersionID, softwareID.toInt())));
            // Every parameter the device carries must be marked IsUsed in its software version's
            // template.
            for (const QJsonValue& parameter : device.value("Parameters").toArray()) {
                const QString code = parameter.toObject().value("Code").toString();
                QCOMPARE(cell(templateRows, TemplateParametersTable::layout(), u"Code", code, u"IsUsed"),
                         QStringLiteral("True"));
            }
        }
    }

    void eachSoftwareVersionNamesOneChain()
    {
        const QJsonObject& data = (*standIn)->data();
        // First proves that software version IDs are unique in the seed, so the map below cannot
        // merge two different versions.
        QSet<int> softwareIDs;
        for (const QJsonValue& entry : data.value("softwareVersions").toArray()) {
            const int id = entry.toObject().value("SoftwareVersionID").toInt();
            QVERIFY(!softwareIDs.contains(id));
            softwareIDs.insert(id);
        }
        // Maps each software version to the type/config/hardware chain of the first device using
        // it; for the seed gateway that is 2101 -> "1/CFG-101/1101".
        QHash<int, QString> chainOfSoftware;
        for (const QJsonValue& entry : data.value("devices").toArray()) {
            const QJsonObject device = entry.toObject();
            const QString chain = QStringLiteral("%1/%2/%3")
                                      .arg(device.value("DeviceTypeID").toInt())
                                      .arg(device.value("ConfigNumber").toString())
                                      .arg(device.value("HardwareVersionID").toInt());
            const int software = device.value("SoftwareVersionID").toInt();
            // value() falls back to the current chain, so the first sighting always matches and
            // any later device with the same software on a different chain fails.
            QCOMPARE(chainOfSoftware.value(software, chain), chain);
            chainOfSoftware.insert(software, chain);
        }
    }

    void unknownLookupIdListsNothing()
    {
        GetSoftwareVersionsWorker software;
        // An ID that exists nowhere is still a success with no rows at all, not even a header,
        // which is why the expected value is Rows{} and not the sentinel.
        QCOMPARE(rowsOf(ask(software, &GetSoftwareVersionsWorker::AllSoftwareVerReady,
                            idBody(&GetSoftwareVersionsObject::setHardwareVersionID, 99999))),
                 Rows{});
        // A body lacking the ID field is a failure, which rowsOf turns into the sentinel.
        const QList<QVariant> missing = ask(software, &GetSoftwareVersionsWorker::AllSoftwareVerReady, "{}");
        QCOMPARE(missing.at(0).toBool(), false);
        QCOMPARE(rowsOf(missing), Rows{{"<failed>"}});
    }

    void detailResolvesNames()
    {
        bool ok = false;
        QString message;
        // The detail resolves IDs into names: type description, config number, versions,
        // organisation and parameter units.
        const stDEVICE_OBJECT gateway = detail(QStringLiteral("00A4C1384000"), &ok, &message);
        QVERIFY(ok);
        QCOMPARE(message, QStringLiteral("Success"));
        QCOMPARE(gateway.Name, QStringLiteral("Ridgeview Gateway"));
        QCOMPARE(gateway.Description, QStringLiteral("Gateway"));
        QCOMPARE(gateway.ConfigNumber, QStringLiteral("CFG-101"));
        QCOMPARE(gateway.SoftwareVersionID, 2101);
        QCOMPARE(gateway.SoftwareVersion, QStringLiteral("2.4.1"));
        QCOMPARE(gateway.HardwareVersionID, 1101);
        QCOMPARE(gateway.HardwareVersion, QStringLiteral("Rev C"));
        QCOMPARE(gateway.OrganisationID, 4);
        QCOMPARE(gateway.Organisation, QStringLiteral("Ridgeview Reservoir"));
        QCOMPARE(gateway.Parameters.size(), 2);
        QCOMPARE(gateway.Parameters.at(0).UnitOfMeasurement, QStringLiteral("V"));
        QCOMPARE(gateway.Parameters.at(1).ParameterID, 1002);

        // An unknown UID fails with a message and returns a device whose fields are all empty.
        const stDEVICE_OBJECT unknown = detail(QStringLiteral("NOSUCHDEVICE"), &ok, &message);
        QVERIFY(!ok);
        QCOMPARE(message, QStringLiteral("Invalid DeviceID supplied."));
        QCOMPARE(unknown.DeviceID, QString());
    }

    void createdDeviceIsListedWithItsChain()
    {
        const QList<QVariant> result = alter(false, newPowerMeter());
        QCOMPARE(result.value(0).toBool(), true);
        QCOMPARE(result.value(1).toString(), QStringLiteral("Device created successfully."));

        GetDevicesWorker list(nullptr, standIn->token());
        const Rows devices = rowsOf(ask(list, &GetDevicesWorker::AllDevicesReady));
        // One header row, 63 seeded devices and the new one, which is listed last.
        QCOMPARE(devices.size(), 65);
        const QList<QString>& row = devices.constLast();
        // The first eight columns are UID, serial number, name, site, type, config number,
        // hardware version and software version, all resolved from the IDs in the body.
        QCOMPARE(row.mid(0, 8),
                 (QList<QString>{"00A4C1FFFF01", "SN-990001", "Eastgate Power 9", "Eastgate Substation",
                                 "Power Meter", "CFG-403", "Rev B", "3.0.2"}));

        const stDEVICE_OBJECT created = detail(QStringLiteral("00A4C1FFFF01"));
        // Derived from software version 2403; newPowerMeter never sets it.
        QCOMPARE(created.HardwareVersionID, 1403);
        QCOMPARE(created.PostingTimeInMinutes, 30);
        QCOMPARE(created.Parameters.size(), 2);
        // The unit is resolved from the unit ID 7 given to the second parameter.
        QCOMPARE(created.Parameters.at(1).UnitOfMeasurement, QStringLiteral("%"));
        // New ids, whatever the body carried: above every id in use.
        QVERIFY(created.Parameters.at(0).ParameterID > 1138);
        // The two new parameters get consecutive IDs in the order the body lists them.
        QCOMPARE(created.Parameters.at(1).ParameterID, created.Parameters.at(0).ParameterID + 1);

        GetDevicesInOrganisationWorker site;
        const Rows siteRows = rowsOf(ask(site, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady,
                                         idBody(&GetDevicesInOrganisationObject::setOrganisationID, 6)));
        QVERIFY(siteRows.contains(QList<QString>{"00A4C1FFFF01", "Eastgate Power 9"}));
    }

    void refusals_data()
    {
        // Each row changes one field of a valid base (the new power meter for a create, a seed
        // device for an edit) and names the refusal text expected.
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        const QString missing = QStringLiteral("Not all required fields were recevied by the ManagementAPI.");
        const QString characters = QStringLiteral("No special characters are allowed.");
        // The lowercase form of a seed UID is refused, so the duplicate check ignores case.
        QTest::newRow("create: known UID") << false << "DeviceID"
                                           << "00a4c1384000"
                                           << "The UID allready exists in the database.";
        QTest::newRow("create: known serial number") << false << "SerialNumber"
                                                     << "SN-240108"
                                                     << "The serial number allready exists in the database.";
        QTest::newRow("create: UID with a dash") << false << "DeviceID"
                                                 << "00A4-C1" << characters;
        QTest::newRow("create: serial number with a quote") << false << "SerialNumber"
                                                            << "SN\"1" << characters;
        QTest::newRow("create: name with a semicolon") << false << "Name"
                                                       << "Pump; drop" << characters;
        QTest::newRow("create: no name") << false << "Name"
                                         << "" << missing;
        QTest::newRow("create: unknown software version") << false << "SoftwareVersionID"
                                                          << "41" << missing;
        QTest::newRow("create: unknown site") << false << "OrganisationID"
                                              << "99" << missing;
        QTest::newRow("edit: unknown UID") << true << "DeviceID"
                                           << "00A4C1FFFF99"
                                           << "The device being updated does not exist in the database.";
        // An empty field changes nothing, so the edit resends the stored record unchanged.
        QTest::newRow("edit: nothing differs") << true << ""
                                               << ""
                                               << "Nothing to be updated.";
        QTest::newRow("edit: name with a bracket") << true << "Name"
                                                   << "Pump <2>" << characters;
        // Reassigns the first parameter's ID to 1001, which the row name gives as another device's
        // parameter.
        QTest::newRow("edit: another device's parameter") << true << "ParameterID"
                                                          << "1001" << missing;
    }

    void refusals()
    {
        QFETCH(bool, isEdit);
        QFETCH(QString, field);
        QFETCH(QString, value);
        stDEVICE_OBJECT device = isEdit ? detail(QStringLiteral("00A4C1386130")) : newPowerMeter();
        // The ParameterID row writes into Parameters[0], so the base must have at least one
        // parameter.
        QCOMPARE(device.Parameters.isEmpty(), false);
        if (field == "DeviceID")
            device.DeviceID = value;
        else if (field == "SerialNumber")
            device.SerialNumber = value;
        else if (field == "Name")
            device.Name = value;
        else if (field == "SoftwareVersionID")
            device.SoftwareVersionID = value.toInt();
        else if (field == "OrganisationID")
            device.OrganisationID = value.toInt();
        else if (field == "ParameterID")
            device.Parameters[0].ParameterID = value.toInt();
        // The snapshot proves that a refused write leaves the seed's device array untouched, not
        // only that it answers with the right text.
        const QJsonArray before = (*standIn)->data().value("devices").toArray();
        const QList<QVariant> result = alter(isEdit, device);
        QCOMPARE(result.value(0).toBool(), false);
        QTEST(result.value(1).toString(), "text");
        QCOMPARE((*standIn)->data().value("devices").toArray(), before);
    }

    void editChangesTheRecord()
    {
        stDEVICE_OBJECT device = detail(QStringLiteral("00A4C1384000"));
        device.Name = QStringLiteral("Ridgeview Gateway (mast)");
        device.OrganisationID = 5;
        device.PostingTimeInMinutes = 5;
        // Moving to software version 2103 also moves the config number to CFG-103, since the chain
        // is derived from the software version.
        device.SoftwareVersionID = 2103;
        device.Parameters.removeFirst();
        device.Parameters.append({"TMP", "Enclosure Temperature", "x/10", 4, "", 0});
        const QList<QVariant> result = alter(true, device);
        QCOMPARE(result.value(0).toBool(), true);
        QCOMPARE(result.value(1).toString(), QStringLiteral("Device updated successfully."));

        const stDEVICE_OBJECT stored = detail(QStringLiteral("00A4C1384000"));
        QCOMPARE(stored.Name, device.Name);
        QCOMPARE(stored.Organisation, QStringLiteral("Kloof Pump Station"));
        QCOMPARE(stored.PostingTimeInMinutes, 5);
        QCOMPARE(stored.ConfigNumber, QStringLiteral("CFG-103"));
        QCOMPARE(stored.SoftwareVersion, QStringLiteral("3.0.2"));
        QCOMPARE(stored.Parameters.size(), 2);
        // The kept parameter keeps its ID; the appended one gets a fresh ID above the ones in use.
        QCOMPARE(stored.Parameters.at(0).ParameterID, 1002);
        QCOMPARE(stored.Parameters.at(1).Code, QStringLiteral("TMP"));
        QVERIFY(stored.Parameters.at(1).ParameterID > 1138);
        // Fields the edit leaves alone, such as the serial number, stay as they were.
        QCOMPARE(stored.SerialNumber, QStringLiteral("SN-240108"));

        // The same record again changes nothing.
        QCOMPARE(alter(true, stored).value(1).toString(), QStringLiteral("Nothing to be updated."));
    }

    void siteListsForControlAndParameters()
    {
        // Site 4 has exactly one gateway; the table holds a header row and that gateway.
        GetControlGatewaysInOrganisationWorker gateways;
        const QString siteFour = idBody(&GetDevicesInOrganisationObject::setOrganisationID, 4);
        QCOMPARE(rowsOf(ask(gateways, &GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady,
                            siteFour)),
                 (Rows{{"DeviceID", "Name"}, {"00A4C1384000", "Ridgeview Gateway"}}));

        GetControlDevicesInOrganisationWorker controls;
        const Rows controlRows = rowsOf(
            ask(controls, &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady, siteFour));
        // One header row plus seven devices; the gateway itself is not listed among its site's
        // control devices.
        QCOMPARE(controlRows.size(), 8);
        QVERIFY(!column(controlRows, 0).contains("00A4C1384000"));
        const QList<QString> gatewayIDs = column(controlRows, 2);
        // Every control device at site 4 names that single gateway in column 2.
        QCOMPARE(QSet<QString>(gatewayIDs.cbegin(), gatewayIDs.cend()), QSet<QString>{"00A4C1384000"});

        // A site without a gateway: its devices name none.
        stDEVICE_OBJECT device = newPowerMeter();
        device.OrganisationID = 3;
        QCOMPARE(alter(false, device).value(0).toBool(), true);
        const Rows lonely =
            rowsOf(ask(controls, &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady,
                       idBody(&GetDevicesInOrganisationObject::setOrganisationID, 3)));
        // The new device at site 3 is listed with an empty GatewayID cell.
        QCOMPARE(lonely, (Rows{{"DeviceID", "Name", "GatewayID"}, {"00A4C1FFFF01", "Eastgate Power 9", ""}}));

        GetDeviceParametersWorker parameters;
        QCOMPARE(rowsOf(ask(parameters, &GetDeviceParametersWorker::AllDeviceParametersReady,
                            uidBody<GetDeviceParametersObject>("00A4C1384013"))),
                 (Rows{{"ParameterID", "Name"}, {"1003", "Water Level"}, {"1004", "Battery Voltage"}}));
        // For an unknown UID the failure still carries a table, whose only cell holds the error
        // message.
        const QList<QVariant> unknown = ask(parameters, &GetDeviceParametersWorker::AllDeviceParametersReady,
                                            uidBody<GetDeviceParametersObject>("NOSUCHDEVICE"));
        QCOMPARE(unknown.value(0).toBool(), false);
        // Read directly rather than through rowsOf, which would replace the message with the
        // sentinel.
        QCOMPARE(*unknown.value(1).value<TableData>(), Rows{{"Invalid DeviceID supplied."}});
    }
};

QTEST_MAIN(TestDevicesStandIn)
#include "tst_devices_standin.moc"
