/*
 * Drives the HTTP server that StandInFixture starts, talking to it through a bare HTTP client and
 * through raw TCP sockets. One fixture is made in initTestCase and shared by every test function.
 * init empties its request log before each test. cleanup puts the request deadline, connection cap
 * and log limit back to their defaults, so a test that changes them does not affect later ones.
 * Each test sets up the server, sends requests, and then checks the status, body or socket state
 * the client sees against what the server recorded in its log.
 */
#include "StandInFixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// Result of one call; status stays 0 when no HTTP status arrived (for example after the ten-second
// wait ran out), since toInt on an empty attribute gives 0.
struct Answer {
    int status = 0;
    QByteArray body;
};

// A bare HTTP client, so that the checks do not depend on the program's own transport.
Answer call(const QByteArray& method, const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
            const QByteArray& body = QByteArray())
{
    // A manager of its own per call, so each call opens its own connection rather than reusing one
    // kept from an earlier call.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // sendCustomRequest takes any verb and sends the body with it, so the table rows can use GET
    // and POST alike.
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Caps the wait at ten seconds: if the server never answers, the loop still quits and the
    // answer holds whatever had arrived.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // The status attribute is set for 4xx and 5xx replies too, which Qt reports as errors, so
    // tests compare 401, 404 and 405 directly.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return answer;
}

} // namespace

class TestStandIn : public QObject
{
    Q_OBJECT
private:
    // Owned here: created in initTestCase, deleted in cleanupTestCase. (*standIn)-> reaches the
    // server, standIn-> the fixture's own members such as token().
    StandInFixture* standIn = nullptr;
    // Paths are given without the /api prefix that the raw-socket tests write by hand.
    QString url(const QString& path) const { return (*standIn)->baseUrl() + path; }
    QPair<QByteArray, QByteArray> key() const { return {"ApiKey", StandInFixture::TestApiKey.toUtf8()}; }

private slots:
    void initTestCase() { standIn = new StandInFixture(false); }
    void cleanupTestCase() { delete standIn; }
    // Without this, counts such as requests().size() == 1 would include earlier tests' requests.
    void init() { (*standIn)->clearRequests(); }
    void cleanup()
    {
        (*standIn)->setRequestDeadline(StandInServer::DefaultRequestDeadlineMs);
        (*standIn)->setMaxConnections(StandInServer::DefaultMaxConnections);
        (*standIn)->setRequestLogLimit(StandInServer::DefaultRequestLogLimit);
    }

    // The rows fix the order of the checks: the key comes first (an unknown path or wrong method
    // without a key is 401, not 404 or 405), then the path, then the method, then the token.
    void checksKeyAndToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("apiKey");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<int>("status");
        const QByteArray good = StandInFixture::TestApiKey.toUtf8();
        QTest::newRow("no key") << QByteArray("POST") << "/DeleteUser" << QByteArray() << QByteArray() << 401;
        QTest::newRow("wrong key") << QByteArray("POST") << "/DeleteUser" << QByteArray("nope")
                                   << QByteArray() << 401;
        QTest::newRow("key, no token needed")
            << QByteArray("POST") << "/DeleteUser" << good << QByteArray() << 200;
        QTest::newRow("token path without token")
            << QByteArray("GET") << "/GetUsers" << good << QByteArray() << 401;
        QTest::newRow("token path with unknown token")
            << QByteArray("GET") << "/GetUsers" << good << QByteArray("forged") << 401;
        QTest::newRow("token path with issued token")
            << QByteArray("GET") << "/GetUsers" << good << QByteArray("issued") << 200;
        // With a good key an unknown path is 404; the next row shows the same path without a key
        // is 401.
        QTest::newRow("unknown path") << QByteArray("POST") << "/GetUnicorns" << good << QByteArray() << 404;
        QTest::newRow("unknown path without key")
            << QByteArray("POST") << "/GetUnicorns" << QByteArray() << QByteArray() << 401;
        QTest::newRow("unknown path with wrong key")
            << QByteArray("GET") << "/getusers" << QByteArray("nope") << QByteArray() << 401;
        QTest::newRow("wrong method without key")
            << QByteArray("POST") << "/GetDevices" << QByteArray() << QByteArray("issued") << 401;
        // A key one byte longer than the right one is refused, so the comparison covers length as
        // well as content.
        QTest::newRow("key of another length")
            << QByteArray("POST") << "/DeleteUser" << good + "x" << QByteArray() << 401;
        // Path matching is case-sensitive: /getusers does not find /GetUsers.
        QTest::newRow("wrong case") << QByteArray("GET") << "/getusers" << good << QByteArray() << 404;
        QTest::newRow("wrong method")
            << QByteArray("POST") << "/GetDevices" << good << QByteArray("issued") << 405;
    }

    // "issued" is a marker in the table, swapped for the fixture's real token, which is only known
    // at run time.
    void checksKeyAndToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, apiKey);
        QFETCH(QByteArray, token);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!apiKey.isEmpty())
            headers.append({"ApiKey", apiKey});
        if (token == "issued")
            token = standIn->token().toUtf8();
        if (!token.isEmpty())
            headers.append({"JWT", token});
        const Answer answer = call(method, url(path), headers, "{}");
        QCOMPARE(answer.status, status);
        // A refusal always carries a body explaining it.
        if (status == 401)
            QVERIFY(!answer.body.isEmpty());
        // Refused requests are logged too, once each and with the path as sent.
        QCOMPARE((*standIn)->requests().size(), 1);
        QCOMPARE((*standIn)->requests().first().path, path);
    }

    // A known path with no handler answers 200 with a refusal envelope that names the path.
    void pathsWithoutHandlerSayNotAvailable()
    {
        const Answer answer = call("POST", url("/ClearDeviceData"), {key()}, "{\"DeviceID\": 1}");
        QCOMPARE(answer.status, 200);
        const QJsonObject envelope = QJsonDocument::fromJson(answer.body).object();
        QCOMPARE(envelope.value("Status"), QJsonValue(false));
        QCOMPARE(envelope.value("Message").toString(),
                 QStringLiteral("Not available in the stand-in: /ClearDeviceData"));
        // contains and isNull are both needed: value() of a missing key is Undefined, not Null, so
        // Info must be present and explicitly null.
        QVERIFY(envelope.contains("Info"));
        QVERIFY(envelope.value("Info").isNull());
    }

    // The log keeps the body byte for byte, whitespace and newlines included, and header lookup
    // ignores case ("x-extra" finds "X-Extra").
    void logsEveryRequestExactly()
    {
        const QByteArray body = "{\n    \"Email\": \"a@b\",\n    \"Password\": \"p\"\n}\n";
        call("POST", url("/UserAuthenticate"), {key(), {"X-Extra", "1"}}, body);
        QCOMPARE((*standIn)->requests().size(), 1);
        const RecordedRequest request = (*standIn)->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/UserAuthenticate"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("x-extra"), QByteArray("1"));

        // The log line must leave out the key and the password value even though the stored
        // request keeps them.
        const QByteArray line = StandInServer::logLine(request, 200);
        QVERIFY(!line.contains(StandInFixture::TestApiKey.toUtf8()));
        QVERIFY(!line.contains("\"p\""));
        // The request went through without a token, so one is added by hand to check that logLine
        // hides it.
        RecordedRequest withToken = request;
        withToken.headers.append(qMakePair(QByteArray("JWT"), QByteArray("secret-token")));
        QVERIFY(!StandInServer::logLine(withToken, 200).contains("secret-token"));
    }

    // Scripted replies queue per path and are used in the order given: the 503 comes first. The
    // third has a delay of 200 ms; checking for at least 190 leaves room for timer granularity.
    void scriptedReplies()
    {
        const QString path = QStringLiteral("/GetDeviceDetail");
        (*standIn)->scriptNextReply(path, ScriptedReply{503, QByteArray("busy")});
        (*standIn)->scriptNextReply(path, ScriptedReply{200, QByteArray("{not json")});
        (*standIn)->scriptNextReply(path, ScriptedReply{200, QByteArray("slow"), 200});
        Answer answer = call("POST", url(path), {key()});
        QCOMPARE(answer.status, 503);
        QCOMPARE(answer.body, QByteArray("busy"));
        answer = call("POST", url(path), {key()});
        QCOMPARE(answer.body, QByteArray("{not json"));
        QElapsedTimer clock;
        clock.start();
        answer = call("POST", url(path), {key()});
        QCOMPARE(answer.body, QByteArray("slow"));
        QVERIFY(clock.elapsed() >= 190);
        // The script is used up: back to the normal answer.
        answer = call("POST", url(path), {key()});
        QVERIFY(answer.body.contains("Not available in the stand-in"));
        // A script never lets an unauthorised request through.
        (*standIn)->scriptNextReply(path, ScriptedReply{200, QByteArray("{}")});
        // The refused call does not use up the script: the next call with a key still gets "{}".
        QCOMPARE(call("POST", url(path), {}).status, 401);
        QCOMPARE(call("POST", url(path), {key()}).body, QByteArray("{}"));
    }

    // A raw socket, because the HTTP client would wait out its ten seconds. With the fourth
    // ScriptedReply field set, the request is logged but no byte is sent back and the connection
    // stays up.
    void noAnswerKeepsTheConnectionOpen()
    {
        (*standIn)->scriptNextReply(QStringLiteral("/GetDeviceDetail"), ScriptedReply{200, {}, 0, true});
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nApiKey: " +
                     StandInFixture::TestApiKey.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
        QTRY_COMPARE((*standIn)->requests().size(), 1);
        QVERIFY(!socket.waitForReadyRead(300));
        QCOMPARE(socket.bytesAvailable(), 0);
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }

    void keyIsCheckedOutsideTheApiToo()
    {
        // The root lies outside the API paths; even there a missing key gives 401 before the 404
        // for an unknown file.
        const QString root = QStringLiteral("http://127.0.0.1:%1").arg((*standIn)->port());
        QCOMPARE(call("GET", root + QStringLiteral("/favicon.ico"), {}).status, 401);
        QCOMPARE(call("GET", root + QStringLiteral("/favicon.ico"), {key()}).status, 404);
    }

    // sameSecret is true only for equal bytes, both empty included; a last byte or a length that
    // differs makes it false. An empty token never counts as issued.
    void secretsCompare()
    {
        QVERIFY(StandInServer::sameSecret("abc", "abc"));
        QVERIFY(StandInServer::sameSecret(QByteArray(), QByteArray()));
        QVERIFY(!StandInServer::sameSecret("abc", "abd"));
        QVERIFY(!StandInServer::sameSecret("abc", "abcd"));
        QVERIFY(!StandInServer::sameSecret("abc", QByteArray()));
        QVERIFY(!(*standIn)->isIssuedToken(QString()));
        QVERIFY((*standIn)->isIssuedToken(standIn->token()));
        QVERIFY(!(*standIn)->isIssuedToken(standIn->token() + QLatin1Char('x')));
    }

    void halfSentRequestsAreClosed()
    {
        // Earlier tests' connections must have closed first, or the counts below would be off.
        QTRY_COMPARE((*standIn)->openConnections(), 0);
        (*standIn)->setRequestDeadline(1000);
        // A complete request left unanswered on purpose is not cut off by the deadline.
        (*standIn)->scriptNextReply(QStringLiteral("/GetDeviceDetail"), ScriptedReply{200, {}, 0, true});
        QTcpSocket held;
        held.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(held.waitForConnected(5000));
        held.write("POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nApiKey: " +
                   StandInFixture::TestApiKey.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
        QTRY_COMPARE((*standIn)->requests().size(), 1);

        // Declares a 10-byte body but sends only 4, so the request never completes and is never
        // logged.
        QTcpSocket halfSent;
        halfSent.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(halfSent.waitForConnected(5000));
        halfSent.write("POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n{\"a\"");
        // Connects and sends nothing at all.
        QTcpSocket silent;
        silent.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(silent.waitForConnected(5000));

        // With a deadline of 1000 ms, both are closed by the server well within the ten-second
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(halfSent.state(), QAbstractSocket::UnconnectedState, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE((*standIn)->requests().size(), 1);
        // The held connection's deadline, had it still run, would have ended before the other two.
        QTRY_COMPARE((*standIn)->openConnections(), 1);
        QCOMPARE(held.state(), QAbstractSocket::ConnectedState);
    }

    // Once its request has been answered, a connection gets a new deadline for the next request,
    // so an idle keep-alive connection is closed too.
    void answeredConnectionsGetANewDeadline()
    {
        (*standIn)->setRequestDeadline(1000);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nApiKey: " +
                     StandInFixture::TestApiKey.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
        // QTRY_VERIFY keeps the event loop running, so the reply can reach the socket.
        QTRY_VERIFY(socket.bytesAvailable() > 0);
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 200"));
        // Kept alive after the answer, but not for ever without a next request.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);
    }

    // With a cap of 2 the server makes room by closing the connection that has waited longest
    // while sending as little. If every open connection has a complete request held unanswered,
    // the newcomer is the one closed.
    void openConnectionsAreCapped()
    {
        QTRY_COMPARE((*standIn)->openConnections(), 0);
        (*standIn)->setMaxConnections(2);
        QTcpSocket first, second, third;
        // Both send the same request line only, so neither is idle and neither is ahead of the
        // other.
        for (QTcpSocket* socket : {&first, &second}) {
            socket->connectToHost(QHostAddress::LocalHost, (*standIn)->port());
            QVERIFY(socket->waitForConnected(5000));
            // Busy with a request, but no more than the other.
            socket->write("POST /api/GetDeviceDetail HTTP/1.1\r\n");
        }
        QTRY_COMPARE((*standIn)->openConnections(), 2);
        // Both have sent bytes, so neither counts as idle; the eviction below picks the older one.
        QTRY_COMPARE((*standIn)->idleConnections(), 0);
        // The newcomer takes the place of the one that has sent as little for longer.
        third.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE(second.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(third.state(), QAbstractSocket::ConnectedState);
        QCOMPARE((*standIn)->openConnections(), 2);

        // Requests complete and being answered are not given up: a newcomer then is closed at once.
        const QByteArray rest =
            "Host: x\r\nApiKey: " + StandInFixture::TestApiKey.toUtf8() + "\r\nContent-Length: 0\r\n\r\n";
        (*standIn)->scriptNextReply(QStringLiteral("/GetDeviceDetail"), ScriptedReply{200, {}, 0, true});
        (*standIn)->scriptNextReply(QStringLiteral("/GetDeviceDetail"), ScriptedReply{200, {}, 0, true});
        second.write(rest);
        // third had sent nothing yet, so it sends the whole request.
        third.write("POST /api/GetDeviceDetail HTTP/1.1\r\n" + rest);
        // The two scripted no-answer replies are taken by second and third, which now both hold
        // complete requests.
        QTRY_COMPARE((*standIn)->requests().size(), 2);
        QTcpSocket fourth;
        fourth.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QTRY_COMPARE_WITH_TIMEOUT(fourth.state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE(second.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(third.state(), QAbstractSocket::ConnectedState);

        // A place freed is a place for the next connection.
        second.abort();
        QTRY_COMPARE((*standIn)->openConnections(), 1);
        (*standIn)->setMaxConnections(StandInServer::DefaultMaxConnections);
        QCOMPARE(call("POST", url("/GetDeviceDetail"), {key()}).status, 200);
    }

    // The path carries percent-encoded CR and LF. The log line keeps them encoded, in upper-case
    // hex, so one request can never show up as several log lines.
    void logLineIsOneLineWithTheEncodedPath()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(
            "GET /api/GetUsers%0a200%20POST%20/api/DeleteUser%0d%0a HTTP/1.1\r\nHost: x\r\nApiKey: " +
            StandInFixture::TestApiKey.toUtf8() + "\r\n\r\n");
        QTRY_COMPARE((*standIn)->requests().size(), 1);
        const QByteArray line = StandInServer::logLine((*standIn)->requests().first(), 404);
        QVERIFY2(!line.contains('\n') && !line.contains('\r'), line.constData());
        QVERIFY2(line.startsWith("GET /api/GetUsers%0A200%20POST%20/api/DeleteUser%0D%0A -> 404"),
                 line.constData());

        // 500 bytes of path are cut to LogFieldLength followed by "..."; the same keep-alive
        // socket sends this second request.
        const QByteArray longPath = "/api/" + QByteArray(500, 'a');
        socket.write("GET " + longPath +
                     " HTTP/1.1\r\nHost: x\r\nApiKey: " + StandInFixture::TestApiKey.toUtf8() + "\r\n\r\n");
        QTRY_COMPARE((*standIn)->requests().size(), 2);
        const QByteArray longLine = StandInServer::logLine((*standIn)->requests().last(), 404);
        QVERIFY(longLine.startsWith("GET " + longPath.left(StandInServer::LogFieldLength) + "... -> 404"));
    }

    // The shown body is compact JSON with keys sorted (Note before Users). Any key containing
    // password, whatever its case and however deep, is masked as ****, while other values such as
    // "Sesame" stay. A body that is not JSON is shown only by its length: "Password=Sesame42" is 8
    // + 1 + 8 = 17 bytes.
    void logLineMasksPasswordsInBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("login") << QByteArray(
                                      "{\n    \"Email\": \"a@b\",\n    \"Password\": \"Sesame42\"\n}\n")
                               << QByteArray(" Body={\"Email\":\"a@b\",\"Password\":\"****\"}");
        QTest::newRow("nested, any case")
            << QByteArray(R"({"Users":[{"ID":3,"newPASSWORD":"Sesame42"}],"Note":"Sesame"})")
            << QByteArray(R"( Body={"Note":"Sesame","Users":[{"ID":3,"newPASSWORD":"****"}]})");
        QTest::newRow("not json") << QByteArray("Password=Sesame42")
                                  << QByteArray(" Body=(17 bytes, not JSON)");
    }

    void logLineMasksPasswordsInBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, shown);
        call("POST", url("/UserAuthenticate"), {key()}, body);
        QCOMPARE((*standIn)->requests().size(), 1);
        // Only the log line is masked; the stored body stays as sent.
        QCOMPARE((*standIn)->requests().first().body, body);
        const QByteArray line = StandInServer::logLine((*standIn)->requests().first(), 200);
        QVERIFY2(line.endsWith(shown), line.constData());
        QVERIFY(!line.contains("Sesame42"));
    }

    // With a limit of 3, five requests keep the last three, bodies 3, 4 and 5. Lowering the limit
    // to 2 trims the log at once, again dropping the oldest, which leaves 4 and 5.
    void requestLogIsBounded()
    {
        (*standIn)->setRequestLogLimit(3);
        for (int i = 1; i <= 5; ++i)
            call("POST", url("/GetDeviceDetail"), {key()}, QByteArray::number(i));
        QCOMPARE((*standIn)->requests().size(), 3);
        QCOMPARE((*standIn)->requests().first().body, QByteArray("3"));
        QCOMPARE((*standIn)->requestsTo(QStringLiteral("/GetDeviceDetail")).last().body, QByteArray("5"));
        (*standIn)->setRequestLogLimit(2);
        QCOMPARE((*standIn)->requests().size(), 2);
        QCOMPARE((*standIn)->requests().first().body, QByteArray("4"));
        QCOMPARE(StandInServer::DefaultRequestLogLimit, 10000);
    }

    void listensOnLoopbackOnly()
    {
        QVERIFY((*standIn)->port() != 0);
        QCOMPARE((*standIn)->servers().size(), 1);
        QCOMPARE((*standIn)->servers().first()->serverAddress(), QHostAddress(QHostAddress::LocalHost));
        QVERIFY((*standIn)->baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    }

    // Runs the built server program with the key variable removed and the settings variable
    // pointing at a file that does not exist, so no key can come from either. It then expects exit
    // code 2 and a message on stderr. The test is skipped if the program is not built in the
    // sibling directory.
    void refusesToStartWithoutKey()
    {
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../standin/kumbra-standin");
        if (!QFile::exists(program))
            QSKIP("kumbra-standin is not built next to the tests");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("KUMBRA_API_KEY"));
        environment.insert(QStringLiteral("KUMBRA_SETTINGS"), QStringLiteral("/nonexistent/kumbra.ini"));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("no API key"));
    }
};

// A QCoreApplication without GUI is enough for sockets, timers and event loops.
QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
