/*
 * Serialises a Kelvaron metadata record into the body of a create or edit request. The constructor
 * fixes the mode and setMetaData stores a copy of the record; toJson then builds the solar string
 * array, nests it in the metadata object and passes that to the base class's changeJson.
 */
#include "api/objects/kelvaron/AlterKelvaronObject.h"

#include <QJsonArray>
#include <QJsonObject>

AlterKelvaronObject::AlterKelvaronObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterKelvaronObject::toJson() const
{
    const stKELVARON_JSON_KEYS keys;
    QJsonArray strings;
    for (const stKELVARON_SOLAR_STRING& string : metaData.SolarStrings) {
        QJsonObject element{
            {KelvaronStringKeys::StringDirection, string.StringDirection},
            {KelvaronStringKeys::StringRating, string.StringRating},
            {KelvaronStringKeys::Angle, string.Angle},
        };
        // A create body leaves out the string id key entirely rather than sending 0.
        if (isEdit)
            element.insert(KelvaronStringKeys::SolarStringID, string.SolarStringID);
        strings.append(element);
    }

    // The loadshedding area id goes out as text because the record holds it as a QString; latitude
    // and longitude go out as JSON numbers.
    QJsonObject record{
        {keys.DeviceID, metaData.DeviceID},
        {keys.OrganisationID, metaData.OrganisationID},
        {keys.KelvaronTypeID, metaData.KelvaronTypeID},
        {keys.BatteryTypeID, metaData.BatteryTypeID},
        {keys.BatteryQTY, metaData.BatteryQTY},
        {keys.LoadsheddingAreaID, metaData.LoadsheddingAreaID},
        {keys.Latitude, metaData.Latitude},
        {keys.Longitude, metaData.Longitude},
        {keys.SolarStrings, strings},
    };
    if (isEdit) {
        record.insert(keys.SolarWeatherSiteID, metaData.SolarWeatherSiteID);
        record.insert(keys.OccupancyLevelID, metaData.OccupancyLevelID);
    }
    // The metadata object is nested under one key, and changeJson adds the shared change fields
    // beside it.
    return changeJson({{QStringLiteral("KelvaronMetaDataObject"), record}});
}
