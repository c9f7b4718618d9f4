#pragma once

#include "api/RequestObject.h"
#include "api/objects/services/stSERV_OBJECT.h"

// Body of a report create or edit: {"UserEmail", "ReportObject", "Reason"}. The server's ids of the
// report, its attachments, bots and data plots go out only when editing; names, units and the
// enabled flags never do.
class AlterServiceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterServiceObject(QObject* parent, bool isEdit);

    void setReport(const stSERV_OBJECT& service) { report = service; }
    QString toJson() const;

private:
    const bool isEdit;
    stSERV_OBJECT report;
};
