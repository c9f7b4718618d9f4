/*
 * Asks "/GetUserDetail" for one user. On success it emits the record built by readUserRecord from
 * Info.UserDetails; on failure it emits an empty stUSR_OBJECT.
 */
#include "api/workers/users/GetUserDetailWorker.h"

#include <QJsonObject>

GetUserDetailWorker::GetUserDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerUserMetaType();
}

void GetUserDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetUserDetail"));
}

void GetUserDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        // The isString check makes the text explicitly empty when Message holds any other type.
        emit UserDetailsReady(false, stUSR_OBJECT(), message.isString() ? message.toString() : QString());
        return;
    }
    const QJsonObject details = info.toObject().value(QStringLiteral("UserDetails")).toObject();
    emit UserDetailsReady(true, readUserRecord(details), QStringLiteral("Success"));
}
