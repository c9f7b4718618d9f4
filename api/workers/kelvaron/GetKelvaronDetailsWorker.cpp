/*
 * Fetches one Kelvaron device's metadata and copies the "KelvaronDetails" object under the reply's
 * Info into a stKELVARON_METADATA_OBJECT, field by field. Every read falls back rather than fails:
 * missing or wrong-typed texts become empty, whole numbers 0, coordinates 0.0 and IsEnabled false.
 * A failed reply emits an empty record with the server's message text instead.
 */
#include "api/workers/kelvaron/GetKelvaronDetailsWorker.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A whole 32-bit number; 0 when missing, not a number, not whole or out of range.
int wholeNumber(const QJsonValue& value)
{
    return cellText(value, CellKind::Integer32).toInt();
}

QString text(const QJsonValue& value)
{
    // A number or any other non-string gives an empty text, not its JSON form.
    return value.isString() ? value.toString() : QString();
}

stKELVARON_METADATA_OBJECT readDevice(const QJsonObject& device)
{
    const stKELVARON_JSON_KEYS keys;
    stKELVARON_METADATA_OBJECT record;
    record.DeviceID = text(device.value(keys.DeviceID));
    record.SerialNumber = text(device.value(keys.SerialNumber));
    record.Name = text(device.value(keys.Name));
    record.OrganisationID = wholeNumber(device.value(keys.OrganisationID));
    record.OrganisationName = text(device.value(keys.OrganisationName));
    record.KelvaronTypeID = wholeNumber(device.value(keys.KelvaronTypeID));
    record.KelvaronType = text(device.value(keys.KelvaronType));
    record.BatteryTypeID = wholeNumber(device.value(keys.BatteryTypeID));
    record.BatteryType = text(device.value(keys.BatteryType));
    record.BatteryQTY = wholeNumber(device.value(keys.BatteryQTY));
    record.OccupancyLevelID = wholeNumber(device.value(keys.OccupancyLevelID));
    record.OccupancyLevel = text(device.value(keys.OccupancyLevel));
    record.SolarWeatherSiteID = wholeNumber(device.value(keys.SolarWeatherSiteID));
    record.LoadsheddingAreaID = text(device.value(keys.LoadsheddingAreaID));
    record.LoadsheddingArea = text(device.value(keys.LoadsheddingArea));
    record.Latitude = device.value(keys.Latitude).toDouble(0);
    record.Longitude = device.value(keys.Longitude).toDouble(0);
    // Only a JSON true gives true; a string "true" or the number 1 reads as false.
    record.IsEnabled = device.value(keys.IsEnabled).toBool(false);
    // A missing or non-array SolarStrings leaves the list empty; an element that is no object adds
    // a string whose four numbers are all 0.
    for (const QJsonValue& element : device.value(keys.SolarStrings).toArray()) {
        const QJsonObject string = element.toObject();
        // The four values go in as id, direction, rating, angle; reordering these lines swaps the
        // record's fields.
        record.SolarStrings.append({
            wholeNumber(string.value(KelvaronStringKeys::SolarStringID)),
            wholeNumber(string.value(KelvaronStringKeys::StringDirection)),
            wholeNumber(string.value(KelvaronStringKeys::StringRating)),
            wholeNumber(string.value(KelvaronStringKeys::Angle)),
        });
    }
    return record;
}

} // namespace

GetKelvaronDetailsWorker::GetKelvaronDetailsWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerKelvaronMetaType();
}

void GetKelvaronDetailsWorker::SendRequest()
{
    sendTo(QStringLiteral("/KelvaronController/GetKelvaronDetails"));
}

void GetKelvaronDetailsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit KelvaronDetailsReady(false, stKELVARON_METADATA_OBJECT(), text(message));
        return;
    }
    // No Info object, or no object under "KelvaronDetails", gives an empty object, so the record
    // holds only defaults yet is still reported as a success.
    const QJsonObject device = info.toObject().value(QStringLiteral("KelvaronDetails")).toObject();
    emit KelvaronDetailsReady(true, readDevice(device), QStringLiteral("Success"));
}
