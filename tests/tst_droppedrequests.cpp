#include "StandInFixture.h"

#include "api/Endpoints.h"
#include "api/HttpWorker.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Warnings of Qt's network replies: each means a reply was finished, aborted or read after it was done.
QStringList transportWarnings;
QtMessageHandler previousHandler = nullptr;

void recordTransportWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("QNetworkReply")) || message.contains(QLatin1String("QIODevice")))
        transportWarnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

const QString ProbePath = QStringLiteral("/GetNotificationTypes");

} // namespace

// A window drops the requests a later choice has made useless, often in the same turn of the event loop
// that sent them. A dropped request reports nothing, reaches the server only if it had already gone
// out, and the transport goes on serving the requests sent after it.
class TestDroppedRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        previousHandler = qInstallMessageHandler(recordTransportWarnings);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        standIn.reset();
    }
    void init()
    {
        transportWarnings.clear();
        standIn->server().clearRequests();
    }

    void droppedRequestSaysNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("post");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("refused");
        QTest::newRow("GET dropped in the turn that sent it")
            << QStringLiteral("/GetUserRoles") << false << false << false;
        QTest::newRow("POST dropped in the turn that sent it")
            << QStringLiteral("/GetUserDetail") << true << false << false;
        QTest::newRow("GET to a host that refuses, dropped in the turn that sent it")
            << QStringLiteral("/GetUserRoles") << false << false << true;
        QTest::newRow("GET dropped while the server holds it")
            << QStringLiteral("/GetUserRoles") << false << true << false;
    }
    void droppedRequestSaysNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, post);
        QFETCH(bool, held);
        QFETCH(bool, refused);
        QString location = Endpoints::url(path);
        if (refused) {
            // A port that was free a moment ago: nothing listens there.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            location = QStringLiteral("http://127.0.0.1:%1/api%2").arg(closed.serverPort()).arg(path);
        }
        HttpWorker worker;
        QStringList heard;
        connect(&worker, &HttpWorker::HttpReply, this,
                [&](const QString& body) { heard.append("reply " + body); });
        connect(&worker, &HttpWorker::HttpBadRequest, this,
                [&](const QString&) { heard.append("bad request"); });
        connect(&worker, &HttpWorker::HttpTimeout, this, [&] { heard.append("time-out"); });
        connect(&worker, &HttpWorker::HttpNotFound, this, [&] { heard.append("not found"); });
        connect(&worker, &HttpWorker::HttpUnauthenticated, this,
                [&](const QString&) { heard.append("401"); });
        connect(&worker, &HttpWorker::HttpInternalServerError, this,
                [&](const QString&) { heard.append("500"); });
        connect(&worker, &HttpWorker::HttpServiceUnavailable, this, [&] { heard.append("503"); });

        if (held) {
            standIn->server().scriptNextReply(path, ScriptedReply{200, QByteArray(), 0, true});
            send(worker, location, post);
            QTRY_COMPARE(standIn->server().requestsTo(path).size(), 1);
        }
        standIn->server().scriptNextReply(ProbePath, ScriptedReply{200, QByteArrayLiteral("probe")});
        // As a window does it: from a slot, the request dropped (sent in the same turn, unless the server
        // holds it) and a box opened at once, whose own loop runs until the next request is answered.
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            if (!held)
                send(worker, location, post);
            worker.dropPending();
            QCOMPARE(worker.pendingCount(), 0);
            send(worker, Endpoints::url(ProbePath), false);
            QEventLoop box;
            connect(&worker, &HttpWorker::HttpReply, &box, [&] {
                if (heard.contains(QStringLiteral("reply probe")))
                    box.quit();
            });
            // Only a guard: the box closes as soon as the answer is in.
            QTimer::singleShot(20000, &box, &QEventLoop::quit);
            box.exec();
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
        QCOMPARE(heard, QStringList{QStringLiteral("reply probe")});
        QCOMPARE(standIn->server().requestsTo(path).size(), held ? 1 : 0);
        QVERIFY2(transportWarnings.isEmpty(), qPrintable(transportWarnings.join(QLatin1Char('\n'))));
    }

private:
    void send(HttpWorker& worker, const QString& location, bool post)
    {
        const QString key = StandInFixture::TestApiKey;
        if (post)
            worker.Post(location, 5000, "{}", QStringLiteral("ApiKey"), key);
        else
            worker.Get(location, 5000, QStringLiteral("ApiKey"), key);
    }

    std::unique_ptr<StandInFixture> standIn;
};

QTEST_MAIN(TestDroppedRequests)
#include "tst_droppedrequests.moc"
