/*
 * Declares the request bodies of control bands. A shared base writes the fields common to every
 * control type, five Alter classes each hold one type's command object together with the user's
 * address and reason, and four plain bodies cover delete, enable/disable, details and command
 * lists. An Alter class is filled through its setters and then turned into text by toJson.
 */
#pragma once

#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

// The common part of the create and edit bodies of every control type. Editing adds the ids of the
// band, its schedules and their entries.
class ControlBandObject : public QObject
{
    Q_OBJECT
public:
    // isEdit is fixed here for the object's life; it decides whether band, schedule and entry ids
    // are written.
    ControlBandObject(QObject* parent, bool isEdit);

    // Replaces the whole shared record; the Alter classes call it themselves from toJson, so a
    // value set here beforehand is overwritten there.
    void setControlObject(stCTRL_OBJECT controlObject) { record = std::move(controlObject); }
    // Returns only the common fields; the type-specific command fields are added by each Alter
    // class's toJson.
    QJsonObject toJsonObject() const;

protected:
    const bool isEdit;
    // The record toJsonObject reads from.
    stCTRL_OBJECT record;
};

// {"IOControlObject": {...}, "Reason", "UserEmail"}
class AlterIOControlBandObject : public ControlBandObject
{
    Q_OBJECT
public:
    // UserEmail starts as the configured error address until setUserEmail is called.
    AlterIOControlBandObject(QObject* parent, bool isEdit);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setIOObject(stCTRL_IO_OBJECT ioObject) { IOObject = std::move(ioObject); }
    void setReason(QString reason) { Reason = std::move(reason); }
    // Not const: it writes IOObject into the base's record before reading it.
    QString toJson();

private:
    QString UserEmail;
    stCTRL_IO_OBJECT IOObject;
    QString Reason;
};

// {"ConfigControlObject": {...}, "Reason", "UserEmail"}
class AlterConfigControlBandObject : public ControlBandObject
{
    Q_OBJECT
public:
    // Same pattern as the IO class: the error address by default, and ConfObject copied into the
    // record by toJson.
    AlterConfigControlBandObject(QObject* parent, bool isEdit);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setConfObject(stCTRL_CONF_OBJECT confObject) { ConfObject = std::move(confObject); }
    void setReason(QString reason) { Reason = std::move(reason); }
    QString toJson();

private:
    QString UserEmail;
    stCTRL_CONF_OBJECT ConfObject;
    QString Reason;
};

// {"TimeControlObject": {...}, "Reason", "UserEmail"}
class AlterTimeControlBandObject : public ControlBandObject
{
    Q_OBJECT
public:
    AlterTimeControlBandObject(QObject* parent, bool isEdit);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setTimeObject(stCTRL_TIME_OBJECT timeObject) { TimeObject = std::move(timeObject); }
    void setReason(QString reason) { Reason = std::move(reason); }
    QString toJson();

private:
    QString UserEmail;
    stCTRL_TIME_OBJECT TimeObject;
    QString Reason;
};

// {"RFControlObject": {...}, "Reason", "UserEmail"}
class AlterRFControlBandObject : public ControlBandObject
{
    Q_OBJECT
public:
    AlterRFControlBandObject(QObject* parent, bool isEdit);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setRFObject(stCTRL_RF_OBJECT rfObject) { RFObject = std::move(rfObject); }
    void setReason(QString reason) { Reason = std::move(reason); }
    QString toJson();

private:
    QString UserEmail;
    stCTRL_RF_OBJECT RFObject;
    QString Reason;
};

// {"SunSynkControlObject": {...}, "Reason", "UserEmail"}. Reports its base's meta-object.
class AlterSunSynkDeyeControlBandObject : public ControlBandObject
{
public:
    AlterSunSynkDeyeControlBandObject(QObject* parent, bool isEdit);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setSunSynkDeyeObject(stCTRL_SUNSYNCDEYE_OBJECT object) { SunSynkDeyeObject = std::move(object); }
    void setReason(QString reason) { Reason = std::move(reason); }
    QString toJson();

private:
    QString UserEmail;
    stCTRL_SUNSYNCDEYE_OBJECT SunSynkDeyeObject;
    QString Reason;
};

// {"ControlBandID", "Reason", "UserEmail"}
class DeleteControlBandObject : public QObject
{
    Q_OBJECT
public:
    // UserEmail starts as the configured error address; ControlBandID starts at 0.
    explicit DeleteControlBandObject(QObject* parent = nullptr);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setControlBandID(int controlBandID) { ControlBandID = controlBandID; }
    void setReason(QString reason) { Reason = std::move(reason); }
    QString toJson() const;

private:
    QString UserEmail;
    int ControlBandID = 0;
    QString Reason;
};

// {"ControlBandIDs": [...], "Reason", "UserEmail"}; no "Reason" when it is empty.
class EnableDisableControlBandObject : public QObject
{
    Q_OBJECT
public:
    // Starts with the error address and no ids; an object with no ids sends an empty array.
    explicit EnableDisableControlBandObject(QObject* parent = nullptr);

    void setUserEmail(QString userEmail) { UserEmail = std::move(userEmail); }
    void setReason(QString reason) { Reason = std::move(reason); }
    // Appends each call's id; nothing removes or de-duplicates them.
    void addControlBandID(int controlBandID) { ControlBandIDs.append(controlBandID); }
    QString toJson() const;

private:
    QString UserEmail;
    QList<int> ControlBandIDs;
    QString Reason;
};

// {"ControlBandID"}
class GetControlBandDetailsObject : public QObject
{
    Q_OBJECT
public:
    // Needs no user address or reason, unlike the change bodies, so it has no setters for them.
    explicit GetControlBandDetailsObject(QObject* parent = nullptr);

    void setControlBandID(int controlBandID) { ControlBandID = controlBandID; }
    QString toJson() const;

private:
    int ControlBandID = 0;
};

// {"ControlTargetID", "ControlTypeID"}
class GetControlCommandsObject : public QObject
{
    Q_OBJECT
public:
    explicit GetControlCommandsObject(QObject* parent = nullptr);

    // Sets both ids at once; toJson writes them as given.
    void setTargetAndType(int controlTargetID, int controlTypeID)
    {
        ControlTargetID = controlTargetID;
        ControlTypeID = controlTypeID;
    }
    QString toJson() const;

private:
    int ControlTargetID = 0;
    int ControlTypeID = 0;
};
