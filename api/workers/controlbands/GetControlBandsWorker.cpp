#include "api/workers/controlbands/GetControlBandsWorker.h"

const QList<TableColumn>& ControlBandsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("ControlBandID"), CellKind::Integer},
        {QStringLiteral("ControlTypeID"), CellKind::Integer},
        {QStringLiteral("ControlBand"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text},
        {QStringLiteral("TargetDevice"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("TargetType"), CellKind::Text},
        {QStringLiteral("ControlType"), CellKind::Text},
        {QStringLiteral("TriggerType"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetControlBandsWorker::GetControlBandsWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void GetControlBandsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetControlBands"));
}

void GetControlBandsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(ControlBandsTable::columns());
    emit AllControlBandsReady(ok, table);
}
