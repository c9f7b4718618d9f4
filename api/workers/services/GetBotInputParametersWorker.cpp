/*
 * Fetches one kind of bot input parameter. The kind set before sending picks one of three paths,
 * and the reply is read with BotParametersTable's columns.
 */
#include "api/workers/services/GetBotInputParametersWorker.h"

#include "api/workers/services/ServiceTables.h"

GetBotInputParametersWorker::GetBotInputParametersWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerServiceMetaTypes();
}

void GetBotInputParametersWorker::SendRequest()
{
    // A value outside the three listed kinds matches no case, so nothing is sent.
    switch (parameterType) {
    case enDefaultParameters:
        sendTo(QStringLiteral("/GetBotDefaultParameters"));
        break;
    case enTimeParameters:
        sendTo(QStringLiteral("/GetBotTimeParameters"));
        break;
    case enOtherParameters:
        sendTo(QStringLiteral("/GetBotOtherParameters"));
        break;
    }
}

void GetBotInputParametersWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    auto [ok, table] = readList(BotParametersTable::layout().columns);
    emit AllBotsInputParametersReady(ok, table, parameterType);
}
