#pragma once

#include "api/RequestObject.h"
#include "api/objects/dashboards/stDASH_OBJECT.h"

// Body of a dashboard group create or edit: {"DashboardGroupObject": {...}, "Reason", "UserEmail"}.
// Only ids, the name and the positions go out; an edit names the group even when its id is 0.
class AlterDashboardGroupObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterDashboardGroupObject(QObject* parent, bool isEdit);

    void setDashboardGroup(const stDASH_OBJECT& dashboardGroup) { group = dashboardGroup; }
    QString toJson() const;

private:
    bool isEdit;
    stDASH_OBJECT group;
};
