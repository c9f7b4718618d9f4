#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One solar panel string of a Kelvaron device. StringDirection is in degrees, South 0, North 180,
// the eastern directions negative.
struct stKELVARON_SOLAR_STRING {
    int SolarStringID = 0;
    int StringDirection = 0;
    int StringRating = 0;
    int Angle = 0;
};

// The load-shifting metadata of one inverter device.
struct stKELVARON_METADATA_OBJECT {
    QString DeviceID;
    QString SerialNumber;
    QString Name;
    int OrganisationID = 0;
    QString OrganisationName;
    int KelvaronTypeID = 0;
    QString KelvaronType;
    int BatteryTypeID = 0;
    QString BatteryType;
    int BatteryQTY = 0;
    int OccupancyLevelID = 0;
    QString OccupancyLevel;
    QList<stKELVARON_SOLAR_STRING> SolarStrings;
    QString LoadsheddingAreaID;
    QString LoadsheddingArea;
    int SolarWeatherSiteID = 0;
    double Latitude = 0;
    double Longitude = 0;
    bool IsEnabled = false;
};

Q_DECLARE_METATYPE(stKELVARON_METADATA_OBJECT)

// Registers the record under its own name for queued connections and name look-ups.
void registerKelvaronMetaType();

// JSON key names of the metadata record, shared by the create/edit body and the details reader.
struct stKELVARON_JSON_KEYS {
    const QString DeviceID = QStringLiteral("DeviceID");
    const QString SerialNumber = QStringLiteral("SerialNumber");
    const QString Name = QStringLiteral("Name");
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString OrganisationName = QStringLiteral("OrganisationName");
    const QString KelvaronTypeID = QStringLiteral("KelvaronTypeID");
    const QString KelvaronType = QStringLiteral("KelvaronType");
    const QString BatteryTypeID = QStringLiteral("BatteryTypeID");
    const QString BatteryType = QStringLiteral("BatteryType");
    const QString BatteryQTY = QStringLiteral("BatteryQTY");
    const QString OccupancyLevelID = QStringLiteral("OccupancyLevelID");
    const QString OccupancyLevel = QStringLiteral("OccupancyLevel");
    const QString SolarStrings = QStringLiteral("SolarStrings");
    const QString SolarWeatherSiteID = QStringLiteral("SolarWeatherSiteID");
    const QString LoadsheddingAreaID = QStringLiteral("LoadsheddingAreaID");
    const QString LoadsheddingArea = QStringLiteral("LoadsheddingArea");
    const QString Latitude = QStringLiteral("Latitude");
    const QString Longitude = QStringLiteral("Longitude");
    const QString IsEnabled = QStringLiteral("IsEnabled");
};

// JSON key names of one row of the Kelvaron device list.
struct stKELVARON_LIST_JSON_KEYS {
    const QString DeviceUID = QStringLiteral("DeviceUID");
    const QString SerialNumber = QStringLiteral("SerialNumber");
    const QString FriendlyName = QStringLiteral("FriendlyName");
    const QString Organisation = QStringLiteral("Organisation");
    const QString Type = QStringLiteral("Type");
    const QString BatteryType = QStringLiteral("BatteryType");
    const QString BatteryQTY = QStringLiteral("BatteryQTY");
    const QString OccupancyLevel = QStringLiteral("OccupancyLevel");
    const QString ControlEnabled = QStringLiteral("ControlEnabled");
    const QString ActiveSubscription = QStringLiteral("ActiveSubscription");
    const QString SetupComplete = QStringLiteral("SetupComplete");
    const QString IsEnabled = QStringLiteral("IsEnabled");
};

// JSON key names of one solar string.
namespace KelvaronStringKeys {
inline const QString SolarStringID = QStringLiteral("SolarStringID");
inline const QString StringDirection = QStringLiteral("StringDirection");
inline const QString StringRating = QStringLiteral("StringRating");
inline const QString Angle = QStringLiteral("Angle");
} // namespace KelvaronStringKeys
