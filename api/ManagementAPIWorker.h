#pragma once

#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class HttpWorker;

// Base of every management-API worker: owns the transport, keeps the request body, splits each reply
// into its envelope values and turns transport failures into WorkerError with a fixed text.
class ManagementAPIWorker : public QObject
{
    Q_OBJECT
public:
    explicit ManagementAPIWorker(QObject* parent = nullptr);
    ~ManagementAPIWorker() override;

    void SetRequestData(QString json);
    virtual void SendRequest();
    // Reads the reply that has just arrived. For a reply of the transport the text is empty and the body
    // is replyBytes(); called directly, the text is read when there are no bytes.
    virtual void ProcessReply(QString reply);

    HttpWorker* transport() const { return httpWorker; }

    static inline const QString UnreadableReplyText = QStringLiteral("The server's reply could not be read.");

signals:
    void WorkerError(QString error);
    void EnableDisableDone(bool status, TableData data);

protected:
    // Sends requestData (POST) or nothing (GET) to the path, as the endpoint table fixes its method;
    // the token goes out only on the paths that carry one.
    void sendTo(const QString& path, const QString& jwt = QString());

    // A worker that reads its reply straight from the transport's bytes (replyBytes()) returns true: the
    // base class then parses nothing itself, leaves status, message and info null, and ProcessReply
    // alone decides what the reply means.
    virtual bool readsReplyBytes() const { return false; }
    const QByteArray& replyBytes() const;

    // Reads a 200 reply's body before ProcessReply runs; false when the body is not a JSON object, which
    // ends the reply as WorkerError. The base keeps the object for ProcessReply; a worker that reads its
    // reply in its own way overrides this and forgetReply.
    virtual bool readReply(const QByteArray& bytes);
    // Called once ProcessReply has returned: drops what readReply kept and ProcessReply did not take.
    virtual void forgetReply();

    bool replySucceeded() const;
    // The list form: true with the "Info" table, or false with the failure table.
    std::pair<bool, TableData> readList(const QList<TableColumn>& columns) const;
    // The change form: false with the message, or the outcome of the result code; nothing for an
    // unknown code.
    std::optional<ChangeOutcome> readChange(const QList<ResultCode>& codes) const;

    HttpWorker* httpWorker = nullptr;
    QJsonValue status{QJsonValue::Null};
    QJsonValue message{QJsonValue::Null};
    QJsonValue info{QJsonValue::Null};
    QByteArray requestData;

private:
    // A 200 whose body is not a JSON object is reported as WorkerError rather than read as an envelope.
    void receiveReply(const QByteArray& bytes);

    std::optional<QJsonObject> receivedEnvelope;
};
