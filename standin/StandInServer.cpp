#include "standin/StandInServer.h"

#include "api/Endpoints.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include <sys/socket.h>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

void respond(QHttpServerResponder& responder, const StandInReply& reply)
{
    responder.write(reply.body, reply.contentType,
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

QByteArray masked(const QByteArray& value)
{
    return value.isEmpty() ? QByteArray() : QByteArrayLiteral("****");
}

QByteArray digest(const QByteArray& secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

QJsonValue withPasswordsMasked(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = withPasswordsMasked(array.at(i));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().contains(QLatin1String("password"), Qt::CaseInsensitive))
            it.value() = QString::fromLatin1(masked(it.value().toVariant().toString().toUtf8()));
        else
            it.value() = withPasswordsMasked(it.value());
    }
    return object;
}

QByteArray cut(const QByteArray& field)
{
    const int limit = StandInServer::LogFieldLength;
    return field.size() <= limit ? field : field.left(limit) + "...";
}

// Hands every accepted connection to the stand-in first, which may close it at once.
class AdmittingTcpServer : public QTcpServer
{
public:
    AdmittingTcpServer(std::function<bool(QTcpSocket*)> admit, QObject* parent)
        : QTcpServer(parent)
        , admit(std::move(admit))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (!admit(socket)) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        addPendingConnection(socket);
    }

private:
    std::function<bool(QTcpSocket*)> admit;
};

} // namespace

// Where the request in progress on a connection has got to, read from its bytes as they arrive, so that
// a body too large is refused from its header, before the server has read it whole. Outside the
// anonymous namespace: a member of StandInConnection, which is not in it.
struct RequestProgress {
    QByteArray head;     // the start of a request's header, until its blank line
    qint64 bodyLeft = 0; // bytes of the current body still to come
    bool chunked = false;
    qint64 chunkedBytes = 0;
    bool started() const { return !head.isEmpty() || bodyLeft > 0 || chunked; }
};

namespace {

qint64 indexOfHeadEnd(const QByteArray& head, qint64 from)
{
    return head.indexOf("\r\n\r\n", qMax<qint64>(0, from));
}

} // namespace

// The stand-in's own state of one open connection; a child of its socket.
class StandInConnection : public QObject
{
public:
    explicit StandInConnection(QTcpSocket* socket)
        : QObject(socket)
        , deadline(this)
    {
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
    }

    QTimer deadline;
    RequestProgress progress;
    qint64 unread = 0; // bytes already inspected that the server has not read yet
    bool refused = false;
    bool answering = false; // a complete request is being answered (or deliberately left unanswered)
    // Since its opening or its last answer, on the server's clock: when its current request could
    // begin, and how many bytes of it have come since.
    qint64 requestStartNs = 0;
    qint64 requestBytes = 0;

    bool idle() const { return !answering && !refused && requestBytes == 0 && !progress.started(); }
};

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QJsonObject RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

StandInServer::StandInServer(const QString& key, QObject* parent)
    : QAbstractHttpServer(parent)
    , apiKey(key)
{
    clock.start();
}

StandInServer::~StandInServer() = default;

bool StandInServer::loadSeed(const QString& fileName)
{
    QFile file(fileName.isEmpty() ? QStringLiteral(":/standin/seed.json") : fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    records = document.object();
    if (fileName.isEmpty()) {
        // The built-in seed comes in parts, one file an area; a part's collections are added to the
        // main file's.
        QDir parts(QStringLiteral(":/standin/seed"));
        for (const QString& name : parts.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile part(parts.filePath(name));
            if (!part.open(QIODevice::ReadOnly))
                return false;
            const QJsonDocument partDocument = QJsonDocument::fromJson(part.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !partDocument.isObject())
                return false;
            const QJsonObject collections = partDocument.object();
            for (auto it = collections.begin(); it != collections.end(); ++it)
                records.insert(it.key(), it.value());
        }
    }
    return true;
}

quint16 StandInServer::listenOnLoopback(quint16 requestedPort)
{
    auto* server = new AdmittingTcpServer([this](QTcpSocket* socket) { return admit(socket); }, this);
    if (!server->listen(QHostAddress::LocalHost, requestedPort)) {
        delete server;
        boundPort = 0;
        return 0;
    }
    bind(server);
    // Connected after the server's own handler, which has by then connected its reading; our second
    // look at each new connection goes after it.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        const auto sockets = std::exchange(admittedUnwatched, {});
        for (const QPointer<QTcpSocket>& socket : sockets) {
            if (socket)
                watchReading(socket);
        }
    });
    boundPort = server->serverPort();
    return boundPort;
}

QTcpSocket* StandInServer::slowestConnection() const
{
    const qint64 now = clock.nsecsElapsed();
    QTcpSocket* slowest = nullptr;
    const StandInConnection* chosen = nullptr;
    double chosenNsPerByte = 0;
    for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
        const StandInConnection* connection = it.value();
        // An answer still being written is not cut off.
        if (!connection->refused && (connection->answering || it.key()->bytesToWrite() > 0))
            continue;
        // One byte more than came, so that a connection that has sent nothing is ranked by its time.
        const double nsPerByte =
            double(now - connection->requestStartNs) / double(connection->requestBytes + 1);
        bool slower = !chosen;
        if (chosen && connection->refused != chosen->refused)
            slower = connection->refused;
        else if (chosen && nsPerByte != chosenNsPerByte)
            slower = nsPerByte > chosenNsPerByte;
        else if (chosen)
            slower = connection->requestStartNs < chosen->requestStartNs;
        if (slower) {
            slowest = it.key();
            chosen = connection;
            chosenNsPerByte = nsPerByte;
        }
    }
    return slowest;
}

bool StandInServer::admit(QTcpSocket* socket)
{
    // Whoever holds a connection while sending little or nothing on it gives way, idle or not: a client
    // that sends its requests slowly cannot shut out those that send them whole. What the one chosen has
    // sent and the server not yet read is read first: a busy server reads a new connection's request
    // later than it came, and a request complete by then is answered instead.
    for (int looks = 0; connections.size() >= maxConnections; ++looks) {
        QTcpSocket* slowest = slowestConnection();
        if (!slowest)
            return false;
        if (looks < MaxLooksAtTheCap && slowest->waitForReadyRead(0))
            continue;
        connections.remove(slowest);
        slowest->abort();
    }
    auto* connection = new StandInConnection(socket);
    connection->requestStartNs = clock.nsecsElapsed();
    connections.insert(socket, connection);
    const auto forget = [this, socket] { connections.remove(socket); };
    connect(socket, &QTcpSocket::disconnected, this, forget);
    connect(connection, &QObject::destroyed, this, forget);
    // Connected before the server's own reading, so that every request's header is seen first.
    connect(socket, &QTcpSocket::readyRead, connection,
            [this, socket, connection] { inspect(socket, connection); });
    admittedUnwatched.append(socket);
    awaitRequest(socket);
    return true;
}

int StandInServer::idleConnections() const
{
    int idle = 0;
    for (const StandInConnection* connection : connections)
        idle += connection->idle() ? 1 : 0;
    return idle;
}

void StandInServer::watchReading(QTcpSocket* socket)
{
    const auto found = connections.constFind(socket);
    if (found == connections.cend())
        return;
    StandInConnection* connection = *found;
    // Whatever the server left unread of the bytes inspected comes again with the next readyRead.
    connect(socket, &QTcpSocket::readyRead, connection,
            [socket, connection] { connection->unread = socket->bytesAvailable(); });
}

void StandInServer::inspect(QTcpSocket* socket, StandInConnection* connection)
{
    const qint64 available = socket->bytesAvailable();
    qint64 offset = qMin(connection->unread, available);
    // Assumes the server reads everything; the look after it corrects this when it does not.
    connection->unread = 0;
    if (available <= offset)
        return;
    connection->requestBytes += available - offset;
    RequestProgress& progress = connection->progress;
    while (offset < available) {
        const qint64 fresh = available - offset;
        if (progress.bodyLeft > 0) {
            const qint64 taken = qMin(progress.bodyLeft, fresh);
            progress.bodyLeft -= taken;
            offset += taken;
            continue;
        }
        if (progress.chunked) {
            // A chunked body is followed to its end by the server, which then starts the next request.
            progress.chunkedBytes += fresh;
            if (progress.chunkedBytes > MaxRequestBody)
                refuse(socket, connection, 413, "Request body larger than 1048576 bytes.");
            return;
        }
        const qint64 wanted = qMin(fresh, MaxRequestHead + 4 - progress.head.size());
        const QByteArray bytes = socket->peek(offset + wanted).mid(offset);
        const qint64 searchFrom = progress.head.size() - 3;
        progress.head += bytes;
        const qint64 end = indexOfHeadEnd(progress.head, searchFrom);
        if (end < 0) {
            if (progress.head.size() > MaxRequestHead) {
                refuse(socket, connection, 431, "Request header larger than 65536 bytes.");
                return;
            }
            offset += bytes.size();
            continue;
        }
        const qint64 headLength = end + 4;
        offset += headLength - (progress.head.size() - bytes.size());
        const QList<QByteArray> lines = progress.head.left(end).split('\n');
        progress.head.clear();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                if (ok && length > MaxRequestBody) {
                    refuse(socket, connection, 413, "Request body larger than 1048576 bytes.");
                    return;
                }
                if (ok && length > 0)
                    progress.bodyLeft = length;
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                progress.chunked = true;
                progress.chunkedBytes = 0;
            }
        }
        if (progress.chunked)
            progress.bodyLeft = 0;
    }
}

void StandInServer::refuse(QTcpSocket* socket, StandInConnection* connection, int status,
                           const QByteArray& reason)
{
    // The server reads nothing more of this connection; what still comes is read and dropped until the
    // client has seen the answer and closes, or the deadline ends it.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    disconnect(socket, &QTcpSocket::readyRead, connection, nullptr);
    const auto drop = [socket] {
        if (socket->isTransactionStarted())
            socket->rollbackTransaction();
        socket->skip(socket->bytesAvailable());
    };
    connect(socket, &QTcpSocket::readyRead, connection, drop);
    drop();
    connection->refused = true; // the first to give up at the cap
    connection->progress = RequestProgress();

    const QByteArray text = status == 413 ? "Payload Too Large" : "Request Header Fields Too Large";
    const QByteArray body = reason + "\n";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + text +
                  "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    connect(socket, &QTcpSocket::bytesWritten, connection, [socket] {
        if (socket->bytesToWrite() == 0)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    });
    connection->deadline.start(requestDeadlineMs);
    if (printRequests)
        std::fprintf(stderr, "(a request) -> %d %s\n", status, reason.constData());
}

void StandInServer::awaitRequest(QTcpSocket* socket)
{
    const auto found = connections.constFind(socket);
    if (found == connections.cend() || (*found)->refused)
        return;
    StandInConnection* connection = *found;
    connection->deadline.start(requestDeadlineMs);
    connection->answering = false;
    connection->requestStartNs = clock.nsecsElapsed();
    connection->requestBytes = 0;
}

void StandInServer::requestArrived(QTcpSocket* socket)
{
    const auto found = connections.constFind(socket);
    if (found == connections.cend())
        return;
    StandInConnection* connection = *found;
    // A complete request is being answered (or deliberately left unanswered): no deadline for it.
    connection->deadline.stop();
    connection->answering = true;
    if (connection->progress.chunked)
        connection->progress = RequestProgress();
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(boundPort).arg(PathPrefix);
}

QString StandInServer::issueToken()
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
    registerToken(token);
    return token;
}

void StandInServer::registerToken(const QString& token)
{
    tokenDigests.insert(digest(token.toUtf8()));
}

bool StandInServer::isIssuedToken(const QString& token) const
{
    // Looked up by digest: how long the lookup takes says nothing about the issued tokens themselves.
    return !token.isEmpty() && tokenDigests.contains(digest(token.toUtf8()));
}

bool StandInServer::sameSecret(const QByteArray& a, const QByteArray& b)
{
    const QByteArray left = digest(a);
    const QByteArray right = digest(b);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}

namespace {

qint64 loggedSize(const RecordedRequest& request)
{
    qint64 size = request.body.size() + request.encodedPath.size() + request.path.size() * 2;
    for (const auto& [name, value] : request.headers)
        size += name.size() + value.size();
    return size;
}

} // namespace

void StandInServer::clearRequests()
{
    received.clear();
    logBytes = 0;
}

void StandInServer::setRequestLogLimit(int entries)
{
    logLimit = qMax(1, entries);
    trimLog();
}

void StandInServer::setRequestLogBudget(qint64 bytes)
{
    logBudget = qMax<qint64>(1, bytes);
    trimLog();
}

void StandInServer::trimLog()
{
    // The newest request stays, whatever its size: a test reads the request it has just sent.
    while (received.size() > 1 && (received.size() > logLimit || logBytes > logBudget))
        logBytes -= loggedSize(received.takeFirst());
}

void StandInServer::record(const RecordedRequest& request)
{
    RecordedRequest logged = request;
    if (logged.body.size() > LoggedBodyLength)
        logged.body.truncate(LoggedBodyLength);
    logBytes += loggedSize(logged);
    received.append(std::move(logged));
    trimLog();
}

void StandInServer::setHandler(const QString& path, Handler handler)
{
    handlers.insert(path, std::move(handler));
}

void StandInServer::scriptNextReply(const QString& path, const ScriptedReply& reply)
{
    scripted[path].append(reply);
}

QList<RecordedRequest> StandInServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : received) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

StandInReply StandInServer::envelope(bool status, const QString& message, const QJsonValue& info)
{
    QJsonObject body;
    body.insert(QStringLiteral("Status"), status);
    body.insert(QStringLiteral("Message"), message);
    body.insert(QStringLiteral("Info"), info);
    return StandInReply{200, QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

StandInReply StandInServer::text(int status, const QByteArray& body)
{
    return StandInReply{status, body, QByteArrayLiteral("text/plain")};
}

StandInReply StandInServer::answer(const RecordedRequest& request)
{
    // Before routing, so that without the key not even the set of known paths can be learnt.
    if (apiKey.isEmpty() || !request.hasHeader("ApiKey") ||
        !sameSecret(request.header("ApiKey"), apiKey.toUtf8()))
        return text(401, QByteArrayLiteral("Invalid or missing API key."));
    const Endpoints::Endpoint* endpoint = Endpoints::find(request.path);
    if (!endpoint)
        return text(404, QByteArrayLiteral("Not found."));
    const QByteArray expected = endpoint->method == Endpoints::Method::Get ? "GET" : "POST";
    if (request.method != expected)
        return text(405, QByteArrayLiteral("Method not allowed."));
    if (endpoint->sendsToken && !isIssuedToken(QString::fromUtf8(request.header("JWT"))))
        return text(401, QByteArrayLiteral("Invalid or missing token."));

    const auto handler = handlers.constFind(request.path);
    if (handler == handlers.constEnd())
        return envelope(false, QStringLiteral("Not available in the stand-in: %1").arg(request.path));
    return (*handler)(request);
}

bool StandInServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    requestArrived(socket);
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    recorded.encodedPath = request.url().path(QUrl::FullyEncoded).toLatin1();
    recorded.path = request.url().path();
    if (recorded.path.startsWith(PathPrefix + QLatin1Char('/')))
        recorded.path = recorded.path.mid(PathPrefix.size());
    else
        recorded.path.prepend(QStringLiteral("<outside the api>"));
    recorded.headers = request.headers();
    recorded.body = request.body();
    recorded.bodyLength = recorded.body.size();
    record(recorded);

    StandInReply reply = answer(recorded);
    ScriptedReply script;
    bool hasScript = false;
    // A script only replaces what an authorised request to a known path would have got.
    if (reply.status != 401 && reply.status != 404 && reply.status != 405) {
        auto queue = scripted.find(recorded.path);
        if (queue != scripted.end() && !queue->isEmpty()) {
            script = queue->takeFirst();
            hasScript = true;
            reply = StandInReply{script.status, script.body};
        }
    }
    print(recorded, hasScript && script.noAnswer ? 0 : reply.status);

    if (hasScript && script.noAnswer)
        return true;
    if (hasScript && script.delayMs > 0) {
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(script.delayMs, this, [this, responder, alive, reply] {
            if (!alive)
                return;
            respond(*responder, reply);
            awaitRequest(alive);
        });
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    respond(responder, reply);
    awaitRequest(socket);
    return true;
}

void StandInServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    respond(responder, text(404, QByteArrayLiteral("Not found.")));
}

void StandInServer::print(const RecordedRequest& request, int status) const
{
    if (printRequests)
        std::fprintf(stderr, "%s\n", logLine(request, status).constData());
}

QByteArray StandInServer::logLine(const RecordedRequest& request, int status)
{
    // Encoded, so that nothing in a URL (a %0a, say) can start a line of its own.
    const QByteArray path =
        request.encodedPath.isEmpty() ? request.path.toUtf8().toPercentEncoding("/") : request.encodedPath;
    QByteArray line = request.method + ' ' + cut(path) + " -> " +
                      (status ? QByteArray::number(status) : QByteArrayLiteral("(no answer)"));
    line += " ApiKey=" + masked(request.header("ApiKey"));
    if (request.hasHeader("JWT"))
        line += " JWT=" + masked(request.header("JWT"));
    if (!request.body.isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
        QByteArray body;
        if (error.error != QJsonParseError::NoError)
            body = "(" + QByteArray::number(request.body.size()) + " bytes, not JSON)";
        else if (document.isArray())
            body =
                QJsonDocument(withPasswordsMasked(document.array()).toArray()).toJson(QJsonDocument::Compact);
        else
            body = QJsonDocument(withPasswordsMasked(document.object()).toObject())
                       .toJson(QJsonDocument::Compact);
        line += " Body=" + cut(body);
    }
    return line;
}
