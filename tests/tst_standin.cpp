#include "StandInFixture.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
};

// A bare HTTP client, so that the checks do not depend on the program's own transport.
Answer call(const QByteArray& method, const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
            const QByteArray& body = QByteArray())
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return answer;
}

} // namespace

class TestStandIn : public QObject
{
    Q_OBJECT
private:
    StandInFixture* standIn = nullptr;
    QString url(const QString& path) const { return (*standIn)->baseUrl() + path; }
    QPair<QByteArray, QByteArray> key() const { return {"ApiKey", StandInFixture::TestApiKey.toUtf8()}; }

private slots:
    void initTestCase() { standIn = new StandInFixture(false); }
    void cleanupTestCase() { delete standIn; }
    void init() { (*standIn)->clearRequests(); }

    void checksKeyAndToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("apiKey");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<int>("status");
        const QByteArray good = StandInFixture::TestApiKey.toUtf8();
        QTest::newRow("no key") << QByteArray("POST") << "/DeleteUser" << QByteArray() << QByteArray() << 401;
        QTest::newRow("wrong key") << QByteArray("POST") << "/DeleteUser" << QByteArray("nope") << QByteArray()
                                   << 401;
        QTest::newRow("key, no token needed") << QByteArray("POST") << "/DeleteUser" << good << QByteArray() << 200;
        QTest::newRow("token path without token") << QByteArray("GET") << "/GetUsers" << good << QByteArray() << 401;
        QTest::newRow("token path with unknown token")
            << QByteArray("GET") << "/GetUsers" << good << QByteArray("forged") << 401;
        QTest::newRow("token path with issued token")
            << QByteArray("GET") << "/GetUsers" << good << QByteArray("issued") << 200;
        QTest::newRow("unknown path") << QByteArray("POST") << "/GetUnicorns" << good << QByteArray() << 404;
        QTest::newRow("wrong case") << QByteArray("GET") << "/getusers" << good << QByteArray() << 404;
        QTest::newRow("wrong method") << QByteArray("POST") << "/GetDevices" << good << QByteArray("issued") << 405;
    }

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
        if (status == 401)
            QVERIFY(!answer.body.isEmpty());
        QCOMPARE((*standIn)->requests().size(), 1);
        QCOMPARE((*standIn)->requests().first().path, path);
    }

    void pathsWithoutHandlerSayNotAvailable()
    {
        const Answer answer = call("POST", url("/ClearDeviceData"), {key()}, "{\"DeviceID\": 1}");
        QCOMPARE(answer.status, 200);
        const QJsonObject envelope = QJsonDocument::fromJson(answer.body).object();
        QCOMPARE(envelope.value("Status"), QJsonValue(false));
        QCOMPARE(envelope.value("Message").toString(),
                 QStringLiteral("Not available in the stand-in: /ClearDeviceData"));
        QVERIFY(envelope.contains("Info"));
        QVERIFY(envelope.value("Info").isNull());
    }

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

        const QByteArray line = StandInServer::logLine(request, 200);
        QVERIFY(!line.contains(StandInFixture::TestApiKey.toUtf8()));
        QVERIFY(!line.contains("\"p\""));
        RecordedRequest withToken = request;
        withToken.headers.append(qMakePair(QByteArray("JWT"), QByteArray("secret-token")));
        QVERIFY(!StandInServer::logLine(withToken, 200).contains("secret-token"));
    }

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
        QCOMPARE(call("POST", url(path), {}).status, 401);
    }

    void noAnswerKeepsTheConnectionOpen()
    {
        (*standIn)->scriptNextReply(QStringLiteral("/GetDeviceDetail"), ScriptedReply{200, {}, 0, true});
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, (*standIn)->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nApiKey: " + StandInFixture::TestApiKey.toUtf8() +
                     "\r\nContent-Length: 0\r\n\r\n");
        QTRY_COMPARE((*standIn)->requests().size(), 1);
        QVERIFY(!socket.waitForReadyRead(300));
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }

    void listensOnLoopbackOnly()
    {
        QVERIFY((*standIn)->port() != 0);
        QCOMPARE((*standIn)->servers().size(), 1);
        QCOMPARE((*standIn)->servers().first()->serverAddress(), QHostAddress(QHostAddress::LocalHost));
        QVERIFY((*standIn)->baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    }

    void refusesToStartWithoutKey()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../standin/kumbra-standin");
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

QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
