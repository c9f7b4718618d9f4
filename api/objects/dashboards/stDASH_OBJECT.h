#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One device of a dashboard group, at its place on the dashboard.
struct stDASH_DEVICE {
    QString DeviceID;
    int DevicePosition = 0;
    QString Name;
};

// One user who sees a dashboard group.
struct stDASH_USER {
    QString UserID;
    QString Firstname;
    QString Lastname;
};

// One dashboard group; Organisation and the names are filled only from a detail reply.
struct stDASH_OBJECT {
    int DashboardGroupID = 0;
    QString GroupName;
    int OrganisationID = 0;
    QString Organisation;
    bool IsMain = false;
    bool IsEnabled = false;
    QList<stDASH_DEVICE> DevicesInDashboardGroup;
    QList<stDASH_USER> UsersInDashboardGroup;
};

Q_DECLARE_METATYPE(stDASH_OBJECT)

// Registers the record under its own name for queued connections and name look-ups.
void registerDashboardMetaType();

// JSON key names of the dashboard records, shared by the request writer and the readers.

struct stDASH_JSON_KEYS {
    const QString DashboardGroupID = QStringLiteral("DashboardGroupID");
    const QString GroupName = QStringLiteral("GroupName");
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString Organisation = QStringLiteral("Organisation");
    const QString IsMain = QStringLiteral("IsMain");
    const QString IsEnabled = QStringLiteral("IsEnabled");
    const QString DevicesInDashboardGroup = QStringLiteral("DevicesInDashboardGroup");
    const QString UsersInDashboardGroup = QStringLiteral("UsersInDashboardGroup");
};

struct stDASH_DEVICE_KEYS {
    const QString DeviceID = QStringLiteral("DeviceID");
    const QString DevicePosition = QStringLiteral("DevicePosition");
    const QString Name = QStringLiteral("Name");
};

struct stDASH_USER_KEYS {
    const QString UserID = QStringLiteral("UserID");
    const QString Firstname = QStringLiteral("Firstname");
    const QString Lastname = QStringLiteral("Lastname");
};

// A row of the group list.
struct stDASH_LIST_KEYS {
    const QString DashboardGroupID = QStringLiteral("DashboardGroupID");
    const QString Name = QStringLiteral("Name");
    const QString Organisation = QStringLiteral("Organisation");
    const QString ContactPerson = QStringLiteral("ContactPerson");
    const QString TotalDevices = QStringLiteral("TotalDevices");
    const QString TotalUsers = QStringLiteral("TotalUsers");
    const QString IsMain = QStringLiteral("IsMain");
    const QString IsEnabled = QStringLiteral("IsEnabled");
};
