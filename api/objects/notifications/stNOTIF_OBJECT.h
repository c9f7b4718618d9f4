#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One trigger zone: a device parameter whose value x triggers when TriggerAbove <= x <= TriggerBelow
// ("above" is the lower bound). The bounds are kept as doubles so that a value read or typed goes
// back to the server as it was (a float would send 0.1 as 0.10000000149011612).
struct stNOTIF_TRIGGER_ZONE {
    int TriggerZoneID = 0;
    int ParameterID = 0;
    QString Parameter;
    QString DeviceName;
    double TriggerBelow = 0;
    double TriggerAbove = 0;
};

// A user notified at one severity; user ids travel as text.
struct stNOTIF_USER {
    QString UserID;
    QString Firstname;
    QString Lastname;
};

// One step of a band's escalation ladder; a CountBeforeNextSeverity of 0 marks the final severity.
struct stNOTIF_SEVERITY {
    int SeverityID = 0;
    int Level = 0;
    QString Name;
    int NextSeverityID = 0;
    int CountBeforeNextSeverity = 0;
    QList<stNOTIF_USER> UsersInSeverity;
};

// A notification band.
struct stNOTIF_OBJECT {
    int NotificationBandID = 0;
    QString Title;
    QString Message;
    int Hysteresis = 0;
    int Ignore = 0;
    int MaxNotifications = 0;
    int NotificationTypeID = 0;
    int OrganisationID = 0;
    QString Organisation;
    QString NotificationType;
    bool IsEnabled = false;
    QList<stNOTIF_TRIGGER_ZONE> TriggerZones;
    QList<stNOTIF_SEVERITY> Severities;
};

Q_DECLARE_METATYPE(stNOTIF_OBJECT)

// Registers the record under its own name for queued connections and name look-ups.
void registerNotificationMetaType();

// JSON key names of the band, shared by the detail reader and the create/edit body.
struct stNOTIF_JSON_KEYS {
    const QString NotificationBandID = QStringLiteral("NotificationBandID");
    const QString Title = QStringLiteral("Title");
    const QString Message = QStringLiteral("Message");
    const QString Hysteresis = QStringLiteral("Hysteresis");
    const QString Ignore = QStringLiteral("Ignore");
    const QString MaxNotifications = QStringLiteral("MaxNotifications");
    const QString NotificationTypeID = QStringLiteral("NotificationTypeID");
    const QString NotificationType = QStringLiteral("NotificationType");
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString Organisation = QStringLiteral("Organisation");
    const QString IsEnabled = QStringLiteral("IsEnabled");
    const QString TriggerZones = QStringLiteral("TriggerZones");
    const QString Severities = QStringLiteral("Severities");
};

// JSON key names of a zone, a severity and a severity's user.
namespace NotifZoneKeys {
inline const QString TriggerZoneID = QStringLiteral("TriggerZoneID");
inline const QString ParameterID = QStringLiteral("ParameterID");
inline const QString Parameter = QStringLiteral("Parameter");
inline const QString DeviceName = QStringLiteral("DeviceName");
inline const QString TriggerBelow = QStringLiteral("TriggerBelow");
inline const QString TriggerAbove = QStringLiteral("TriggerAbove");
} // namespace NotifZoneKeys

namespace NotifSeverityKeys {
inline const QString SeverityID = QStringLiteral("SeverityID");
inline const QString Level = QStringLiteral("Level");
inline const QString Name = QStringLiteral("Name");
inline const QString NextSeverityID = QStringLiteral("NextSeverityID");
inline const QString CountBeforeNextSeverity = QStringLiteral("CountBeforeNextSeverity");
inline const QString UsersInSeverity = QStringLiteral("UsersInSeverity");
inline const QString UserID = QStringLiteral("UserID");
inline const QString Firstname = QStringLiteral("Firstname");
inline const QString Lastname = QStringLiteral("Lastname");
} // namespace NotifSeverityKeys
