#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

// One request as the stand-in received it.
struct RecordedRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;      // without the "/api" prefix, as the endpoint table names it
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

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
    bool isIssuedToken(const QString& token) const { return tokens.contains(token); }

    void setHandler(const QString& path, Handler handler);
    void scriptNextReply(const QString& path, const ScriptedReply& reply);

    const QList<RecordedRequest>& requests() const { return received; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests() { received.clear(); }

    // Prints one line per request to stderr, with the key and token masked.
    void setVerbose(bool verbose) { printRequests = verbose; }

    static StandInReply envelope(bool status, const QString& message, const QJsonValue& info = QJsonValue::Null);
    static StandInReply text(int status, const QByteArray& body);
    // The printed line of a request: method, path, status, and the key and token masked.
    static QByteArray logLine(const RecordedRequest& request, int status);

    // Prefix of every path on the wire.
    static inline const QString PathPrefix = QStringLiteral("/api");

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    StandInReply answer(const RecordedRequest& request);
    void print(const RecordedRequest& request, int status) const;

    QString apiKey;
    QJsonObject records;
    QSet<QString> tokens;
    QHash<QString, Handler> handlers;
    QHash<QString, QList<ScriptedReply>> scripted;
    QList<RecordedRequest> received;
    quint16 boundPort = 0;
    bool printRequests = false;
};
