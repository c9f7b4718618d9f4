#include "api/HttpWorker.h"

#include "api/ApiSettings.h"
#include "api/WaitCursor.h"

#include <QMetaMethod>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Errors of the connection itself rather than an HTTP status: the body, if any, is incomplete.
bool transportFailed(QNetworkReply::NetworkError error)
{
    // Statuses such as 400 come as protocol or content errors with their status; those are not failures
    // of the transport.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

// A reply whose connection closed before the body its header announced. With an error status Qt may
// report the status rather than the closed connection, so the length is checked as well. A compressed
// body is left to Qt: its announced length is that of the compressed bytes.
bool cutShort(QNetworkReply* reply, const QByteArray& body)
{
    if (!reply->rawHeader("Content-Encoding").isEmpty())
        return false;
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && body.size() < announced;
}

qint64 replyCeiling()
{
    return qint64(ApiSettings::instance().maxReplyMB()) * 1024 * 1024;
}

} // namespace

class HttpWorker::Reporting
{
public:
    explicit Reporting(HttpWorker* worker)
        : worker(worker)
    {
        ++worker->reporting;
    }
    ~Reporting()
    {
        if (worker)
            --worker->reporting;
    }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;

private:
    QPointer<HttpWorker> worker;
};

HttpWorker::HttpWorker(QObject* parent)
    : QObject(parent)
{
    connect(&manager, &QNetworkAccessManager::finished, this, &HttpWorker::ReadyRead);
}

HttpWorker::~HttpWorker()
{
    dropPending();
}

void HttpWorker::dropPending()
{
    // Replies still out are dropped without a signal; each gives back the cursor it took. The worker
    // stays usable: only these replies are forgotten. They are deleted, which frees their connections:
    // Qt still sends a request aborted before its start, and then finishes it a second time.
    const QList<QNetworkReply*> replies = pending.keys();
    for (PendingRequest& request : pending) {
        delete request.timer;
        releaseCursor(request);
    }
    pending.clear();
    for (QNetworkReply* reply : replies)
        delete reply;
}

void HttpWorker::HttpNetworkRequest(stHTTP_REQUEST request)
{
    if (request.method != 0 && request.method != 1)
        return;
    showCursorForNext = true;
    if (request.method == 0)
        Get(request.location, request.timeout, request.apikeyid, request.apikey, request.jwtid, request.jwt);
    else
        Post(request.location, request.timeout, request.data, request.apikeyid, request.apikey, request.jwtid,
             request.jwt);
}

QNetworkRequest HttpWorker::buildRequest(const QString& location, const QString& apikeyid,
                                         const QString& apikey, const QString& jwtid,
                                         const QString& jwt) const
{
    QNetworkRequest request(QUrl(location, QUrl::TolerantMode));
    // Following a redirect would send the key, the token and a login body to wherever it points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    if (!apikeyid.isEmpty() && !apikey.isEmpty())
        request.setRawHeader(apikeyid.toUtf8(), apikey.toUtf8());
    if (!jwtid.isEmpty() && !jwt.isEmpty())
        request.setRawHeader(jwtid.toUtf8(), jwt.toUtf8());
    return request;
}

void HttpWorker::Get(QString location, int timeout, QString apikeyid, QString apikey, QString jwtid,
                     QString jwt)
{
    watch(manager.get(buildRequest(location, apikeyid, apikey, jwtid, jwt)), timeout);
}

void HttpWorker::Post(QString location, int timeout, QByteArray data, QString apikeyid, QString apikey,
                      QString jwtid, QString jwt)
{
    watch(manager.post(buildRequest(location, apikeyid, apikey, jwtid, jwt), data), timeout);
}

void HttpWorker::watch(QNetworkReply* reply, int timeout)
{
    PendingRequest request;
    request.timeout = timeout;
    request.timer = new QTimer(this);
    request.timer->setSingleShot(true);
    connect(request.timer, &QTimer::timeout, this, [this, reply] { ResponseTimeout(reply); });
    if (showCursorForNext) {
        WaitCursor::push();
        request.cursorShown = true;
        showCursorForNext = false;
    }
    pending.insert(reply, request);
    request.timer->start(timeout);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { headerArrived(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readArrived(reply); });
}

bool HttpWorker::take(QNetworkReply* reply, QByteArray& body, qint64 ceiling)
{
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return true;
    const qint64 size = body.size();
    if (size + available > ceiling)
        return false;
    const qint64 needed = size + available + ReplyPadding;
    if (body.capacity() < needed) {
        qint64 capacity = std::max(needed, 2 * qint64(body.capacity()));
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced >= size + available && announced <= ceiling)
            capacity = std::max(needed, announced + ReplyPadding);
        body.reserve(std::min(capacity, std::max(needed, ceiling + ReplyPadding)));
    }
    body.resize(size + available);
    const qint64 read = reply->read(body.data() + size, available);
    body.resize(size + std::max<qint64>(read, 0));
    return true;
}

void HttpWorker::readArrived(QNetworkReply* reply)
{
    auto it = pending.find(reply);
    if (it == pending.end())
        return;
    if (!it->tooLarge) {
        if (take(reply, it->body, replyCeiling()))
            return;
        if (refuseTooLarge(reply, *it))
            return;
    }
    reply->skip(reply->bytesAvailable());
}

bool HttpWorker::refuseTooLarge(QNetworkReply* reply, PendingRequest& request)
{
    request.tooLarge = true;
    request.body = QByteArray();
    // A reply with an error status is left to finish by itself: Qt reports that error as it ends, and
    // after an abort it would report a second one. Its remaining bytes are read and dropped.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400 || reply->error() != QNetworkReply::NoError)
        return false;
    // Aborting finishes the reply at once, and its receivers may delete this worker: nothing may touch
    // it afterwards.
    reply->abort();
    return true;
}

void HttpWorker::headerArrived(QNetworkReply* reply)
{
    auto it = pending.find(reply);
    if (it == pending.end() || it->tooLarge)
        return;
    // A body announced past the ceiling is refused before any of it is read, rather than read up to the
    // ceiling first or, when the server is slow to send it, waited for until the time-out. A compressed
    // body is left to the reading: its announced length is that of the compressed bytes.
    if (!reply->rawHeader("Content-Encoding").isEmpty())
        return;
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > replyCeiling())
        refuseTooLarge(reply, *it);
}

void HttpWorker::releaseCursor(PendingRequest& request)
{
    if (request.cursorShown) {
        WaitCursor::pop();
        request.cursorShown = false;
    }
}

void HttpWorker::ReadyRead(QNetworkReply* reply)
{
    const Reporting reporting(this);
    if (dropped.remove(reply)) {
        reply->deleteLater();
        return;
    }
    PendingRequest request = pending.take(reply);
    delete request.timer;
    // A worker lives as long as its window: keeping every finished reply would grow with each request.
    // Asked before the receivers run, since one of them may delete this worker and its replies.
    reply->deleteLater();

    QByteArray body = std::move(request.body);
    // An aborted reply is not read again.
    if (request.tooLarge || !take(reply, body, replyCeiling())) {
        emit HttpBadRequest(ReplyTooLargeText);
        releaseCursor(request);
        return;
    }
    const int status = transportFailed(reply->error()) || cutShort(reply, body)
                           ? 0
                           : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        body.clear();

    deliverReply(status, body);
    // After the receivers ran, so that a box they open shows the wait cursor until it is closed.
    releaseCursor(request);
}

void HttpWorker::deliverReply(int status, const QByteArray& body)
{
    const Reporting reporting(this);
    switch (status) {
    case 200: {
        QPointer<HttpWorker> alive(this);
        currentReplyBytes = body;
        emit HttpReplyBytes(body);
        if (alive && isSignalConnected(QMetaMethod::fromSignal(&HttpWorker::HttpReply)))
            emit HttpReply(QString::fromUtf8(body));
        if (alive)
            currentReplyBytes.clear();
        break;
    }
    case 401:
        emit HttpUnauthenticated(QString::fromUtf8(body));
        break;
    case 404:
        emit HttpNotFound();
        break;
    case 500:
        emit HttpInternalServerError(QString::fromUtf8(body));
        break;
    case 503:
        emit HttpServiceUnavailable();
        break;
    default:
        emit HttpBadRequest(QString::fromUtf8(body));
        break;
    }
}

void HttpWorker::ResponseTimeout(QNetworkReply* reply)
{
    const Reporting reporting(this);
    auto it = pending.find(reply);
    if (it == pending.end())
        return;
    if (it->timedOut) {
        abandon(reply);
        return;
    }
    it->timedOut = true;
    releaseCursor(*it);
    // The late reply is still awaited for a while, on the same timer.
    it->timer->start(abandonInterval < 0 ? it->timeout : abandonInterval);
    emit HttpTimeout();
}

void HttpWorker::abandon(QNetworkReply* reply)
{
    PendingRequest request = pending.take(reply);
    request.timer->deleteLater();
    releaseCursor(request);
    dropped.insert(reply);
    reply->abort();
}
