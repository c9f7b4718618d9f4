#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One measured parameter of a device.
struct stPARAM_OBJECT {
    QString Code;
    QString Name;
    QString Formula;
    int UnitOfMeasurementID = 0;
    QString UnitOfMeasurement;
    int ParameterID = 0;
};

// One device with its parameters: read from the detail reply, shown by the device pages and written
// back by the create and edit request. DeviceID is the device's UID.
struct stDEVICE_OBJECT {
    QString DeviceID;
    QString SerialNumber;
    QString Name;
    QString Description;
    QString ConfigNumber;
    QString PrimaryCode;
    QString SecondaryCode;
    int PostingTimeInMinutes = 0;
    int SoftwareVersionID = 0;
    QString SoftwareVersion;
    QString HardwareVersion;
    int OrganisationID = 0;
    QString Organisation;
    int HardwareVersionID = 0;
    QList<stPARAM_OBJECT> Parameters;
};

Q_DECLARE_METATYPE(stPARAM_OBJECT)
Q_DECLARE_METATYPE(stDEVICE_OBJECT)

// Registers both records under their own names for queued connections and name look-ups.
void registerDeviceMetaTypes();

// JSON key names of a device, shared by the detail reader and the create and edit writer.
struct stDEVICE_JSON_KEYS {
    const QString DeviceID = QStringLiteral("DeviceID");
    const QString SerialNumber = QStringLiteral("SerialNumber");
    const QString Name = QStringLiteral("Name");
    const QString Description = QStringLiteral("Description");
    const QString ConfigNumber = QStringLiteral("ConfigNumber");
    const QString PrimaryCode = QStringLiteral("PrimaryCode");
    const QString SecondaryCode = QStringLiteral("SecondaryCode");
    const QString PostingTimeInMinutes = QStringLiteral("PostingTimeInMinutes");
    const QString SoftwareVersionID = QStringLiteral("SoftwareVersionID");
    const QString SoftwareVersion = QStringLiteral("SoftwareVersion");
    const QString HardwareVersion = QStringLiteral("HardwareVersion");
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString Organisation = QStringLiteral("Organisation");
    const QString HardwareVersionID = QStringLiteral("HardwareVersionID");
    const QString Parameters = QStringLiteral("Parameters");
};

struct stPARAM_JSON_KEYS {
    const QString Code = QStringLiteral("Code");
    const QString Name = QStringLiteral("Name");
    const QString Formula = QStringLiteral("Formula");
    const QString UnitOfMeasurementID = QStringLiteral("UnitOfMeasurementID");
    const QString UnitOfMeasurement = QStringLiteral("UnitOfMeasurement");
    const QString ParameterID = QStringLiteral("ParameterID");
};
