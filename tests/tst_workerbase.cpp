#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/ManagementAPIWorker.h"
#include "api/RequestObject.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

// Requests to this path carry no JWT header, even from a worker that holds a token, as
// sendsThroughTheEndpointTable checks.
const QString ListPath = QStringLiteral("/GetOrganisationNotifications");
// Requests to this path carry the worker's token in a JWT header.
const QString TokenListPath = QStringLiteral("/GetUsersInOrganisation");

// A worker of the list shape, as the real ones are written.
class SampleListWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    // By default the worker has no token and uses ListPath; the token and path are kept and passed
    // to sendTo on every SendRequest.
    explicit SampleListWorker(QObject* parent = nullptr, QString token = QString(), QString path = ListPath)
        : ManagementAPIWorker(parent)
        , jwt(std::move(token))
        , endpoint(std::move(path))
    {
    }
    // The body is whatever SetRequestData last stored, so repeated calls resend the same body.
    void SendRequest() override { sendTo(endpoint, jwt); }
    void ProcessReply(QString reply) override
    {
        // The base call reads the reply envelope first; readList then builds its result from what
        // was read, and the status, message and info fields are replaced on each reply.
        ManagementAPIWorker::ProcessReply(reply);
        // Each spec gives a key, a cell kind and an optional title, so the header row is ID, Site,
        // IsEnabled. A cell of the wrong type falls back: {"ID":"4","Name":12} gives 0 and "", an
        // ID of 2.5 also gives 0, and a missing IsEnabled gives False.
        const auto [ok, table] = readList({{QStringLiteral("ID"), CellKind::Integer},
                                           {QStringLiteral("Name"), CellKind::Text, QStringLiteral("Site")},
                                           {QStringLiteral("IsEnabled"), CellKind::Boolean}});
        // Emitted for both a true and a false Status; transport failures and unreadable replies go
        // to WorkerError instead, and no ListReady follows.
        emit ListReady(ok, table);
    }
    // Exposes the envelope fields so tests can see what the last reply left behind; before any
    // reply, status is Null.
    QJsonValue lastStatus() const { return status; }
    QJsonValue lastMessage() const { return message; }
    QJsonValue lastInfo() const { return info; }

signals:
    // TableData is registered under the name shared_ptr<QList<QList<QString>>>, so it passes
    // through QSignalSpy and QVariant.
    void ListReady(bool status, TableData data);

private:
    QString jwt;
    QString endpoint;
};

// A worker of the change shape.
class SampleChangeWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    using ManagementAPIWorker::ManagementAPIWorker;
    // Passes no token.
    void SendRequest() override { sendTo(QStringLiteral("/DeleteOrganisation")); }
    void ProcessReply(QString reply) override
    {
        ManagementAPIWorker::ProcessReply(reply);
        // readChange looks up the Info.Status code in the table; an unknown code gives an empty
        // result, so no signal is emitted. A null Info reads as code 0, and a false envelope
        // Status gives false with the server's Message.
        if (const auto outcome = readChange(
                {{0, true, QStringLiteral("Done.")}, {1, false, QStringLiteral("Something went wrong.")}}))
            emit Changed(outcome->success, outcome->message);
    }
signals:
    void Changed(bool status, QString message);
};

// changeJson adds Reason and UserEmail to the given fields and writes the keys sorted, indented
// four spaces and ending in a newline.
class SampleRequest : public ChangeRequestObject
{
public:
    using ChangeRequestObject::ChangeRequestObject;
    // With the defaults this gives {"OrganisationID": 7, "Reason": "", "UserEmail": the configured
    // error address}, one key per line.
    QString toJson() const { return changeJson({{QStringLiteral("OrganisationID"), 7}}); }
};

// A null TableData maps to an empty list, so an empty expected table matches both a null and an
// empty result.
QList<QList<QString>> rows(const TableData& table)
{
    return table ? *table : QList<QList<QString>>();
}

} // namespace

class TestWorkerBase : public QObject
{
    Q_OBJECT
private:
    StandInFixture* standIn = nullptr;

private slots:
    void initTestCase() { standIn = new StandInFixture(false); }
    void cleanupTestCase() { delete standIn; }
    // Clears the recorded requests, so requestsTo(...).last() and size checks see only the current
    // test's traffic.
    void init() { (*standIn)->clearRequests(); }
    // Fails the test if an override cursor is still set when it ends.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // A 400 shows the server's body when there is one. An empty 400 and a 204 both give "Bad
    // request.", and 401 and 500 hide their bodies behind fixed texts.
    void transportFailureTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("400 with text") << 400 << QByteArray("Field X is missing") << "Field X is missing";
        QTest::newRow("400 empty") << 400 << QByteArray() << "Bad request.";
        QTest::newRow("204") << 204 << QByteArray() << "Bad request.";
        QTest::newRow("401 body hidden")
            << 401 << QByteArray("token expired") << "The request is unathenticated.";
        QTest::newRow("404") << 404 << QByteArray("x") << "The request returned not found.";
        QTest::newRow("500 body hidden") << 500 << QByteArray("trace") << "Internal server error.";
        QTest::newRow("503") << 503 << QByteArray() << "The service is not available.";
    }

    // A transport failure must raise exactly one WorkerError and no ListReady.
    void transportFailureTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{status, body});
        SampleListWorker worker;
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy lists(&worker, &SampleListWorker::ListReady);
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), text);
        QCOMPARE(lists.count(), 0);
    }

    // The limit is 1 MB. Each record is 40 bytes, so 40000 of them come to 1,600,000 bytes, which
    // is over the limit whether a megabyte is taken as 1,000,000 or 1,048,576 bytes.
    void tooLargeReplyIsWorkerError()
    {
        qputenv("KUMBRA_MAX_REPLY_MB", "1");
        ApiSettings::reload();
        const QByteArray records = QByteArray(R"({"ID":1,"Name":"Acme","IsEnabled":true},)").repeated(40000);
        (*standIn)->scriptNextReply(ListPath,
                                    ScriptedReply{200, R"({"Status":true,"Info":[)" + records + "{}]}"});
        SampleListWorker worker;
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy lists(&worker, &SampleListWorker::ListReady);
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The server's reply is too large."));
        QCOMPARE(lists.count(), 0);
        // Restores the default limit for the tests that follow.
        qunsetenv("KUMBRA_MAX_REPLY_MB");
        ApiSettings::reload();
    }

    void timeoutAndConnectionFailureTexts()
    {
        // Listening on port 0 picks a free port; closing the server afterwards leaves a URL that
        // refuses connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QByteArray url = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort()).toUtf8();
        closed.close();
        qputenv("KUMBRA_API_URL", url);
        ApiSettings::reload();
        SampleListWorker worker;
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        // A refused connection is reported with the same text as an empty 400.
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Bad request."));
        qputenv("KUMBRA_API_URL", (*standIn)->baseUrl().toUtf8());
        ApiSettings::reload();

        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, {}, 0, true});
        // Builds the request by hand on the worker's own transport so that it can set a timeout of
        // 50; errors still arrive through the worker's WorkerError.
        HttpWorker& transport = *worker.transport();
        stHTTP_REQUEST request;
        request.location = Endpoints::url(ListPath);
        request.method = 1;
        request.timeout = 50;
        request.apikeyid = Endpoints::ApiKeyHeader;
        request.apikey = StandInFixture::TestApiKey;
        transport.HttpNetworkRequest(request);
        // The spy already holds the connection error, so the timeout is the second entry.
        QTRY_COMPARE(errors.count(), 2);
        QCOMPARE(errors.last().first().toString(), QStringLiteral("The request has timed out."));
    }

    void sendsThroughTheEndpointTable()
    {
        // The token is passed, but ListPath never sends one, so it must not appear in the request.
        SampleListWorker worker(nullptr, QStringLiteral("ignored"));
        worker.SetRequestData(QStringLiteral("{\n    \"OrganisationID\": 3\n}\n"));
        QSignalSpy lists(&worker, &SampleListWorker::ListReady);
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 1);
        RecordedRequest sent = (*standIn)->requestsTo(ListPath).last();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.body, QByteArray("{\n    \"OrganisationID\": 3\n}\n"));
        QCOMPARE(sent.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY2(!sent.hasHeader("JWT"), "a path without a token never carries one");

        // Uses the fixture's token so that the header can be compared byte for byte.
        const QString token = standIn->token();
        SampleListWorker tokenWorker(nullptr, token, TokenListPath);
        QSignalSpy tokenLists(&tokenWorker, &SampleListWorker::ListReady);
        tokenWorker.SendRequest();
        QTRY_COMPARE(tokenLists.count(), 1);
        sent = (*standIn)->requestsTo(TokenListPath).last();
        QCOMPARE(sent.header("JWT"), token.toUtf8());

        // The same body goes out again without a new SetRequestData.
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 2);
        QCOMPARE((*standIn)->requestsTo(ListPath).last().body,
                 QByteArray("{\n    \"OrganisationID\": 3\n}\n"));
    }

    // Each row gives the reply body, the expected ok flag and the expected table; on a false
    // Status, the table is a single row holding Message.
    void listReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<QList<QString>>>("table");
        using Table = QList<QList<QString>>;
        const QList<QString> titles{"ID", "Site", "IsEnabled"};
        QTest::newRow("records") << QByteArray(R"({"Status":true,"Message":"","Info":[
            {"ID":4,"Name":"Acme","IsEnabled":true},{"ID":5,"Name":"Beta","IsEnabled":false}]})")
                                 << true << Table{titles, {"4", "Acme", "True"}, {"5", "Beta", "False"}};
        // "4" as a string and 2.5 both fall back to 0, Name 12 falls back to "", and the missing
        // IsEnabled reads False.
        QTest::newRow("fallbacks") << QByteArray(
                                          R"({"Status":true,"Info":[{"ID":"4","Name":12},{"ID":2.5}]})")
                                   << true << Table{titles, {"0", "", "False"}, {"0", "", "False"}};
        QTest::newRow("empty array") << QByteArray(R"({"Status":true,"Message":"none","Info":[]})") << true
                                     << Table{};
        QTest::newRow("info missing") << QByteArray(R"({"Status":true})") << true << Table{};
        QTest::newRow("status false")
            << QByteArray(R"({"Status":false,"Message":"Denied","Info":[{"ID":1}]})") << false
            << Table{{"Denied"}};
        // A Status of 1 counts as failure, so the check is for a JSON true rather than any truthy
        // value.
        QTest::newRow("status 1") << QByteArray(R"({"Status":1,"Message":"One","Info":[{"ID":1}]})") << false
                                  << Table{{"One"}};
        // A missing Status is a failure too, and its table carries the Message.
        QTest::newRow("no status") << QByteArray(R"({"Message":"x","Info":[]})") << false << Table{{"x"}};
    }

    void listReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QList<QList<QString>>, table);
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, body});
        SampleListWorker worker;
        QSignalSpy lists(&worker, &SampleListWorker::ListReady);
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 1);
        QCOMPARE(lists.first().at(0).toBool(), ok);
        QCOMPARE(rows(lists.first().at(1).value<TableData>()), table);
    }

    // Bodies that are not a JSON object, including an empty body, count as unreadable even with a
    // 200 status.
    void unreadableReplyIsWorkerError_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        QTest::newRow("malformed") << QByteArray("{\"Status\":tru");
        QTest::newRow("text") << QByteArray("oops");
        QTest::newRow("string") << QByteArray("\"Status\"");
        QTest::newRow("empty") << QByteArray();
    }

    void unreadableReplyIsWorkerError()
    {
        QFETCH(QByteArray, body);
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, body});
        (*standIn)->scriptNextReply(QStringLiteral("/DeleteOrganisation"), ScriptedReply{200, body});
        SampleListWorker list;
        SampleChangeWorker change;
        QSignalSpy lists(&list, &SampleListWorker::ListReady);
        QSignalSpy changes(&change, &SampleChangeWorker::Changed);
        QSignalSpy listErrors(&list, &ManagementAPIWorker::WorkerError);
        QSignalSpy changeErrors(&change, &ManagementAPIWorker::WorkerError);
        list.SendRequest();
        change.SendRequest();
        QTRY_COMPARE(listErrors.count(), 1);
        QTRY_COMPARE(changeErrors.count(), 1);
        QCOMPARE(listErrors.first().first().toString(),
                 QStringLiteral("The server's reply could not be read."));
        QCOMPARE(changeErrors.first().first().toString(),
                 QStringLiteral("The server's reply could not be read."));
        QCOMPARE(lists.count(), 0);
        QCOMPARE(changes.count(), 0);
    }

    // The second reply has only Message, so Status and Info become undefined instead of keeping
    // the first reply's values.
    void secondReplyReplacesTheEnvelope()
    {
        (*standIn)->scriptNextReply(ListPath,
                                    ScriptedReply{200, R"({"Status":true,"Message":"first","Info":[]})"});
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, R"({"Message":"second"})"});
        SampleListWorker worker;
        // Before any reply the fields are Null, which differs from the undefined left by a reply
        // that lacks them.
        QCOMPARE(worker.lastStatus().type(), QJsonValue::Null);
        QSignalSpy lists(&worker, &SampleListWorker::ListReady);
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 1);
        QCOMPARE(worker.lastMessage().toString(), QStringLiteral("first"));
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 2);
        QCOMPARE(worker.lastMessage().toString(), QStringLiteral("second"));
        QVERIFY(worker.lastStatus().isUndefined());
        QVERIFY(worker.lastInfo().isUndefined());
    }

    void changeReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("code 0") << QByteArray(R"({"Status":true,"Info":{"Status":0}})") << 1 << true
                                << "Done.";
        QTest::newRow("code 1") << QByteArray(R"({"Status":true,"Info":{"Status":1}})") << 1 << false
                                << "Something went wrong.";
        // A null Info has no code and is read as code 0.
        QTest::newRow("no code reads as 0")
            << QByteArray(R"({"Status":true,"Info":null})") << 1 << true << "Done.";
        // An unknown code emits nothing, so text and ok are not checked for this row.
        QTest::newRow("unknown code")
            << QByteArray(R"({"Status":true,"Info":{"Status":9}})") << 0 << false << "";
        // A failed envelope still emits Changed, with the server's message and no code lookup.
        QTest::newRow("envelope failure")
            << QByteArray(R"({"Status":false,"Message":"No."})") << 1 << false << "No.";
    }

    void changeReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, emitted);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        (*standIn)->scriptNextReply(QStringLiteral("/DeleteOrganisation"), ScriptedReply{200, body});
        SampleChangeWorker worker;
        QSignalSpy changes(&worker, &SampleChangeWorker::Changed);
        QSignalSpy lists(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        // Waits for the request to be recorded and for the transport to have nothing pending,
        // because the unknown-code row gives no signal to wait on.
        QTRY_COMPARE((*standIn)->requestsTo(QStringLiteral("/DeleteOrganisation")).size(), 1);
        QTRY_COMPARE(worker.transport()->pendingCount(), 0);
        QCOMPARE(changes.count(), emitted);
        if (emitted) {
            QCOMPARE(changes.first().at(0).toBool(), ok);
            QCOMPARE(changes.first().at(1).toString(), text);
        }
    }

    // The error address becomes the default UserEmail, and Reason starts out empty.
    void requestObjectsWriteSortedIndentedJson()
    {
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
        SampleRequest request(nullptr);
        QCOMPARE(request.toJson(), QStringLiteral("{\n    \"OrganisationID\": 7,\n    \"Reason\": \"\",\n"
                                                  "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
        // Quotes in the reason come out escaped in the JSON.
        request.setReason(QStringLiteral("Closed \"for good\""));
        QCOMPARE(
            request.toJson(),
            QStringLiteral("{\n    \"OrganisationID\": 7,\n    \"Reason\": \"Closed \\\"for good\\\"\",\n"
                           "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }

    // Deleting the worker inside its own result signal must not crash, and the transport goes away
    // on a later pass of the event loop.
    void resultHandlerMayDeleteTheWorker()
    {
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, R"({"Status":true,"Info":[{"ID":1}]})"});
        auto* worker = new SampleListWorker;
        QSignalSpy destroyed(worker, &QObject::destroyed);
        QPointer<HttpWorker> transport = worker->transport();
        bool reportingThen = false;
        // Using the worker as context ties this connection to the worker's lifetime.
        connect(worker, &SampleListWorker::ListReady, worker, [worker, &reportingThen] {
            reportingThen = worker->transport()->isReporting();
            delete worker;
        });
        worker->SendRequest();
        QTRY_COMPARE(destroyed.count(), 1);
        QVERIFY(reportingThen);
        // QTRY_VERIFY lets the event loop run until the deferred deletion has happened.
        QTRY_VERIFY(!transport);
    }

    // Outside its signals a deleted worker takes its transport, and the network manager's thread, with
    // it at once: no later event loop need come.
    void deletedWorkerTakesItsTransportAtOnce()
    {
        (*standIn)->scriptNextReply(ListPath, ScriptedReply{200, R"({"Status":true,"Info":[{"ID":1}]})"});
        auto* worker = new SampleListWorker;
        QPointer<HttpWorker> transport = worker->transport();
        QSignalSpy ready(worker, &SampleListWorker::ListReady);
        worker->SendRequest();
        QVERIFY(ready.wait());
        // Once ListReady has been handled, reporting is over, so deleting the worker here takes
        // the transport at once.
        QVERIFY(!transport->isReporting());
        delete worker;
        QVERIFY(!transport);
    }

    // Both names must resolve to the same registered type as TableData; a worker is built before
    // the lookups run.
    void metaTypeNames()
    {
        SampleListWorker worker;
        QVERIFY(QMetaType::fromName("shared_ptr<QList<QList<QString>>>").isValid());
        QCOMPARE(QMetaType::fromName("shared_ptr<QList<QList<QString>>>"), QMetaType::fromType<TableData>());
        QCOMPARE(QMetaType::fromName("shared_ptr<QVector<QVector<QString>>>"),
                 QMetaType::fromType<TableData>());
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(TestWorkerBase)
#include "tst_workerbase.moc"
