#pragma once

#include <QObject>
#include <QString>

// Body of the notification setup report of one site or parent: {"OrganisationID": n, "UserEmail": "..."}.
class NotificationSetupReportObject : public QObject
{
    Q_OBJECT
public:
    explicit NotificationSetupReportObject(QObject* parent = nullptr);

    void setNotificationSetupReport(int organisationID, QString userEmail);
    QString toJson() const;

private:
    int OrganisationID = 0;
    QString UserEmail;
};
