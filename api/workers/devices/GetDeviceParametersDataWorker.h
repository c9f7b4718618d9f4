#pragma once

#include "api/WorkerForms.h"

// One parameter's posts over a span (ParameterDataTable); the body comes from GetDevicePrametersDataObject.
//
// A year of one-minute posts is half a million of them: the posts are read straight from the reply's
// bytes once the envelope has been checked, after the parsed document (several times the reply's size)
// has been let go, and a text that repeats the previous row's (the parameter, the unit) is shared.
class GetDeviceParametersDataWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceParametersDataWorker(QObject* parent = nullptr);

    void ProcessReply(QString reply) override;

    // The table of the posts in a reply whose JSON is known to be valid; the table the generic reader
    // makes of its "Info", also for the odd reply the fast way does not take.
    static TableData readPosts(const QByteArray& reply);

signals:
    void DeviceDataExporteReady(bool status, TableData data);
};
