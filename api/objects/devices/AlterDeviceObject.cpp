/*
 * Serialises a device record into the create or edit request body. toJson builds the parameter
 * array first, then the DeviceObject that holds it, then the outer body with UserEmail and Reason,
 * written through indentedJson rather than changeJson.
 */
#include "api/objects/devices/AlterDeviceObject.h"

#include <QJsonArray>
#include <QJsonObject>

AlterDeviceObject::AlterDeviceObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterDeviceObject::toJson() const
{
    const stDEVICE_REQUEST_JSON_KEYS requestKeys;
    const stDEVICE_JSON_KEYS deviceKeys;
    const stPARAM_JSON_KEYS paramKeys;

    QJsonArray parameters;
    // Parameters go out in list order with code, name, formula and unit id; an empty list still
    // sends an empty Parameters array.
    for (const stPARAM_OBJECT& parameter : device.Parameters) {
        QJsonObject entry{
            {paramKeys.Code, parameter.Code},
            {paramKeys.Name, parameter.Name},
            {paramKeys.Formula, parameter.Formula},
            {paramKeys.UnitOfMeasurementID, parameter.UnitOfMeasurementID},
        };
        if (isEdit)
            entry.insert(paramKeys.ParameterID, parameter.ParameterID);
        parameters.append(entry);
    }

    const QJsonObject deviceObject{
        {deviceKeys.DeviceID, device.DeviceID},
        {deviceKeys.SerialNumber, device.SerialNumber},
        {deviceKeys.Name, device.Name},
        {deviceKeys.PrimaryCode, device.PrimaryCode},
        {deviceKeys.SecondaryCode, device.SecondaryCode},
        {deviceKeys.PostingTimeInMinutes, device.PostingTimeInMinutes},
        {deviceKeys.SoftwareVersionID, device.SoftwareVersionID},
        {deviceKeys.OrganisationID, device.OrganisationID},
        {deviceKeys.Parameters, parameters},
    };

    // UserEmail and Reason come from the ChangeRequestObject base and are written even when empty.
    const QJsonObject body{
        {requestKeys.UserEmail, UserEmail},
        {requestKeys.DeviceObject, deviceObject},
        {requestKeys.Reason, Reason},
    };
    return indentedJson(body);
}
