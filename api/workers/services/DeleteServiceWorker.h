#pragma once

#include "api/WorkerForms.h"

// Deletes one attachment of a report ("/DeleteAttachment"); the body comes from DeleteServiceObject.
class DeleteServiceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteServiceWorker(QObject* parent = nullptr);

signals:
    void ServiceDeleted(bool Status, QString message);
};
