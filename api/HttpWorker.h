#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkReply;
class QTimer;

// One HTTP request as the workers describe it.
struct stHTTP_REQUEST {
    QString location;  // full URL
    qint32 method = 0; // 0 GET, 1 POST; any other value sends nothing
    qint32 timeout = 30000;
    QByteArray data;
    QString apikeyid;
    QString apikey;
    QString jwtid;
    QString jwt;
};

// Sends requests through its own network access manager, shows the wait cursor while each one is out
// and reports every outcome as one of seven signals chosen by the HTTP status.
//
// Every request has its own time-out timer: a reply stops only its own timer, and the wait cursor is
// pushed once and popped once per request, whichever of reply or time-out comes first. A reply that
// arrives after its time-out is still reported by its own signal; a request still without a reply once
// the abandon interval (by default its time-out again) has passed after its time-out is aborted and
// reports nothing more, so that unanswered requests do not hold the connections to their host.
//
// Redirects are not followed: a 3xx is reported like any other unexpected status. A reply ended by a
// transport error (refused, closed mid-body, ...) is reported as HttpBadRequest with no text, whatever
// status it had begun with.
//
// A body is read as it arrives, into one buffer. A body that grows past the ceiling of the settings
// (api/maxReplyMB), or whose header announces a length past it, is abandoned there and reported as
// HttpBadRequest with ReplyTooLargeText.
class HttpWorker : public QObject
{
    Q_OBJECT
public:
    explicit HttpWorker(QObject* parent = nullptr);
    ~HttpWorker() override;

    int pendingCount() const { return int(pending.size()); }
    // True while one of its signals is being emitted. A receiver may delete the transport's owner then,
    // but the transport itself may go only once the emission has returned.
    bool isReporting() const { return reporting > 0; }

    // Milliseconds from a request's time-out to its abort; negative means the request's own time-out.
    void setAbandonInterval(int ms) { abandonInterval = ms; }

    // Forgets every request still out: no signal will come for them, and their wait cursors go now.
    // Requests sent afterwards are reported as usual.
    void dropPending();

    static inline const QString ReplyTooLargeText = QStringLiteral("The server's reply is too large.");
    // Spare capacity left after the bytes of a body read from the network, so that a reader that reads
    // ahead in blocks can parse the buffer in place.
    static constexpr qsizetype ReplyPadding = 64;

    // Reports a finished reply by its HTTP status, as every reply of the network is reported.
    void deliverReply(int status, const QByteArray& body);
    // While HttpReplyBytes and HttpReply are being emitted: the reply's body as it came. Empty at any
    // other time.
    const QByteArray& replyBytes() const { return currentReplyBytes; }

signals:
    // A 200 reply's body as it came; emitted before HttpReply.
    void HttpReplyBytes(QByteArray reply);
    // The same body decoded, emitted only while something is connected to it: decoding a large body
    // costs twice its size.
    void HttpReply(QString reply);
    void HttpTimeout();
    void HttpNotFound();
    void HttpUnauthenticated(QString error);
    void HttpBadRequest(QString error);
    void HttpInternalServerError(QString error);
    void HttpServiceUnavailable();

public slots:
    void HttpNetworkRequest(stHTTP_REQUEST request);
    void Get(QString location, int timeout, QString apikeyid = QString(), QString apikey = QString(),
             QString jwtid = QString(), QString jwt = QString());
    void Post(QString location, int timeout, QByteArray data, QString apikeyid = QString(),
              QString apikey = QString(), QString jwtid = QString(), QString jwt = QString());
    void ReadyRead(QNetworkReply* reply);
    void ResponseTimeout(QNetworkReply* reply);

private:
    // Counts a signal emission in progress; it outlives the worker when a receiver deletes it.
    class Reporting;

    struct PendingRequest {
        QTimer* timer = nullptr;
        int timeout = 0;
        bool timedOut = false;
        bool cursorShown = false;
        bool tooLarge = false;
        QByteArray body;
    };

    QNetworkRequest buildRequest(const QString& location, const QString& apikeyid, const QString& apikey,
                                 const QString& jwtid, const QString& jwt) const;
    void watch(QNetworkReply* reply, int timeout);
    void abandon(QNetworkReply* reply);
    void headerArrived(QNetworkReply* reply);
    void readArrived(QNetworkReply* reply);
    // Appends what the reply has ready to the body; false when that passes the ceiling.
    static bool take(QNetworkReply* reply, QByteArray& body, qint64 ceiling);
    // Marks a reply too large and drops its body; true when it was aborted, and so reported, at once,
    // which may have deleted this worker.
    static bool refuseTooLarge(QNetworkReply* reply, PendingRequest& request);
    static void releaseCursor(PendingRequest& request);

    QNetworkAccessManager manager;
    QHash<QNetworkReply*, PendingRequest> pending;
    QSet<QNetworkReply*> dropped;
    bool showCursorForNext = false;
    int abandonInterval = -1;
    QByteArray currentReplyBytes;
    int reporting = 0;
};
