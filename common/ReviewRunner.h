#pragma once

#include "api/ManagementAPIWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"

#include <QHash>
#include <QList>
#include <QModelIndexList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;

// One record of a review page: its id (as text; number() for the pages whose ids are whole numbers)
// and the name the page shows for it. Records are told apart by their place in the runner, never by
// their names.
struct ReviewRecord {
    QString id;
    QString name;

    int number() const { return id.toInt(); }
};

// The outcome of one request sent for several records at once (enable/disable).
struct BatchOutcome {
    bool succeeded = false;
    // Shown in the toast when every record succeeded, in the critical box otherwise.
    QString message;
    // Records the server names as not changed although the request succeeded; they fail alone.
    QStringList failedIds;
};

// Runs the records of a review page (delete, enable/disable, bulk, subscriptions): loads their details
// one at a time, sends their requests, keeps each record's state and reason, runs follow-up requests and
// tells the page once when every record is done.
//
// Nothing waits in a nested event loop: every request is a worker of its own, owned by the runner, and
// every reaction to a worker runs from the event loop after the worker's reply handling has returned.
// A reply therefore ends its wait, so does a transport failure (WorkerError, the time-out included),
// and when the page goes away the runner (its child) takes every outstanding request with it, so that
// nothing is shown afterwards. Around each modal dialog the runner checks that it still exists.
//
// A delete page, one request per record, with a follow-up for the band that the record was the only
// member of:
//
//     DeleteUsersWindow::DeleteUsersWindow(QWidget* parent, QString userEmail, QModelIndexList rows,
//                                          QAbstractItemModel* listModel)
//         : ReviewPage(parent)
//         , runner(new ReviewRunner(this, ReviewRunner::copyRows(listModel, rows)))
//     {
//         connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);
//         // One empty read-only panel per record, shown at once; each fills when its details arrive.
//         for (int index = 0; index < runner->count(); ++index)
//             addPanel(BuildUserPanel(index));   // keeps the panel's form in panelForms[index]
//         showPanels();
//         runner->loadDetails(
//             [](const ReviewRecord& record) {
//                 auto* worker = new GetUserDetailWorker;
//                 GetUserDetailObject request;
//                 request.setUserID(record.id);
//                 worker->SetRequestData(request.toJson());
//                 return worker;
//             },
//             &GetUserDetailWorker::UserDetailsReady,
//             [this](int index, bool status, stUSR_OBJECT user, QString message) {
//                 if (status)
//                     FillUserPanel(*panelForms[index], user);
//                 else
//                     Dialogs::warning(message);
//             });
//         runner->sendEach(
//             [this](const ReviewRecord& record, const QString& reason) {
//                 auto* worker = new DeleteUserWorker;
//                 DeleteUserObject request;
//                 request.setUserEmail(userEmail);
//                 request.setUserID(record.id);
//                 request.setReason(reason);
//                 worker->SetRequestData(request.toJson());
//                 return worker;
//             },
//             &DeleteUserWorker::UserDeleted, ReviewRunner::Pace::AllAtOnce);
//         runner->onRecordSignal(&DeleteUserWorker::SoleUserInNotification,
//                                [this](int index, int bandID, QString question) {
//             runner->askFollowUp(index, question,
//                 [this, bandID](const ReviewRecord&, const QString& reason) {
//                     auto* worker = new DeleteNotificationWorker;
//                     ... NotificationBandID = bandID, UserEmail = userEmail, Reason = reason ...
//                     return worker;
//                 },
//                 &DeleteNotificationWorker::NotificationDeleted,
//                 QStringLiteral("Delete stopped. Message while deleting notification:\n\r"));
//         });
//     }
//
//     void DeleteUsersWindow::ConfirmAction()
//     {
//         runner->confirmEach([](const ReviewRecord& record) {
//             return QStringLiteral("Are you sure you want to delete ") + record.name + "?\r\nReason:";
//         });
//     }
//
// A page that asks once for all records calls confirmAll(label) instead (pendingCount() gives the
// number of records it will send); an enable/disable page uses sendAll() in place of sendEach():
//
//     runner->sendAll(
//         [this](const QList<ReviewRecord>& records, const QString& reason) {
//             auto* worker = new EnableDisableControlBandWorker;
//             ... one request object with every record.number() and reason ...
//             return worker;
//         },
//         &EnableDisableControlBandWorker::EnableDisableDone,
//         [](bool status, TableData data) {
//             // the ids the server names as not changed fail alone, and their names are shown
//             return BatchOutcome{status, status ? ... : tableToText(data), notChangedIds(data)};
//         });
//
// Rules for the page's functions: a worker is made without parent and with its request data set (the
// runner takes it over, connects it and sends it); onRecordSignal() handlers are registered before the
// first confirmation; a handler that calls askFollowUp() or shows a dialog touches nothing of the page
// afterwards (the page may have been closed while the dialog was open).
class ReviewRunner : public QObject
{
    Q_OBJECT
public:
    // ToDo: not sent yet (or a follow-up was declined or failed, see Failed). InFlight: chosen by a
    // confirmation and not yet answered, its follow-up included. Done: succeeded. Failed: answered
    // without success; the next confirmation sends it again.
    enum class State { ToDo, InFlight, Done, Failed };
    // Per-record requests: all at once as they are confirmed, or the next one after each answer.
    enum class Pace { AllAtOnce, OneAtATime };

    // The runner is a child of the page and goes with it.
    ReviewRunner(QWidget* page, QList<ReviewRecord> records);
    ~ReviewRunner() override;

    // The ids and names of the selected rows, read once, in the order of the rows.
    static QList<ReviewRecord> copyRows(const QAbstractItemModel* model, const QModelIndexList& rows,
                                        int idColumn = 0, int nameColumn = 1);

    // Starts a new run over other records (a subscription page's removed rows); refused (false) while
    // a request of the current run is out.
    bool setRecords(QList<ReviewRecord> records);

    const QList<ReviewRecord>& records() const { return recordList; }
    int count() const { return int(recordList.size()); }
    State state(int index) const { return entries.at(index).state; }
    QString reason(int index) const { return entries.at(index).reason; }
    // The text of the record's last answer (success or failure).
    QString message(int index) const { return entries.at(index).message; }
    // Records that the next confirmation would send: neither done nor in flight.
    int pendingCount() const;
    bool isLoading() const { return loadStart && loadNext < count(); }
    bool isComplete() const { return completedOnce; }

    // Loads the details of every record, one request at a time in the order of the records. start
    // makes the worker of one record with its request data set; show(index, signal arguments...) runs
    // with its result. A transport failure shows the "Status: " box; either way the next record follows,
    // and loaded() is emitted after the last.
    template <typename Worker, typename Start, typename Show, typename... Args>
    void loadDetails(Start start, void (Worker::*ready)(Args...), Show show);

    // One request per record: make(record, reason) gives its worker, whose (status, message) signal
    // answers it. A success shows the toast, a failure the critical box, each with outcomeText.
    template <typename Worker, typename Make>
    void sendEach(Make make, void (Worker::*done)(bool, QString), Pace pace = Pace::OneAtATime);

    // One request for every record still to send: make(records, reason) gives the worker, and
    // judge(signal arguments...) returns a BatchOutcome: a failure fails every record sent, a success
    // fails only the records it names.
    template <typename Worker, typename Make, typename Judge, typename... Args>
    void sendAll(Make make, void (Worker::*done)(Args...), Judge judge);

    // Shows only the first transport failure of a details load in the "Status: " box, however many
    // records fail (a page of many records against a server that is down).
    void showOneLoadFailure() { oneLoadFailure = true; }

    // With true, a transport failure of a record's request ends the chain: the records still queued
    // behind it are not sent and stay pending for the next confirmation.
    void setStopOnTransportFailure(bool stop) { stopOnTransportFailure = stop; }

    // The text shown for a record's answer; the server's message by default.
    void setOutcomeText(std::function<QString(const ReviewRecord&, const QString&)> text);

    // Another signal of a record's request worker (a follow-up: "the record is the only member of this
    // band"): handler(index, signal arguments...) runs for the record that the request was sent for.
    // The record's request is then over: unless the handler asks a follow-up, the record has failed.
    template <typename Worker, typename Handler, typename... Args>
    void onRecordSignal(void (Worker::*signal)(Args...), Handler handler);

    // The record needs a follow-up: asks question (Yes/No); on Yes sends make(record, reason), the
    // record's own reason; on the follow-up's success sends the record's request again and shows the
    // follow-up's message as a toast; on its failure shows failurePrefix + message. On No the record
    // has failed. The record stays in flight until then. With FollowUpEnds the follow-up's success is
    // the record's own (a subscription whose band was deleted with it): nothing is sent again.
    enum class AfterFollowUp { SendAgain, FollowUpEnds };
    template <typename Worker, typename Make>
    void askFollowUp(int index, const QString& question, Make make, void (Worker::*done)(bool, QString),
                     const QString& failurePrefix, const QString& title = Dialogs::AppTitle,
                     AfterFollowUp after = AfterFollowUp::SendAgain);

    // One reason question for every pending record; cancel sends nothing. False when nothing was sent.
    bool confirmAll(const QString& label);
    // Sends one pending record's request now with a reason the page asked itself (a bulk page fetches
    // each record's details first). False when the record is done or in flight.
    bool sendRecord(int index, const QString& reason);
    // One reason question per pending record, in order; each confirmed record is sent at once (or
    // queued, one at a time); a cancelled one is skipped.
    void confirmEach(const std::function<QString(const ReviewRecord&)>& label);

signals:
    // Every record's details were answered (or failed).
    void loaded();
    // Every record is done; emitted once per run.
    void completed();

private:
    struct Entry {
        State state = State::ToDo;
        QString reason;
        QString message;
    };
    static constexpr int LoadIndex = -2;
    // A request that is out: the record it belongs to (-1 for a batch, LoadIndex for a details load)
    // and what ends it.
    struct Request {
        int index = -1;
        std::function<void(const QString&)> failed;
    };

    // Takes a page's worker over and watches it: a transport failure ends it through request.failed, a
    // reply that the worker reports with no known signal ends it as a silent failure.
    void adopt(ManagementAPIWorker* worker, Request request);
    // Ends a request when it is still out; false when it was already over (the runner's watch or an
    // earlier signal ended it).
    bool finish(QObject* worker);
    void loadOne();
    void loadAnswered();
    void pump();
    void send(int index);
    void sendBatch(const QList<int>& indexes);
    void recordAnswered(int index, bool succeeded, const QString& message);
    void batchAnswered(const QList<int>& indexes, const BatchOutcome& outcome);
    void checkComplete();
    QList<int> pendingIndexes() const;

    QList<ReviewRecord> recordList;
    QList<Entry> entries;
    QHash<QObject*, Request> requests;

    std::function<ManagementAPIWorker*(int)> loadStart;
    int loadNext = 0;
    bool oneLoadFailure = false;
    bool loadFailureShown = false;

    std::function<ManagementAPIWorker*(int)> sendStart;
    std::function<void(ManagementAPIWorker*, int)> watchRecord;
    QList<std::function<void(ManagementAPIWorker*, int)>> recordSignals;
    std::function<ManagementAPIWorker*(const QList<int>&)> batchStart;
    Pace pace = Pace::OneAtATime;
    QList<int> queue;

    std::function<QString(const ReviewRecord&, const QString&)> outcomeText;
    bool stopOnTransportFailure = false;
    bool completedOnce = false;
};

template <typename Worker, typename Start, typename Show, typename... Args>
void ReviewRunner::loadDetails(Start start, void (Worker::*ready)(Args...), Show show)
{
    loadStart = [this, start, ready, show](int index) -> ManagementAPIWorker* {
        Worker* worker = start(recordList.at(index));
        connect(
            worker, ready, this,
            [this, worker, index, show](Args... args) {
                if (!finish(worker))
                    return;
                QPointer<ReviewRunner> self(this);
                show(index, args...);
                if (self)
                    loadAnswered();
            },
            Qt::QueuedConnection);
        return worker;
    };
    loadNext = 0;
    loadFailureShown = false;
    loadOne();
}

template <typename Worker, typename Make>
void ReviewRunner::sendEach(Make make, void (Worker::*done)(bool, QString), Pace chosenPace)
{
    pace = chosenPace;
    sendStart = [this, make, done](int index) -> ManagementAPIWorker* {
        Worker* worker = make(recordList.at(index), entries.at(index).reason);
        connect(
            worker, done, this,
            [this, worker, index](bool status, const QString& message) {
                if (finish(worker))
                    recordAnswered(index, status, message);
            },
            Qt::QueuedConnection);
        for (const auto& watch : recordSignals)
            watch(worker, index);
        return worker;
    };
}

template <typename Worker, typename Make, typename Judge, typename... Args>
void ReviewRunner::sendAll(Make make, void (Worker::*done)(Args...), Judge judge)
{
    batchStart = [this, make, done, judge](const QList<int>& indexes) -> ManagementAPIWorker* {
        QList<ReviewRecord> chosen;
        for (int index : indexes)
            chosen.append(recordList.at(index));
        Worker* worker = make(chosen, entries.at(indexes.first()).reason);
        connect(
            worker, done, this,
            [this, worker, indexes, judge](Args... args) {
                if (finish(worker))
                    batchAnswered(indexes, judge(args...));
            },
            Qt::QueuedConnection);
        return worker;
    };
}

template <typename Worker, typename Handler, typename... Args>
void ReviewRunner::onRecordSignal(void (Worker::*signal)(Args...), Handler handler)
{
    recordSignals.append([this, signal, handler](ManagementAPIWorker* base, int index) {
        auto* worker = qobject_cast<Worker*>(base);
        if (!worker)
            return;
        connect(
            worker, signal, this,
            [this, worker, index, handler](Args... args) {
                if (!finish(worker))
                    return;
                entries[index].state = State::Failed;
                QPointer<ReviewRunner> self(this);
                handler(index, args...);
                if (self)
                    pump();
            },
            Qt::QueuedConnection);
    });
}

template <typename Worker, typename Make>
void ReviewRunner::askFollowUp(int index, const QString& question, Make make,
                               void (Worker::*done)(bool, QString), const QString& failurePrefix,
                               const QString& title, AfterFollowUp after)
{
    if (index < 0 || index >= count() || entries.at(index).state == State::Done)
        return;
    entries[index].state = State::InFlight;
    QPointer<ReviewRunner> self(this);
    const bool yes = Dialogs::question(question, title);
    if (!self)
        return;
    if (!yes) {
        entries[index].state = State::Failed;
        pump();
        return;
    }
    Worker* worker = make(recordList.at(index), entries.at(index).reason);
    connect(
        worker, done, this,
        [this, worker, index, failurePrefix, after](bool status, const QString& message) {
            if (!finish(worker))
                return;
            if (status && after == AfterFollowUp::FollowUpEnds) {
                recordAnswered(index, true, message);
                return;
            }
            if (status) {
                send(index);
                Outcomes::showSuccess(message);
                return;
            }
            entries[index].state = State::Failed;
            entries[index].message = message;
            QPointer<ReviewRunner> self(this);
            Outcomes::showFailure(failurePrefix + message);
            if (self)
                pump();
        },
        Qt::QueuedConnection);
    adopt(worker, {index, [this, index](const QString&) {
                       entries[index].state = State::Failed;
                       pump();
                   }});
    worker->SendRequest();
}
