#pragma once

#include "api/WorkerForms.h"

// Creates a report ("/CreateReport") or, when editing, changes one ("/EditReport"); the body comes
// from AlterServiceObject made with the same flag, which also picks the texts of codes 0 and 1.
class AlterServiceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    AlterServiceWorker(QObject* parent, bool isEdit);

signals:
    void ServiceAltered(bool Status, QString message);

private:
    const bool isEdit;
};
