/*
 * Collects a device id, a recipient e-mail and a date range for a data export, and writes them as
 * one flat JSON object.
 */
#include "api/objects/sites/DeviceDataExportObject.h"

#include "api/RequestObject.h"

#include <utility>

namespace {

// An invalid date-time, such as one that was never set, is sent as an empty string instead of a
// formatted value.
QString exportDate(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")) : QString();
}

} // namespace

DeviceDataExportObject::DeviceDataExportObject(QObject* parent)
    : QObject(parent)
{
}

void DeviceDataExportObject::setDeviceDataExport(QString deviceID, QString userEmail, QDateTime startDate,
                                                 QDateTime endDate)
{
    // The arguments are taken by value and moved in, so a caller passing temporaries avoids a
    // second copy.
    DeviceID = std::move(deviceID);
    UserEmail = std::move(userEmail);
    StartDate = std::move(startDate);
    EndDate = std::move(endDate);
}

QString DeviceDataExportObject::toJson() const
{
    return indentedJson(QJsonObject{
        {QStringLiteral("DeviceID"), DeviceID},
        {QStringLiteral("UserEmail"), UserEmail},
        {QStringLiteral("StartDate"), exportDate(StartDate)},
        {QStringLiteral("EndDate"), exportDate(EndDate)},
    });
}
