/*
 * Writes the delete body: the stored id under the shared DashboardGroupID key, passed to
 * changeJson.
 */
#include "api/objects/dashboards/DeleteDashboardGroupObject.h"

#include "api/objects/dashboards/stDASH_OBJECT.h"

DeleteDashboardGroupObject::DeleteDashboardGroupObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString DeleteDashboardGroupObject::toJson() const
{
    return changeJson({{stDASH_JSON_KEYS().DashboardGroupID, DashboardGroupID}});
}
