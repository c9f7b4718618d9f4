#pragma once

#include "api/WorkerForms.h"

// Creates ("/KelvaronController/CreateKelvaronMetaData") or edits ("/KelvaronController/
// UpdateKelvaronMetaData") the metadata of a Kelvaron device; the body comes from AlterKelvaronObject.
// The server's Status alone decides: its Info is not read.
class AlterKelvaronWorker : public ChangeWorker
{
    Q_OBJECT
public:
    AlterKelvaronWorker(QObject* parent, bool isEdit);

signals:
    void KelvaronAlter(bool Status, QString message);

protected:
    bool handleResult(const ResultRecord& result) override;

private:
    bool isEdit;
};
