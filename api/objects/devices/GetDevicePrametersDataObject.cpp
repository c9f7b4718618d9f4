/*
 * Holds the parameter id and time span of a data request: setParameterRange sets all three at
 * once, and toJson formats both dates through dateText.
 */
#include "api/objects/devices/GetDevicePrametersDataObject.h"

#include "api/RequestObject.h"

#include <utility>

namespace {

// Without an AP marker in the format, hh gives the 24-hour hour, so 2 pm is written as 14.
QString dateText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")) : QString();
}

} // namespace

GetDevicePrametersDataObject::GetDevicePrametersDataObject(QObject* parent)
    : QObject(parent)
{
}

void GetDevicePrametersDataObject::setParameterRange(int parameterID, QDateTime start, QDateTime end)
{
    ParameterID = parameterID;
    StartDate = std::move(start);
    EndDate = std::move(end);
}

QString GetDevicePrametersDataObject::toJson() const
{
    return indentedJson(QJsonObject{
        {QStringLiteral("ParameterID"), ParameterID},
        {QStringLiteral("StartDate"), dateText(StartDate)},
        {QStringLiteral("EndDate"), dateText(EndDate)},
    });
}
