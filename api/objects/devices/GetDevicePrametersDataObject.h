#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Body of the request for one parameter's posts over a span: {"ParameterID", "StartDate", "EndDate"},
// the dates as "yyyy-MM-ddThh:mm:ss" in the time they were built in, without a zone; a null one as "".
class GetDevicePrametersDataObject : public QObject
{
    Q_OBJECT
public:
    explicit GetDevicePrametersDataObject(QObject* parent = nullptr);

    void setParameterRange(int parameterID, QDateTime start, QDateTime end);
    QString toJson() const;

private:
    int ParameterID = 0;
    QDateTime StartDate;
    QDateTime EndDate;
};
