#pragma once

#include "api/WorkerForms.h"

// Deletes one Kelvaron device ("/KelvaronController/DeleteKelvaron"); the body comes from
// DeleteKelvaronObject. The server's Status alone decides: its Info is not read.
class DeleteKelvaronWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteKelvaronWorker(QObject* parent = nullptr);

signals:
    void KelvaronDeleted(bool Status, QString message);

protected:
    bool handleResult(const ResultRecord& result) override;
};
