/*
 * Declares six list workers, one for each lookup list. Each is a ListWorker that adds only a ready
 * signal carrying a success flag and the parsed TableData. The signal names differ, so a caller
 * connects to the one list it asked for.
 */
#pragma once

#include "api/WorkerForms.h"

// The template commands of a target and a control type; the body is a GetControlCommandsObject.
class GetControlCommandsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlCommandsWorker(QObject* parent = nullptr);
signals:
    void AllControlCommandsReady(bool status, TableData data);
};

class GetControlPeripheralsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlPeripheralsWorker(QObject* parent = nullptr);
signals:
    // Named AllControlPeriphReady, shorter than the class name suggests; connections must use this
    // exact name.
    void AllControlPeriphReady(bool status, TableData data);
};

class GetControlScheduleTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlScheduleTypesWorker(QObject* parent = nullptr);
signals:
    void AllControlScheduleTypesReady(bool status, TableData data);
};

class GetControlTargetsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlTargetsWorker(QObject* parent = nullptr);
signals:
    void AllControlTargetsReady(bool status, TableData data);
};

class GetControlTriggersWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlTriggersWorker(QObject* parent = nullptr);
signals:
    void AllControlTriggersReady(bool status, TableData data);
};

class GetControlTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlTypesWorker(QObject* parent = nullptr);
signals:
    void AllControlTypesReady(bool status, TableData data);
};
