#pragma once

#include "api/RequestObject.h"

// Body of a dashboard group delete: {"DashboardGroupID", "Reason", "UserEmail"}.
class DeleteDashboardGroupObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteDashboardGroupObject(QObject* parent = nullptr);

    void setDashboardGroupID(int id) { DashboardGroupID = id; }
    QString toJson() const;

private:
    int DashboardGroupID = 0;
};
