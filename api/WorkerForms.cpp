#include "api/WorkerForms.h"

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

void ListWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    auto [ok, table] = readList(layout.columns);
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
    if (replySucceeded() && handleResult(readResultRecord(info)))
        return;
    const auto outcome = readChange(codes);
    if (outcome && report)
        report(outcome->success, outcome->message);
}

bool ChangeWorker::handleResult(const ResultRecord&)
{
    return false;
}
