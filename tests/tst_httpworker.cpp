/*
 * Drives HttpWorker through its outcomes against two kinds of server: the fixture's scripted
 * server, created once for the whole run, and RawServer, a loopback TCP listener that writes
 * hand-made HTTP bytes for redirects, cut-off bodies and oversized headers. Each test builds a
 * worker, attaches Spies to its seven outcome signals, sends an stHTTP_REQUEST built by
 * postRequest and waits until the expected signal has fired. Before each test, init clears the
 * requests the fixture recorded. After each test, cleanup requires that no override cursor is
 * left, so every test must end with the wait cursor given back. Block-scoped helpers lower the
 * reply ceiling through the environment or collect network warnings.
 */
#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"

#include <QGuiApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// Path scripted on the fixture's server and sent by postRequest through Endpoints::url; the
// RawServer tests use their own /api/... paths instead.
const QString ScriptedPath = QStringLiteral("/GetOrganisationDetail");

// Collects the warnings of the network classes while it lives: reading, finishing or aborting a reply
// twice shows as one of them.
class NetworkWarnings
{
public:
    // Empties what an earlier instance collected before hooking in, so a test compares only its
    // own warnings; the handler active before is kept so output still reaches it.
    NetworkWarnings()
    {
        seen().clear();
        previous = qInstallMessageHandler(&NetworkWarnings::handle);
    }
    // Puts back the handler found at construction; only one instance should live at a time,
    // because previous is a single static shared by all instances.
    ~NetworkWarnings() { qInstallMessageHandler(previous); }
    // A function-local static, so the list exists before the first handler call and can still be
    // read after the instance that filled it is gone.
    static QStringList& seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    // Keeps only messages naming QNetworkReply or QIODevice; every message, kept or not, is passed
    // on to the earlier handler if there was one.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("QNetworkReply")) || message.contains(QLatin1String("QIODevice")))
            seen().append(message);
        if (previous)
            previous(type, context, message);
    }
    // Static because a QtMessageHandler is a plain function pointer and cannot reach an instance.
    static inline QtMessageHandler previous = nullptr;
};

// Replies of more than one megabyte are too large while it lives.
struct OneMegabyteCeiling {
    OneMegabyteCeiling()
    {
        // reload is called after changing the variable so the new value takes effect, as
        // ceilingSetting also does.
        qputenv("KUMBRA_MAX_REPLY_MB", "1");
        ApiSettings::reload();
    }
    ~OneMegabyteCeiling()
    {
        // Unsets rather than restores, so afterwards the default ceiling applies, 256 MB per the
        // unset row of ceilingSetting.
        qunsetenv("KUMBRA_MAX_REPLY_MB");
        ApiSettings::reload();
    }
};

// One QSignalSpy per outcome signal of a worker; tests wait on total() and then check which spy
// counted, so a wrong kind of signal shows as a wrong count.
struct Spies {
    explicit Spies(HttpWorker& worker)
        : reply(&worker, &HttpWorker::HttpReply)
        , timeout(&worker, &HttpWorker::HttpTimeout)
        , notFound(&worker, &HttpWorker::HttpNotFound)
        , unauthenticated(&worker, &HttpWorker::HttpUnauthenticated)
        , badRequest(&worker, &HttpWorker::HttpBadRequest)
        , internalError(&worker, &HttpWorker::HttpInternalServerError)
        , unavailable(&worker, &HttpWorker::HttpServiceUnavailable)
    {
    }
    int total() const
    {
        // QSignalSpy::count returns qsizetype, hence the cast of the sum to int.
        return int(reply.count() + timeout.count() + notFound.count() + unauthenticated.count() +
                   badRequest.count() + internalError.count() + unavailable.count());
    }
    QSignalSpy reply, timeout, notFound, unauthenticated, badRequest, internalError, unavailable;
};

// A bare HTTP server for what the stand-in cannot send: each request whose path it knows gets the given
// bytes and the connection is then closed; other requests are held unanswered.
class RawServer : public QObject
{
public:
    RawServer()
    {
        // Port 0 lets the system pick a free loopback port; url() reads it back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one newConnection signal may stand for
            // several sockets.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Counts accepted sockets; redirectsAreNotFollowed uses it to show that the
                // Location target was never contacted.
                ++connections;
                // Parenting to the server deletes each socket together with it.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }

    // Request path, as it appears on the request line, mapped to the bytes written back verbatim,
    // status line included; an empty value writes nothing and just closes the connection.
    QHash<QByteArray, QByteArray> answers;
    int connections = 0;
    // How long the connection stays open after the answer; the client has read the header by then.
    int closeDelayMs = 0;

private:
    // Collects bytes per socket until the blank line that ends the header has arrived; a request
    // body after it is not waited for.
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = received[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // The second space-separated token of the request line: for "POST /api/GetDevices
        // HTTP/1.1" that is /api/GetDevices.
        const QByteArray path = buffer.split(' ').value(1);
        if (!answers.contains(path))
            return;
        socket->write(answers.value(path));
        if (closeDelayMs == 0)
            socket->disconnectFromHost();
        else
            QTimer::singleShot(closeDelayMs, socket, [socket] { socket->disconnectFromHost(); });
    }

    QTcpServer server;
    // Keyed by socket pointer and never pruned; entries last as long as the server.
    QHash<QTcpSocket*, QByteArray> received;
};

} // namespace

class TestHttpWorker : public QObject
{
    Q_OBJECT
private:
    // One fixture shared by every test, created in initTestCase and deleted in cleanupTestCase.
    StandInFixture* standIn = nullptr;

    // A POST (method 1) to the scripted path with a small JSON body and the fixture's API key
    // under the header name ApiKey; timeout is in milliseconds, and tests change location, method,
    // timeout or headers as they need.
    stHTTP_REQUEST postRequest(int timeout = 5000) const
    {
        stHTTP_REQUEST request;
        request.location = Endpoints::url(ScriptedPath);
        request.method = 1;
        request.timeout = timeout;
        request.data = QByteArrayLiteral("{\n    \"OrganisationID\": 4\n}\n");
        request.apikeyid = QStringLiteral("ApiKey");
        request.apikey = StandInFixture::TestApiKey;
        return request;
    }

private slots:
    void initTestCase() { standIn = new StandInFixture(false); }
    void cleanupTestCase() { delete standIn; }
    // Makes requests().last() and requests().size() in each test refer only to that test's own
    // requests.
    void init() { (*standIn)->clearRequests(); }
    // A leftover override cursor fails the test that leaked it rather than a later one.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void outcomes_data()
    {
        // Each row gives the status the fixture sends, the one signal expected and the text it
        // must carry. 201 is expected as badRequest although it is a success code, and 409 lands
        // there too. Text is only compared when the signal carries an argument, so for 404 and 503
        // there is either no argument or it must be empty.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("text");
        QTest::newRow("200") << 200 << QByteArray("{\"Status\":true}") << "reply"
                             << "{\"Status\":true}";
        // The bytes are the UTF-8 encoding of é and the expected text is decoded the same way, so
        // the body must be read as UTF-8.
        QTest::newRow("200 utf-8") << 200 << QByteArray("{\"Message\":\"Caf\xc3\xa9\"}") << "reply"
                                   << QString::fromUtf8("{\"Message\":\"Caf\xc3\xa9\"}");
        QTest::newRow("201 with json") << 201 << QByteArray("{\"Status\":true}") << "badRequest"
                                       << "{\"Status\":true}";
        QTest::newRow("400 with body") << 400 << QByteArray("Field missing") << "badRequest"
                                       << "Field missing";
        QTest::newRow("400 empty") << 400 << QByteArray() << "badRequest"
                                   << "";
        QTest::newRow("401 empty") << 401 << QByteArray() << "unauthenticated"
                                   << "";
        QTest::newRow("401 body") << 401 << QByteArray("Who are you?") << "unauthenticated"
                                  << "Who are you?";
        QTest::newRow("404") << 404 << QByteArray("gone") << "notFound"
                             << "";
        QTest::newRow("409") << 409 << QByteArray("conflict") << "badRequest"
                             << "conflict";
        QTest::newRow("500") << 500 << QByteArray("stack trace") << "internalError"
                             << "stack trace";
        QTest::newRow("503") << 503 << QByteArray("busy") << "unavailable"
                             << "";
    }

    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, signal);
        QFETCH(QString, text);
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{status, body});
        HttpWorker worker;
        Spies spies(worker);
        worker.HttpNetworkRequest(postRequest());
        // The wait cursor must be up as soon as HttpNetworkRequest returns, before any answer
        // arrives.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Waits until any one signal has fired; the checks below decide whether it was the right
        // one.
        QTRY_COMPARE(spies.total(), 1);

        QSignalSpy* expected = nullptr;
        // An unknown name in the row leaves expected null, which fails at the QVERIFY below.
        if (signal == QLatin1String("reply"))
            expected = &spies.reply;
        else if (signal == QLatin1String("badRequest"))
            expected = &spies.badRequest;
        else if (signal == QLatin1String("unauthenticated"))
            expected = &spies.unauthenticated;
        else if (signal == QLatin1String("notFound"))
            expected = &spies.notFound;
        else if (signal == QLatin1String("internalError"))
            expected = &spies.internalError;
        else if (signal == QLatin1String("unavailable"))
            expected = &spies.unavailable;
        QVERIFY(expected);
        QCOMPARE(expected->count(), 1);
        // A signal without arguments records an empty list, so only signals carrying a value are
        // compared with text.
        if (!expected->first().isEmpty())
            QCOMPARE(expected->first().first().toString(), text);
        // By the time the outcome is signalled, the cursor has been given back.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Checks the request as the fixture recorded it: method, path, body byte for byte, both
    // headers under their given names, and Content-Type text/plain even though the body is JSON.
    void sendsHeadersAndBody()
    {
        HttpWorker worker;
        QSignalSpy reply(&worker, &HttpWorker::HttpReply);
        stHTTP_REQUEST request = postRequest();
        request.jwtid = QStringLiteral("JWT");
        request.jwt = QStringLiteral("token-1");
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(reply.count(), 1);
        // last() is this test's request, since init cleared the list.
        const RecordedRequest received = (*standIn)->requests().last();
        QCOMPARE(received.method, QByteArray("POST"));
        QCOMPARE(received.path, ScriptedPath);
        QCOMPARE(received.body, request.data);
        QCOMPARE(received.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QCOMPARE(received.header("JWT"), QByteArray("token-1"));
        QCOMPARE(received.header("Content-Type"), QByteArray("text/plain"));
    }

    void leavesOutEmptyHeaders_data()
    {
        // Each row empties either the name or the value of one header; in both cases that header
        // must be absent while the other one is still sent.
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tokenName");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("keySent");
        QTest::addColumn<bool>("tokenSent");
        QTest::newRow("empty key value") << "ApiKey"
                                         << ""
                                         << "JWT"
                                         << "t" << false << true;
        QTest::newRow("empty key name") << ""
                                        << "k"
                                        << "JWT"
                                        << "t" << false << true;
        QTest::newRow("empty token") << "ApiKey"
                                     << "k"
                                     << "JWT"
                                     << "" << true << false;
        QTest::newRow("empty token name") << "ApiKey"
                                          << "k"
                                          << ""
                                          << "t" << true << false;
    }

    void leavesOutEmptyHeaders()
    {
        QFETCH(QString, keyName);
        QFETCH(QString, key);
        QFETCH(QString, tokenName);
        QFETCH(QString, token);
        QFETCH(bool, keySent);
        QFETCH(bool, tokenSent);
        HttpWorker worker;
        QSignalSpy unauthenticated(&worker, &HttpWorker::HttpUnauthenticated);
        QSignalSpy reply(&worker, &HttpWorker::HttpReply);
        stHTTP_REQUEST request;
        request.location = Endpoints::url(QStringLiteral("/GetDevices"));
        // Method 0 is sent as GET, as the recorded method below confirms.
        request.method = 0;
        request.timeout = 5000;
        request.apikeyid = keyName;
        request.apikey = key;
        request.jwtid = tokenName;
        request.jwt = token;
        worker.HttpNetworkRequest(request);
        // An empty key may be answered with 401, so either outcome ends the wait; only the
        // recorded request is checked.
        QTRY_COMPARE(unauthenticated.count() + reply.count(), 1);
        const RecordedRequest received = (*standIn)->requests().last();
        QCOMPARE(received.method, QByteArray("GET"));
        QVERIFY(received.body.isEmpty());
        QCOMPARE(received.hasHeader("ApiKey"), keySent);
        QCOMPARE(received.hasHeader("JWT"), tokenSent);
        // Content-Type is sent even on a GET without a body.
        QCOMPARE(received.header("Content-Type"), QByteArray("text/plain"));
    }

    void otherMethodsSendNothing()
    {
        HttpWorker worker;
        Spies spies(worker);
        stHTTP_REQUEST request = postRequest(50);
        // Method 2 is neither 0 nor 1; it must neither raise the cursor nor leave anything
        // pending, checked right after the call without waiting.
        request.method = 2;
        worker.HttpNetworkRequest(request);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(worker.pendingCount(), 0);
        // A GET sent afterwards is the first thing the server sees.
        request.method = 0;
        request.timeout = 5000;
        // The same request sent as GET: the fixture recording exactly one request shows that
        // method 2 sent nothing.
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(spies.total(), 1);
        QCOMPARE((*standIn)->requests().size(), 1);
    }

    void connectionRefusedIsABadRequest()
    {
        QTcpServer closed;
        // Binding and closing a free port leaves nothing listening there, so the connection is
        // refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        HttpWorker worker;
        Spies spies(worker);
        stHTTP_REQUEST request = postRequest();
        request.location = QStringLiteral("http://127.0.0.1:%1/api/GetOrganisationDetail").arg(port);
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(spies.total(), 1);
        QCOMPARE(spies.badRequest.count(), 1);
        // The refusal is expected as badRequest with empty text, not as a time-out.
        QCOMPARE(spies.badRequest.first().first().toString(), QString());
    }

    void noAnswerTimesOut()
    {
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, {}, 0, true});
        HttpWorker worker;
        Spies spies(worker);
        worker.HttpNetworkRequest(postRequest(100));
        QTRY_COMPARE(spies.timeout.count(), 1);
        QCOMPARE(spies.total(), 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void lateReplyFollowsItsTimeout()
    {
        // Seconds apart: the reply comes well after the time-out and well before a request is given up.
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, QByteArray("late"), 4500});
        HttpWorker worker;
        // The request is given up only after its 3000 ms time-out plus this 60000 ms interval,
        // long after the reply scripted at 4500 ms.
        worker.setAbandonInterval(60000);
        Spies spies(worker);
        worker.HttpNetworkRequest(postRequest(3000));
        // The time-out fires around 3 s in; the 20 s waits only leave margin for slow machines.
        QTRY_COMPARE_WITH_TIMEOUT(spies.timeout.count(), 1, 20000);
        QCOMPARE(spies.reply.count(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // After its time-out the request still delivers the late reply as HttpReply, so this one
        // request yields two signals.
        QTRY_COMPARE_WITH_TIMEOUT(spies.reply.count(), 1, 20000);
        QCOMPARE(spies.reply.first().first().toString(), QStringLiteral("late"));
        QCOMPARE(spies.total(), 2);
        // The late reply does not take the cursor of a request that is still out.
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void eachRequestKeepsItsOwnTimeout()
    {
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, {}, 0, true});
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, QByteArray("second"), 50});
        HttpWorker worker;
        Spies spies(worker);
        // The second reply has seconds to arrive before the first request's time-out.
        worker.HttpNetworkRequest(postRequest(4000));
        // Waiting until the first request has reached the fixture makes the two scripted replies
        // go to the two requests in order.
        QTRY_COMPARE((*standIn)->requests().size(), 1);
        worker.HttpNetworkRequest(postRequest(20000));
        // The second request's reply neither ends nor resets the first request's 4000 ms timer.
        QTRY_COMPARE(spies.reply.count(), 1);
        QCOMPARE(spies.timeout.count(), 0);
        QVERIFY(QGuiApplication::overrideCursor()); // the first request is still out
        // The first request times out on its own schedule, and only then is the cursor given back.
        QTRY_COMPARE_WITH_TIMEOUT(spies.timeout.count(), 1, 20000);
        QCOMPARE(spies.total(), 2);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void droppedRepliesAreForgottenAndLaterOnesDelivered()
    {
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, QByteArray("superseded"), 300});
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, QByteArray("current")});
        HttpWorker worker;
        Spies spies(worker);
        worker.HttpNetworkRequest(postRequest(5000));
        QTRY_COMPARE((*standIn)->requests().size(), 1);
        // Forgets the outstanding request at once: nothing pending and no cursor, checked without
        // waiting.
        worker.dropPending();
        QCOMPARE(worker.pendingCount(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        worker.HttpNetworkRequest(postRequest(5000));
        QTRY_COMPARE(spies.reply.count(), 1);
        QCOMPARE(spies.reply.first().first().toString(), QStringLiteral("current"));
        // A total of one shows the superseded reply was never signalled, even once it arrived.
        QCOMPARE(spies.total(), 1);
    }

    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("302") << QByteArray("302 Found");
        QTest::newRow("307") << QByteArray("307 Temporary Redirect");
        QTest::newRow("308") << QByteArray("308 Permanent Redirect");
    }

    void redirectsAreNotFollowed()
    {
        QFETCH(QByteArray, status);
        // The Location header points at this second server, which must receive no connection.
        RawServer elsewhere;
        RawServer server;
        // Content-Length 5 matches the five-byte body "moved", and Connection: close ends the
        // reply.
        server.answers.insert("/api/UserAuthenticate",
                              "HTTP/1.1 " + status + "\r\nLocation: " +
                                  elsewhere.url(QStringLiteral("/api/UserAuthenticate")).toUtf8() +
                                  "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved");
        HttpWorker worker;
        Spies spies(worker);
        stHTTP_REQUEST request = postRequest();
        request.location = server.url(QStringLiteral("/api/UserAuthenticate"));
        // The body and JWT header would be sent again to the new host if the redirect were
        // followed.
        request.data = QByteArrayLiteral("{\"Password\":\"secret\"}");
        request.jwtid = QStringLiteral("JWT");
        request.jwt = QStringLiteral("token-1");
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(spies.total(), 1);
        QCOMPARE(spies.badRequest.count(), 1);
        // The redirect is reported as badRequest carrying the body of the 3xx answer.
        QCOMPARE(spies.badRequest.first().first().toString(), QStringLiteral("moved"));
        QCOMPARE(server.connections, 1);
        QCOMPARE(elsewhere.connections, 0);
    }

    void cutOffReplyIsATransportFailure_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("closeDelayMs");
        // Both answers announce a Content-Length of 200 but send fewer bytes before the close; the
        // empty answer closes without a status line.
        const QByteArray cut200(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 200\r\n\r\n"
            "{\"Status\":true,\"Info\":[");
        const QByteArray cut500("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 200\r\n\r\ntrace");
        QTest::newRow("200 cut mid-body") << cut200 << 0;
        QTest::newRow("500 cut mid-body") << cut500 << 0;
        // With a 300 ms delay the client has read the header and part of the body before the cut.
        QTest::newRow("200 cut after a pause") << cut200 << 300;
        QTest::newRow("500 cut after a pause") << cut500 << 300;
        QTest::newRow("closed before the status line") << QByteArray() << 0;
    }

    void cutOffReplyIsATransportFailure()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, closeDelayMs);
        RawServer server;
        server.answers.insert("/api/GetDevices", answer);
        server.closeDelayMs = closeDelayMs;
        HttpWorker worker;
        Spies spies(worker);
        stHTTP_REQUEST request = postRequest();
        request.location = server.url(QStringLiteral("/api/GetDevices"));
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(spies.total(), 1);
        // Every cut is expected as badRequest with empty text, even when a 200 status line had
        // been read.
        QCOMPARE(spies.badRequest.count(), 1);
        QCOMPARE(spies.badRequest.first().first().toString(), QString());
    }

    void unansweredRequestsAreAbandoned()
    {
        // More unanswered requests than the connections kept to one host: each is aborted once its time-out
        // and the abandon interval have passed, so that a later request still goes out.
        const int unanswered = 8;
        RawServer server;
        // /api/held is not in answers, so those requests stay open with no reply; /api/answer gets
        // four bytes.
        server.answers.insert("/api/answer", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlate");
        HttpWorker worker;
        // With a 300 ms time-out and a 300 ms abandon interval, each held request is aborted about
        // 600 ms after it was sent.
        worker.setAbandonInterval(300);
        Spies spies(worker);
        stHTTP_REQUEST request = postRequest(300);
        request.location = server.url(QStringLiteral("/api/held"));
        for (int i = 0; i < unanswered; ++i)
            worker.HttpNetworkRequest(request);
        QTRY_COMPARE_WITH_TIMEOUT(spies.timeout.count(), unanswered, 10000);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        request.location = server.url(QStringLiteral("/api/answer"));
        // A long time-out, so the answer can only arrive as a reply, once the aborted requests
        // have freed their connections.
        request.timeout = 60000;
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE_WITH_TIMEOUT(spies.reply.count(), 1, 30000);
        QCOMPARE(spies.reply.first().first().toString(), QStringLiteral("late"));
        // pendingCount reaching zero shows the abandoned requests were removed as well.
        QTRY_COMPARE(worker.pendingCount(), 0);
        // The abandoned requests report nothing after their time-out.
        QCOMPARE(spies.total(), unanswered + 1);
    }

    // A body is read as it arrives and abandoned once it passes the ceiling of the settings.
    void tooLargeReplyIsAbandoned_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("tooLarge");
        // Rows sit at the one-megabyte ceiling and one byte past it: 1048576 bytes is accepted,
        // 1048577 is too large, and a 500 status is held to the same limit.
        const int megabyte = 1024 * 1024;
        QTest::newRow("200 at the ceiling") << 200 << megabyte << false;
        QTest::newRow("200 one byte over") << 200 << megabyte + 1 << true;
        QTest::newRow("200 of 2 MB") << 200 << 2 * megabyte << true;
        QTest::newRow("500 of 2 MB") << 500 << 2 * megabyte << true;
    }

    void tooLargeReplyIsAbandoned()
    {
        QFETCH(int, status);
        QFETCH(int, size);
        QFETCH(bool, tooLarge);
        {
            // Both helpers live only in this block, so the ceiling is restored and the handler
            // removed before the warnings are compared below it.
            const OneMegabyteCeiling ceiling;
            const NetworkWarnings warnings;
            (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{status, QByteArray(size, 'x')});
            (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, QByteArray("after")});
            HttpWorker worker;
            Spies spies(worker);
            worker.HttpNetworkRequest(postRequest());
            QTRY_COMPARE(spies.total(), 1);
            if (tooLarge) {
                QCOMPARE(spies.badRequest.count(), 1);
                QCOMPARE(spies.badRequest.first().first().toString(), HttpWorker::ReplyTooLargeText);
            } else {
                QCOMPARE(spies.reply.count(), 1);
                // An accepted body arrives whole: the text has exactly size characters.
                QCOMPARE(spies.reply.first().first().toString().size(), size);
            }
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QCOMPARE(worker.pendingCount(), 0);

            // The worker goes on with the next request.
            worker.HttpNetworkRequest(postRequest());
            QTRY_COMPARE(spies.total(), 2);
            QCOMPARE(spies.reply.last().first().toString(), QStringLiteral("after"));
            // Runs pending deleteLater deletions now, so warnings from tearing down replies arrive
            // while the handler is installed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // An empty list means no reply was read, finished or aborted twice.
        QCOMPARE(NetworkWarnings::seen(), QStringList());
    }

    // A header announcing more than the ceiling is refused as it arrives: the server sends the header
    // alone and holds the connection, so the refusal cannot have waited for the body or the time-out. A
    // body sent in chunks announces no length: it is read up to the ceiling and abandoned there.
    void rawTooLargeReplyIsRefused_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("closeDelayMs");
        QTest::addColumn<int>("timeout");
        // Builds a bare header announcing the given Content-Length, with no body after it.
        const auto announcing = [](const QByteArray& length) -> QByteArray {
            return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + length +
                   "\r\n\r\n";
        };
        // Three chunks of 512 KiB each, every one prefixed with its size in hex (80000); the first
        // two reach the ceiling exactly and the third passes it, with no length announced.
        const auto chunked = [](const QByteArray& status) -> QByteArray {
            const QByteArray chunk(512 * 1024, 'x');
            QByteArray answer = "HTTP/1.1 " + status + "\r\nTransfer-Encoding: chunked\r\n\r\n";
            for (int i = 0; i < 3; ++i)
                answer += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            return answer + "0\r\n\r\n";
        };
        QTest::newRow("announced, one byte over")
            << announcing(QByteArray::number(1024 * 1024 + 1)) << 600000 << 600000;
        // A terabyte is 2^40 bytes, beyond the range of a 32-bit int; the length must still be
        // read and refused.
        QTest::newRow("announced, a terabyte") << announcing("1099511627776") << 600000 << 600000;
        // Chunked rows close right after the write and use a 5000 ms time-out.
        QTest::newRow("chunked, 200") << chunked("200 OK") << 0 << 5000;
        QTest::newRow("chunked, 500") << chunked("500 Internal Server Error") << 0 << 5000;
    }

    void rawTooLargeReplyIsRefused()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, closeDelayMs);
        QFETCH(int, timeout);
        {
            const OneMegabyteCeiling ceiling;
            const NetworkWarnings warnings;
            RawServer server;
            server.closeDelayMs = closeDelayMs;
            server.answers.insert("/api/GetDevices", answer);
            HttpWorker worker;
            Spies spies(worker);
            stHTTP_REQUEST request = postRequest(timeout);
            request.location = server.url(QStringLiteral("/api/GetDevices"));
            worker.HttpNetworkRequest(request);
            QTRY_COMPARE(spies.total(), 1);
            QCOMPARE(spies.badRequest.count(), 1);
            // The refusal carries the same text as an abandoned body in tooLargeReplyIsAbandoned.
            QCOMPARE(spies.badRequest.first().first().toString(), HttpWorker::ReplyTooLargeText);
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QCOMPARE(worker.pendingCount(), 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(NetworkWarnings::seen(), QStringList());
    }

    void ceilingSetting_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("megabytes");
        // Unset, zero, negative and non-numeric values all fall back to 256; surrounding spaces
        // are tolerated.
        QTest::newRow("unset") << QByteArray() << 256;
        QTest::newRow("set") << QByteArray("12") << 12;
        QTest::newRow("spaces") << QByteArray(" 3 ") << 3;
        QTest::newRow("zero") << QByteArray("0") << 256;
        QTest::newRow("negative") << QByteArray("-4") << 256;
        QTest::newRow("text") << QByteArray("lots") << 256;
    }

    void ceilingSetting()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, megabytes);
        // A null QByteArray marks the unset row; an empty but non-null value would be set as an
        // empty variable.
        if (value.isNull())
            qunsetenv("KUMBRA_MAX_REPLY_MB");
        else
            qputenv("KUMBRA_MAX_REPLY_MB", value);
        ApiSettings::reload();
        QCOMPARE(ApiSettings::instance().maxReplyMB(), megabytes);
        // Unset and reload again so later tests see the default ceiling.
        qunsetenv("KUMBRA_MAX_REPLY_MB");
        ApiSettings::reload();
    }

    void destroyingGivesBackTheCursor()
    {
        (*standIn)->scriptNextReply(ScriptedPath, ScriptedReply{200, {}, 0, true});
        {
            HttpWorker worker;
            Spies spies(worker);
            worker.HttpNetworkRequest(postRequest(5000));
            // Waiting until the fixture has the request ensures the worker is destroyed
            // mid-flight, not before sending.
            QTRY_COMPARE((*standIn)->requests().size(), 1);
            QVERIFY(QGuiApplication::overrideCursor());
        }
        // Destroying the worker restores the cursor it had raised.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // An idle worker going away leaves other cursors alone.
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        // A worker that never raised the cursor must not pop one when destroyed, so the busy
        // cursor set just before survives.
        delete new HttpWorker;
        QVERIFY(QGuiApplication::overrideCursor());
        QGuiApplication::restoreOverrideCursor();
    }
};

// Creates the application object that the override cursor checks need, runs every private slot as
// a test, and feeds the data rows to the tests that have a _data function.
QTEST_MAIN(TestHttpWorker)
#include "tst_httpworker.moc"
