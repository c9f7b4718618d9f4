#pragma once

#include "api/RequestObject.h"

// Body of the requests for a bot's parameters of every kind: {"BotID": n}.
class GetBotInputParametersObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetBotInputParametersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("BotID"), parent)
    {
    }
    void setBotID(int botID) { setId(botID); }
};
