/*
 * The base management-API worker turns each HTTP reply into the three envelope values "Status",
 * "Message" and "Info". The constructor connects the transport's signals. For a 200 reply,
 * receiveReply keeps the parsed JSON object through readReply, and ProcessReply then splits that
 * object into status, message and info. sendTo builds each request from the endpoint table, and
 * readList and readChange interpret the stored values for subclasses. The kept envelope lives only
 * between readReply and ProcessReply, and forgetReply clears whatever is left of it.
 */
#include "api/ManagementAPIWorker.h"

#include "api/ApiSettings.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/ListReader.h"

#include <QJsonObject>
#include <QPointer>

#include <utility>

ManagementAPIWorker::ManagementAPIWorker(QObject* parent)
    : QObject(parent)
    , httpWorker(new HttpWorker(this))
{
    registerApiMetaTypes();
    // A 200 body goes to receiveReply, and each failure signal becomes a WorkerError carrying a
    // fixed text.
    connect(httpWorker, &HttpWorker::HttpReplyBytes, this, &ManagementAPIWorker::receiveReply);
    connect(httpWorker, &HttpWorker::HttpTimeout, this,
            [this] { emit WorkerError(QStringLiteral("The request has timed out.")); });
    connect(httpWorker, &HttpWorker::HttpUnauthenticated, this,
            [this] { emit WorkerError(QStringLiteral("The request is unathenticated.")); });
    connect(httpWorker, &HttpWorker::HttpNotFound, this,
            [this] { emit WorkerError(QStringLiteral("The request returned not found.")); });
    connect(httpWorker, &HttpWorker::HttpBadRequest, this, [this](const QString& body) {
        // A bad request reports the server's own body text when there is one, so the user sees the
        // server's explanation.
        emit WorkerError(body.isEmpty() ? QStringLiteral("Bad request.") : body);
    });
    connect(httpWorker, &HttpWorker::HttpInternalServerError, this,
            [this] { emit WorkerError(QStringLiteral("Internal server error.")); });
    connect(httpWorker, &HttpWorker::HttpServiceUnavailable, this,
            [this] { emit WorkerError(QStringLiteral("The service is not available.")); });
}

ManagementAPIWorker::~ManagementAPIWorker()
{
    // Disconnecting first means no late reply or failure signal can reach a worker that is being
    // destroyed.
    httpWorker->disconnect(this);
    httpWorker->dropPending();
    // A window may delete its worker from the worker's own result signal, while the transport is still
    // inside its reply handling: the transport then goes once that has returned. Otherwise it goes now,
    // and with it its network manager's thread, which must not outlive the application when no event
    // loop comes to delete it later.
    if (httpWorker->isReporting()) {
        httpWorker->setParent(nullptr);
        httpWorker->deleteLater();
    } else {
        delete httpWorker;
    }
}

void ManagementAPIWorker::SetRequestData(QString json)
{
    requestData = json.toUtf8();
}

void ManagementAPIWorker::SendRequest() {}

const QByteArray& ManagementAPIWorker::replyBytes() const
{
    return httpWorker->replyBytes();
}

void ManagementAPIWorker::receiveReply(const QByteArray& bytes)
{
    // The body is not decoded into a text: the readers read its bytes.
    if (readsReplyBytes()) {
        // A byte-reading worker gets an empty text and reads replyBytes() itself, so
        // receivedEnvelope stays empty and nothing needs forgetting.
        ProcessReply(QString());
        return;
    }
    if (!readReply(bytes)) {
        emit WorkerError(UnreadableReplyText);
        return;
    }
    // A result handler may delete this worker.
    QPointer<ManagementAPIWorker> alive(this);
    ProcessReply(QString());
    // forgetReply touches members, so it runs only while the QPointer still tracks a living
    // worker.
    if (alive)
        forgetReply();
}

bool ManagementAPIWorker::readReply(const QByteArray& bytes)
{
    receivedEnvelope = readReplyObject(bytes);
    return receivedEnvelope.has_value();
}

void ManagementAPIWorker::forgetReply()
{
    receivedEnvelope.reset();
}

void ManagementAPIWorker::ProcessReply(QString reply)
{
    QJsonObject envelope;
    if (receivedEnvelope) {
        // std::exchange moves the kept object out and empties receivedEnvelope in one step, so a
        // later call reads the bytes again instead of reusing this reply.
        envelope = *std::exchange(receivedEnvelope, std::nullopt);
    } else {
        const QByteArray& bytes = httpWorker->replyBytes();
        // When called directly with no transport bytes, the given text is parsed instead. A body
        // that is not a JSON object becomes an empty object, which leaves all three values
        // undefined.
        envelope = readReplyObject(bytes.isEmpty() ? reply.toUtf8() : bytes).value_or(QJsonObject());
    }
    status = envelope.value(QStringLiteral("Status"));
    message = envelope.value(QStringLiteral("Message"));
    info = envelope.value(QStringLiteral("Info"));
}

void ManagementAPIWorker::sendTo(const QString& path, const QString& jwt)
{
    const Endpoints::Endpoint* endpoint = Endpoints::find(path);
    Q_ASSERT_X(endpoint, "ManagementAPIWorker::sendTo", "path missing from the endpoint table");
    if (!endpoint)
        return;
    stHTTP_REQUEST request;
    request.location = Endpoints::url(path);
    request.method = int(endpoint->method);
    request.timeout = Endpoints::RequestTimeoutMs;
    // Only POST carries requestData; GET requests go out without a body.
    if (endpoint->method == Endpoints::Method::Post)
        request.data = requestData;
    request.apikeyid = Endpoints::ApiKeyHeader;
    request.apikey = ApiSettings::instance().apiKey();
    if (endpoint->sendsToken) {
        request.jwtid = Endpoints::TokenHeader;
        request.jwt = jwt;
    }
    httpWorker->HttpNetworkRequest(request);
}

bool ManagementAPIWorker::replySucceeded() const
{
    // Only a JSON true counts as success; a string "true" or the number 1 does not.
    return status.isBool() && status.toBool();
}

std::pair<bool, TableData> ManagementAPIWorker::readList(const QList<TableColumn>& columns) const
{
    if (!replySucceeded())
        return {false, failureTable(message)};
    return {true, readInfoTable(info, columns)};
}

std::optional<ChangeOutcome> ManagementAPIWorker::readChange(const QList<ResultCode>& codes) const
{
    if (!replySucceeded())
        return ChangeOutcome{false, message.isString() ? message.toString() : QString()};
    // A missing or non-object "Info" yields code 0, and a code absent from the list yields
    // nothing.
    return lookUpResult(codes, resultCodeOf(info));
}
