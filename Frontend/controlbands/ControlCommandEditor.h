#pragma once

#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QObject>
#include <QString>

#include <optional>

class AlterConfigControlBandWorker;
class AlterIOControlBandWorker;
class AlterRFControlBandWorker;
class AlterSunSynkDeyeControlBandWorker;
class AlterTimeControlBandWorker;
class ManagementAPIWorker;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

// The command pages of the band page, one per control type, and the create-or-edit request of the
// band's type, which carries the values of its page.
class ControlCommandEditor : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QStackedWidget* pages;
        QSpinBox* ioMask;
        QRadioButton* ioOff;
        QRadioButton* ioOn;
        QLineEdit* configData;
        QLineEdit* rfData;
        QTimeEdit* time;
        QSpinBox* timeMask;
        QRadioButton* timeOff;
        QRadioButton* timeOn;
        QLineEdit* sunSynkDeyeData;
    };

    ControlCommandEditor(const Widgets& widgets, bool isEdit, QObject* parent);
    ~ControlCommandEditor() override;

    // Shows the page of a control type.
    void SetupCommandInfoUI(enCTRL_TYPES type);

    // A fetched band's values on its type's page.
    void showCommandData(const stCTRL_IO_OBJECT& record);
    void showCommandData(const stCTRL_CONF_OBJECT& record);
    void showCommandData(const stCTRL_RF_OBJECT& record);
    void showCommandData(const stCTRL_TIME_OBJECT& record);
    void showCommandData(const stCTRL_SUNSYNCDEYE_OBJECT& record);

    // The submit's checks of the type's page; false once one has failed and shown its message.
    bool commandPasses(int controlTypeID, bool commandSets);
    // The type's worker with the band's request set, ready to send; null for a type outside 1 to 5.
    ManagementAPIWorker* prepareRequest(int controlTypeID, const stCTRL_OBJECT& record, int controlCommandID,
                                        const QString& userEmail, const QString& reason);

signals:
    void ControlBandAltered(bool status, QString message);
    // A save that failed in transport.
    void WorkerError(QString error);

private:
    Widgets ui;
    bool isEdit;
    AlterIOControlBandWorker* alterIOWorker;
    AlterConfigControlBandWorker* alterConfigWorker;
    AlterTimeControlBandWorker* alterTimeWorker;
    AlterRFControlBandWorker* alterRFWorker;
    AlterSunSynkDeyeControlBandWorker* alterSunSynkDeyeWorker;
    // Values the form cannot hold (an IOMask outside 1 to 9, a time that does not read) go back as
    // fetched until the user changes the box.
    std::optional<int> keptIOMask;
    std::optional<int> keptTimeIOMask;
    std::optional<QString> keptTimestamp;
};
