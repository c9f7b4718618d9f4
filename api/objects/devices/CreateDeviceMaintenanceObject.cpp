/*
 * Writes a maintenance schedule as the DeviceMaintenanceObject of a change request, turning each
 * QDate and QTime into text and sending the frequency, weekday and date-of-month ids as numbers.
 */
#include "api/objects/devices/CreateDeviceMaintenanceObject.h"

CreateDeviceMaintenanceObject::CreateDeviceMaintenanceObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString CreateDeviceMaintenanceObject::toJson() const
{
    // All eight fields go out whatever the frequency; for example 9:05 am becomes "09:05:00",
    // since HH pads to two digits.
    const QJsonObject schedule{
        {QStringLiteral("DeviceID"), Maintenance.DeviceID},
        {QStringLiteral("StartDate"), Maintenance.StartDate.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("EndDate"), Maintenance.EndDate.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("StartTime"), Maintenance.StartTime.toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("EndTime"), Maintenance.EndTime.toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("FrequencyID"), Maintenance.FrequencyID},
        {QStringLiteral("DayOfWeekID"), Maintenance.DayOfWeekID},
        {QStringLiteral("DateOfMonth"), Maintenance.DateOfMonth},
    };
    return changeJson(QJsonObject{{QStringLiteral("DeviceMaintenanceObject"), schedule}});
}
