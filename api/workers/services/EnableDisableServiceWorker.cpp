#include "api/workers/services/EnableDisableServiceWorker.h"

#include <QJsonArray>
#include <QJsonObject>

EnableDisableServiceWorker::EnableDisableServiceWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableServiceWorker::SendRequest()
{
    sendTo(QStringLiteral("/EnableDisableReports"));
}

void EnableDisableServiceWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit EnableDisableDone(false, failureTable(message));
        return;
    }
    TableData table = makeTable();
    if (info.isArray()) {
        QList<QString> failed;
        for (const QJsonValue& element : info.toArray()) {
            const QJsonObject report = element.toObject();
            const QJsonValue switched = report.value(QStringLiteral("Status"));
            if (switched.isBool() && switched.toBool())
                continue;
            // The server sends the id as a text; the texts are kept exactly as they always read.
            const QJsonValue id = report.value(QStringLiteral("ServiceGroupID"));
            failed.append(QStringLiteral("Report ") + (id.isString() ? id.toString() : QString()) +
                          QStringLiteral("could not be enabled/disabled."));
        }
        table->append(failed);
    }
    emit EnableDisableDone(true, table);
}
