/*
 * A list worker reads its reply into a table, adjusts successful rows and reports through the
 * signal chosen by reportTo; a change worker reads the result code and reports the matching
 * outcome.
 */
#include "api/WorkerForms.h"

#include "api/ListReader.h"

ListWorker::ListWorker(QObject* parent, QString path, const TableLayout& layout, QString jwt)
    : ManagementAPIWorker(parent)
    , path(std::move(path))
    , layout(layout)
    , jwt(std::move(jwt))
{
}

void ListWorker::SendRequest()
{
    sendTo(path, jwt);
}

bool ListWorker::readReply(const QByteArray& bytes)
{
    std::optional<ListReply> reply = readListReply(bytes, layout.columns);
    if (!reply)
        return false;
    status = reply->status;
    message = reply->message;
    info = QJsonValue();
    readTable = std::move(reply->info);
    return true;
}

void ListWorker::forgetReply()
{
    readTable.reset();
    ManagementAPIWorker::forgetReply();
}

void ListWorker::ProcessReply(QString reply)
{
    std::pair<bool, TableData> result;
    if (readTable) {
        // Taking the table out empties readTable, so the next reply cannot reuse it; a failed
        // envelope is read by readList instead.
        TableData table = *std::exchange(readTable, std::nullopt);
        result = replySucceeded() ? std::make_pair(true, std::move(table)) : readList(layout.columns);
    } else {
        // No table was read from the bytes, so the base class parses the reply first and readList
        // builds the table from it.
        ManagementAPIWorker::ProcessReply(reply);
        result = readList(layout.columns);
    }
    auto& [ok, table] = result;
    if (ok)
        adjustRows(table);
    if (report)
        report(ok, table);
}

void ListWorker::adjustRows(TableData&) const {}

ChangeWorker::ChangeWorker(QObject* parent, QString path, const QList<ResultCode>& codes, QString jwt)
    : ManagementAPIWorker(parent)
    , path(std::move(path))
    , codes(codes)
    , jwt(std::move(jwt))
{
}

void ChangeWorker::SendRequest()
{
    sendTo(path, jwt);
}

void ChangeWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // Only a successful envelope is offered to handleResult; when it returns true nothing more is
    // reported here.
    if (replySucceeded() && handleResult(readResultRecord(info)))
        return;
    const auto outcome = readChange(codes);
    // With no outcome from readChange, or no signal set through reportTo, the reply goes
    // unreported.
    if (outcome && report)
        report(outcome->success, outcome->message);
}

bool ChangeWorker::handleResult(const ResultRecord&)
{
    return false;
}
