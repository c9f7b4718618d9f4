#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Body of the e-mailed device data export. The dates go out as "yyyy-MM-ddThh:mm:ss" in their own
// time zone setting, without a zone; a null date-time goes out as "".
class DeviceDataExportObject : public QObject
{
    Q_OBJECT
public:
    explicit DeviceDataExportObject(QObject* parent = nullptr);

    void setDeviceDataExport(QString deviceID, QString userEmail, QDateTime startDate, QDateTime endDate);
    QString toJson() const;

private:
    QString DeviceID;
    QDateTime StartDate;
    QDateTime EndDate;
    QString UserEmail;
};
