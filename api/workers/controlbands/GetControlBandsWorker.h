#pragma once

#include "api/WorkerForms.h"

// The list of all control bands (ControlBandsTable). The server serves it without a token.
class GetControlBandsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlBandsWorker(QObject* parent = nullptr);

signals:
    void AllControlBandsReady(bool status, TableData data);
};
