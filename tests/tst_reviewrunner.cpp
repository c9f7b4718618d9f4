/*
 * Tests ReviewRunner, which takes a review page through asking for reasons, sending a request per
 * record or one batch request, loading details and asking follow-up questions. FakeWorker captures
 * each request body instead of sending it, and a test answers a request by emitting that worker's
 * signals. ScriptedDialogs supplies queued answers and logs every dialog shown. The table-driven
 * scriptedRuns replays step strings through runStep, then compares sent bodies, the dialog log,
 * open toasts, per-record states and completions. The other tests cover row copying, detail
 * loading, transport failures, pages closed mid-run, new runs, sendRecord, and a run with real
 * workers against StandInFixture; init and cleanup reset the shared static capture lists between
 * them.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"

#include "api/objects/sites/DeleteOrganisationObject.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/workers/sites/DeleteOrganisationWorker.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "common/InfoPopupWidget.h"
#include "common/ReviewPage.h"
#include "common/ReviewRunner.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using Kind = ScriptedDialogs::Kind;
using State = ReviewRunner::State;

// A worker that sends nothing: it records its body, and the test answers it through its signals.
class FakeWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    // QPointer entries turn null once the runner frees a worker, which the tests check with
    // isNull; being static, the list is shared by every test and cleared in init and cleanup.
    static inline QList<QPointer<FakeWorker>> sent;
    // Plain strings outlive their workers, so sentBodies can still compare bodies after every
    // worker is freed.
    static inline QStringList bodies;

    // Gives the request data back as UTF-8 text, so the body passed to fake() is what the tests
    // compare.
    QString body() const { return QString::fromUtf8(requestData); }
    // Records the worker instead of sending it; its position in sent is the N that step strings
    // such as "ok 1" use.
    void SendRequest() override
    {
        sent.append(this);
        bodies.append(body());
    }

signals:
    // Per-record result: true with a message on success, false with the text shown in the failure
    // box.
    void Done(bool status, QString message);
    // Detail reply: status, the record text passed to the load handler, and a message.
    void Detail(bool status, QString record, QString message);
    // Asks a follow-up about a band; ScriptedPage turns it into askFollowUp for the record that
    // sent the request.
    void SoleMember(int bandID, QString question);
    // Batch result: notChanged is a comma-separated list of ids left unchanged, or empty when
    // every id changed.
    void Changed(bool status, QString notChanged);
};

namespace {

// Follow-up question emitted by "sole" steps; it appears in the expected dialog log as "question:"
// plus this text.
const QString BandQuestion = QStringLiteral("Band 7\n\rDo you also want to delete this notification?");
// Prefix the runner shows before a failed follow-up's message, so "fail" on a band request logs
// this text plus "Refused.".
const QString FollowUpFailure = QStringLiteral("Delete stopped. Message while deleting notification:\n\r");

// The worker goes to the runner; the tests expect each finished one to be freed.
FakeWorker* fake(const QString& body)
{
    auto* worker = new FakeWorker;
    worker->SetRequestData(body);
    return worker;
}

// Ids run from "1" to n, so records(2) gives ("1", "Record 1") and ("2", "Record 2"); the ids are
// what fake bodies print.
QList<ReviewRecord> records(int n)
{
    QList<ReviewRecord> list;
    for (int i = 1; i <= n; ++i)
        list.append({QString::number(i), QStringLiteral("Record %1").arg(i)});
    return list;
}

// Runs every reaction the runner queued (not the deferred deletes).
void settle()
{
    // Several rounds let a reaction that queues another one still run before the step's checks; a
    // null receiver covers every object.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, 0);
}

QStringList sentBodies()
{
    return FakeWorker::bodies;
}

QStringList toasts()
{
    QStringList texts;
    // Texts of the toasts still open, compared with the expected lists in the order openToasts
    // returns them.
    for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
        texts.append(toast->text());
    return texts;
}

QStringList dialogLog(const ScriptedDialogs& dialogs)
{
    QStringList log;
    for (const auto& shown : dialogs.shown()) {
        // Reason prompts are text inputs, so they are logged as "reason" to match the expected
        // strings.
        const char* kind = shown.kind == Kind::Critical    ? "critical"
                           : shown.kind == Kind::Question  ? "question"
                           : shown.kind == Kind::TextInput ? "reason"
                           : shown.kind == Kind::Warning   ? "warning"
                                                           : "other";
        // For example a failure box showing "Refused." logs as "critical:Refused.".
        log.append(QString::fromLatin1(kind) + QLatin1Char(':') + shown.text);
    }
    return log;
}

// A delete page as the pages are written on the runner; `mode` chooses its shape:
// "all" one reason for every record, one request at a time; "each" one reason per record, every request
// at once; "batch" one request for all records (enable/disable).
struct ScriptedPage {
    // Held by QPointer so the destructor deletes the page only if nothing has deleted it already.
    QPointer<ReviewPage> page = new ReviewPage;
    // The runner is built on the page; pageClosedInsideItsDialogs expects it to be gone once the
    // page is.
    ReviewRunner* runner;
    QString mode;
    // Counts ActionComplete emissions at the page, so it reflects what the page was told rather
    // than the runner's signal alone.
    int completions = 0;

    ScriptedPage(int n, const QString& mode)
        : runner(new ReviewRunner(page, records(n)))
        , mode(mode)
    {
        // Relays completion to the page, which is how pages are expected to be wired to the
        // runner.
        QObject::connect(runner, &ReviewRunner::completed, page, &ReviewPage::ActionComplete);
        QObject::connect(page, &ReviewPage::ActionComplete, [this] { ++completions; });
        // Batch mode sends one request naming every chosen record and takes no follow-ups.
        if (mode == QLatin1String("batch")) {
            // The builder joins the chosen ids, e.g. three records with reason R give "enable
            // 1,2,3 R".
            runner->sendAll(
                [](const QList<ReviewRecord>& chosen, const QString& reason) {
                    QStringList ids;
                    for (const ReviewRecord& record : chosen)
                        ids.append(record.id);
                    return fake(QStringLiteral("enable %1 %2").arg(ids.join(QLatin1Char(',')), reason));
                },
                &FakeWorker::Changed,
                [](bool status, const QString& notChanged) {
                    // A refusal fails every record in the batch; they all stay to be sent again.
                    if (!status)
                        return BatchOutcome{false, QStringLiteral("Refused."), {}};
                    // An empty notChanged list means every record changed.
                    if (notChanged.isEmpty())
                        return BatchOutcome{true, QStringLiteral("Enable/Disable successful."), {}};
                    // Only the listed ids stay pending: "2" leaves record 2, so the next
                    // confirmation sends "enable 2 S".
                    return BatchOutcome{true, QStringLiteral("Not changed: ") + notChanged,
                                        notChanged.split(QLatin1Char(','))};
                });
            // Returns so batch pages register neither per-record sending nor the follow-up
            // handler.
            return;
        }
        // "each" sends every record's request at once; "all" sends the next only after the
        // previous one answers.
        runner->sendEach(
            [](const ReviewRecord& record, const QString& reason) {
                return fake(QStringLiteral("delete %1 %2").arg(record.id, reason));
            },
            &FakeWorker::Done,
            mode == QLatin1String("each") ? ReviewRunner::Pace::AllAtOnce : ReviewRunner::Pace::OneAtATime);
        // The handler gets the index of the record whose worker asked; on Yes the band request
        // carries that record's own reason, e.g. "band 7 for 1 A".
        runner->onRecordSignal(&FakeWorker::SoleMember, [this](int index, int bandID, QString question) {
            runner->askFollowUp(
                index, question,
                [bandID](const ReviewRecord& record, const QString& reason) {
                    return fake(QStringLiteral("band %1 for %2 %3").arg(bandID).arg(record.id, reason));
                },
                &FakeWorker::Done, FollowUpFailure);
        });
    }
    // The page is deleted only if it is still alive.
    ~ScriptedPage() { delete page; }

    void confirm()
    {
        if (mode == QLatin1String("each")) {
            // One reason question per record, naming the record.
            runner->confirmEach([](const ReviewRecord& record) {
                return QStringLiteral("Are you sure you want to delete ") + record.name +
                       QStringLiteral("?\r\nReason:");
            });
        } else {
            // The count comes from pendingCount, so after one failure out of three the second
            // question reads "1 record(s)".
            runner->confirmAll(QStringLiteral("Are you sure you want to delete %1 record(s)?\r\nReason:")
                                   .arg(runner->pendingCount()));
        }
    }
};

// One step of a run: "confirm", "ok N" / "fail N" (the N-th request sent answers), "sole N" (it names
// band 7), "error N" (its transport fails), "changed N ids" (a batch answer naming unchanged ids),
// "sent N" (exactly N requests have gone out so far).
void runStep(ScriptedPage& page, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    const QString verb = words.at(0);
    if (verb == QLatin1String("confirm")) {
        page.confirm();
        settle();
        return;
    }
    // Index into FakeWorker::sent; a missing second word gives 0.
    const int n = words.value(1).toInt();
    if (verb == QLatin1String("sent")) {
        // QCOMPARE only returns from runStep on failure; scriptedRuns checks currentTestFailed
        // after each step.
        QCOMPARE(FakeWorker::sent.size(), n);
        return;
    }
    // Guards the at() below when the script names a request that was never sent.
    QVERIFY2(n < FakeWorker::sent.size(), qPrintable(step + QStringLiteral(": not sent")));
    FakeWorker* worker = FakeWorker::sent.at(n);
    // The runner may already have freed this worker, leaving the QPointer null.
    QVERIFY2(worker, qPrintable(step + QStringLiteral(": worker gone")));
    // A band request answers with a different text, so band and record deletes can be told apart
    // among the toasts.
    if (verb == QLatin1String("ok"))
        emit worker->Done(true, worker->body().startsWith(QLatin1String("band"))
                                    ? QStringLiteral("Band deleted.")
                                    : QStringLiteral("Deleted."));
    else if (verb == QLatin1String("fail"))
        emit worker->Done(false, QStringLiteral("Refused."));
    else if (verb == QLatin1String("sole"))
        emit worker->SoleMember(7, BandQuestion);
    else if (verb == QLatin1String("error"))
        emit worker->WorkerError(QStringLiteral("The request has timed out."));
    else if (verb == QLatin1String("changed"))
        emit worker->Changed(words.value(2) != QLatin1String("refused"),
                             words.value(2) == QLatin1String("-") ||
                                     words.value(2) == QLatin1String("refused")
                                 ? QString()
                                 : words.value(2));
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    // Lets the runner's queued reactions run before the next step or check.
    settle();
}

QString stateText(State state)
{
    switch (state) {
    case State::ToDo:
        return QStringLiteral("todo");
    case State::InFlight:
        return QStringLiteral("inflight");
    case State::Done:
        return QStringLiteral("done");
    case State::Failed:
        return QStringLiteral("failed");
    }
    // Reached only for a value outside the listed states.
    return {};
}

// A dialog seam that closes the page from inside a dialog, as a Logout would while it is open.
class ClosingDialogs : public ScriptedDialogs
{
public:
    // Run after the base class has logged and answered the dialog, so it can destroy the page
    // while the runner waits on that dialog.
    std::function<void()> onDialog;

    bool question(const QString& title, const QString& text) override
    {
        // The answer is taken before the callback, so the runner still receives one after its page
        // is gone.
        const bool yes = ScriptedDialogs::question(title, text);
        if (onDialog)
            onDialog();
        return yes;
    }
    std::optional<QString> textInput(const QString& title, const QString& label) override
    {
        const auto answer = ScriptedDialogs::textInput(title, label);
        if (onDialog)
            onDialog();
        return answer;
    }
    void critical(const QString& title, const QString& text) override
    {
        ScriptedDialogs::critical(title, text);
        if (onDialog)
            onDialog();
    }
};

} // namespace

class TestReviewRunner : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The lists are static and would otherwise carry requests over from the previous test.
        FakeWorker::sent.clear();
        FakeWorker::bodies.clear();
    }
    void cleanup()
    {
        // Runs leftover reactions first so they do not reach into the next test.
        settle();
        FakeWorker::sent.clear();
        for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
            toast->deleteLater();
        // QTRY_VERIFY spins the event loop, which lets the deferred deletes above happen.
        QTRY_VERIFY(InfoPopupWidget::openToasts().isEmpty());
    }

    void scriptedRuns_data();
    void scriptedRuns();

    void rowsAreCopiedOnce();
    void detailsLoadOneAtATime();
    void transportFailureWhileLoading();
    void pageClosedDuringALoad();
    void pageClosedInsideItsDialogs_data();
    void pageClosedInsideItsDialogs();
    void newRunStartsItsOwnCount();
    void sendRecordSendsOnePendingRecord();
    void againstTheStandIn();
};

void TestReviewRunner::scriptedRuns_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("mode");
    // Queued dialog answers: a string answers a reason question (an empty one becomes "No reason
    // provided"), a null QVariant cancels, a bool answers Yes or No.
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("shownToasts");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("completions");

    const QString ask3 = QStringLiteral("reason:Are you sure you want to delete 3 record(s)?\r\nReason:");
    const QString ask1 = QStringLiteral("reason:Are you sure you want to delete 1 record(s)?\r\nReason:");
    const QString askEach1 = QStringLiteral("reason:Are you sure you want to delete Record 1?\r\nReason:");
    const QString askEach2 = QStringLiteral("reason:Are you sure you want to delete Record 2?\r\nReason:");
    const QString deleted = QStringLiteral("Deleted.");

    // One at a time: each request goes only after the previous one answers; the final confirmation
    // with nothing left pending shows no dialog.
    QTest::newRow("all succeed, one request at a time, one completion")
        << 3 << "all" << QVariantList{QString()}
        << QStringList{"confirm", "sent 1", "ok 0", "sent 2", "ok 1", "sent 3", "ok 2", "confirm"}
        << QStringList{"delete 1 No reason provided", "delete 2 No reason provided",
                       "delete 3 No reason provided"}
        << QStringList{ask3} << QStringList{deleted, deleted, deleted} << QStringList{"done", "done", "done"}
        << 1;

    // The second confirmation asks about one record and sends record 2 with the new reason
    // "Again".
    QTest::newRow("one fails, the second confirmation sends only that one")
        << 3 << "all" << QVariantList{QStringLiteral("Old"), QStringLiteral("Again")}
        << QStringList{"confirm", "ok 0", "fail 1", "ok 2", "confirm", "sent 4", "ok 3"}
        << QStringList{"delete 1 Old", "delete 2 Old", "delete 3 Old", "delete 2 Again"}
        << QStringList{ask3, "critical:Refused.", ask1} << QStringList{deleted, deleted, deleted}
        << QStringList{"done", "done", "done"} << 1;

    // Both records are in flight, so the second confirmation neither asks nor sends.
    QTest::newRow("a second confirmation while every record is in flight sends nothing")
        << 2 << "each" << QVariantList{QStringLiteral("A"), QStringLiteral("B")}
        << QStringList{"confirm", "sent 2", "confirm", "sent 2", "ok 0", "ok 1"}
        << QStringList{"delete 1 A", "delete 2 B"} << QStringList{askEach1, askEach2}
        << QStringList{deleted, deleted} << QStringList{"done", "done"} << 1;

    // Record 1 stays to do, so the run never completes.
    QTest::newRow("a cancelled question skips its record")
        << 2 << "each" << QVariantList{QVariant(), QStringLiteral("B")}
        << QStringList{"confirm", "sent 1", "ok 0"} << QStringList{"delete 2 B"}
        << QStringList{askEach1, askEach2} << QStringList{deleted} << QStringList{"todo", "done"} << 0;

    // The band request, sent third, carries record 1's reason A rather than B; after it succeeds
    // record 1's delete is sent again as the fourth request.
    QTest::newRow("follow-up answered Yes after a later record's question keeps the first record's reason")
        << 2 << "each" << QVariantList{QStringLiteral("A"), QStringLiteral("B"), true}
        << QStringList{"confirm", "sent 2", "sole 0", "sent 3", "ok 1", "ok 2", "sent 4", "ok 3"}
        << QStringList{"delete 1 A", "delete 2 B", "band 7 for 1 A", "delete 1 A"}
        << QStringList{askEach1, askEach2, "question:" + BandQuestion}
        << QStringList{deleted, "Band deleted.", deleted} << QStringList{"done", "done"} << 1;

    // Record 2 waits until record 1's band request and its repeated delete have both answered.
    QTest::newRow("follow-up holds its record's turn when one request goes at a time")
        << 2 << "all" << QVariantList{QStringLiteral("R"), true}
        << QStringList{"confirm", "sole 0", "sent 2", "ok 1", "sent 3", "ok 2", "sent 4", "ok 3"}
        << QStringList{"delete 1 R", "band 7 for 1 R", "delete 1 R", "delete 2 R"}
        << QStringList{"reason:Are you sure you want to delete 2 record(s)?\r\nReason:",
                       "question:" + BandQuestion}
        << QStringList{"Band deleted.", deleted, deleted} << QStringList{"done", "done"} << 1;

    // No sends nothing; the record stays pending, and the next confirmation sends it with the new
    // reason S.
    QTest::newRow("follow-up declined: the record stays to be sent again")
        << 1 << "all" << QVariantList{QStringLiteral("R"), false, QStringLiteral("S")}
        << QStringList{"confirm", "sole 0", "sent 1", "confirm", "sent 2", "ok 1"}
        << QStringList{"delete 1 R", "delete 1 S"} << QStringList{ask1, "question:" + BandQuestion, ask1}
        << QStringList{deleted} << QStringList{"done"} << 1;

    // A failed follow-up marks the record failed and sends nothing more, leaving two requests.
    QTest::newRow("follow-up fails: the record's request is not sent again")
        << 1 << "all" << QVariantList{QStringLiteral("R"), true}
        << QStringList{"confirm", "sole 0", "fail 1", "sent 2"} << QStringList{"delete 1 R", "band 7 for 1 R"}
        << QStringList{ask1, "question:" + BandQuestion, "critical:" + FollowUpFailure + "Refused."}
        << QStringList{} << QStringList{"failed"} << 0;

    // The transport failure fails only record 1; record 2 is still sent.
    QTest::newRow("transport failure of a delete: that record fails, the next is still sent")
        << 2 << "all" << QVariantList{QStringLiteral("R")}
        << QStringList{"confirm", "error 0", "sent 2", "ok 1"} << QStringList{"delete 1 R", "delete 2 R"}
        << QStringList{"reason:Are you sure you want to delete 2 record(s)?\r\nReason:",
                       "critical:Status: The request has timed out."}
        << QStringList{deleted} << QStringList{"failed", "done"} << 0;

    QTest::newRow("cancel sends nothing")
        << 2 << "all" << QVariantList{QVariant()} << QStringList{"confirm", "sent 0"} << QStringList{}
        << QStringList{"reason:Are you sure you want to delete 2 record(s)?\r\nReason:"} << QStringList{}
        << QStringList{"todo", "todo"} << 0;

    // Batch mode shares confirm(), so its question uses the delete wording.
    QTest::newRow("one request for all, all changed")
        << 3 << "batch" << QVariantList{QStringLiteral("R")} << QStringList{"confirm", "changed 0 -"}
        << QStringList{"enable 1,2,3 R"} << QStringList{ask3} << QStringList{"Enable/Disable successful."}
        << QStringList{"done", "done", "done"} << 1;

    // After a refusal both records are sent again with the new reason.
    QTest::newRow("one request for all, refused: all fail, all sent again")
        << 2 << "batch" << QVariantList{QStringLiteral("R"), QStringLiteral("S")}
        << QStringList{"confirm", "changed 0 refused", "confirm", "changed 1 -"}
        << QStringList{"enable 1,2 R", "enable 1,2 S"}
        << QStringList{"reason:Are you sure you want to delete 2 record(s)?\r\nReason:", "critical:Refused.",
                       "reason:Are you sure you want to delete 2 record(s)?\r\nReason:"}
        << QStringList{"Enable/Disable successful."} << QStringList{"done", "done"} << 1;

    // Only record 2, left unchanged, is sent again, and the question counts one record.
    QTest::newRow("one request for all, some not changed: their names shown, only they sent again")
        << 3 << "batch" << QVariantList{QStringLiteral("R"), QStringLiteral("S")}
        << QStringList{"confirm", "changed 0 2", "confirm", "changed 1 -"}
        << QStringList{"enable 1,2,3 R", "enable 2 S"}
        << QStringList{ask3, "critical:Not changed: 2",
                       "reason:Are you sure you want to delete 1 record(s)?\r\nReason:"}
        << QStringList{"Enable/Disable successful."} << QStringList{"done", "done", "done"} << 1;
}

void TestReviewRunner::scriptedRuns()
{
    QFETCH(int, records);
    QFETCH(QString, mode);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, bodies);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, shownToasts);
    QFETCH(QStringList, states);
    QFETCH(int, completions);

    // Answers are queued before the page exists and used in order by each dialog shown.
    ScriptedDialogs script;
    for (const QVariant& answer : answers)
        script.answer(answer);
    ScriptedPage page(records, mode);

    for (const QString& step : steps) {
        runStep(page, step);
        // A failed check inside runStep only leaves runStep, so the loop stops here and names the
        // step.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at step ") + step));
    }

    QCOMPARE(sentBodies(), bodies);
    QCOMPARE(dialogLog(script), dialogs);
    for (const auto& shown : script.shown())
        QCOMPARE(shown.title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(toasts(), shownToasts);
    QStringList finalStates;
    for (int index = 0; index < page.runner->count(); ++index)
        finalStates.append(stateText(page.runner->state(index)));
    QCOMPARE(finalStates, states);
    QCOMPARE(page.completions, completions);
    // The runner reports complete exactly when the page saw a completion.
    QCOMPARE(page.runner->isComplete(), completions > 0);
}

void TestReviewRunner::rowsAreCopiedOnce()
{
    QStandardItemModel model;
    for (const auto& [id, name] :
         QList<std::pair<QString, QString>>{{"11", "Ann"}, {"12", "Ben"}, {"13", "Ann"}})
        model.appendRow({new QStandardItem(id), new QStandardItem(name)});
    // Rows are picked out of model order and with a repeated name, so records must follow this
    // list and keep their own ids.
    const QModelIndexList rows{model.index(2, 0), model.index(0, 0)};

    ReviewPage page;
    ReviewRunner runner(&page, ReviewRunner::copyRows(&model, rows));
    // The list reloads while the page is open: the page keeps what was selected.
    model.clear();
    // The reloaded model has different data; the runner's copy must not change.
    model.appendRow({new QStandardItem("99"), new QStandardItem("Zed")});

    QCOMPARE(runner.count(), 2);
    QCOMPARE(runner.records().at(0).id, QStringLiteral("13"));
    QCOMPARE(runner.records().at(0).name, QStringLiteral("Ann"));
    QCOMPARE(runner.records().at(1).id, QStringLiteral("11"));
    // number() parses the id as an integer, as the delete requests need.
    QCOMPARE(runner.records().at(1).number(), 11);
    QCOMPARE(runner.pendingCount(), 2);
}

void TestReviewRunner::detailsLoadOneAtATime()
{
    ScriptedDialogs script;
    ReviewPage page;
    auto* runner = new ReviewRunner(&page, records(3));
    // loaded must fire once, after the last reply.
    QSignalSpy loaded(runner, &ReviewRunner::loaded);
    QStringList shown;
    runner->loadDetails(
        [](const ReviewRecord& record) { return fake(QStringLiteral("detail ") + record.id); },
        &FakeWorker::Detail,
        [&](int index, bool status, QString record, QString message) {
            // QString::arg on a bool prints 1 or 0, and empty strings leave doubled spaces, e.g.
            // "1 0  No such record.".
            shown.append(QStringLiteral("%1 %2 %3 %4").arg(index).arg(status).arg(record, message));
            if (!status)
                Dialogs::warning(message);
        });
    QVERIFY(runner->isLoading());
    // Only the first request goes out; each next one waits for the previous reply.
    QCOMPARE(sentBodies(), QStringList{"detail 1"});

    emit FakeWorker::sent.at(0)->Detail(true, QStringLiteral("first"), QString());
    settle();
    QCOMPARE(sentBodies(), (QStringList{"detail 1", "detail 2"}));
    // A failed detail still moves on to the next record.
    emit FakeWorker::sent.at(1)->Detail(false, QString(), QStringLiteral("No such record."));
    settle();
    emit FakeWorker::sent.at(2)->Detail(true, QStringLiteral("third"), QString());
    settle();

    QCOMPARE(shown, (QStringList{"0 1 first ", "1 0  No such record.", "2 1 third "}));
    QCOMPARE(dialogLog(script), QStringList{"warning:No such record."});
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!runner->isLoading());
    // Each finished request is freed.
    QTRY_VERIFY(
        std::all_of(FakeWorker::sent.cbegin(), FakeWorker::sent.cend(), [](auto w) { return w.isNull(); }));
}

void TestReviewRunner::transportFailureWhileLoading()
{
    ScriptedDialogs script;
    ReviewPage page;
    auto* runner = new ReviewRunner(&page, records(2));
    QSignalSpy loaded(runner, &ReviewRunner::loaded);
    QList<int> shown;
    runner->loadDetails(
        [](const ReviewRecord& record) { return fake(QStringLiteral("detail ") + record.id); },
        &FakeWorker::Detail, [&](int index, bool, QString, QString) { shown.append(index); });

    // A transport failure shows a failure box and still sends the next record's request.
    emit FakeWorker::sent.at(0)->WorkerError(QStringLiteral("The request has timed out."));
    settle();
    QCOMPARE(dialogLog(script), QStringList{"critical:Status: The request has timed out."});
    QCOMPARE(sentBodies().size(), 2);
    // A late reply of the failed request fills nothing.
    if (FakeWorker::sent.at(0))
        emit FakeWorker::sent.at(0)->Detail(true, QStringLiteral("late"), QString());
    emit FakeWorker::sent.at(1)->Detail(true, QStringLiteral("second"), QString());
    settle();
    // Only record 1's reply reaches the handler; the late reply of record 0 is ignored.
    QCOMPARE(shown, QList<int>{1});
    QCOMPARE(loaded.count(), 1);
}

void TestReviewRunner::pageClosedDuringALoad()
{
    ScriptedDialogs script;
    auto* page = new ReviewPage;
    auto* runner = new ReviewRunner(page, records(2));
    int shown = 0;
    runner->loadDetails(
        [](const ReviewRecord& record) { return fake(QStringLiteral("detail ") + record.id); },
        &FakeWorker::Detail, [&](int, bool, QString, QString) { ++shown; });
    // Kept to check that closing the page frees the request still waiting.
    QPointer<FakeWorker> waiting = FakeWorker::sent.at(0);
    QVERIFY(waiting);

    page->deleteLater();
    // QTRY_VERIFY runs the event loop so the page's deferred delete happens.
    QTRY_VERIFY(waiting.isNull());
    settle();
    QCOMPARE(shown, 0);
    QCOMPARE(script.count(), 0);
    // The second record's request is never sent once the page is gone.
    QCOMPARE(FakeWorker::sent.size(), 1);
}

void TestReviewRunner::pageClosedInsideItsDialogs_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("steps");
    // closeAtDialog is the dialog count at which the page is destroyed; requests is how many
    // requests must have gone out by then.
    QTest::addColumn<int>("closeAtDialog");
    QTest::addColumn<int>("requests");

    QTest::newRow("during a reason question")
        << "each" << QVariantList{QStringLiteral("A"), QStringLiteral("B")} << QStringList{"confirm"} << 1
        << 0;
    // In "each" mode record 1's request is sent before the second reason question, so one request
    // exists.
    QTest::newRow("during the second reason question")
        << "each" << QVariantList{QStringLiteral("A"), QStringLiteral("B")} << QStringList{"confirm"} << 2
        << 1;
    // The follow-up is the second dialog; only the original delete was sent.
    QTest::newRow("during a follow-up question")
        << "all" << QVariantList{QStringLiteral("A"), true} << QStringList{"confirm", "sole 0"} << 2 << 1;
    // The failure box is the second dialog after the first request fails.
    QTest::newRow("during a failure box")
        << "all" << QVariantList{QStringLiteral("A")} << QStringList{"confirm", "fail 0"} << 2 << 1;
}

void TestReviewRunner::pageClosedInsideItsDialogs()
{
    QFETCH(QString, mode);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, steps);
    QFETCH(int, closeAtDialog);
    QFETCH(int, requests);

    ClosingDialogs script;
    for (const QVariant& answer : answers)
        script.answer(answer);
    // Held by unique_ptr so the dialog callback can destroy the page with reset().
    auto page = std::make_unique<ScriptedPage>(2, mode);
    QPointer<ReviewRunner> runner = page->runner;
    // The base class has already counted the current dialog, so the count equals closeAtDialog
    // during that very dialog.
    script.onDialog = [&] {
        if (script.count() == closeAtDialog)
            page.reset();
    };
    for (const QString& step : steps) {
        // No steps run against a destroyed page.
        if (!page)
            break;
        runStep(*page, step);
    }
    settle();
    QVERIFY(!page);
    // Destroying the page must take the runner with it.
    QVERIFY(runner.isNull());
    QCOMPARE(script.count(), closeAtDialog);
    QCOMPARE(FakeWorker::sent.size(), requests);
    // Every worker sent must end up freed even though its page is gone.
    QTRY_VERIFY(
        std::all_of(FakeWorker::sent.cbegin(), FakeWorker::sent.cend(), [](auto w) { return w.isNull(); }));
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
}

void TestReviewRunner::newRunStartsItsOwnCount()
{
    ScriptedDialogs script;
    script.answer(QStringLiteral("R"));
    script.answer(QStringLiteral("S"));
    ScriptedPage page(1, QStringLiteral("all"));
    runStep(page, QStringLiteral("confirm"));
    // A new set of records is refused while a request of the current run is in flight.
    QVERIFY(!page.runner->setRecords(records(2)));
    runStep(page, QStringLiteral("ok 0"));
    QCOMPARE(page.completions, 1);

    // Accepted once nothing is in flight; the new run starts with every record pending and not
    // complete.
    QVERIFY(page.runner->setRecords(records(2)));
    QCOMPARE(page.runner->pendingCount(), 2);
    QVERIFY(!page.runner->isComplete());
    runStep(page, QStringLiteral("confirm"));
    runStep(page, QStringLiteral("ok 1"));
    // The first of the two new records gives no completion; the run completes only when both are
    // done.
    QCOMPARE(page.completions, 1);
    runStep(page, QStringLiteral("ok 2"));
    QCOMPARE(page.completions, 2);
    // The first request of the new run is index 1, so "ok 1" and "ok 2" answer the new records
    // with reason S.
    QCOMPARE(sentBodies(), (QStringList{"delete 1 R", "delete 1 S", "delete 2 S"}));
}

// A page that asks its reason itself sends one record at a time: only a pending record goes, with its
// own reason, and the run completes when every record is done.
void TestReviewRunner::sendRecordSendsOnePendingRecord()
{
    ScriptedDialogs script;
    ScriptedPage page(2, QStringLiteral("each"));
    QVERIFY(page.runner->sendRecord(1, QStringLiteral("R")));
    // Refused because record 1 is already in flight.
    QVERIFY(!page.runner->sendRecord(1, QStringLiteral("again")));
    // Index 2 is outside two records.
    QVERIFY(!page.runner->sendRecord(2, QStringLiteral("none")));
    runStep(page, QStringLiteral("fail 0"));
    // A failed record still counts as pending, so it may be sent again.
    QCOMPARE(page.runner->pendingCount(), 2);
    QVERIFY(page.runner->sendRecord(1, QStringLiteral("S")));
    runStep(page, QStringLiteral("ok 1"));
    // A done record cannot be sent again.
    QVERIFY(!page.runner->sendRecord(1, QStringLiteral("done")));
    QCOMPARE(page.completions, 0);
    QVERIFY(page.runner->sendRecord(0, QStringLiteral("T")));
    runStep(page, QStringLiteral("ok 2"));
    QCOMPARE(page.completions, 1);
    QCOMPARE(sentBodies(), (QStringList{"delete 2 R", "delete 2 S", "delete 1 T"}));
    // sendRecord takes the reason from its caller and shows no reason question.
    QCOMPARE(script.count(Kind::TextInput), 0);
}

void TestReviewRunner::againstTheStandIn()
{
    StandInFixture standIn;
    ScriptedDialogs script;
    script.answer(QStringLiteral("Closing down"));
    // The empty answer is the second confirmation's reason, sent as "No reason provided".
    script.answer(QString());

    // Ridgeview Reservoir, its parent Dorvik Water Division (which still has Kloof Pump Station), and
    // Kloof Pump Station.
    ReviewPage page;
    // The second record is the parent of the third, so deleting it fails while the third still
    // exists.
    auto* runner = new ReviewRunner(
        &page, {{"4", "Ridgeview Reservoir"}, {"3", "Dorvik Water Division"}, {"5", "Kloof Pump Station"}});
    QSignalSpy loaded(runner, &ReviewRunner::loaded);
    QSignalSpy completed(runner, &ReviewRunner::completed);
    QStringList names;
    runner->loadDetails(
        [](const ReviewRecord& record) {
            auto* worker = new GetOrganisationDetailWorker;
            GetOrganisationDetailObject request;
            request.setOrganisationID(record.number());
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetOrganisationDetailWorker::OrgainisationDetailsReady,
        [&](int, bool status, stORG_OBJECT site, QString) {
            if (status)
                names.append(site.Name);
        });
    runner->sendEach(
        [](const ReviewRecord& record, const QString& reason) {
            auto* worker = new DeleteOrganisationWorker;
            DeleteOrganisationObject request;
            request.setOrganisationID(record.number());
            request.setUserEmail(QStringLiteral("admin@dorvik.demo"));
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteOrganisationWorker::OrganisationDeleted);
    // Outcome texts are prefixed with the record's name, as the failure box and toasts below show.
    runner->setOutcomeText([](const ReviewRecord& record, const QString& message) {
        return record.name + QStringLiteral(": ") + message;
    });

    // Details come back in record order, one name per record.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(names, (QStringList{"Ridgeview Reservoir", "Dorvik Water Division", "Kloof Pump Station"}));

    QVERIFY(runner->confirmAll(QStringLiteral("Delete 3 site(s)?\r\nReason:")));
    // Waits until only the parent remains pending and the last record is done.
    QTRY_VERIFY_WITH_TIMEOUT(runner->pendingCount() == 1 && runner->state(2) == State::Done, 20000);
    QCOMPARE(runner->state(0), State::Done);
    QCOMPARE(runner->state(1), State::Failed);
    QCOMPARE(dialogLog(script),
             (QStringList{"reason:Delete 3 site(s)?\r\nReason:",
                          "critical:Dorvik Water Division: The site is the parent of other another site. "
                          "First delete the children site(s)."}));
    // The run cannot complete while a record has failed.
    QCOMPARE(completed.count(), 0);

    // The second confirmation sends only the parent, now without children, with the new reason.
    standIn->clearRequests();
    QVERIFY(runner->confirmAll(QStringLiteral("Delete 1 site(s)?\r\nReason:")));
    QVERIFY(completed.wait(20000));
    QCOMPARE(completed.count(), 1);
    // Only the parent is sent again, once.
    const QList<RecordedRequest> deletes = standIn->requestsTo(QStringLiteral("/DeleteOrganisation"));
    QCOMPARE(deletes.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(deletes.at(0).body).object();
    QCOMPARE(body.value(QStringLiteral("OrganisationID")).toInt(), 3);
    QCOMPARE(body.value(QStringLiteral("Reason")).toString(), QStringLiteral("No reason provided"));
    // One toast for each of the three successful deletes.
    QCOMPARE(toasts().size(), 3);
    QCOMPARE(toasts().last(), QStringLiteral("Dorvik Water Division: The request to delete the site(s) was "
                                             "submitted successfully."));
    // Two reason questions and one failure box.
    QCOMPARE(script.count(), 3);

    // A new run; a result code the worker does not know ends that request all the same, silently.
    QVERIFY(runner->setRecords({{"11", "Stellenbosch Winery Estate"}}));
    script.answer(QStringLiteral("Sold"));
    // The next reply on this path carries a result code the worker does not handle.
    standIn->scriptNextReply(QStringLiteral("/DeleteOrganisation"),
                             {200, R"({"Status": true, "Message": "", "Info": {"Status": 99}})", 0, false});
    QVERIFY(runner->confirmAll(QStringLiteral("Delete 1 site(s)?\r\nReason:")));
    // The state is in flight right after confirmAll, before the event loop runs.
    QCOMPARE(runner->state(0), State::InFlight);
    // The unknown result still ends the request, as failed, with no dialog (count stays 4) and no
    // completion.
    QTRY_COMPARE_WITH_TIMEOUT(runner->state(0), State::Failed, 20000);
    QCOMPARE(runner->pendingCount(), 1);
    QCOMPARE(script.count(), 4);
    QCOMPARE(completed.count(), 1);
}

QTEST_MAIN(TestReviewRunner)
#include "tst_reviewrunner.moc"
