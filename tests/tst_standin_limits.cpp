/*
 * Tests how the fixture's HTTP server bounds what it accepts and keeps. Each test builds a fresh
 * StandInFixture in init, so limits set by one test never reach the next. On that fixture,
 * /GetDeviceDetail gets a handler that records the body length it is given. post sends whole
 * requests through QNetworkAccessManager and blocks in a local event loop until the answer
 * arrives. The other tests open raw QTcpSockets so they control exactly when and in what pieces
 * the bytes arrive. The tests then compare status lines and bodies with the server's request log,
 * byte counts and open and idle connection counts.
 */
#include "StandInFixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// What the stand-in keeps and whom it lets in: request sizes, the request log's size, and connections
// at the cap.

namespace {

// status stays 0 when no HTTP status came back, as on timeout or a dropped connection.
struct Answer {
    int status = 0;
    QByteArray body;
};

// Blocks until the reply finishes or 10 seconds pass. Timers and sockets keep running meanwhile,
// because the local event loop processes their events.
Answer post(const QString& url, const QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("ApiKey", StandInFixture::TestApiKey.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Keeps a server that never answers from hanging the test; the reply then has no status.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // The reply is read before it is deleted, and is owned here, not by a parent.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return answer;
}

// A hand-built header that announces contentLength but carries no body, so a test can claim any
// length and send as many bytes as it likes.
QByteArray requestHead(qint64 contentLength)
{
    return "POST /api/GetDeviceDetail HTTP/1.1\r\nHost: x\r\nApiKey: " + StandInFixture::TestApiKey.toUtf8() +
           "\r\nContent-Length: " + QByteArray::number(contentLength) + "\r\n\r\n";
}

// Returns nullptr if the connection takes longer than 5 seconds; callers QVERIFY the result.
std::unique_ptr<QTcpSocket> connectedSocket(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

} // namespace

class TestStandInLimits : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    // Lets tests tell what the handler saw apart from what the server logged.
    QList<qint64> handledLengths; // the body lengths the handler was given
    QString url(const QString& path) const { return (*standIn)->baseUrl() + path; }
    StandInServer& server() { return standIn->server(); }

private slots:
    void init()
    {
        standIn = std::make_unique<StandInFixture>(false);
        handledLengths.clear();
        // Always answers with a success envelope, so any non-200 status comes from the server's
        // own limits.
        server().setHandler(QStringLiteral("/GetDeviceDetail"), [this](const RecordedRequest& request) {
            handledLengths.append(request.body.size());
            return StandInServer::envelope(true, QStringLiteral("Success"));
        });
    }
    void cleanup() { standIn.reset(); }

    void bodiesAboveTheLimitAreRefused_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("status");
        // The boundary row: exactly MaxRequestBody bytes is still served.
        QTest::newRow("at the limit") << StandInServer::MaxRequestBody << 200;
        QTest::newRow("one byte over") << StandInServer::MaxRequestBody + 1 << 413;
        QTest::newRow("ten megabytes") << qint64(10 * 1024 * 1024) << 413;
    }

    void bodiesAboveTheLimitAreRefused()
    {
        QFETCH(qint64, length);
        QFETCH(int, status);
        const Answer answer = post(url(QStringLiteral("/GetDeviceDetail")), QByteArray(length, 'a'));
        QCOMPARE(answer.status, status);
        if (status == 413) {
            QCOMPARE(answer.body, QByteArray("Request body larger than 1048576 bytes.\n"));
            // A refused body reaches neither the request log nor the handler.
            QVERIFY(server().requests().isEmpty());
            QVERIFY(handledLengths.isEmpty());
        } else {
            // The handler gets the whole body at the limit, not a truncated one.
            QCOMPARE(handledLengths, QList<qint64>{length});
        }
        // The connection refused is not kept: the next request is served as usual.
        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), "{}").status, 200);
    }

    // The refusal is read from the header: it comes while most of the body has not been sent, and it
    // comes however the header is split between reads.
    void refusalComesFromTheHeader_data()
    {
        QTest::addColumn<int>("split");
        // Computed from the same oversized header that the test sends. headLength - 1 holds back
        // the final byte of the blank line, and headLength sends the whole header before any body.
        const int headLength = int(requestHead(StandInServer::MaxRequestBody + 1).size());
        QTest::newRow("in one piece") << 0;
        QTest::newRow("split in the length") << headLength - 8;
        QTest::newRow("split in the blank line") << headLength - 1;
        QTest::newRow("split after the blank line") << headLength;
    }

    void refusalComesFromTheHeader()
    {
        QFETCH(int, split);
        // Only 1000 body bytes follow a header that claims more than the limit, so a 413 can only
        // come from reading the header.
        const QByteArray sent = requestHead(StandInServer::MaxRequestBody + 1) + QByteArray(1000, 'a');
        auto socket = connectedSocket(server().port());
        QVERIFY(socket);
        // The server must first count the connection as idle. After a partial write, idle dropping
        // to 0 proves the first piece was read before the rest was sent.
        QTRY_COMPARE(server().idleConnections(), 1);
        if (split > 0) {
            socket->write(sent.left(split));
            QTRY_COMPARE(server().idleConnections(), 0);
        }
        socket->write(sent.mid(split));
        // The server closes the connection after the 413, so the whole answer can be read once it
        // is unconnected.
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        const QByteArray answer = socket->readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 413 "), answer.constData());
        QVERIFY2(answer.endsWith("\r\n\r\nRequest body larger than 1048576 bytes.\n"), answer.constData());
        QVERIFY(server().requests().isEmpty());
    }

    void requestsAfterAnAnsweredOneAreCheckedToo()
    {
        // On a connection kept alive, the second request's header is read where the first body ends.
        auto socket = connectedSocket(server().port());
        QVERIFY(socket);
        const QByteArray body = "{\"a\":1}";
        socket->write(requestHead(body.size()) + body);
        QTRY_COMPARE(server().requests().size(), 1);
        QTRY_VERIFY(socket->bytesAvailable() > 0);
        QVERIFY(socket->readAll().startsWith("HTTP/1.1 200"));
        // The second header claims four times the limit but sends only 100 bytes. The refusal
        // comes from the header, and the first request stays the only one logged.
        socket->write(requestHead(StandInServer::MaxRequestBody * 4) + QByteArray(100, 'b'));
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(socket->readAll().startsWith("HTTP/1.1 413 "));
        QCOMPARE(server().requests().size(), 1);
    }

    void endlessHeadersAreRefused()
    {
        auto socket = connectedSocket(server().port());
        QVERIFY(socket);
        socket->write("POST /api/GetDeviceDetail HTTP/1.1\r\n");
        // Each line is about 95 bytes and no blank line is ever sent, so the header never ends and
        // grows past the 65536 bytes the expected message names.
        for (int i = 0; i < 1000; ++i)
            socket->write("X-Filler-" + QByteArray::number(i) + ": " + QByteArray(80, 'f') + "\r\n");
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        const QByteArray answer = socket->readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 431 "), answer.constData());
        QVERIFY(answer.endsWith("\r\n\r\nRequest header larger than 65536 bytes.\n"));
        QVERIFY(server().requests().isEmpty());
    }

    void logKeepsTheStartOfALargeBody()
    {
        QByteArray body(200 * 1024, 'x');
        // A letter every 1000 bytes ('a' at 0, 'b' at 1000, 'a' again at 26000) makes a logged
        // slice taken from the wrong offset fail the comparison.
        for (qsizetype i = 0; i < body.size(); i += 1000)
            body[i] = char('a' + (i / 1000) % 26);
        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), body).status, 200);
        // The handler has the whole body; the log its start and its length.
        QCOMPARE(handledLengths, QList<qint64>{body.size()});
        QCOMPARE(server().requests().size(), 1);
        const RecordedRequest& logged = server().requests().first();
        QCOMPARE(logged.body, body.left(StandInServer::LoggedBodyLength));
        QCOMPARE(logged.bodyLength, qint64(body.size()));
        // The log keeps its size close to the truncated body, not the 200 KB body that was sent.
        QVERIFY(server().requestLogBytes() < 2 * StandInServer::LoggedBodyLength);
    }

    void logStaysWithinItsBudget()
    {
        const qint64 budget = 3 * StandInServer::LoggedBodyLength;
        server().setRequestLogBudget(budget);
        for (int i = 0; i < 8; ++i) {
            // Each body starts with its index, so the newest logged entry can be identified.
            const QByteArray body = QByteArray::number(i) + QByteArray(300 * 1024, ' ');
            QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), body).status, 200);
            // The budget must hold after every request, not only at the end.
            QVERIFY(server().requestLogBytes() <= budget);
        }
        const QList<RecordedRequest>& log = server().requests();
        // Older entries are dropped to stay within the budget, and the newest, request 7, is kept.
        QVERIFY(log.size() >= 2 && log.size() <= 3);
        QVERIFY(log.last().body.startsWith("7 "));
        qint64 bodies = 0;
        for (const RecordedRequest& request : log)
            bodies += request.body.size();
        QVERIFY(bodies <= budget);

        // Small requests are kept whole, and a smaller budget drops the oldest.
        server().clearRequests();
        QCOMPARE(server().requestLogBytes(), qint64(0));
        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), "{\"n\":1}").status, 200);
        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), "{\"n\":2}").status, 200);
        QCOMPARE(server().requests().size(), 2);
        // Shrinking the budget evicts at once. The newest entry survives even though its 7 bytes
        // exceed a budget of 1.
        server().setRequestLogBudget(1);
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(server().requests().first().body, QByteArray("{\"n\":2}"));
    }

    void idleConnectionsGiveWayAtTheCap()
    {
        // Three connections fill the cap.
        server().setMaxConnections(3);
        auto busy = connectedSocket(server().port());
        auto oldestIdle = connectedSocket(server().port());
        auto newerIdle = connectedSocket(server().port());
        QVERIFY(busy && oldestIdle && newerIdle);
        QTRY_COMPARE(server().openConnections(), 3);
        // The first connection is no longer idle once it has sent part of a request.
        const QByteArray request = requestHead(0);
        // 16 bytes of the header make this connection busy but leave its request unfinished.
        busy->write(request.left(16));
        QTRY_COMPARE(server().idleConnections(), 2);

        auto newcomer = connectedSocket(server().port());
        QVERIFY(newcomer);
        // The fourth connection pushes out the oldest idle one, not the busy one or the newer idle
        // one.
        QTRY_COMPARE(oldestIdle->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(newerIdle->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(busy->state(), QAbstractSocket::ConnectedState);
        newcomer->write(request);
        QTRY_VERIFY(newcomer->bytesAvailable() > 0);
        QVERIFY(newcomer->readAll().startsWith("HTTP/1.1 200"));
        // The busy connection's request still completes after the eviction.
        busy->write(request.mid(16));
        QTRY_VERIFY(busy->bytesAvailable() > 0);
        QVERIFY(busy->readAll().startsWith("HTTP/1.1 200"));
        // newcomer, newerIdle and busy remain open.
        QCOMPARE(server().openConnections(), 3);
    }

    // Slow senders fill the cap, each sending part of a header a little at a time; a whole request is
    // still served, in the place of the one that has sent the least for the longest.
    void slowSendersGiveWayAtTheCap()
    {
        server().setMaxConnections(3);
        // Long enough that no slow sender reaches its deadline during the test.
        server().setRequestDeadline(60000);
        // From the oldest to the newest; each sends more in each step than the one before it, and none
        // sends its whole header.
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 3; ++i) {
            slow.push_back(connectedSocket(server().port()));
            QVERIFY(slow.back());
            QTRY_COMPARE(server().openConnections(), i + 1);
        }
        const QByteArray head = requestHead(7);
        qsizetype sent[3] = {0, 0, 0};
        const auto dribble = [&] {
            for (int i = 0; i < 3; ++i) {
                // Connection i sends 1 + 4i bytes per step (1, 5, 9) and never the header's last
                // byte. After three steps, sent is 3, 15 and 27.
                const qsizetype step = qMin<qsizetype>(1 + 4 * i, head.size() - 1 - sent[i]);
                slow[i]->write(head.mid(sent[i], step));
                sent[i] += step;
            }
        };
        dribble();
        // After the first step none of the three is idle, so eviction must choose among senders
        // that are all mid-header.
        QTRY_COMPARE(server().idleConnections(), 0);
        QTimer steps;
        // The dribble keeps running while post blocks, because post's local event loop runs this
        // timer.
        connect(&steps, &QTimer::timeout, this, dribble);
        steps.start(20);

        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), "{}").status, 200);
        // The post was served as a fourth connection, and its handler saw the two-byte body.
        QCOMPARE(handledLengths, QList<qint64>{2});
        // slow[0] has sent the least and has been open the longest, so it is the one closed.
        QTRY_COMPARE(slow[0]->state(), QAbstractSocket::UnconnectedState);
        steps.stop();
        QCOMPARE(slow[1]->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(slow[2]->state(), QAbstractSocket::ConnectedState);
        QVERIFY(server().openConnections() <= 3);
    }

    void floodOfIdleConnectionsTurnsNoClientAway()
    {
        // Idle connections are closed at their deadline; this one outlasts a slow machine's flood.
        server().setRequestDeadline(20000);
        // Connected a few at a time, so that the listen queue never overflows while the stand-in accepts
        // them in this thread's event loop.
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        // Connects in batches of 32 and waits for the server to count each batch before sending
        // the next.
        while (idle.size() < size_t(StandInServer::DefaultMaxConnections)) {
            for (int i = 0; i < 32; ++i) {
                idle.push_back(std::make_unique<QTcpSocket>());
                idle.back()->connectToHost(QHostAddress::LocalHost, server().port());
            }
            QTRY_COMPARE(server().openConnections(), int(idle.size()));
        }
        // All the flood connections are open and idle, so the cap is full.
        QTRY_COMPARE(server().idleConnections(), StandInServer::DefaultMaxConnections);
        for (const auto& socket : idle)
            QTRY_COMPARE(socket->state(), QAbstractSocket::ConnectedState);

        // A whole request is still served with the cap full.
        QCOMPARE(post(url(QStringLiteral("/GetDeviceDetail")), "{}").status, 200);

        // A slow sender, well within its deadline, while more idle connections keep arriving.
        auto slow = connectedSocket(server().port());
        QVERIFY(slow);
        const QByteArray request = requestHead(7) + "{\"a\":1}";
        const int pieces = 10;
        int sent = 0;
        QTimer dribble;
        dribble.setInterval(50);
        connect(&dribble, &QTimer::timeout, this, [&] {
            // Integer arithmetic spreads the request over 10 steps and reaches its full size on
            // the last one. Each step also opens another idle connection, keeping the cap under
            // pressure.
            const qsizetype from = request.size() * sent / pieces;
            ++sent;
            slow->write(request.mid(from, request.size() * sent / pieces - from));
            idle.push_back(connectedSocket(server().port()));
            if (sent == pieces)
                dribble.stop();
        });
        dribble.start();
        // Waits up to 4 seconds for an answer or a close. A close makes the startsWith check below
        // fail.
        QTRY_VERIFY_WITH_TIMEOUT(
            slow->bytesAvailable() > 0 || slow->state() != QAbstractSocket::ConnectedState, 4000);
        // Every piece was sent before the answer came.
        QCOMPARE(sent, pieces);
        QVERIFY(slow->readAll().startsWith("HTTP/1.1 200"));
        // The handler ran for the earlier post and for the slow sender.
        QCOMPARE(handledLengths.size(), 2);
        QVERIFY(server().openConnections() <= StandInServer::DefaultMaxConnections);
    }
};

// No GUI object is used here, so a core application is enough.
QTEST_GUILESS_MAIN(TestStandInLimits)
#include "tst_standin_limits.moc"
