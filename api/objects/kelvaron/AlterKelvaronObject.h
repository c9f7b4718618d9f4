#pragma once

#include "api/RequestObject.h"
#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"

// Body of a Kelvaron create or edit: {"KelvaronMetaDataObject", "Reason", "UserEmail"}. Only an edit
// carries the weather site, the occupancy level and the ids of the solar strings.
class AlterKelvaronObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterKelvaronObject(QObject* parent, bool isEdit);

    void setMetaData(const stKELVARON_METADATA_OBJECT& record) { metaData = record; }
    QString toJson() const;

private:
    bool isEdit;
    stKELVARON_METADATA_OBJECT metaData;
};
