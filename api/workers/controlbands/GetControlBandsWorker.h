#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace ControlBandsTable {
enum Column { ControlBandID, ControlTypeID, ControlBand, Organisation, TargetDevice, SerialNumber, TargetType, ControlType, TriggerType, IsEnabled };
const QList<TableColumn>& columns();
} // namespace ControlBandsTable

// The list of all control bands (ControlBandsTable). The server serves it without a token.
class GetControlBandsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetControlBandsWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllControlBandsReady(bool status, TableData data);
};
