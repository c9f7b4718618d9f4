#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// A scheduled report as the client holds it. The report is a service group; its attachments are
// services, each holding bots (with input parameters) and data plots (with device parameters).

// One recipient; user ids travel as text.
struct stSERV_USER {
    QString UserID;
    QString Firstname;
    QString Lastname;
};

// One input parameter of a bot; dates are held as "yyyy-MM-dd hh:mm:ss" text.
struct stSERV_BOT_PARAMETER {
    QString ParameterCode;
    QString Parameter;
    QString Value;
    int UnitOfMeasurementID = 0;
    QString UnitOfMeasurement;
};

struct stSERV_BOT {
    int BotID = 0;
    QString BotName;
    int BotsInServiceID = 0;
    QList<stSERV_BOT_PARAMETER> BotInputParameters;
};

struct stSERV_DATA_PLOT_PARAMETER {
    int ParameterID = 0;
    QString Name;
    QString UnitOfMeasurement;
};

struct stSERV_DATA_PLOT {
    int DataPlotID = 0;
    QString DataPlotName;
    int DataPlotsInServiceID = 0;
    QList<stSERV_DATA_PLOT_PARAMETER> DataPlotParameters;
};

// One attachment. IsEnabled is never read from a reply nor sent: it stays false in this client.
struct stSERV_ATTACHMENT {
    int ServiceID = 0;
    QString ServiceName;
    bool IsEnabled = false;
    QList<stSERV_BOT> Bots;
    QList<stSERV_DATA_PLOT> DataPlots;
};

struct stSERV_OBJECT {
    int ServiceGroupID = 0;
    QString GroupName;
    int FrequencyTypeID = 0;
    QString FrequencyType;
    int HourOfDayToRun = 0;
    int IntervalInMinutes = 0;
    QDateTime LastRunTime;
    // The site, or the parent organisation when IsParent is true.
    int OrganisationID = 0;
    QString Organisation;
    int ServiceTypeID = 0;
    QString ServiceType;
    bool IsEnabled = false;
    bool IsParent = false;
    QList<stSERV_USER> UsersInServiceGroup;
    QList<stSERV_ATTACHMENT> Services;
};

// The kind of a bot's input parameters; each kind has its own path.
enum enSERV_BOT_PARAM_TYPES { enDefaultParameters = 0, enTimeParameters = 1, enOtherParameters = 2 };

Q_DECLARE_METATYPE(stSERV_OBJECT)
Q_DECLARE_METATYPE(enSERV_BOT_PARAM_TYPES)

// Registers the report and the parameter kind under their own names, so that both can travel through
// queued connections.
void registerServiceMetaTypes();

// The report-level JSON keys, shared by the detail reader and the create and edit writer.
struct stSERV_JSON_KEYS {
    const QString ServiceGroupID = QStringLiteral("ServiceGroupID");
    const QString GroupName = QStringLiteral("GroupName");
    const QString FrequencyTypeID = QStringLiteral("FrequencyTypeID");
    const QString FrequencyType = QStringLiteral("FrequencyType");
    const QString HourOfDayToRun = QStringLiteral("HourOfDayToRun");
    const QString IntervalInMinutes = QStringLiteral("IntervalInMinutes");
    const QString LastRunTime = QStringLiteral("LastRunTime");
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString Organisation = QStringLiteral("Organisation");
    const QString ServiceTypeID = QStringLiteral("ServiceTypeID");
    const QString ServiceType = QStringLiteral("ServiceType");
    const QString IsEnabled = QStringLiteral("IsEnabled");
    const QString UsersInServiceGroup = QStringLiteral("UsersInServiceGroup");
    const QString Services = QStringLiteral("Services");
    const QString IsParent = QStringLiteral("IsParent");
};
