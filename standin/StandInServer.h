#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpSocket>

#include <functional>

// One request as the stand-in received it.
struct RecordedRequest {
    QByteArray method;      // "GET", "POST", ...
    QString path;           // without the "/api" prefix, as the endpoint table names it
    QByteArray encodedPath; // the path as it came on the wire, percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;       // in the request log: at most the first LoggedBodyLength bytes
    qint64 bodyLength = 0; // the length of the whole body as received

    // Case-insensitive header lookup; hasHeader tells an empty value from a missing header.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QJsonObject json() const; // the body as a JSON object (empty when it is not one)
};

struct StandInReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
};

// What a test wants the next request of a path to get instead of the handler's answer.
struct ScriptedReply {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool noAnswer = false; // keep the connection open and never answer
};

// A small in-memory management API on the loopback interface. Every path of the endpoint table is
// known with its method; paths without a handler answer a "not available" envelope.
class StandInConnection;

class StandInServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<StandInReply(const RecordedRequest&)>;

    explicit StandInServer(const QString& apiKey, QObject* parent = nullptr);
    ~StandInServer() override;

    // Records from the seed file (":/standin/seed.json" when no file is named). False on a bad file.
    bool loadSeed(const QString& fileName = QString());
    QJsonObject& data() { return records; }

    // Listens on 127.0.0.1 only; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listenOnLoopback(quint16 port = 0);
    quint16 port() const { return boundPort; }
    QString baseUrl() const; // http://127.0.0.1:<port>/api

    QString issueToken();
    void registerToken(const QString& token);
    bool isIssuedToken(const QString& token) const;

    // Compares two secrets in a time that does not depend on where they differ, or on their lengths.
    static bool sameSecret(const QByteArray& a, const QByteArray& b);

    void setHandler(const QString& path, Handler handler);
    // The handler of a path (empty when none), so that a test can wrap it.
    Handler handler(const QString& path) const { return handlers.value(path); }
    void scriptNextReply(const QString& path, const ScriptedReply& reply);

    // The most recent requests, oldest first; at most requestLogLimit() of them, holding at most
    // requestLogBudget() bytes, each body cut to its first LoggedBodyLength bytes.
    const QList<RecordedRequest>& requests() const { return received; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests();
    void setRequestLogLimit(int entries);
    int requestLogLimit() const { return logLimit; }
    void setRequestLogBudget(qint64 bytes);
    qint64 requestLogBudget() const { return logBudget; }
    qint64 requestLogBytes() const { return logBytes; }

    // A connection has this long to deliver a complete request, from its opening or from the last answer
    // on it; one still incomplete then is closed. At the cap a new connection takes the place of the one
    // that has sent the least of its request for the longest: the most time per byte received since its
    // opening or its last answer (time alone for one that has sent nothing; idle connections so come
    // first, the longest idle first), the earliest started on a tie. Connections refused with 413 or 431
    // go before any; those whose complete request is being answered are kept. The one chosen is read
    // first, in case it has sent more than the server has yet read. With none to choose, the new
    // connection is closed at once.
    void setRequestDeadline(int ms) { requestDeadlineMs = ms; }
    void setMaxConnections(int connections) { maxConnections = connections; }
    int openConnections() const { return int(connections.size()); }
    int idleConnections() const; // open, with no part of a request sent and no answer outstanding

    // Prints one line per request to stderr, with the key, the token and passwords masked.
    void setVerbose(bool verbose) { printRequests = verbose; }

    static StandInReply envelope(bool status, const QString& message,
                                 const QJsonValue& info = QJsonValue::Null);
    static StandInReply text(int status, const QByteArray& body);
    // The printed line of a request: method, encoded path, status, the key and token masked, and the
    // body with its passwords masked; paths and bodies cut to LogFieldLength characters.
    static QByteArray logLine(const RecordedRequest& request, int status);

    static constexpr int DefaultRequestLogLimit = 10000;
    static constexpr int DefaultRequestDeadlineMs = 5000;
    static constexpr int DefaultMaxConnections = 256;
    static constexpr int LogFieldLength = 200;
    static constexpr qint64 MaxRequestBody = 1024 * 1024; // larger bodies are refused with 413
    static constexpr qint64 MaxRequestHead = 64 * 1024;   // request line and headers; past it, 431
    static constexpr qint64 LoggedBodyLength = 64 * 1024;
    static constexpr qint64 DefaultRequestLogBudget = 16 * 1024 * 1024;

    // Prefix of every path on the wire.
    static inline const QString PathPrefix = QStringLiteral("/api");

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    StandInReply answer(const RecordedRequest& request);
    void print(const RecordedRequest& request, int status) const;
    void record(const RecordedRequest& request);
    void trimLog();
    bool admit(QTcpSocket* socket);
    QTcpSocket* slowestConnection() const;
    // How many of the connections chosen to give way at the cap are first read, for one new connection.
    static constexpr int MaxLooksAtTheCap = 16;
    void watchReading(QTcpSocket* socket);
    void inspect(QTcpSocket* socket, StandInConnection* connection);
    void refuse(QTcpSocket* socket, StandInConnection* connection, int status, const QByteArray& reason);
    void awaitRequest(QTcpSocket* socket);
    void requestArrived(QTcpSocket* socket);

    QString apiKey;
    QJsonObject records;
    QSet<QByteArray> tokenDigests; // SHA-256 of each issued token
    QHash<QString, Handler> handlers;
    QHash<QString, QList<ScriptedReply>> scripted;
    QList<RecordedRequest> received;
    qint64 logBytes = 0;
    QHash<QTcpSocket*, StandInConnection*> connections;
    QList<QPointer<QTcpSocket>> admittedUnwatched;
    QElapsedTimer clock;
    quint16 boundPort = 0;
    bool printRequests = false;
    int logLimit = DefaultRequestLogLimit;
    qint64 logBudget = DefaultRequestLogBudget;
    int requestDeadlineMs = DefaultRequestDeadlineMs;
    int maxConnections = DefaultMaxConnections;
};
