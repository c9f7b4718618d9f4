#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// One maintenance schedule as the maintenance page sets it up; DeviceID is the device's UID.
struct stDEVICE_MAINTENANCE_OBJECT {
    QString DeviceID;
    QDate StartDate;
    QDate EndDate;
    QTime StartTime;
    QTime EndTime;
    int FrequencyID = 0;
    int DayOfWeekID = 0;
    int DateOfMonth = 0;
};
