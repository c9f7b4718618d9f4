#pragma once

#include "api/ManagementAPIWorker.h"

#include <QString>

#include <functional>
#include <utility>

// The changes of control bands are decided by the envelope's Status alone: true reports the worker's
// own success text (the server's Message is not passed on), anything else the server's Message.
class StatusChangeWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    StatusChangeWorker(QObject* parent, QString path, QString successText);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    template <typename Worker> void reportTo(void (Worker::*signal)(bool, QString))
    {
        auto* self = static_cast<Worker*>(this);
        report = [self, signal](bool status, QString message) { emit(self->*signal)(status, message); };
    }

private:
    QString path;
    QString successText;
    std::function<void(bool, QString)> report;
};

// Creates ("/CreateIOControlBand") or edits ("/EditIOControlBand") an IO band.
class AlterIOControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    AlterIOControlBandWorker(QObject* parent, bool isEdit);
    const bool isEdit;
signals:
    void IOControlBandAltered(bool Status, QString message);
};

class AlterConfigControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    AlterConfigControlBandWorker(QObject* parent, bool isEdit);
    const bool isEdit;
signals:
    void ConfControlBandAltered(bool Status, QString message);
};

class AlterTimeControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    AlterTimeControlBandWorker(QObject* parent, bool isEdit);
    const bool isEdit;
signals:
    void TimeControlBandAltered(bool Status, QString message);
};

class AlterRFControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    AlterRFControlBandWorker(QObject* parent, bool isEdit);
    const bool isEdit;
signals:
    void RFControlBandAltered(bool Status, QString message);
};

class AlterSunSynkDeyeControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    AlterSunSynkDeyeControlBandWorker(QObject* parent, bool isEdit);
    const bool isEdit;
signals:
    void SunSynkDeyeControlBandAltered(bool Status, QString message);
};

// Deletes one band ("/DeleteControlBand"); a review page sends its deletes through one worker in turn.
class DeleteControlBandWorker : public StatusChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteControlBandWorker(QObject* parent = nullptr);
signals:
    void ControlBandDeleted(bool Status, QString message);
};

// Flips the enabled state of the bands named ("/EnableDisableControlBand") and reports through the
// base's EnableDisableDone: on success one row with a cell for each band the server did not change.
class EnableDisableControlBandWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit EnableDisableControlBandWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;
};
