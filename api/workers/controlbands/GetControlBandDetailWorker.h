#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QJsonObject>
#include <QString>

// Fetches one band as the kind record of its control type: the server has one detail path a type. A
// worker made for a type outside 1 to 5 sends nothing and reports GetDetailsError once SendRequest has
// returned, so a caller that waits for an answer gets one.
class GetControlBandDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetControlBandDetailWorker(QObject* parent, enCTRL_TYPES type);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

    stCTRL_OBJECT ParseControlObject(QJsonObject details);

    enCTRL_TYPES type() const { return controlType; }

signals:
    void GetDetailsError(QString msg);
    void IOControlBandDetailsReady(bool Status, stCTRL_IO_OBJECT ioControlBand, QString msg);
    void ConfControlBandDetailsReady(bool Status, stCTRL_CONF_OBJECT confControlBand, QString msg);
    void RFControlBandDetailsReady(bool Status, stCTRL_RF_OBJECT rfControlBand, QString msg);
    void TimeControlBandDetailsReady(bool Status, stCTRL_TIME_OBJECT timeControlBand, QString msg);
    void SunSynkDeyeControlBandDetailsReady(bool Status, stCTRL_SUNSYNCDEYE_OBJECT sunsyncdeyeControlBand,
                                            QString msg);

private:
    const enCTRL_TYPES controlType;
};
