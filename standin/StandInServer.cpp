#include "standin/StandInServer.h"

#include "api/Endpoints.h"

#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <memory>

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

} // namespace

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
    boundPort = listen(QHostAddress::LocalHost, requestedPort);
    return boundPort;
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(boundPort).arg(PathPrefix);
}

QString StandInServer::issueToken()
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
    tokens.insert(token);
    return token;
}

void StandInServer::registerToken(const QString& token)
{
    tokens.insert(token);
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
    const Endpoints::Endpoint* endpoint = Endpoints::find(request.path);
    if (!endpoint)
        return text(404, QByteArrayLiteral("Not found."));
    const QByteArray expected = endpoint->method == Endpoints::Method::Get ? "GET" : "POST";
    if (request.method != expected)
        return text(405, QByteArrayLiteral("Method not allowed."));
    if (apiKey.isEmpty() || request.header("ApiKey") != apiKey.toUtf8())
        return text(401, QByteArrayLiteral("Invalid or missing API key."));
    if (endpoint->sendsToken && !tokens.contains(QString::fromUtf8(request.header("JWT"))))
        return text(401, QByteArrayLiteral("Invalid or missing token."));

    const auto handler = handlers.constFind(request.path);
    if (handler == handlers.constEnd())
        return envelope(false, QStringLiteral("Not available in the stand-in: %1").arg(request.path));
    return (*handler)(request);
}

bool StandInServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    recorded.path = request.url().path();
    if (recorded.path.startsWith(PathPrefix + QLatin1Char('/')))
        recorded.path = recorded.path.mid(PathPrefix.size());
    else
        recorded.path.prepend(QStringLiteral("<outside the api>"));
    recorded.headers = request.headers();
    recorded.body = request.body();
    received.append(recorded);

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
        QTimer::singleShot(script.delayMs, this, [responder, alive, reply] {
            if (alive)
                respond(*responder, reply);
        });
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    respond(responder, reply);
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
    QByteArray line = request.method + ' ' + request.path.toUtf8() + " -> " +
                      (status ? QByteArray::number(status) : QByteArrayLiteral("(no answer)"));
    line += " ApiKey=" + masked(request.header("ApiKey"));
    if (request.hasHeader("JWT"))
        line += " JWT=" + masked(request.header("JWT"));
    return line;
}
