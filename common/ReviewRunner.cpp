/*
 * Runs a page's action over a list of records, each with an entry holding its state, reason and
 * message. confirmAll() and confirmEach() ask for a reason, mark the pending records InFlight,
 * then send one batch or queue them for pump(). adopt() keeps every worker in requests with its
 * record index (LoadIndex for loads, -1 for a batch) and a failure callback; finish() ends it.
 * recordAnswered() and batchAnswered() set the outcome, and checkComplete() emits completed() once
 * every entry is Done. loadOne() and loadAnswered() step through the records one load at a time
 * and emit loaded() after the last.
 */
#include "common/ReviewRunner.h"

#include "api/HttpWorker.h"

#include <QAbstractItemModel>
#include <QWidget>

#include <utility>

ReviewRunner::ReviewRunner(QWidget* page, QList<ReviewRecord> records)
    : QObject(page)
    , recordList(std::move(records))
    , entries(recordList.size())
{
}

ReviewRunner::~ReviewRunner() = default;

// Skips invalid indexes and indexes of another model. It reads the id and name cells of the same
// row under the same parent, so tree rows work too. A null model gives an empty list.
QList<ReviewRecord> ReviewRunner::copyRows(const QAbstractItemModel* model, const QModelIndexList& rows,
                                           int idColumn, int nameColumn)
{
    QList<ReviewRecord> records;
    if (!model)
        return records;
    for (const QModelIndex& row : rows) {
        if (!row.isValid() || row.model() != model)
            continue;
        const QModelIndex parent = row.parent();
        records.append({model->index(row.row(), idColumn, parent).data().toString(),
                        model->index(row.row(), nameColumn, parent).data().toString()});
    }
    return records;
}

bool ReviewRunner::setRecords(QList<ReviewRecord> records)
{
    // Refused while any worker is held, because its callback indexes entries by the old positions.
    if (!requests.isEmpty())
        return false;
    recordList = std::move(records);
    entries = QList<Entry>(recordList.size());
    queue.clear();
    completedOnce = false;
    loadStart = nullptr;
    loadNext = 0;
    return true;
}

int ReviewRunner::pendingCount() const
{
    return int(pendingIndexes().size());
}

QList<int> ReviewRunner::pendingIndexes() const
{
    QList<int> pending;
    // A Failed record counts as pending, so it can be sent again.
    for (int index = 0; index < count(); ++index) {
        if (entries.at(index).state == State::ToDo || entries.at(index).state == State::Failed)
            pending.append(index);
    }
    return pending;
}

void ReviewRunner::setOutcomeText(std::function<QString(const ReviewRecord&, const QString&)> text)
{
    outcomeText = std::move(text);
}

void ReviewRunner::adopt(ManagementAPIWorker* worker, Request request)
{
    worker->setParent(this);
    requests.insert(worker, std::move(request));
    connect(
        worker, &ManagementAPIWorker::WorkerError, this,
        [this, worker](const QString& error) {
            auto found = requests.find(worker);
            if (found == requests.end())
                return;
            // Copied before finish() removes the request.
            const auto failed = found->failed;
            const bool isLoad = found->index == LoadIndex;
            finish(worker);
            // With oneLoadFailure, only the first load failure is shown. The first time,
            // loadFailureShown is still false, so it shows; it is then set, so every later load
            // failure stays quiet.
            const bool quiet = isLoad && oneLoadFailure && loadFailureShown;
            loadFailureShown = loadFailureShown || isLoad;
            // Showing the error may delete the page and this runner with it, so the callback runs
            // only if the runner survives.
            QPointer<ReviewRunner> self(this);
            if (!quiet)
                Outcomes::showWorkerError(error);
            if (self && failed)
                failed(error);
        },
        Qt::QueuedConnection);
    // Connected after the worker's own reply handling: a reply whose signals have all been handled by
    // the time this queued check runs was one the worker did not report (a result code it does not
    // know). The request is over all the same, so it cannot stay in flight for ever.
    connect(worker->transport(), &HttpWorker::HttpReply, this, [this, worker] {
        // Queued behind the worker's own handling of the reply, so a request the worker has
        // already reported is gone from requests by then.
        QMetaObject::invokeMethod(
            this,
            [this, worker] {
                auto found = requests.find(worker);
                if (found == requests.end())
                    return;
                const auto failed = found->failed;
                finish(worker);
                if (failed)
                    failed(QString());
            },
            Qt::QueuedConnection);
    });
}

bool ReviewRunner::finish(QObject* worker)
{
    if (!requests.remove(worker))
        return false;
    // Cut off so that a worker awaiting deletion reaches this runner no more.
    worker->disconnect(this);
    worker->deleteLater();
    return true;
}

void ReviewRunner::loadOne()
{
    if (!loadStart || loadNext >= count())
        return;
    const int index = loadNext;
    ManagementAPIWorker* worker = loadStart(index);
    // A failed load still counts as answered, so the chain moves on to the next record.
    adopt(worker, {LoadIndex, [this](const QString&) { loadAnswered(); }});
    worker->SendRequest();
}

void ReviewRunner::loadAnswered()
{
    ++loadNext;
    if (loadNext < count()) {
        loadOne();
        return;
    }
    emit loaded();
}

bool ReviewRunner::confirmAll(const QString& label)
{
    const QList<int> pending = pendingIndexes();
    // Returns before asking when there is nothing to send or no way to send it.
    if (pending.isEmpty() || (!sendStart && !batchStart))
        return false;
    QPointer<ReviewRunner> self(this);
    const std::optional<QString> answer = Dialogs::askReason(label);
    if (!self || !answer)
        return false;
    // Records may have been answered while the question was open.
    const QList<int> chosen = pendingIndexes();
    if (chosen.isEmpty())
        return false;
    for (int index : chosen) {
        entries[index].reason = *answer;
        entries[index].state = State::InFlight;
    }
    // A batch start, when set, takes every chosen record in one request instead of the queue.
    if (batchStart) {
        sendBatch(chosen);
        return true;
    }
    queue.append(chosen);
    pump();
    return true;
}

bool ReviewRunner::sendRecord(int index, const QString& reason)
{
    if (!sendStart || index < 0 || index >= count())
        return false;
    const State now = entries.at(index).state;
    if (now != State::ToDo && now != State::Failed)
        return false;
    entries[index].reason = reason;
    send(index);
    return true;
}

void ReviewRunner::confirmEach(const std::function<QString(const ReviewRecord&)>& label)
{
    if (!sendStart)
        return;
    QPointer<ReviewRunner> self(this);
    // The list is taken once, so each record's state is checked again after its dialog closes.
    for (int index : pendingIndexes()) {
        const std::optional<QString> answer = Dialogs::askReason(label(recordList.at(index)));
        if (!self)
            return;
        const State now = entries.at(index).state;
        if (!answer || (now != State::ToDo && now != State::Failed))
            continue;
        entries[index].reason = *answer;
        entries[index].state = State::InFlight;
        queue.append(index);
        pump();
        if (!self)
            return;
    }
}

void ReviewRunner::pump()
{
    if (!sendStart)
        return;
    // Only record requests (index >= 0) count, so loads and batches never hold up the queue.
    auto busy = [this] {
        for (const Request& request : std::as_const(requests)) {
            if (request.index >= 0)
                return true;
        }
        // A record between its answer and its follow-up holds its turn too.
        for (int index = 0; index < count(); ++index) {
            if (entries.at(index).state == State::InFlight && !queue.contains(index))
                return true;
        }
        return false;
    };
    while (!queue.isEmpty()) {
        // At any other pace, the loop sends everything queued at once.
        if (pace == Pace::OneAtATime && busy())
            return;
        send(queue.takeFirst());
    }
}

void ReviewRunner::send(int index)
{
    entries[index].state = State::InFlight;
    ManagementAPIWorker* worker = sendStart(index);
    adopt(worker, {index, [this, index](const QString& error) {
                       entries[index].state = State::Failed;
                       entries[index].message = error;
                       if (stopOnTransportFailure && !error.isEmpty()) {
                           for (int queued : std::as_const(queue))
                               entries[queued].state = State::ToDo;
                           queue.clear();
                       }
                       pump();
                   }});
    worker->SendRequest();
}

void ReviewRunner::sendBatch(const QList<int>& indexes)
{
    ManagementAPIWorker* worker = batchStart(indexes);
    // Index -1 keeps the batch out of pump()'s busy check.
    adopt(worker, {-1, [this, indexes](const QString& error) {
                       for (int index : indexes) {
                           entries[index].state = State::Failed;
                           entries[index].message = error;
                       }
                   }});
    worker->SendRequest();
}

void ReviewRunner::recordAnswered(int index, bool succeeded, const QString& message)
{
    entries[index].state = succeeded ? State::Done : State::Failed;
    entries[index].message = message;
    // Without outcomeText, the server's message is shown as it is.
    const QString text = outcomeText ? outcomeText(recordList.at(index), message) : message;
    QPointer<ReviewRunner> self(this);
    if (succeeded) {
        Outcomes::showSuccess(text);
    } else {
        Outcomes::showFailure(text);
        if (!self)
            return;
    }
    pump();
    checkComplete();
}

void ReviewRunner::batchAnswered(const QList<int>& indexes, const BatchOutcome& outcome)
{
    // For example, a succeeded outcome whose failedIds holds one record's id marks that record
    // Failed and the rest Done. The failure is shown and completed() is not emitted.
    bool allDone = outcome.succeeded;
    for (int index : indexes) {
        const bool done = outcome.succeeded && !outcome.failedIds.contains(recordList.at(index).id);
        entries[index].state = done ? State::Done : State::Failed;
        entries[index].message = outcome.message;
        allDone = allDone && done;
    }
    if (!allDone) {
        Outcomes::showFailure(outcome.message);
        return;
    }
    Outcomes::showSuccess(outcome.message);
    checkComplete();
}

void ReviewRunner::checkComplete()
{
    // completed() is emitted at most once per record list, and never for an empty list.
    if (completedOnce || count() == 0)
        return;
    for (const Entry& entry : std::as_const(entries)) {
        if (entry.state != State::Done)
            return;
    }
    completedOnce = true;
    emit completed();
}
