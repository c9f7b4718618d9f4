#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/services/stSERV_OBJECT.h"

// A bot's input parameters of one kind (BotParametersTable); each kind has its own path and one body,
// GetBotInputParametersObject, serves all three. The signal carries the kind the worker is set to when
// the reply is read.
class GetBotInputParametersWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetBotInputParametersWorker(QObject* parent = nullptr);

    void setParameterType(enSERV_BOT_PARAM_TYPES type) { parameterType = type; }

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllBotsInputParametersReady(bool status, TableData data, enSERV_BOT_PARAM_TYPES ParameterType);

private:
    enSERV_BOT_PARAM_TYPES parameterType = enDefaultParameters;
};
