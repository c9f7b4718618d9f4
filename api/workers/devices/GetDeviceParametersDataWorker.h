#pragma once

#include "api/WorkerForms.h"

#include <optional>

// One parameter's posts over a span (ParameterDataTable); the body comes from GetDevicePrametersDataObject.
//
// A year of one-minute posts is half a million of them, so the reply is read once, straight from its
// bytes, rather than through a parsed document several times its size: the worker reads the envelope
// itself, and a text that repeats the previous row's (the parameter, the unit) is shared.
class GetDeviceParametersDataWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceParametersDataWorker(QObject* parent = nullptr);

    void ProcessReply(QString reply) override;

    // What a reply says, read as the other workers read their envelopes: Status true or not, the
    // Message's text (empty when it is no string) and the posts of an "Info" array (an empty table for
    // anything else). Nothing when the reply is no JSON object; bytes that are no UTF-8 are read as
    // decoded, as every reply is.
    struct Envelope {
        bool status = false;
        QString message;
        TableData posts;
    };
    static std::optional<Envelope> readParameterReply(const QByteArray& reply);

    // The posts of a reply, or an empty table when it is no JSON object.
    static TableData readPosts(const QByteArray& reply);

signals:
    void DeviceDataExporteReady(bool status, TableData data);

protected:
    bool readsReplyBytes() const override { return true; }
};
